/*
 * Drives the console platform layer through scripted remotes, pressed console buttons and faked
 * drive states, on a clock that is set by hand. The HOME menu, the disc error screen and the
 * shutdown paths work inside a single platform call, so the tests cannot look at them from
 * outside. A retrace callback therefore records what goes on during each shown field, and an exit
 * handler throws to get out of calls that would leave the program. Most state is static, so the
 * fixture and the loops over cases reset it before each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/HBM/HBM.h"
#include "HostSdk/VI/VI.h"
#include "HostSdk/OS/OSReset.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/SC/SC.h"
#include "HostSdk/VI/VI.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Platform/ClHBM.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzEngine/Audio/ClAudioMachine_Wii_AX.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClROMFont.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/Wii/ClWii.h"
#include "support/MachineFixtures.h"

namespace
{
// A leaving call ends the test's run of the code instead of the process.
struct Left
{
    std::string mCall;
};
void throwOnExit(const char* call)
{
    // Throwing unwinds out of the platform's tick, so code behind the leaving call does not run,
    // just as if the call had never returned.
    throw Left{call};
}

// Watches each shown field: whether the menu was open and a freeze held.
struct FieldWatch
{
    static void onRetrace(uint32_t)
    {
        ++sFields;
        // The flags only ever go from false to true here. The menu has closed again by the time a
        // test can look, so a plain assignment would lose what was seen.
        sMenuOpen |= HBMHostIsOpen();
        if (HBMHostIsOpen())
        {
            std::vector<uint8_t> rgba;
            uint32_t w = 0, h = 0;
            VIHostReadFrame(rgba, &w, &h);
            // Four bytes a pixel; the alpha is left out, as an opaque black frame would otherwise
            // count as bright.
            int best = 0;
            for (size_t i = 0; i < rgba.size(); i += 4)
            {
                best = std::max({best, int(rgba[i]), int(rgba[i + 1]), int(rgba[i + 2])});
            }
            sMenuInk = std::max(sMenuInk, best);
        }
        sFrozenWhileOpen |= HBMHostIsOpen() && ClPlatform_WII::mFreezeId != 0;
        sSpeakerAlarmWhileOpen |= HBMHostIsOpen() && ClAudioMachine_Wii_AX::getSpeakerAlarm()->mbArmed;
        // Counts fields down and lets the drive recover on the last one, which is what ends the
        // wait in the disc error trap. Zero means switched off. The text is read before the status
        // changes, while the message is still up.
        if (sClearDriveAfter > 0 && --sClearDriveAfter == 0)
        {
            sMessage = ClROMFont::hostGetLastText();
            DVDHostSetDriveStatus(DVD_STATE_IDLE);
        }
    }
    static inline int sFields = 0;
    static inline bool sMenuOpen = false;
    // The brightest channel of the frames shown while the menu was open.
    static inline int sMenuInk = 0;
    static inline bool sFrozenWhileOpen = false;
    static inline bool sSpeakerAlarmWhileOpen = false;
    static inline int sClearDriveAfter = 0;
    static inline std::string sMessage;
};

class ClPlatformTest : public HeapTest
{
protected:
    void SetUp() override
    {
        // Time is put under manual control before the clock is initialized, so that it moves only
        // when a test or the code under test moves it.
        OSHostSetManualTime(true);
        HeapTest::SetUp();
        ASSERT_TRUE(ClWii::initialize());
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        ClDisplay::initialize();
        ClClock::initialize();
        WPADHostReset();
        AXHostReset();
        SCHostReset();
        DVDHostResetHooks();
        ClROMFont::hostReset();
        OSHostResetButtons();
        OSHostSetExitHandler(throwOnExit);
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
        ClPlatform_WII::hostReset();
        ClPlatform_WII::initialize();
        FieldWatch::sFields = 0;
        FieldWatch::sMenuOpen = FieldWatch::sFrozenWhileOpen = FieldWatch::sSpeakerAlarmWhileOpen = false;
        FieldWatch::sMenuInk = 0;
        FieldWatch::sClearDriveAfter = 0;
        FieldWatch::sMessage.clear();
        // The callback that was there is kept, to be put back at the end.
        mPrevious = VISetPostRetraceCallback(&FieldWatch::onRetrace);
        // Comes last because it runs whole game frames, which need the devices and the platform
        // set up above.
        connect();
    }
    void TearDown() override
    {
        // Put back first, so that fields shown during the rest of the clean-up are not recorded.
        VISetPostRetraceCallback(mPrevious);
        ClPlatform_WII::hostReset();
        ClDisplay::smBanIconCallback = nullptr;
        ClAudioVirtualMachine::setLanguage(nullptr);
        InInputDeviceManager::instance().terminate();
        WPADHostReset();
        DVDHostResetHooks();
        OSHostSetExitHandler(nullptr);
        OSHostResetButtons();
        ClAudio::masterPause(false);
        OSHostSetManualTime(false);
    }

    // One game frame: the input library's frame point, the devices, the platform.
    void frame()
    {
        // The order matters: the library takes the next scripted state, the devices read it, and
        // the platform then acts on it within the same frame.
        WPADHostAdvanceFrame();
        InInputDeviceManager::instance().tick(1.0f / 60.0f, 1.0f / 60.0f);
        ClPlatform_WII::tick();
    }
    void connect()
    {
        WPADHostState s;
        s.mConnected = true;
        WPADHostSetState(0, s);
        // A connection takes some frames to come through. The limit of 120 ends the wait if it
        // never does, and the check below then fails.
        for (int i = 0; i < 120 && !InInputDeviceManager::instance().getInputDevice(0)->isConnected(); ++i)
        {
            frame();
        }
        ASSERT_TRUE(InInputDeviceManager::instance().getInputDevice(0)->isConnected());
    }
    // Scripted remote states from the next frame on, one word list a frame.
    void script(const std::vector<std::string>& steps)
    {
        std::string text;
        // The script uses absolute frame numbers, so it starts one after the present frame. At
        // frame 5 the steps "home" and "" become entries for frames 6 and 7 on channel 0; the
        // empty one means no button held.
        uint32_t at = WPADHostGetFrame() + 1;
        for (const std::string& step : steps)
        {
            text += std::to_string(at++) + " 0 remote " + step + "\n";
        }
        ASSERT_TRUE(WPADHostLoadScript(text.c_str()));
    }

    VIRetraceCallback mPrevious = nullptr;
};

// Refuses each time it is asked, which bans the menu even while it is enabled.
class Veto final : public ClValidator<void>
{
public:
    eTristateValue validate() override { return VALUE_FALSE; }
};

TEST_F(ClPlatformTest, HomeOpensTheMenuFrozenAndBackReturnsToTheGame)
{
    ClPlatform_WII::setHBMEnabled(true);
    // HOME pressed and held; inside the menu it is let go, down twice, up
    // twice, then B: back to the game.
    script({"home", "home", "", "down", "", "down", "", "up", "", "up", "", "b", ""});
    // This one game frame uses up the script: the menu runs its own loop inside the platform's
    // tick and returns only when it closes. What happened meanwhile is known only through the
    // field watch.
    frame();
    EXPECT_FALSE(ClPlatform_WII::isHBMRunning());
    EXPECT_TRUE(FieldWatch::sMenuOpen);
    EXPECT_GT(FieldWatch::sMenuInk, 100);
    EXPECT_TRUE(FieldWatch::sFrozenWhileOpen);
    EXPECT_EQ(ClPlatform_WII::mFreezeId, 0u);
    EXPECT_EQ(HBMGetSelectBtnNum(), HBM_SELECT_BACK);
    EXPECT_FALSE(ClAudio::isMasterPaused()); // the menu's pause is undone
    // The speakers' alarm waits while the menu is open and runs again after.
    EXPECT_FALSE(FieldWatch::sSpeakerAlarmWhileOpen);
    EXPECT_TRUE(ClAudioMachine_Wii_AX::getSpeakerAlarm()->mbArmed);
    EXPECT_FALSE(ClPlatform_WII::isBanIconShowing());

    // Held HOME does not open it again; a new press does, and A on the first
    // choice is back too.
    const int fields = FieldWatch::sFields;
    frame();
    // An equal count means that no field was shown during the frame, so the menu's loop did not
    // run.
    EXPECT_EQ(FieldWatch::sFields, fields);
    FieldWatch::sMenuOpen = false;
    script({"home", "", "a", ""});
    frame();
    frame();
    EXPECT_TRUE(FieldWatch::sMenuOpen);
    EXPECT_EQ(HBMGetSelectBtnNum(), HBM_SELECT_BACK);
}

TEST_F(ClPlatformTest, MenuChoicesLeaveThroughTheShutdownPaths)
{
    ClPlatform_WII::setHBMEnabled(true);
    const struct
    {
        std::vector<std::string> mSteps;
        const char* mCall;
    } cases[] = {
        {{"home", "", "down", "", "a"}, "OSReturnToMenu"},
        {{"home", "", "up", "", "a"}, "OSRestart"},
    };
    for (const auto& c : cases)
    {
        // The exception of the case before broke out of the middle of the menu, so the platform is
        // reset and the menu enabled anew.
        ClPlatform_WII::hostReset();
        ClPlatform_WII::setHBMEnabled(true);
        script(c.mSteps);
        std::string left;
        try
        {
            // Three frames are enough for the exit to come. If none does, the name stays empty and
            // the comparison fails instead of the test hanging.
            for (int i = 0; i < 3; ++i)
            {
                frame();
            }
        }
        catch (const Left& l)
        {
            left = l.mCall;
        }
        EXPECT_EQ(left, c.mCall) << HBMGetSelectBtnNum() << " " << HBMHostGetHighlight();
    }
}

TEST_F(ClPlatformTest, ABannedHomeShowsTheIconForAQuarterASecondAndAQuarter)
{
    Veto veto;
    const struct
    {
        bool mEnabled;
        // HOME can be banned in two ways: the menu is switched off, or it is enabled and a
        // validator refuses. Both must show the same icon.
        bool mVeto;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases)
    {
        ClPlatform_WII::hostReset();
        ClPlatform_WII::setHBMEnabled(c.mEnabled);
        if (c.mVeto)
        {
            ClPlatform_WII::addHBMValidator(veto);
        }
        script({"home", ""});
        frame();
        EXPECT_FALSE(FieldWatch::sMenuOpen);
        ASSERT_TRUE(ClPlatform_WII::isBanIconShowing());
        // 1/30 s a display frame: 8 frames in, 30 held, 8 out (the mode is
        // read after each frame's step, and fading out starts at the end of the hold).
        std::vector<int> modes;
        int frames = 0;
        // The limit keeps an icon that never ends from hanging the test.
        while (ClPlatform_WII::isBanIconShowing() && frames < 100)
        {
            ClDisplay::begin();
            ClDisplay::end();
            modes.push_back(ClPlatform_WII::getBanIconMode());
            ++frames;
        }
        // The mode is read after the step, so each change shows up one frame early. The eighth
        // frame already reads hold, leaving 7 for fading in; the last frame of the hold already
        // reads fade-out, giving 9. The total is still 8 + 30 + 8 = 46.
        EXPECT_EQ(std::count(modes.begin(), modes.end(), ClPlatform_WII::BAN_ICON_FADE_IN), 7);
        EXPECT_EQ(std::count(modes.begin(), modes.end(), ClPlatform_WII::BAN_ICON_HOLD), 30);
        EXPECT_EQ(std::count(modes.begin(), modes.end(), ClPlatform_WII::BAN_ICON_FADE_OUT), 9);
        // The validator is a local of this test, so it is taken off again once its case is done.
        ClPlatform_WII::removeHBMValidator(veto);
    }
    // Switched off, a banned HOME shows nothing.
    ClPlatform_WII::hostReset();
    ClPlatform_WII::setBanIconEnabled(false);
    script({"home", ""});
    frame();
    EXPECT_FALSE(ClPlatform_WII::isBanIconShowing());
}

TEST_F(ClPlatformTest, ResetAndPowerRunTheShutdownSequence)
{
    const struct
    {
        void (*mPress)();
        int32_t mDrive;
        const char* mCall;
    } cases[] = {
        {OSHostPressReset, DVD_STATE_IDLE, "OSRestart"},
        {OSHostPressReset, DVD_STATE_NO_DISC, "OSReturnToMenu"},
        {OSHostPressPower, DVD_STATE_IDLE, "OSShutdownSystem"},
    };
    for (const auto& c : cases)
    {
        ClPlatform_WII::hostReset();
        // The sound and settings fakes are reset for each case, because the checks below count one
        // flush and one quit per run.
        AXHostReset();
        SCHostReset();
        c.mPress();
        // The reset path asks the drive: no disc returns to the system menu.
        std::string left;
        try
        {
            if (c.mDrive != DVD_STATE_IDLE)
            {
                DVDHostSetDriveStatus(c.mDrive);
            }
            frame();
        }
        catch (const Left& l)
        {
            left = l.mCall;
        }
        // Stands behind the catch, so the drive is idle again whether or not the frame threw.
        DVDHostSetDriveStatus(DVD_STATE_IDLE);
        EXPECT_EQ(left, c.mCall);
        // Before it leaves, the sequence must have ended the sound at volume zero, written the
        // settings exactly once and blackened the screen.
        EXPECT_TRUE(AXHostIsQuit());
        EXPECT_EQ(AXGetMasterVolume(), 0);
        EXPECT_EQ(SCHostGetFlushCount(), 1u);
        EXPECT_TRUE(VIHostGetState().mBlack);
        // The black screen would otherwise still be set in the next case, and its check would pass
        // without the sequence.
        VISetBlack(false);
    }
}

TEST_F(ClPlatformTest, ADiscErrorHoldsTheGameWithItsMessageUntilTheDriveIsBack)
{
    struct Case
    {
        // For "jp" the expected text is the English one. A fatal error draws no text in any case,
        // so its language plays no part.
        const char* mLanguage;
        int32_t mStatus;
        const char* mStart; // of the message; null: a black screen only
    } const cases[] = {
        {"uk", DVD_STATE_RETRY, "The Game Disc could not be read."},
        {"de", DVD_STATE_RETRY, "Diese Disc kann nicht gelesen werden."},
        {"it", DVD_STATE_NO_DISC, "Inserisci il disco"},
        {"jp", DVD_STATE_WRONG_DISC, "Please insert"},
        {"fr", DVD_STATE_FATAL_ERROR, nullptr},
    };
    for (const Case& c : cases)
    {
        // Forgets the text of the case before, so an empty message below means that nothing was
        // drawn.
        ClROMFont::hostReset();
        ClAudioVirtualMachine::setLanguage(c.mLanguage);
        // Timed slow motion and game time must not run out behind the message.
        ClClock::tick();
        const ClClock::RequestId slow = ClClock::addSlowRequest(0.5f, 0.5f);
        const float gameTime = ClClock::getAbsoluteSec();
        DVDHostSetDriveStatus(c.mStatus);
        // Must be set before the trap is entered. The call below returns only once the drive is
        // idle, and nothing but this countdown makes it so.
        FieldWatch::sClearDriveAfter = 12;
        ClPlatform_WII::trapIO();
        EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_IDLE);
        if (c.mStart)
        {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a beginning rather than for the whole message.
            EXPECT_EQ(FieldWatch::sMessage.rfind(c.mStart, 0), 0u) << c.mLanguage << ": " << FieldWatch::sMessage;
            int x = 0, y = 0;
            ClROMFont::hostGetLastPosition(x, y);
            EXPECT_EQ(x, ClDisplay::smBorderSizeX);
            EXPECT_EQ(y, ClDisplay::smHeightInt / 3);
        }
        else
        {
            EXPECT_EQ(FieldWatch::sMessage, "") << c.mLanguage;
        }
        EXPECT_FALSE(ClAudio::isMasterPaused());
        // Compared exactly: game time must not have moved at all while the message was up.
        EXPECT_EQ(ClClock::getAbsoluteSec(), gameTime) << c.mLanguage;
        OSHostAdvanceTicks(OSMillisecondsToTicks(100));
        ClClock::tick();
        // The request asks for half speed, so one further tick has to give a game step half as
        // long as the mission step. Had the request run out behind the message, the two would be
        // equal.
        EXPECT_NEAR(ClClock::getDeltaSec(), 0.5f * ClClock::getMissionDeltaSec(), 1e-4f)
            << "the slow motion is still there " << c.mLanguage;
        // Removed so that the next language does not start with two requests at once.
        ClClock::removeSlowRequest(slow);
    }
    // With the drive fine the trap returns at once.
    const int fields = FieldWatch::sFields;
    ClPlatform_WII::trapIO();
    EXPECT_EQ(FieldWatch::sFields, fields);
}

TEST_F(ClPlatformTest, TheMenuDriverStepsTheCursorAndFillsItsRecord)
{
    const struct
    {
        // As the rows show, 0x0001 lowers y and 0x0002 lowers x, while 0x8000 acts against 0x0002
        // and cancels it. Two directions at once use the smaller diagonal step on both axes.
        uint32_t mHeld;
        // The stick is divided by the scale, so scale times step moves the cursor by exactly one
        // step. The y axis is turned round: a positive stick value lowers the cursor's y.
        float mStickX, mStickY;
        float mDx, mDy;
        bool mMoved;
    } cases[] = {
        {0x0003, 0, 0, -ClHBM::scPadDiagonalStep, -ClHBM::scPadDiagonalStep, true},
        {0x0001, 0, 0, 0, -ClHBM::scPadStep, true},
        {0x8002, 0, 0, 0, 0, false}, // left and right together
        {0, 0, 0, 0, 0, false},
        {0, ClHBM::scStickScale * ClHBM::scPadStep, 0, ClHBM::scPadStep, 0, true},
        {0, 0, ClHBM::scStickScale * ClHBM::scPadStep, 0, -ClHBM::scPadStep, true},
    };
    for (const auto& c : cases)
    {
        float x = 0.5f, y = 0.5f;
        EXPECT_EQ(ClHBM::moveCursor(c.mHeld, c.mStickX, c.mStickY, x, y), c.mMoved) << c.mHeld;
        EXPECT_NEAR(x, 0.5f + c.mDx, 1e-6f) << c.mHeld;
        EXPECT_NEAR(y, 0.5f + c.mDy, 1e-6f) << c.mHeld;
    }
    float x = 0.99f, y = -0.99f;
    ClHBM::moveCursor(0xC000, 0, 0, x, y);
    // A step from 0.99 would pass the edge, so x is held at exactly 1. The limit works on each
    // axis by itself: y still takes its full diagonal step.
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, -0.99f + ClHBM::scPadDiagonalStep, 1e-6f);

    const HBMDataInfo& info = ClHBM::getInfo();
    EXPECT_EQ(info.mAdjustX, 1.0f); // 4:3
    EXPECT_EQ(info.mAdjustY, 1.0f);
    EXPECT_EQ(info.mMemorySize, ClHBM::scWorkMemorySize);
    EXPECT_NE(info.mpMemory, nullptr);
    EXPECT_EQ(info.mpSoundCallback, &ClPlatform_WII::soundCallback);
    EXPECT_EQ(ClPlatform_WII::soundCallback(1, 2), 0);

    // An empty port gets no status.
    WPADHostSetState(1, WPADHostState());
    ClPlatform_WII::setHBMEnabled(true);
    script({"home", "", "b", ""});
    // The controller records are filled while the menu runs, so it has to be opened and closed
    // once before they are checked. Port 0 then has a status and the empty port 1 a null pointer.
    frame();
    EXPECT_NE(ClHBM::getControllerData().maWiiCon[0].mpKpad, nullptr);
    EXPECT_EQ(ClHBM::getControllerData().maWiiCon[1].mpKpad, nullptr);
}
} // namespace
