/*
 * Drives the host window and its input from outside and checks what the game side sees. Input goes
 * in as SDL events or through virtual controllers, frame() advances the input library by one step,
 * and the KPADStatus it returns is compared. The picture test goes the other way: a frame passes
 * through VI to the window, which is then captured from the X server. The tests share one X
 * server, and the fixture opens and closes the window around each of them.
 */
#include "HostSdk/PAD/KPAD.h"
#include "HostSdk/VI/VIGamepads.h"
#include "HostSdk/VI/VIInputMap.h"
#include "HostSdk/VI/VIWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "HostSdk/GX/GX.h"
#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/VI/VI.h"
#include "support/XDisplay.h"

namespace
{
// The window tests run on their own Xvfb, started once and kept until the
// program ends (SDL keeps its display connection until exit).
class VIWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A function static outlives the suite and is destroyed at program exit, so spServer stays
        // valid for every test here.
        static XvfbServer sServer;
        spServer = &sServer;
        if (spServer->running())
        {
            // This has to come before SetUp opens the window, because SDL picks its display when
            // its video starts. The last argument replaces a DISPLAY that is already set.
            setenv("DISPLAY", spServer->name().c_str(), 1);
        }
    }
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, but GoogleTest still calls TearDown,
        // so the close there also happens with no window open.
        if (!spServer->running())
        {
            GTEST_SKIP() << spServer->why();
        }
        WPADHostReset();
        KPADInit();
        ASSERT_TRUE(VIHostOpenWindow("test"));
    }
    void TearDown() override
    {
        VIHostCloseWindow();
        WPADHostReset();
    }

    // One frame as tarvo runs it: the input library's fixed point, which reads
    // the window's events; the status of one port.
    KPADStatus frame(bool* open = nullptr, int32_t port = 0)
    {
        // Events pushed before this call are taken up here, so the closed flag and the status
        // below both belong to the new frame.
        WPADHostAdvanceFrame();
        if (open)
        {
            *open = !VIHostWindowClosed();
        }
        // Zeroed first, so a read that delivers no sample leaves zeros and not stack contents.
        KPADStatus status{};
        KPADRead(port, &status, 1);
        return status;
    }
    // This advances a frame like frame() does. Two calls for two ports therefore read two
    // successive frames, and a trigger or release bit seen in one is gone in the next.
    KPADStatus frameOf(int32_t port) { return frame(nullptr, port); }

    // Fills in the scancode alone and leaves the key symbol 0. SDL_PushEvent queues the event
    // without changing SDL's own keyboard state, so the press is visible to code that reads events
    // and not through SDL_GetKeyboardState.
    static void pushKey(SDL_Scancode key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
    }

    static inline XvfbServer* spServer = nullptr;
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
    // C and W stay held from here to the end of the test, and the stick checks below rely on W.
    EXPECT_EQ(released.mHold, WPAD_BUTTON_C);
    EXPECT_EQ(released.mRelease, WPAD_BUTTON_A);

    // Shift held walks: the stick half way, on a diagonal too.
    pushKey(SDL_SCANCODE_LSHIFT, true);
    const KPADStatus walking = frame();
    EXPECT_FLOAT_EQ(walking.mExtension.mNunchuk.mStick.y, 0.5f);
    pushKey(SDL_SCANCODE_D, true);
    const KPADStatus diagonal = frame();
    // The length is halved, not each axis: W and D walking give about 0.354 on both axes, so 0.5
    // in all. Halving 1.0 on each axis would give 0.707.
    EXPECT_NEAR(std::hypot(diagonal.mExtension.mNunchuk.mStick.x, diagonal.mExtension.mNunchuk.mStick.y), 0.5f,
                1e-4f);
    pushKey(SDL_SCANCODE_D, false);
    pushKey(SDL_SCANCODE_LSHIFT, false);
    EXPECT_FLOAT_EQ(frame().mExtension.mNunchuk.mStick.y, 1.0f) << "let go, the keys run again";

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
    // One pixel left of the picture at the same height. Where the picture touches the window's
    // edge this is x = -1, which is outside as well.
    motion.motion.x = rect.mX - 1;
    SDL_PushEvent(&motion);
    EXPECT_LE(frame().mPointerValid, 0);
}

