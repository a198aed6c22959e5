/*
 * Exercises the pool of dynamic lights and the queries built on it. Properties go in through
 * createLightObject, which returns an index; tick then moves the light through fading in, steady
 * and fading out until its slot is freed. Live lights can be gathered into a list, which is
 * narrowed to a box for a while and then restored, or searched for the nearest ones. The pool and
 * the sun are static, so initialize() runs before each test and indices start from 0 again.
 */
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

#include <gtest/gtest.h>

#include "QzMachine/Dev/ClDevConsole.h"
#include "support/LogLines.h"

namespace
{
using Manager = ClDynamicLightManager;

class ClDynamicLightManagerTest : public testing::Test
{
protected:
    void SetUp() override { Manager::initialize(); }

    // A white-to-orange style of shortcut is avoided: only the minimum colour and radius are set,
    // and the fade times default to 0, so a light made this way is freed as soon as it is killed.
    static ClEngineLightProperties point(float radius, float fadeIn = 0.0f, float fadeOut = 0.0f)
    {
        ClEngineLightProperties p;
        p.mType = ClEngineLightProperties::eTypePoint;
        p.mMinColor = ClVector3d(1.0f, 0.5f, 0.25f);
        p.mMinRadius = radius;
        p.mFadeInTime = fadeIn;
        p.mFadeOutTime = fadeOut;
        return p;
    }
};

TEST_F(ClDynamicLightManagerTest, PoolHandsOutThirtyTwoAndReusesTheLastFreed)
{
    const ClEngineLightProperties p = point(10.0f);
    for (int i = 0; i < Manager::scMaxLights; ++i)
    {
        EXPECT_EQ(Manager::createLightObject(&p), i);
    }
    EXPECT_EQ(Manager::createLightObject(&p), -1);
    Manager::killLight(7); // no fade-out: freed at once
    // With 31 lights live, slot 7 is the only one left, so the next creation has to return it.
    EXPECT_EQ(Manager::getNumLights(), 31);
    EXPECT_EQ(Manager::createLightObject(&p), 7);
}

TEST_F(ClDynamicLightManagerTest, FreeingAFreeLightIsIgnored)
{
    const ClEngineLightProperties p = point(10.0f);
    const int a = Manager::createLightObject(&p);
    const int b = Manager::createLightObject(&p);
    Manager::freeLightObject(a);
    // Clears the log so that the count below covers just the three calls that follow: a second
    // free of the same light, and one index on each side of the range 0 to 31.
    ClDevConsole::reset();
    Manager::freeLightObject(a);
    Manager::freeLightObject(-1);
    Manager::freeLightObject(32);
    EXPECT_EQ(logCount("which is not live"), 3);
    EXPECT_EQ(Manager::getNumLights(), 1);
    // One free entry for a: the next two creations get a and then a fresh slot, never a twice.
    EXPECT_EQ(Manager::createLightObject(&p), a);
    // Had the second free put a on the free list again, this call would return a while it is
    // already in use.
    EXPECT_NE(Manager::createLightObject(&p), a);
    EXPECT_NE(b, a);
}

TEST_F(ClDynamicLightManagerTest, FadeInAndFadeOut)
{
    const ClEngineLightProperties p = point(10.0f, 2.0f, 1.0f);
    const int light = Manager::createLightObject(&p);
    ClEngineLight* l = Manager::getEngineLight(light);
    EXPECT_EQ(l->mState, ClEngineLight::eStateFadingIn);
    Manager::tick(0.5f);
    Manager::tick(0.5f);
    // 1 second of the 2 second fade-in has passed, so the radius is 10 * 1 / 2.
    EXPECT_FLOAT_EQ(l->mCurRadius, 5.0f);
    // The total of 2.5 seconds overshoots the fade-in; the radius must stop at 10 rather than run
    // on to 12.5.
    Manager::tick(1.5f);
    EXPECT_EQ(l->mState, ClEngineLight::eStateSteady);
    EXPECT_FLOAT_EQ(l->mCurRadius, 10.0f);

    Manager::killLight(light);
    EXPECT_EQ(l->mState, ClEngineLight::eStateFadingOut);
    Manager::tick(0.5f);
    // Each fade-out step multiplies the current radius by 1 - dt / fade-out time, here 10 * (1 -
    // 0.5). The fade is therefore not linear, and its result depends on how the time is divided
    // into ticks.
    EXPECT_FLOAT_EQ(l->mCurRadius, 5.0f);
    Manager::tick(0.25f); // the current radius shrinks again by 0.75
    EXPECT_FLOAT_EQ(l->mCurRadius, 3.75f);
    // 1.25 seconds now exceed the 1 second fade-out, so the light frees itself without a further
    // call.
    Manager::tick(0.5f);
    EXPECT_EQ(Manager::getNumLights(), 0);
}

TEST_F(ClDynamicLightManagerTest, FlickerStaysInsideItsRangeWithAnyPeriod)
{
    // A period of 0 must not lead to a division that yields NaN or infinity.
    for (float period : {0.1f, 0.0f})
    {
        ClEngineLightProperties p = point(0.0f);
        p.mType = ClEngineLightProperties::eTypeFlicker;
        // Both radii are negative and the red maximum is above 1, so the limits have to come from
        // the manager and not from the input.
        p.mMinRadius = -5.0f;
        p.mMaxRadius = -1.0f;
        p.mMaxColor = ClVector3d(2.0f, 0.5f, 0.25f);
        p.mPeriod = period;
        const int light = Manager::createLightObject(&p);
        for (int f = 0; f < 20; ++f)
        {
            Manager::tick(0.05f);
            const ClEngineLight* l = Manager::getEngineLight(light);
            for (float c : {l->mCurColor.x, l->mCurColor.y, l->mCurColor.z})
            {
                // Written as two comparisons so that NaN fails as well, since it compares false
                // with everything.
                EXPECT_TRUE(c >= 0.0f && c <= 1.0f) << period;
            }
        }
        EXPECT_GE(Manager::getEngineLight(light)->mNextRadius, 0.001f) << period;
        Manager::freeLightObject(light);
    }
}

TEST_F(ClDynamicLightManagerTest, NearestLightsKeepTheNearestOffered)
{
    ClEngineLight lights[5];
    // The query point is the origin, so these x values are also the distances.
    const float x[5] = {5, 2, 8, 1, 3};
    for (int i = 0; i < 5; ++i)
    {
        lights[i].mPosition = ClVector3d(x[i], 0, 0);
    }
    Manager::ClNearestLights nearest;
    nearest.initialize();
    for (int i = 0; i < 3; ++i)
    {
        // The limit of 3 is passed with each call. The first three lights fill the places with 5,
        // 2 and 8 without any comparison deciding the result.
        nearest.addLight(ClVector3d(0, 0, 0), &lights[i], 3);
    }
    nearest.addLight(ClVector3d(0, 0, 0), &lights[3], 3); // 1 replaces the farthest, 8
    nearest.addLight(ClVector3d(0, 0, 0), &lights[4], 3); // 3 replaces 5
    float kept[3];
    for (int i = 0; i < 3; ++i)
    {
        kept[i] = nearest.mDistanceToLight[i];
    }
    // A replacement may land in any place, so the distances are sorted before they are compared.
    std::sort(kept, kept + 3);
    EXPECT_EQ(kept[0], 1.0f);
    EXPECT_EQ(kept[1], 2.0f);
    EXPECT_EQ(kept[2], 3.0f);
    EXPECT_EQ(nearest.mpSun, Manager::getSun());
}

TEST_F(ClDynamicLightManagerTest, LightStateNarrowsAndRestoresTheList)
{
    ClEngineLightProperties p = point(1.0f);
    p.mPosition = ClVector3d(0, 0, 0);
    const int near = Manager::createLightObject(&p);
    p.mPosition = ClVector3d(10, 0, 0);
    Manager::createLightObject(&p);
    Manager::ClEngineLightList list;
    Manager::addSceneLightsToList(&list);
    EXPECT_EQ(list.mpListRoot->mpLight->mLight.mLightIndex, 1) << "added to the front";
    // The first light, of radius 1 at the origin, has a box that ends at x 1, exactly where this
    // one begins, and touching counts as overlap. The second light's box starts at x 9 and is left
    // out.
    ClVector3d lo(1, -1, -1); // touches the first light's box on a face
    ClVector3d hi(2, 1, 1);
    Manager::ClListElement* saved[Manager::scMaxLights];
    EXPECT_EQ(Manager::pushLightState(lo, hi, &list, saved), 1);
    ASSERT_NE(list.mpListRoot, nullptr);
    EXPECT_EQ(list.mpListRoot->mpLight->mLight.mLightIndex, near);
    EXPECT_EQ(list.mpListRoot->mpNext, nullptr);
    // The saved array has to be the one that pushLightState filled, since the full list is rebuilt
    // from it.
    Manager::popLightState(1, saved, &list);
    EXPECT_NE(list.mpListRoot->mpNext, nullptr);
}

TEST_F(ClDynamicLightManagerTest, SunDirectionIsNormalisedAndTooShortIgnored)
{
    ClEngineLightProperties sun;
    sun.mType = ClEngineLightProperties::eTypeSun;
    sun.mPosition = ClVector3d(0, 0, 3);
    Manager::setSunProperties(&sun);
    // The position serves as the sun's direction. It is normalised in the caller's own struct too,
    // so (0, 0, 3) comes back as (0, 0, 1).
    EXPECT_EQ(sun.mPosition.z, 1.0f);
    EXPECT_EQ(Manager::getSun()->mPosition.z, 1.0f);
    sun.mPosition = ClVector3d(0, 0.000001f, 0);
    Manager::setSunProperties(&sun);
    // A vector this short has no usable direction, so the previous one stays in place.
    EXPECT_EQ(Manager::getSun()->mPosition.z, 1.0f);
}

TEST_F(ClDynamicLightManagerTest, TheNearestLightMaskHasABitOnlyForIdsBelow32)
{
    ClEngineLightProperties p = point(5.0f);
    p.mPosition = ClVector3d(1, 0, 0);
    const int id = Manager::createLightObject(&p);
    ASSERT_GE(id, 0);
    Manager::ClEngineLightList list;
    Manager::addSceneLightsToList(&list);
    // This refers to the manager's own light, not a copy, so the index changed in the loop has to
    // be restored at the end.
    ClEngineLight& light = list.mpListRoot->mpLight->mLight;
    const struct
    {
        int mIndex;
        // Bit 31 is shifted as unsigned to stay clear of signed overflow. Shifting by 32 or more,
        // or by a negative count, is undefined in C++, so those ids must yield an empty mask.
        int mMask;
    } cases[] = {{id, 1 << id}, {31, int(1u << 31)}, {32, 0}, {40, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        light.mLightIndex = c.mIndex;
        EXPECT_EQ(Manager::getNearestLightMask(ClVector3d(0, 0, 0), &list), c.mMask) << c.mIndex;
    }
    light.mLightIndex = id;
}
} // namespace
