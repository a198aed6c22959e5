#include "Tarvo/Mode/ClGameModePlatformInit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
constexpr float scFrameSec = 1.0f / 60.0f;
// Frames before the sequence starts: the controller has connected by then.
constexpr unsigned int scLeadFrames = 60;

// The start-up sequence driven frame by frame with scripted controller input,
// without drawing.
class ClGameModePlatformInitTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        WPADHostReset();
        ClPlatform_WII::hostReset();
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
    }
    void TearDown() override
    {
        InInputDeviceManager::instance().terminate();
        ClPlatform_WII::hostReset();
        WPADHostReset();
    }

    struct Press
    {
        float mSeconds; // from the start, skipped time not counted
        const char* mWords;
    };

    // Runs the script (a controller state at a time into the sequence, each
    // held until the next) to the end; the seconds the sequence took.
    float run(const char* idle, const std::vector<Press>& presses)
    {
        std::string script = "1 0 " + std::string(idle) + "\n";
        for (const Press& press : presses)
        {
            const unsigned int frame = scLeadFrames + unsigned(press.mSeconds / scFrameSec);
            script += std::to_string(frame) + " 0 " + press.mWords + "\n";
            // Held for a tenth of a second.
            script += std::to_string(frame + 6) + " 0 " + idle + "\n";
        }
        EXPECT_TRUE(WPADHostLoadScript(script.c_str()));
        for (unsigned int i = 0; i < scLeadFrames; ++i)
        {
            frame();
        }
        ClGameModePlatformInit::resetSequence();
        mHomeMenuMismatches = 0;
        for (unsigned int i = 1; i < 60 * 60; ++i)
        {
            frame();
            const ClGameModePlatformInit::eStep step = ClGameModePlatformInit::advance(scFrameSec);
            if (step == ClGameModePlatformInit::STEP_END)
            {
                return i * scFrameSec;
            }
            const int shown = ClGameModePlatformInit::getDisplayPhase();
            const int type = ClGameModePlatformInit::getPhase(shown).mType;
            const bool strap = shown >= 0 && (type == ClGameModePlatformInit::PHASE_STRAP_A ||
                                              type == ClGameModePlatformInit::PHASE_STRAP_B);
            if (ClPlatform_WII::mbHBMEnabled == strap || ClPlatform_WII::mbBanIconEnabled == strap)
            {
                ++mHomeMenuMismatches;
            }
        }
        return -1.0f;
    }

    static void frame()
    {
        WPADHostAdvanceFrame();
        InInputDeviceManager::instance().tick(scFrameSec, scFrameSec);
    }

    int mHomeMenuMismatches = 0;
};
} // namespace

// The phases: fade in 0.5, strap A 5 (no skip), strap B, A, B 5 each (skip to
// the fade-out at 20.5), fades, notice 1 at 21.5 (no skip), notice 2 at 27.5
// (skip to 32.5), notice 3 at 33.5 (no skip), the end at 42.
TEST_F(ClGameModePlatformInitTest, ButtonsSkipOnlyWhereTheSequenceAllows)
{
    struct Case
    {
        const char* mName;
        const char* mIdle;
        std::vector<Press> mPresses;
        float mSeconds;
    };
    const Case cases[] = {
        {"no press", "nunchuk", {}, 42.0f},
        // Kept until 1.5 s, then used up in strap A, which allows no skip.
        {"press at once", "nunchuk", {{0.2f, "nunchuk a"}}, 42.0f},
        {"press in strap A", "nunchuk", {{3.0f, "nunchuk a"}}, 42.0f},
        {"press in the first strap B", "nunchuk", {{7.0f, "nunchuk a"}}, 28.5f},
        {"press in the last strap B", "nunchuk", {{17.0f, "nunchuk b"}}, 38.5f},
        {"press in notice 1", "nunchuk", {{23.0f, "nunchuk a"}}, 42.0f},
        {"press in notice 2", "nunchuk", {{29.0f, "nunchuk a"}}, 38.5f},
        {"press in notice 3", "nunchuk", {{35.0f, "nunchuk a"}}, 42.0f},
        // The second press lands 9 s after the first skip: at 29.5 s, in notice 2.
        {"two skips", "nunchuk", {{7.0f, "nunchuk a"}, {16.0f, "nunchuk a"}}, 25.5f},
        {"HOME button", "nunchuk", {{7.0f, "nunchuk home"}, {29.0f, "nunchuk home"}}, 42.0f},
        {"Classic HOME button", "classic", {{7.0f, "classic cl_home"}, {29.0f, "classic cl_home"}}, 42.0f},
        {"Classic A button", "classic", {{7.0f, "classic cl_a"}}, 28.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        WPADHostReset();
        EXPECT_NEAR(run(c.mIdle, c.mPresses), c.mSeconds, 0.3f);
        // The HOME menu and its ban icon are off exactly while a strap picture shows.
        EXPECT_EQ(mHomeMenuMismatches, 0);
    }
}

// Without string tables or the "default" text style the notices are still
// made (showing the registry's placeholder in the plain style), each gap logged.
TEST_F(ClGameModePlatformInitTest, MissingNoticeTextsAndStyleAreLogged)
{
    ClGameModePlatformInit mode;
    // Only enter: leaving starts the loading console, which needs the display.
    mode.enter();
    for (const char* id : {"XU_19_005", "XU_19_006", "XU_32_001"})
    {
        EXPECT_EQ(logCount(std::string(id) + "} in the string tables"), 1) << id;
    }
    EXPECT_EQ(logCount("no text style"), 1);
    EXPECT_EQ(logCount("no memory for the notice"), 0);
}
