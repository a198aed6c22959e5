#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSThread.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/VI/VI.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Wii/ClWii.h"

namespace
{
// What the console thread's callbacks saw.
struct ClSeen
{
    std::atomic<int> mResets{0};
    std::atomic<int> mDraws{0};
    std::atomic<int> mHudFrames{0};
    std::atomic<bool> mOffMainThread{true};
    std::atomic<bool> mOwnsGraphics{true};
    std::atomic<float> mFrameTime{0.0f};
    // The draw counts at which the fade first stood faded in and first faded
    // out: the thread keeps drawing while the main thread looks, so counts
    // read afterwards depend on scheduling.
    std::atomic<int> mFadedInAt{-1};
    std::atomic<int> mFadingOutAt{-1};
    OSThread* mpMainThread = nullptr;
};
ClSeen sSeen;

void reset()
{
    ++sSeen.mResets;
}

void draw(float seconds)
{
    const int draws = ++sSeen.mDraws;
    const unsigned int fade = ClConsole::getFadeState();
    if (fade == 2 && sSeen.mFadedInAt.load() < 0)
    {
        sSeen.mFadedInAt = draws - 1;
    }
    if (fade == 3 && sSeen.mFadingOutAt.load() < 0)
    {
        sSeen.mFadingOutAt = draws - 1;
    }
    sSeen.mFrameTime = seconds;
    if (OSGetCurrentThread() == sSeen.mpMainThread)
    {
        sSeen.mOffMainThread = false;
    }
    if (GXHostHasContext() && GXGetCurrentGXThread() != OSGetCurrentThread())
    {
        sSeen.mOwnsGraphics = false;
    }
}

struct HudListener final : ClListener<float>
{
    void notify(const float&) override { ++sSeen.mHudFrames; }
};
HudListener sHud;

class ClConsoleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        OSHostSetManualTime(true);
        ASSERT_TRUE(ClWii::initialize());
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        ClDisplay::initialize();
        sSeen.mResets = 0;
        sSeen.mDraws = 0;
        sSeen.mHudFrames = 0;
        sSeen.mFadedInAt = -1;
        sSeen.mFadingOutAt = -1;
        sSeen.mOffMainThread = true;
        sSeen.mOwnsGraphics = true;
        sSeen.mpMainThread = OSGetCurrentThread();
        ClConsole::initialize(reset);
        ClConsole::setUserDrawCallback(draw);
        ClConsole::setHudDrawCallback(&sHud);
    }
    void TearDown() override
    {
        ClConsole::disable();
        OSHostSetManualTime(false);
    }
};

TEST_F(ClConsoleTest, EnableReturnsFadedInAndDisableReturnsFadedOut)
{
    EXPECT_EQ(sSeen.mResets.load(), 1);
    ClDisplay::capTo30FPS(true);
    const uint32_t fields = VIGetRetraceCount();
    ClConsole::enable(1);
    EXPECT_TRUE(ClConsole::isEnabled());
    EXPECT_EQ(ClConsole::getFadeState(), 2u);
    // Fading in at 3 a second takes about 20 fields, one frame each despite the cap.
    const int drawn = sSeen.mDraws.load();
    EXPECT_NEAR(int(VIGetRetraceCount() - fields), drawn, 2);
    ClConsole::enable(1); // already running: only the mode
    while (sSeen.mFadedInAt.load() < 0)
    {
        OSYieldThread();
    }
    const int fadeIn = sSeen.mFadedInAt.load();
    EXPECT_NEAR(fadeIn, 20, 2);
    EXPECT_FLOAT_EQ(sSeen.mFrameTime.load(), 1.0f / 59.94f);
    EXPECT_GE(ClConsole::getEnableTime(), fadeIn / 59.94f - 0.01f);

    ClConsole::disable();
    EXPECT_FALSE(ClConsole::isEnabled());
    EXPECT_EQ(ClConsole::getFadeState(), 0u);
    // The fade-out (about 20 frames), then two black frames and the one that ends.
    ASSERT_GE(sSeen.mFadingOutAt.load(), fadeIn);
    EXPECT_NEAR(sSeen.mDraws.load() - sSeen.mFadingOutAt.load(), 23, 3);
    EXPECT_EQ(sSeen.mHudFrames.load(), sSeen.mDraws.load());
    EXPECT_TRUE(sSeen.mOffMainThread.load());
    EXPECT_TRUE(sSeen.mOwnsGraphics.load()) << "the console thread draws with the context";
    if (GXHostHasContext())
    {
        EXPECT_EQ(GXGetCurrentGXThread(), OSGetCurrentThread()) << "and hands it back";
    }
    ClConsole::disable(); // not running: nothing
    ClDisplay::capTo30FPS(false);
}

TEST_F(ClConsoleTest, AThreadThatCannotStartChangesNothing)
{
    OSHostFailNextThreadCreation();
    ClConsole::enable(1);
    EXPECT_FALSE(ClConsole::isEnabled());
    EXPECT_EQ(ClConsole::getFadeState(), 0u);
    EXPECT_EQ(sSeen.mDraws.load(), 0);
}

TEST_F(ClConsoleTest, TheLogPageReplacesTheLoadingScreen)
{
    ClConsole::displayDebugConsole(true);
    ClConsole::enable(1);
    ClConsole::disable();
    EXPECT_EQ(sSeen.mDraws.load(), 0);
    EXPECT_GT(sSeen.mHudFrames.load(), 0);
    ClConsole::displayDebugConsole(false);
}
} // namespace

namespace
{
// On console time the thread draws only at the main thread's fields: the fades
// take their fields from the main thread's waits and the counts repeat exactly.
TEST_F(ClConsoleTest, OnConsoleTimeTheThreadDrawsOneFramePerMainThreadField)
{
    VIHostKeepTimeOnThisThread();
    OSHostSetTime(0);
    const uint32_t fields = VIGetRetraceCount();
    ClConsole::enable(1);
    EXPECT_EQ(ClConsole::getFadeState(), 2u);
    // 3 a second at 59.94 fields a second: faded in from the 20th frame.
    EXPECT_EQ(sSeen.mFadedInAt.load(), 19);
    const int drawn = sSeen.mDraws.load();
    EXPECT_EQ(int(VIGetRetraceCount() - fields), drawn - 1);
    const OSTime field = OSTime(OS_TIMER_CLOCK) * 1001 / 60000;
    EXPECT_EQ(OSGetTime(), (drawn - 1) * field);
    // The main thread busy: nothing is drawn, however long it takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(sSeen.mDraws.load(), drawn);
    for (int wait = 1; wait <= 3; ++wait)
    {
        VIWaitForRetrace();
        EXPECT_EQ(sSeen.mDraws.load(), drawn + wait);
    }
    ClConsole::disable();
    EXPECT_EQ(sSeen.mFadingOutAt.load(), drawn + 3);
    // The fade-out, then the black frames and the one that ends.
    EXPECT_EQ(sSeen.mDraws.load() - sSeen.mFadingOutAt.load(), 22);
    EXPECT_EQ(sSeen.mHudFrames.load(), sSeen.mDraws.load());
    EXPECT_TRUE(sSeen.mOffMainThread.load());
    VIHostReset();
}
} // namespace
