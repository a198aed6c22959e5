#include "HostSdk/PAD/KPAD.h"
#include "HostSdk/VI/VIWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool findXvfb()
{
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    {
        if (access((std::string(folder) + "Xvfb").c_str(), X_OK) == 0)
        {
            return true;
        }
    }
    return false;
}

// The window tests run on their own Xvfb, started on a free display number
// once for the suite (SDL keeps its display connection until exit).
class VIWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!findXvfb())
        {
            return;
        }
        int display = 80 + int(getpid() % 400);
        while (exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
               exists("/tmp/.X" + std::to_string(display) + "-lock"))
        {
            ++display;
        }
        const std::string name = ":" + std::to_string(display);
        mServer = fork();
        if (mServer < 0)
        {
            return;
        }
        if (mServer == 0)
        {
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 100 && !exists(socket); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (exists(socket))
        {
            setenv("DISPLAY", name.c_str(), 1);
        }
    }
    static void TearDownTestSuite()
    {
        if (mServer > 0)
        {
            kill(mServer, SIGTERM);
            waitpid(mServer, nullptr, 0);
        }
    }
    void SetUp() override
    {
        if (!findXvfb())
        {
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        }
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "Xvfb did not start";
        WPADHostReset();
        KPADInit();
        ASSERT_TRUE(VIHostOpenWindow("test"));
    }
    void TearDown() override
    {
        VIHostCloseWindow();
        WPADHostReset();
    }

    // One frame as tarvo runs it: events, then the input library's fixed point.
    KPADStatus frame(bool* open = nullptr)
    {
        const bool stillOpen = VIHostPumpWindow();
        if (open)
        {
            *open = stillOpen;
        }
        WPADHostAdvanceFrame();
        KPADStatus status{};
        KPADRead(0, &status, 1);
        return status;
    }

    static void pushKey(SDL_Scancode key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
    }

    static inline pid_t mServer = -1;
};

TEST_F(VIWindowTest, KeysAndMouseArriveAsPortZeroStatusOnTheNextFrame)
{
    const KPADStatus idle = frame();
    EXPECT_EQ(idle.mError, WPAD_ERR_NONE);
    EXPECT_EQ(idle.mDevType, WPAD_DEV_NUNCHUK);
    EXPECT_EQ(idle.mHold, 0u);

    pushKey(SDL_SCANCODE_SPACE, true);
    pushKey(SDL_SCANCODE_W, true);
    pushKey(SDL_SCANCODE_C, true);
    const KPADStatus pressed = frame();
    EXPECT_EQ(pressed.mHold, WPAD_BUTTON_A | WPAD_BUTTON_C);
    EXPECT_EQ(pressed.mTrigger, WPAD_BUTTON_A | WPAD_BUTTON_C);
    EXPECT_FLOAT_EQ(pressed.mExtension.mNunchuk.mStick.x, 0.0f);
    EXPECT_FLOAT_EQ(pressed.mExtension.mNunchuk.mStick.y, 1.0f);

    pushKey(SDL_SCANCODE_SPACE, false);
    const KPADStatus released = frame();
    EXPECT_EQ(released.mHold, WPAD_BUTTON_C);
    EXPECT_EQ(released.mRelease, WPAD_BUTTON_A);

    // The pointer: the frame's centre is 0,0; outside the frame (a black bar) it is lost.
    const VIHostWindowRect rect = VIHostGetWindowFrameRect();
    ASSERT_GT(rect.mWidth, 0);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = rect.mX + rect.mWidth / 2;
    motion.motion.y = rect.mY + rect.mHeight / 2;
    SDL_PushEvent(&motion);
    const KPADStatus centred = frame();
    EXPECT_GT(centred.mPointerValid, 0);
    EXPECT_NEAR(centred.mPos.x, 0.0f, 0.01f);
    EXPECT_NEAR(centred.mPos.y, 0.0f, 0.01f);
    motion.motion.x = rect.mX - 1;
    SDL_PushEvent(&motion);
    EXPECT_LE(frame().mPointerValid, 0);
}

TEST_F(VIWindowTest, AQuitOrCloseEventEndsTheLoop)
{
    bool open = false;
    frame(&open);
    EXPECT_TRUE(open);
    VIHostPresentWindow();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    frame(&open);
    EXPECT_FALSE(open);
}
} // namespace
