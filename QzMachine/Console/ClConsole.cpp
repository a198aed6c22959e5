/*
 * Runs a second thread that draws the loading screen while the main thread works, and shares its
 * state through atomics in sData. enable marks the fade-in, gives up the graphics context, resumes
 * the thread and waits until the fade settles. The thread draws frame after frame until the fader
 * is idle; disable brings that about by requesting the fade-out, waits for the thread to end and
 * takes the context back. initialize belongs before the first enable, because it sets the fade
 * speed.
 */
#include "QzMachine/Console/ClConsole.h"

#include <atomic>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSThread.h"
#include "HostSdk/VI/VI.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFader.h"

namespace
{
constexpr uint32_t scStackSize = 64 * 1024;
constexpr float scFadeSpeed = 3.0f;

// Everything the thread reads is atomic or set before it starts; it allocates nothing.
struct ClConsoleData
{
    alignas(32) uint8_t maStack[scStackSize];
    OSThread mThread;
    std::atomic<int> mMode{0};
    ClFader mFader;
    std::atomic<void (*)(float)> mpUserDraw{nullptr};
    std::atomic<ClListener<float>*> mpHudListener{nullptr};
    std::atomic<float> mEnableTime{0.0f};
    // Stays true until disable has joined the thread, whereas mbThreadDone is set by the thread
    // itself as it ends.
    std::atomic<bool> mbRunning{false};
    std::atomic<bool> mbShowLogPage{false};
    std::atomic<bool> mbThreadDone{false};
};
ClConsoleData sData;

void drawFrame(float seconds)
{
    sData.mFader.tick(seconds);
    if (sData.mMode.load() != 1)
    {
        // Nothing is drawn in other modes, but the fade still runs at the field rate.
        VIWaitForRetrace();
        return;
    }
    ClDisplay::clearScreen(0, 0, 0, 0, 0);
    ClDisplay::begin();
    if (sData.mbShowLogPage.load())
    {
        ClDevConsole::tick(seconds, false);
        ClDevConsole::draw();
        // The page's text is queued by the console's draw; show it, then clear.
        ClDevFont::draw(1.0f);
        ClDevFont::tick(seconds);
        ClDevFont::purge();
    }
    else if (void (*draw)(float) = sData.mpUserDraw.load())
    {
        draw(seconds);
    }
    // Loaded once into a local, so a listener cleared by the main thread between test and call
    // cannot yield null here.
    if (ClListener<float>* hud = sData.mpHudListener.load())
    {
        hud->notify(seconds);
    }
    // The fade goes over everything drawn before, the HUD included.
    sData.mFader.draw(1.0f);
    ClDisplay::end();
    ClDisplay::flip();
}

// On console time the thread's fields pass only at this thread's retrace waits.
void waitForThread()
{
    if (VIHostIsTimeKeeper())
    {
        VIWaitForRetrace();
    }
    else
    {
        OSYieldThread();
    }
}

void* QzConsoleThreadRoutine(void*)
{
    GXSetCurrentGXThread();
    do
    {
        // One field a frame; the thread does not use the game clock.
        const float seconds = 2.0f * ClDisplay::smHalfInverseRefreshRate;
        sData.mEnableTime = sData.mEnableTime.load() + seconds;
        drawFrame(seconds);
    } while (sData.mFader.mState.load() != ClFader::eIdle);
    GXHostReleaseContext();
    sData.mbThreadDone = true;
    VIHostFollowTime(false);
    return nullptr;
}
} // namespace

void ClConsole::initialize(void (*callback)())
{
    sData.mMode = 0;
    sData.mFader.mState = ClFader::eIdle;
    sData.mFader.mFactor = 0.0f;
    sData.mFader.mSpeed = scFadeSpeed;
    sData.mpUserDraw = nullptr;
    sData.mpHudListener = nullptr;
    sData.mEnableTime = 0.0f;
    sData.mbRunning = false;
    sData.mbShowLogPage = false;
    if (callback)
    {
        callback();
    }
}

void ClConsole::enable(int mode)
{
    sData.mMode = mode;
    // A second enable only changes the mode; the running thread picks it up at its next frame.
    if (sData.mbRunning.load())
    {
        return;
    }
    // The stack grows downwards, so the thread is given its upper end. On failure mbRunning stays
    // false and disable has nothing to do.
    if (!OSCreateThread(&sData.mThread, QzConsoleThreadRoutine, nullptr, sData.maStack + scStackSize, scStackSize, 0))
    {
        ClDevConsole::printf("ClConsole: {rERROR}: the console thread could not be created\n");
        return;
    }
    ClDisplay::allowCapTo30FPS(false);
    // Set before the thread is resumed: its loop ends on eIdle, so with the old state it could
    // stop after one frame.
    sData.mFader.mState = ClFader::eFadingIn;
    sData.mEnableTime = 0.0f;
    sData.mbRunning = true;
    sData.mbThreadDone = false;
    // The context must be free before the thread claims it with its first call.
    GXHostReleaseContext();
    VIHostFollowTime(true);
    OSResumeThread(&sData.mThread);
    for (;;)
    {
        const uint32_t state = sData.mFader.mState.load();
        if (state == ClFader::eIdle || state == ClFader::eFadedIn)
        {
            break;
        }
        waitForThread();
    }
}

void ClConsole::disable()
{
    if (!sData.mbRunning.load())
    {
        return;
    }
    sData.mFader.mState = ClFader::eFadingOut;
    // Polling comes before the join because on console time the thread advances only while this
    // thread waits for retraces; joining at once would hold up both.
    while (!sData.mbThreadDone.load())
    {
        waitForThread();
    }
    OSJoinThread(&sData.mThread, nullptr);
    GXSetCurrentGXThread();
    ClDevFont::purge();
    sData.mbRunning = false;
    ClDisplay::allowCapTo30FPS(true);
}

bool ClConsole::isEnabled()
{
    return sData.mbRunning.load();
}

float ClConsole::getEnableTime()
{
    return sData.mEnableTime.load();
}

void ClConsole::displayDebugConsole(bool show)
{
    sData.mbShowLogPage = show;
}

void ClConsole::setUserDrawCallback(void (*callback)(float))
{
    sData.mpUserDraw = callback;
}

void ClConsole::setHudDrawCallback(ClListener<float>* listener)
{
    sData.mpHudListener = listener;
}

unsigned int ClConsole::getFadeState()
{
    return sData.mFader.mState.load();
}
