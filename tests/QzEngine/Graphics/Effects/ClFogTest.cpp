#include "QzEngine/Graphics/Effects/ClFog.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
class ClFogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClMemory::initialize());
        ClFog::initialize();
        mCamera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
        mCamera.set(ClVector3d(0, 0, 0), 0.0f, 0.0f);
    }
    // On with a curve, a density and colours, applied at once.
    void fog(uint32_t curve, float density, bool clamp = false)
    {
        ClFog::setFunction(curve | (clamp ? 1u << 17 : 0u));
        ClFog::setEnable(true);
        ClFog::setState(mCamera);
        ClFog::updateParams(5.0f, density, 200, 150, 100, 10, 20, 30, 0.0f);
        ClFog::tick(0.0f, true);
    }
    static int alpha(int i) { return ClFog::getTable()[4 * i + 3]; }
    ClCamera mCamera;
};

TEST_F(ClFogTest, TheTableRunsFromTheFarColourAndKeepsTheSceneWhereThereIsNoFog)
{
    // Density 0 leaves the scene whole on every curve; so do a curve the
    // world never sets and a density that is not a number.
    for (const uint32_t curve : {0u, 1u, 2u, 3u, 7u, 8u})
    {
        SCOPED_TRACE(curve);
        fog(curve == 8 ? 0u : curve, curve == 7 ? 1.0f : (curve == 8 ? std::nanf("") : 0.0f));
        for (int i = 0; i < ClFog::scTableSize; ++i)
        {
            ASSERT_EQ(alpha(i), 255) << i;
        }
    }
    // Without clamping the first entry is exactly the far colour, in the
    // order blue, green, red, alpha.
    fog(ClFog::FOG_LINEAR, 1.0f);
    EXPECT_EQ(ClFog::getFogFar(), 0);
    const unsigned char* first = ClFog::getTable();
    EXPECT_EQ(first[0], 30);
    EXPECT_EQ(first[1], 20);
    EXPECT_EQ(first[2], 10);
    EXPECT_EQ(alpha(0), 0) << "the nearest depths take the most fog on the linear curve of density 1";
    EXPECT_EQ(alpha(255), 255);
    for (int i = 1; i < ClFog::scTableSize; ++i)
    {
        ASSERT_GE(alpha(i), alpha(i - 1)) << i;
    }
    // The exponential curves thin out the same way, and the squared one faster.
    fog(ClFog::FOG_EXPONENTIAL, 2.0f);
    const int exponential = alpha(64);
    fog(ClFog::FOG_SQUARED_EXPONENTIAL, 2.0f);
    EXPECT_LT(alpha(64), exponential);
    EXPECT_LT(exponential, 255);
}

TEST_F(ClFogTest, TheRampIsSolidFogBelowItsEndAndClearAtTheTop)
{
    ClFog::setRampEnd(10.0f);
    fog(ClFog::FOG_RAMP, 1.0f);
    const int ramp = ClFog::getFogRamp();
    ASSERT_GT(ramp, 0);
    ASSERT_LT(ramp, 255);
    for (int i = 0; i < ramp; ++i)
    {
        ASSERT_EQ(alpha(i), 0) << i;
    }
    EXPECT_EQ(alpha(255), 255);

    // A ramp that ends at the last entry (an end at distance 0) is solid fog
    // up to it and clear at it, with no 0 / 0 between.
    ClFog::setRampEnd(0.0f);
    fog(ClFog::FOG_RAMP, 0.5f);
    EXPECT_EQ(ClFog::getFogRamp(), 255);
    EXPECT_EQ(alpha(254), 127);
    EXPECT_EQ(alpha(255), 255);
}

TEST_F(ClFogTest, NewParametersBlendInOverTheirDelayAndWaitWhileTheFogIsOff)
{
    fog(ClFog::FOG_LINEAR, 0.5f);
    EXPECT_FALSE(ClFog::isInterpolating()) << "a delay of 0 applies at the next tick";
    EXPECT_EQ(ClFog::getDensity(), 0.5f);
    ClFog::updateParams(10.0f, 1.0f, 0, 0, 0, 110, 120, 130, 2.0f);
    ClFog::tick(1.0f, true);
    EXPECT_FLOAT_EQ(ClFog::getDensity(), 0.75f);
    EXPECT_FLOAT_EQ(ClFog::getStart(), 7.5f);
    int near[3], far[3];
    ClFog::getColors(near, far);
    EXPECT_EQ(near[0], 100);
    EXPECT_EQ(far[2], 80);
    // Off, the blend stands still.
    ClFog::tick(5.0f, false);
    EXPECT_FLOAT_EQ(ClFog::getDensity(), 0.75f);
    // A new blend starts from where this one stood.
    ClFog::updateParams(10.0f, 0.25f, 0, 0, 0, 0, 0, 0, 1.0f);
    ClFog::tick(0.5f, true);
    EXPECT_FLOAT_EQ(ClFog::getDensity(), 0.5f);
    ClFog::tick(0.5f, true);
    EXPECT_FLOAT_EQ(ClFog::getDensity(), 0.25f);
    EXPECT_FALSE(ClFog::isInterpolating());
    ClFog::setEnd(99.0f);
    EXPECT_FLOAT_EQ(ClFog::getStart(), 10.0f);
}

TEST_F(ClFogTest, WithoutACameraNothingIsComputedOrDrawn)
{
    ClFog::setFunction(ClFog::FOG_LINEAR);
    ClFog::setEnable(true);
    ClFog::updateParams(5.0f, 1.0f, 200, 150, 100, 10, 20, 30, 0.0f);
    ClFog::postPhase();
    // The start-up table: entry i holds 255 - i in every byte.
    EXPECT_EQ(alpha(0), 255);
    EXPECT_EQ(alpha(200), 55);
}
} // namespace