// A key pressed and let go between two frames is a press for one frame; keys
// read while the game waits reach it only at the next frame point.
TEST_F(VIWindowTest, ATapShorterThanAFrameIsAPress)
{
    frame();
    pushKey(SDL_SCANCODE_SPACE, true);
    pushKey(SDL_SCANCODE_SPACE, false);
    const KPADStatus tapped = frame();
    // Both events are queued before a single frame, so the state after reading them is already up.
    // The press must be held for this frame and its release put off to the next.
    EXPECT_EQ(tapped.mHold, WPAD_BUTTON_A);
    EXPECT_EQ(tapped.mTrigger, WPAD_BUTTON_A);
    EXPECT_EQ(frame().mRelease, WPAD_BUTTON_A);
    EXPECT_EQ(frame().mHold, 0u);

    pushKey(SDL_SCANCODE_E, true);
    EXPECT_TRUE(VIHostReadWindowEvents());
    KPADStatus between{};
    KPADRead(0, &between, 1);
    EXPECT_EQ(between.mHold, 0u) << "nothing reaches the game between frames";
    pushKey(SDL_SCANCODE_E, false);
    // The down and the up are read by two separate calls with no frame between them, and the press
    // must still be waiting for the next frame.
    EXPECT_TRUE(VIHostReadWindowEvents());
    EXPECT_EQ(frame().mTrigger, WPAD_BUTTON_B);
    EXPECT_EQ(frame().mRelease, WPAD_BUTTON_B);
}

