/*
 * Checks the numbers behind the display, the fader and the viewport. The display tests share a
 * fixture that puts the static settings of ClDisplay back to known values and turns on manual
 * time; they run frames as pairs of begin() and end() and read back what reached the VI and GX
 * host layers, such as fields, gamma and frame buffers. The fader and viewport tests use no
 * fixture, so the viewport test sets the aspect mode itself, on which its letterbox results
 * depend.
 */
#include <gtest/gtest.h>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/VI/VI.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFader.h"
#include "QzMachine/Graphics/ClViewport.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Wii/ClWii.h"

namespace
{
class ClDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        OSHostSetManualTime(true);
        ASSERT_TRUE(ClWii::initialize());
        // The tests change these static values, so they are set anew before each one: gamma 1.0
        // without a modifier is level 10, and the cap is off but allowed.
        InVideoConfiguration::instance().setGamma(1.0f);
        ClDisplay::setLevelModifiers(0.0f, 0.0f, 0.0f, 0.0f);
        ClDisplay::capTo30FPS(false);
        ClDisplay::allowCapTo30FPS(true);
        ClDisplay::setForceNoGamma(false);
        ClDisplay::reset();
        ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_4X3);
    }
    // Manual time is not tied to the test object, so it is switched off again for whatever runs
    // later in the process.
    void TearDown() override { OSHostSetManualTime(false); }

    // Fields one frame takes.
    static uint32_t frameFields()
    {
        const uint32_t before = VIGetRetraceCount();
        ClDisplay::begin();
        ClDisplay::end();
        return VIGetRetraceCount() - before;
    }
};

struct CountingListener final : ClListener<void>
{
    void notify() override { ++mCount; }
    int mCount = 0;
};

TEST_F(ClDisplayTest, MetricsComeFromTheVideoHardware)
{
    EXPECT_EQ(ClDisplay::smWidthInt, 640);
    EXPECT_EQ(ClDisplay::smHeightInt, 480);
    EXPECT_EQ(ClDisplay::smHalfWidthInt, 320);
    EXPECT_FLOAT_EQ(ClDisplay::smRefreshRate, 59.94f);
    EXPECT_FLOAT_EQ(ClDisplay::smHalfInverseRefreshRate, 0.5f / 59.94f);
    EXPECT_EQ(ClDisplay::smBorderSizeX, 32);
    EXPECT_EQ(ClDisplay::smBorderSizeY, 46);
    EXPECT_FALSE(ClDisplay::smIsPal);
}

TEST_F(ClDisplayTest, AspectModesSetTheirRatioAndBarsAndTellTheListeners)
{
    static CountingListener listener;
    listener.mCount = 0;
    ClDisplay::smAspectRatioModeChangeListeners.add(&listener);
    const struct
    {
        ClDisplay::EnAspectRatioMode mMode;
        float mX;
        float mY;
        int mInset;
        bool mWide;
    } cases[] = {
        {ClDisplay::ASPECT_RATIO_4X3, 4.0f / 3.0f, 1.0f, 0, false},
        {ClDisplay::ASPECT_RATIO_CROPPED_16X9, 4.0f / 3.0f, 1.0f, 0, false},
        {ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9, 16.0f / 9.0f, 1.0f, 59, true},
        {ClDisplay::ASPECT_RATIO_16X9, 16.0f / 9.0f, 1.0f, 0, true},
        {ClDisplay::ASPECT_RATIO_CROPPED_4X3, 4.0f / 3.0f, 4.0f / 3.0f, 0, false},
    };
    for (const auto& c : cases)
    {
        ClDisplay::setAspectRatioMode(c.mMode);
        EXPECT_EQ(ClDisplay::smAspectRatioX, c.mX) << c.mMode;
        EXPECT_EQ(ClDisplay::smAspectRatioY, c.mY) << c.mMode;
        EXPECT_EQ(ClDisplay::smInsetInt, c.mInset) << c.mMode;
        EXPECT_EQ(ClDisplay::is16x9(), c.mWide) << c.mMode;
    }
    // Five settings give five calls, although the first case sets the 4X3 mode that SetUp had
    // already chosen: setting the same mode again still notifies.
    EXPECT_EQ(listener.mCount, 5);
    ClDisplay::smAspectRatioModeChangeListeners.remove(&listener);

    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_4X3);
    // These arguments are hardware settings, not display modes, and are translated:
    // eAspectRatio4x3 gives the cropped 16X9 mode, while 0 and 3 leave the mode alone.
    ClDisplay::setAspectRatioMode(QzHardware::eAspectRatio(0));
    ClDisplay::setAspectRatioMode(QzHardware::eAspectRatio(3));
    EXPECT_EQ(ClDisplay::smAspectRatioMode, ClDisplay::ASPECT_RATIO_4X3) << "other hardware values change nothing";
    ClDisplay::setAspectRatioMode(QzHardware::eAspectRatio4x3);
    EXPECT_EQ(ClDisplay::smAspectRatioMode, ClDisplay::ASPECT_RATIO_CROPPED_16X9);
    ClDisplay::setAspectRatioMode(QzHardware::eAspectRatio16x9);
    EXPECT_EQ(ClDisplay::smAspectRatioMode, ClDisplay::ASPECT_RATIO_16X9);
}

