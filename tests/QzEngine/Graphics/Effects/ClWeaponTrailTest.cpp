/*
 * Runs weapon trails through their whole life: a slot is started, fed pairs of blade positions,
 * ticked with a camera, drawn by postPhase and finally ended with a fade. Whether a sample is
 * stored depends on the clock having moved, so the tests drive a manual clock and advance it once
 * before any trail starts. Drawing is checked in two ways, by counting recorded GX calls and
 * vertices, which needs no GL context, and by reading a pixel from the frame. Trails and groups
 * are static state, so initialize() is called again wherever a loop needs a fresh start.
 */
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"

#include <gtest/gtest.h>

#include <string>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"

namespace
{
const ClVector4d scWhite(255, 255, 255, 255);

class ClWeaponTrailTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClWii::initialize());
        ASSERT_TRUE(ClMemory::initialize());
        // Manual time is switched on before the clock initializes, so the clock sees only the
        // ticks that the tests add.
        OSHostSetManualTime(true);
        ClClock::initialize();
        ClWeaponTrail::initialize();
        mCamera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
        mCamera.set(ClVector3d(0, 0, 0), 0.0f, 0.0f);
        // The clock keeps this step until its next tick, so all samples a test adds meanwhile
        // count as taken while time passes. Without it none would be stored.
        frame();
    }
    void TearDown() override
    {
        // Recording and manual time are global to the host, so both are put back even when a test
        // stops early.
        GXHostRecord(false);
        OSHostSetManualTime(false);
    }
    // A frame of 1/60 s on the clock.
    static void frame()
    {
        // 16 ms is slightly short of 1/60 s. The sample tests need only a step that is not zero.
        OSHostAdvanceTicks(OSMillisecondsToTicks(16));
        ClClock::tick();
    }
    // `pairs` blade positions across the view, 5 units ahead.
    static int swing(int pairs, bool high = false)
    {
        const int handle = ClWeaponTrail::startTrail(scWhite, scWhite, scWhite, scWhite, nullptr, high);
        for (int i = 0; i < pairs; ++i)
        {
            // Spreads the pairs evenly from x -1.5 to 1.5, so 4 pairs land at -1.5, -0.5, 0.5 and
            // 1.5. The inner check avoids dividing by zero for a single pair, which then sits at
            // -1.5.
            const float x = -1.5f + 3.0f * float(i) / float(pairs > 1 ? pairs - 1 : 1);
            EXPECT_TRUE(ClWeaponTrail::addSamplePoint(handle, ClVector3d(x, 5, 0.5f), ClVector3d(x, 5, -0.5f)));
        }
        return handle;
    }
    static unsigned int calls(const char* name)
    {
        unsigned int n = 0;
        for (uint32_t i = 0; i < GXHostRecordedCount(); ++i)
        {
            // Converting to std::string compares the text of the names rather than their
            // addresses; each match adds 1.
            n += std::string(GXHostRecordedCall(i)) == name;
        }
        return n;
    }
    ClCamera mCamera;
};

// High-priority trails take handles 0 to 7 and normal ones start at 8. A full group does not
// borrow from the other.
TEST_F(ClWeaponTrailTest, EachPriorityHasEightSlotsAndBadHandlesAreIgnored)
{
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(ClWeaponTrail::startTrail(scWhite, scWhite, scWhite, scWhite, nullptr, true), i);
    }
    EXPECT_EQ(ClWeaponTrail::startTrail(scWhite, scWhite, scWhite, scWhite, nullptr, true), -1)
        << "the ninth high-priority trail, though normal slots are free";
    EXPECT_EQ(ClWeaponTrail::startTrail(scWhite, scWhite, scWhite, scWhite, nullptr, false), 8);
    // One below the first handle, one past the last, and one far outside.
    for (const int bad : {-1, 16, 1000})
    {
        ClWeaponTrail::endTrail(bad, 1.0f);
        EXPECT_FALSE(ClWeaponTrail::addSamplePoint(bad, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0)));
    }
    // None of the bad handles may have ended a real trail, including the last high-priority one.
    EXPECT_TRUE(ClWeaponTrail::getTrail(7)->mbActive);
}

TEST_F(ClWeaponTrailTest, SamplesStopAtNinetySixAndWhilePausedNoneAreStored)
{
    const int handle = swing(96);
    EXPECT_FALSE(ClWeaponTrail::addSamplePoint(handle, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0)));
    EXPECT_EQ(ClWeaponTrail::getTrail(handle)->mNumSamples, 96);
    ClClock::tick(); // no time passes
    const int paused = ClWeaponTrail::startTrail(scWhite, scWhite, scWhite, scWhite, nullptr, false);
    // The call still returns true: the result tells whether the trail accepts samples, not whether
    // this one was stored.
    EXPECT_TRUE(ClWeaponTrail::addSamplePoint(paused, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0)));
    EXPECT_EQ(ClWeaponTrail::getTrail(paused)->mNumSamples, 0);
}