TEST_F(VIWindowTest, AQuitOrCloseEventEndsTheLoop)
{
    // Starts false so that the first check proves frame() wrote it.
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

// A picture of 8 x 6 blocks of 80 pixels, each its own colour.
std::vector<uint8_t> blocks()
{
    std::vector<uint8_t> rgba(640 * 480 * 4);
    for (int y = 0; y < 480; ++y)
    {
        for (int x = 0; x < 640; ++x)
        {
            uint8_t* p = &rgba[(size_t(y) * 640 + size_t(x)) * 4];
            // Red tells the column and green the row, with highest values 210 and 200, so nothing
            // wraps. Block 3,2 is 90, 80 and, as 3 + 2 is odd, blue 220.
            p[0] = uint8_t(30 * (x / 80));
            p[1] = uint8_t(40 * (y / 80));
            p[2] = uint8_t((x / 80 + y / 80) % 2 ? 220 : 40);
            p[3] = 255;
        }
    }
    return rgba;
}

TEST_F(VIWindowTest, TheWindowShowsTheShownFrameScaledWithBlackBars)
{
    // The frame as VI shows it headless: encoded into the frame buffer, decoded back.
    VIHostReset();
    VIInit();
    VIConfigure(&GXNtsc480IntDf);
    // The frame buffer holds two bytes a pixel. It stays in scope until after VIHostReset at the
    // end.
    std::vector<uint8_t> xfb(GXHostXfbStride(640) * 480 * 2);
    GXHostEncodeXfb(blocks().data(), 640, 480, xfb.data());
    VISetNextFrameBuffer(xfb.data());
    VISetBlack(false);
    VIFlush();
    // The expected colours come from this decoded frame and not from blocks(), since encoding and
    // decoding can shift a colour slightly. That lets the comparison below be exact.
    std::vector<uint8_t> shown;
    uint32_t width = 0, height = 0;
    VIHostReadFrame(shown, &width, &height);
    ASSERT_EQ(width, 640u);
    ASSERT_EQ(height, 480u);

    // The picture keeps 4:3 and is centred. In 800x450 the height limits it: 450 * 640 / 480 = 600
    // wide, leaving (800 - 600) / 2 = 100 on the left. In 400x600 the width does: 300 high, with
    // 150 above.
    const struct
    {
        const char* name;
        int width, height;
        VIHostWindowRect picture;
    } cases[] = {
        {"the frame's own size", 640, 480, {0, 0, 640, 480}},
        {"wider: bars left and right", 800, 450, {100, 0, 600, 450}},
        {"taller: bars above and below", 400, 600, {0, 150, 400, 300}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(resizeXWindow(spServer->name(), "test", c.width, c.height));
        VIHostWindowRect rect{};
        // The resize reaches the window as an event some time later, so frames are run until the
        // picture has the wanted size, for about a second at most. If it does not get there, the
        // asserts after the loop fail.
        for (int i = 0; i < 100; ++i)
        {
            frame();
            rect = VIHostGetWindowFrameRect();
            if (rect.mWidth == c.picture.mWidth && rect.mHeight == c.picture.mHeight)
            {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(rect.mX, c.picture.mX);
        ASSERT_EQ(rect.mY, c.picture.mY);
        ASSERT_EQ(rect.mWidth, c.picture.mWidth);
        ASSERT_EQ(rect.mHeight, c.picture.mHeight);
        VIHostPresentWindow();
        XWindowPicture window;
        ASSERT_TRUE(captureXWindow(spServer->name(), "test", window));
        ASSERT_EQ(window.mWidth, c.width);
        ASSERT_EQ(window.mHeight, c.height);
        // The middle of every block, where it lands in the window.
        for (int by = 0; by < 6; ++by)
        {
            for (int bx = 0; bx < 8; ++bx)
            {
                const int fx = bx * 80 + 40, fy = by * 80 + 40;
                const uint8_t* expected = &shown[(size_t(fy) * 640 + size_t(fx)) * 4];
                // Window position is offset plus scaled frame position. Block 0,0 has its middle
                // at 40,40, which lands at 100 + 37 = 137 and 37 in the 800x450 window. Middles
                // lie far enough from block edges that rounding and smoothing do not mix colours.
                const uint8_t* got = window.at(rect.mX + fx * rect.mWidth / 640, rect.mY + fy * rect.mHeight / 480);
                EXPECT_TRUE(got[0] == expected[0] && got[1] == expected[1] && got[2] == expected[2])
                    << "block " << bx << "," << by << ": window " << int(got[0]) << " " << int(got[1]) << " "
                    << int(got[2]) << ", frame " << int(expected[0]) << " " << int(expected[1]) << " "
                    << int(expected[2]);
            }
        }
        // The bars are black.
        for (const auto& [x, y] : {std::pair{rect.mX / 2, c.height / 2}, std::pair{c.width / 2, rect.mY / 2}})
        {
            // The pair holds the middle of the left bar and of the top bar, and the test picks the
            // one that exists. At 800x450 that is 50,225, while 400,0 lies on the picture and is
            // passed over. With no bars both are skipped.
            if ((rect.mX > 0 && y == c.height / 2) || (rect.mY > 0 && x == c.width / 2))
            {
                const uint8_t* bar = window.at(x, y);
                EXPECT_EQ(bar[0] | bar[1] | bar[2], 0) << x << "," << y;
            }
        }
    }
    VIHostReset();
}

// A virtual game controller, as SDL shows a real one.
class VirtualPad
{
public:
    VirtualPad()
    {
        // Gives a device index, or -1 on failure. A failure carries on as a null joystick and
        // instance -1, so a test should check mpJoystick before using the pad.
        mIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        mpJoystick = mIndex >= 0 ? SDL_JoystickOpen(mIndex) : nullptr;
        mInstance = mpJoystick ? SDL_JoystickInstanceID(mpJoystick) : -1;
    }
    ~VirtualPad() { unplug(); }
    // Can be called more than once: mpJoystick is cleared at the end, so the destructor does
    // nothing after an explicit unplug.
    void unplug()
    {
        if (mpJoystick)
        {
            SDL_JoystickClose(mpJoystick);
            // Device indices shift when another controller leaves, so the present index is looked
            // up by instance id, which does not change. The loop stops after the detach because
            // the list has just changed.
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
            {
                if (SDL_JoystickGetDeviceInstanceID(i) == mInstance)
                {
                    SDL_JoystickDetachVirtual(i);
                    break;
                }
            }
            mpJoystick = nullptr;
        }
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(mpJoystick, b, down); }
    void axis(SDL_GameControllerAxis a, int16_t value) { SDL_JoystickSetVirtualAxis(mpJoystick, a, value); }

    int mIndex = -1;
    SDL_Joystick* mpJoystick = nullptr;
    SDL_JoystickID mInstance = -1;
};

TEST_F(VIWindowTest, GameControllersTakeTheNextPortsAsClassicControllers)
{
    VirtualPad first;
    ASSERT_NE(first.mpJoystick, nullptr) << SDL_GetError();
    // A new controller gets its port when a frame reads SDL's device events, so a frame has to run
    // before the port is asked for.
    frame();
    EXPECT_EQ(VIHostGetGamepadPort(first.mInstance), 1);
    VirtualPad second;
    frame();
    EXPECT_EQ(VIHostGetGamepadPort(second.mInstance), 2);

    first.button(SDL_CONTROLLER_BUTTON_A, true);
    first.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL counts the vertical axis downwards, so -32768 is fully up. Right and up together have
    // length 1.414 and are scaled back to 1, which gives 0.7071 on each axis.
    first.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    first.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    first.axis(SDL_CONTROLLER_AXIS_RIGHTX, 3000); // inside the dead zone
    const KPADStatus pressed = frameOf(1);
    EXPECT_EQ(pressed.mError, WPAD_ERR_NONE);
    EXPECT_EQ(pressed.mDevType, WPAD_DEV_CLASSIC);
    // Buttons are matched by place: SDL's A is the lower button, which is B on a Classic
    // Controller.
    EXPECT_EQ(pressed.mExtension.mClassic.mHold, WPAD_CL_BUTTON_B | WPAD_CL_TRIGGER_R);
    // A diagonal stays inside the unit circle; up is positive.
    EXPECT_NEAR(pressed.mExtension.mClassic.mLeftStick.x, 0.7071f, 0.01f);
    EXPECT_NEAR(pressed.mExtension.mClassic.mLeftStick.y, 0.7071f, 0.01f);
    EXPECT_FLOAT_EQ(pressed.mExtension.mClassic.mRightStick.x, 0.0f);
    EXPECT_NEAR(pressed.mExtension.mClassic.mRightTrigger, 1.0f, 0.01f);
    EXPECT_EQ(frameOf(0).mDevType, WPAD_DEV_NUNCHUK) << "the keyboard keeps port 0";

    // Rumble on the port reaches the controller, and stops.
    WPADControlMotor(1, WPAD_MOTOR_RUMBLE);
    frame();
    EXPECT_TRUE(VIHostIsGamepadRumbling(1));
    WPADControlMotor(1, WPAD_MOTOR_STOP);
    frame();
    EXPECT_FALSE(VIHostIsGamepadRumbling(1));

    // Unplugged: the port is disconnected; plugged again: the first free port.
    first.unplug();
    frame();
    EXPECT_EQ(frameOf(1).mError, WPAD_ERR_NO_CONTROLLER);
    VirtualPad third;
    frame();
    // The second pad still holds port 2, so the newcomer fills the gap at 1 and does not go on to
    // 3.
    EXPECT_EQ(VIHostGetGamepadPort(third.mInstance), 1);
    EXPECT_EQ(frameOf(1).mError, WPAD_ERR_NONE);
}

TEST_F(VIWindowTest, InputMapsRebindKeysAndGamepads)
{
    std::string error;
    EXPECT_FALSE(VIHostLoadInputMap("key Space A\nkey NoSuchKey B\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(VIHostLoadInputMap("key Space JUMP\n", error));
    EXPECT_FALSE(VIHostLoadInputMap("gamepads sideways\n", error));
    // The count is that of the default map, so adding or removing a default key means changing it
    // here. The valid first line of the refused text must not have been applied either.
    EXPECT_EQ(VIHostGetInputMap().mKeys.size(), 19u) << "a refused map changes nothing";

    ASSERT_TRUE(VIHostLoadInputMap("# mine\nkey J A   # jump\nkey K STICK_LEFT\nkey Right_Ctrl WALK\ngamepads nunchuk\n",
                                   error))
        << error;
    pushKey(SDL_SCANCODE_J, true);
    pushKey(SDL_SCANCODE_K, true);
    pushKey(SDL_SCANCODE_SPACE, true);
    const KPADStatus status = frame();
    EXPECT_EQ(status.mHold, WPAD_BUTTON_A) << "Space is no longer bound";
    EXPECT_FLOAT_EQ(status.mExtension.mNunchuk.mStick.x, -1.0f);
    pushKey(SDL_SCANCODE_RCTRL, true);
    // K is still held, so walking halves its full -1.0.
    EXPECT_FLOAT_EQ(frame().mExtension.mNunchuk.mStick.x, -0.5f) << "a key name with '_' for its space";
    pushKey(SDL_SCANCODE_RCTRL, false);

    VirtualPad pad;
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    const KPADStatus remote = frameOf(1);
    EXPECT_EQ(remote.mDevType, WPAD_DEV_NUNCHUK);
    EXPECT_EQ(remote.mHold, WPAD_BUTTON_A);
    // The default text must load too, and loading it drops this test's bindings before another
    // test runs.
    ASSERT_TRUE(VIHostLoadInputMap(VIHostDefaultInputMap(), error));
}
} // namespace