TEST_F(ClDisplayTest, GammaLevelsFromTheSettingAndTheLevelModifier)
{
    // The level is ten times the sum of setting and modifier, rounded and kept within 1 to 30: 1.0
    // + 0.25 gives 12.5 and so 13, 2.5 + 1.0 gives 35 and so 30, and 0.2 - 0.5 is negative and so
    // 1.
    const struct
    {
        float mSetting;
        float mModifier;
        int mLevel;
    } cases[] = {{1.0f, 0.0f, 10}, {1.7f, 0.0f, 17}, {1.0f, 0.25f, 13},
                 {2.5f, 1.0f, 30}, {0.04f, 0.0f, 1}, {0.2f, -0.5f, 1}};
    for (const auto& c : cases)
    {
        InVideoConfiguration::instance().setGamma(c.mSetting);
        ClDisplay::setLevelModifiers(c.mModifier, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(ClDisplay::getGammaLevel(), c.mLevel) << c.mSetting << " + " << c.mModifier;
        ClDisplay::begin();
        ClDisplay::end();
        EXPECT_EQ(VIHostGetGamma(), c.mLevel);
    }
    // A level equal to the last one applied is not applied again.
    VISetGamma(7);
    // The last case applied level 1 and the level is still 1, so the 7 written directly to the
    // hardware survives this frame.
    ClDisplay::begin();
    ClDisplay::end();
    EXPECT_EQ(VIHostGetGamma(), 7);

    ClDisplay::setForceNoGamma(true);
    ClDisplay::begin();
    ClDisplay::end();
    EXPECT_EQ(VIHostGetGamma(), 10);
    ClDisplay::setForceNoGamma(false);
    EXPECT_EQ(VIHostGetGamma(), 1) << "the computed level returns at once";
}

TEST_F(ClDisplayTest, FramesTakeOneFieldOrTwoWhenCappedAndAllowed)
{
    EXPECT_EQ(frameFields(), 1u);
    ClDisplay::capTo30FPS(true);
    EXPECT_TRUE(ClDisplay::isCappedTo30FPS());
    EXPECT_EQ(frameFields(), 2u);
    ClDisplay::allowCapTo30FPS(false);
    EXPECT_EQ(frameFields(), 1u) << "the console thread runs at the full rate";
    ClDisplay::allowCapTo30FPS(true);
    // A frame that already took a field is not held for another.
    ClDisplay::begin();
    // With the cap on, this wait is the first of the frame's two fields and leaves one for end().
    VIWaitForRetrace();
    const uint32_t before = VIGetRetraceCount();
    ClDisplay::end();
    EXPECT_EQ(VIGetRetraceCount() - before, 1u);
}

TEST_F(ClDisplayTest, EachFrameShowsTheOneBeforeFromTheOtherBuffer)
{
    EXPECT_FALSE(ClDisplay::isInsideBeginEnd());
    ClDisplay::begin();
    EXPECT_TRUE(ClDisplay::isInsideBeginEnd());
    ClDisplay::end();
    EXPECT_FALSE(ClDisplay::isInsideBeginEnd());
    // The first frame is copied to buffer 0 while buffer 1 is shown, and the second swaps them.
    // Copying into the buffer on show would let a half-replaced picture be seen.
    EXPECT_EQ(GXHostGetState().mpLastCopyDestination, ClWii::smpFrameBuffer0);
    EXPECT_EQ(VIHostGetState().mpFrameBuffer, ClWii::smpFrameBuffer1);
    ClDisplay::begin();
    ClDisplay::end();
    EXPECT_EQ(GXHostGetState().mpLastCopyDestination, ClWii::smpFrameBuffer1);
    EXPECT_EQ(VIHostGetState().mpFrameBuffer, ClWii::smpFrameBuffer0);
}

TEST(ClFader, FadesInAndOutThroughItsStates)
{
    ClFader fader;
    EXPECT_EQ(fader.mState.load(), ClFader::eIdle);
    EXPECT_EQ(fader.mScale, 1.0f);
    fader.mSpeed = 3.0f;
    fader.mState = ClFader::eFadingIn;
    int ticks = 0;
    // A speed of 3 adds 0.05 in a tick of 1/60 s, so about 20 ticks lead from 0 to 1. The limit of
    // 100 ends the loop if the state never changes.
    while (fader.mState.load() == ClFader::eFadingIn && ticks < 100)
    {
        fader.tick(1.0f / 60.0f);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 20, 1) << "about a third of a second";
    EXPECT_EQ(fader.mState.load(), ClFader::eFadedIn);
    EXPECT_EQ(fader.mFactor.load(), 1.0f);

    fader.mState = ClFader::eFadingOut;
    // 0.2 x 3 takes 0.6 off the full factor and leaves 0.4. The next tick would pass below 0, so
    // the factor stops at 0 and the state becomes eFadedOut, followed by one tick in state 5 and
    // then idle.
    fader.tick(0.2f);
    EXPECT_NEAR(fader.getFactor(), 0.4f, 1e-6f);
    const uint32_t states[] = {ClFader::eFadedOut, 5, ClFader::eIdle, ClFader::eIdle};
    for (uint32_t state : states)
    {
        fader.tick(0.2f);
        EXPECT_EQ(fader.mState.load(), state);
    }
    EXPECT_EQ(fader.mFactor.load(), 0.0f);

    fader.mState = ClFader::eDelayIn;
    // This delay goes by ticks and not by time: the state moves on at each call even though the
    // step is 0.
    for (uint32_t state : {7u, 8u, 9u, 1u})
    {
        fader.tick(0.0f);
        EXPECT_EQ(fader.mState.load(), state);
    }
    fader.mFactor = 1.7f;
    EXPECT_EQ(fader.getFactor(), 1.0f);
    fader.mFactor = -0.5f;
    EXPECT_EQ(fader.getFactor(), 0.0f);
}

TEST(ClViewport, TypesAndTheLetterBox)
{
    ClViewport viewport;
    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_4X3);
    viewport.init(640, 480, 0, 0, ClViewport::eCamera);
    // Camera viewports are centred on 2048: 2048 - 640 / 2 = 1728 and 2048 - 480 / 2 = 1808. The
    // matrix scales by half the size, with y negated to turn the picture's vertical direction
    // round.
    EXPECT_EQ(viewport.mOffsetX, 1728);
    EXPECT_EQ(viewport.mOffsetY, 1808);
    EXPECT_EQ(viewport.mMatrix._11, 320.0f);
    EXPECT_EQ(viewport.mMatrix._22, -240.0f);
    EXPECT_EQ(viewport.mMatrix._41, 2048.0f);
    EXPECT_EQ(viewport.mMatrix._42, 2048.0f);
    EXPECT_EQ(viewport.mScissorRight, 639);
    EXPECT_EQ(viewport.mSubScissorBottom, 479);
    EXPECT_EQ(viewport.mInitialised, 1);

    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9);
    viewport.init(640, 480, 0, 0, ClViewport::eCamera);
    EXPECT_EQ(viewport.mScreenY, 59);
    // The inset comes off at both ends: 480 - 2 x 59 = 362 rows. The scissor's last row is
    // inclusive, so they run from 59 to 420.
    EXPECT_EQ(viewport.mHeight, 362);
    EXPECT_EQ(viewport.mScissorTop, 59);
    EXPECT_EQ(viewport.mScissorBottom, 59 + 362 - 1);
    viewport.init(640, 480, 0, 0, ClViewport::eType0);
    EXPECT_EQ(viewport.mHeight, 480) << "only camera viewports leave the bars out";
    EXPECT_EQ(viewport.mMatrix._22, 480.0f);
    viewport.init(100, 50, 10, 20, ClViewport::eType1);
    EXPECT_EQ(viewport.mOffsetX, 2048);
    EXPECT_EQ(viewport.mMatrix._11, 2148.0f);
    viewport.init(100, 50, 10, 20, ClViewport::eType3);
    // This type does not take the given width of 100 but uses 4095, with a matrix scale of 1.
    EXPECT_EQ(viewport.mWidth, 4095);
    EXPECT_EQ(viewport.mScissorRight, 10 + 4095 - 1);
    EXPECT_EQ(viewport.mMatrix._11, 1.0f);
    // The mode is static and would otherwise stay letterboxed for later tests.
    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_4X3);
}
} // namespace