TEST_F(ClWeaponTrailTest, TrailsOfMoreThanThreePairsDrawTenVerticesASegmentGroupedByTexture)
{
    struct Case
    {
        int mPairs;
        unsigned int mVertices;
    };
    // A trail of n pairs draws n - 3 segments of 10 vertices: 4 pairs give 1 segment and 10
    // vertices, 6 pairs give 3 and 30, and 3 pairs give none.
    for (const Case& c : {Case{3, 0}, Case{4, 10}, Case{6, 30}})
    {
        SCOPED_TRACE(c.mPairs);
        ClWeaponTrail::initialize();
        swing(c.mPairs);
        swing(c.mPairs);
        // tick builds the groups that postPhase draws and then empties, so the group count is
        // checked once after each.
        ClWeaponTrail::tick(&mCamera, 1.0f / 60.0f);
        // Two untextured trails share one group.
        EXPECT_EQ(ClWeaponTrail::getGroupCount(), c.mVertices ? 1 : 0);
        GXHostRecord(true);
        // The vertex statistic is a running total, so only the difference across postPhase belongs
        // to these two trails.
        const uint32_t vertices = GXHostGetStats().mVertices;
        ClWeaponTrail::postPhase();
        EXPECT_EQ(calls("GXBegin"), c.mVertices ? 2u : 0u) << "one strip a trail";
        GXHostRecord(false);
        EXPECT_EQ(GXHostGetStats().mVertices - vertices, 2 * c.mVertices);
        EXPECT_EQ(ClWeaponTrail::getGroupCount(), 0);
    }
}

TEST_F(ClWeaponTrailTest, AnEndedTrailTakesNoSamplesAndIsFreedAfterItsFade)
{
    const int handle = swing(5);
    ClWeaponTrail::endTrail(handle, 0.5f);
    EXPECT_FALSE(ClWeaponTrail::addSamplePoint(handle, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0)));
    // Two steps of 0.25 add up to exactly the 0.5 fade, and the slot is still held then. It is
    // released only once the elapsed time goes beyond the fade.
    for (int i = 0; i < 2; ++i)
    {
        ClWeaponTrail::tick(&mCamera, 0.25f);
        EXPECT_TRUE(ClWeaponTrail::getTrail(handle)->mbActive) << i;
    }
    ClWeaponTrail::tick(&mCamera, 0.01f);
    EXPECT_FALSE(ClWeaponTrail::getTrail(handle)->mbActive);
    // A fade of 0 or less frees the slot at once.
    for (const float fade : {0.0f, -1.0f})
    {
        const int ended = swing(5);
        ClWeaponTrail::endTrail(ended, fade);
        EXPECT_FALSE(ClWeaponTrail::getTrail(ended)->mbActive) << fade;
    }
}

// The ribbon drawn headless: an ending trail fades out under its additive
// blend, every channel, not only red.
TEST_F(ClWeaponTrailTest, AnEndingTrailFadesOutOfTheFrame)
{
    if (!GXHostHasContext())
    {
        GTEST_SKIP() << "no GL context";
    }
    ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    ClDisplay::initialize();
    ClGraphics::setSystemDefaults();
    GXSetViewport(0, 0, 640, 480, 0, 1);
    GXSetScissor(0, 0, 640, 480);
    // Draws one trail from a clean start and returns the middle pixel. The frame is cleared each
    // time because the ribbon is additive and would otherwise add to the previous one.
    auto centre = [this](float elapsed)
    {
        GXHostClearFrame();
        ClWeaponTrail::initialize();
        const int handle = swing(8);
        if (elapsed > 0.0f)
        {
            ClWeaponTrail::endTrail(handle, 1.0f);
        }
        ClWeaponTrail::tick(&mCamera, elapsed);
        ClWeaponTrail::postPhase();
        uint8_t rgba[4] = {};
        EXPECT_TRUE(GXHostReadPixels(320, 240, 1, 1, rgba));
        return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
    };
    const auto live = centre(0.0f);
    // Also guards the comparison below, since a ribbon that drew nothing would pass as 0 against 0
    // / 2.
    EXPECT_GT(live[1], 200) << "the live ribbon crosses the middle of the view";
    const auto half = centre(0.5f);
    for (int c = 0; c < 3; ++c)
    {
        // Half of the 1 second fade has gone by, so each channel should be at half its live value.
        EXPECT_NEAR(half[c], live[c] / 2, 4) << "channel " << c;
    }
}
} // namespace
