/*
 * Calls script natives by name with raw 32-bit words and checks the engine state they leave behind
 * in fog, rim light, dynamic lights, wind, portals and draw attributes. The fixture builds a small
 * script image, declares each native with its word counts and loads it, while the bind function
 * registers the wrappers and ties engine objects to the two script objects. Much of the checked
 * state is static, so it outlives a test unless it is set up again. Results come back either as
 * returned words or through getters on the managers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Physics/ClWindManager.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Light/ClRimLight.h"
#include "QzEngine/Graphics/World/ClPortalDrawManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/NativeCallHarness.h"

namespace
{
// Carries the float across as a word for the harness. A plain numeric cast would cut 0.25 to 0.
uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

// A negative value wraps modulo 2^32, so -1 travels as 0xFFFFFFFF and reads as -1 again once cast
// back to int.
uint32_t i(int value)
{
    return static_cast<uint32_t>(value);
}

class QzWorldWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClDynamicLightManager::initialize();
        ClWindManager::initialize();
        ClFog::initialize();
        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing");
        // Both references are stored in statics because bind is a plain function without a fixture
        // to read them from.
        sDrawnRef = b.addObject(cls, "drawn");
        sPlainRef = b.addObject(cls, "plain");
        mVariable = b.addGlobals(1);
        // The number beside each name is its count of parameter words. Only the first entry spells
        // out std::pair; the element type is deduced from it, and the other braces convert to that
        // type.
        for (const auto& [name, words] : {std::pair{"sauSetFogColor", 3}, {"sauSetFogStart", 1},
                                          {"sauSetFogDensity", 1}, {"sauEnableFog", 1},
                                          {"sauEnableRimLight", 1}, {"sauSetRimLightModulation", 1},
                                          {"sauSetRimLightZOffset", 1}, {"sauSetRimLightXOffset", 1},
                                          {"sauSetRimLightColor", 3}, {"sauKillDynamicLightObject", 1},
                                          {"sauSetWindParameters", 4}, {"sauSetWindVariation", 4},
                                          {"sauEnableReflections", 2}, {"sauEnableLOD", 2},
                                          {"sauSetAmbientParams", 3}, {"sauSetSunParams", 6},
                                          {"sauSetPortalScaleGoal", 3}, {"sauSetPortalRotationGoal", 3}})
        {
            // The last argument is the count of returned words: 0 for these setters, 1 for the
            // three natives declared below, whose result is read with at(0).
            mHarness.declare(name, words, 0);
        }
        mHarness.declare("sauCreateDynamicLightObject", 15, 1);
        mHarness.declare("sauGetPortalScale", 1, 1);
        mHarness.declare("sauIsSectorLoaded", 1, 1);
        ASSERT_TRUE(mHarness.load());
    }

    void TearDown() override
    {
        // Light slots and wind values are static, so a test that fills the pool would otherwise
        // hand a full one to the next test.
        ClDynamicLightManager::initialize();
        ClWindManager::initialize();
        ScriptTest::TearDown();
    }

    static void bind()
    {
        QzRegWorldWrappers();
        ClScriptObj* drawn = QzMakeScriptObject();
        // Only this object gets a draw attribute; the plain one stands for objects that have
        // nothing to switch. The attribute is built in engine memory, and the raw pointer is kept
        // so that tests can read its state directly.
        sDraw = new (ClMemory::allocate(sizeof(ClDrawAttrib), alignof(ClDrawAttrib))) ClDrawAttrib();
        drawn->addAttribute(sDraw);
        ClScript::initializeObject(header(sDrawnRef), drawn);
        ClScript::initializeObject(header(sPlainRef), QzMakeScriptObject());
    }

    // Makes a light at (1, 2, 3) with the given minimum colour on a 0 to 255 scale. The fade-out
    // time is the fourteenth of the fifteen words. The result is an id, or -1 when the pool is
    // full, hence the cast back to int.
    int createLight(int red, int green, int blue, float fadeOut = 0.0f)
    {
        const uint32_t id = mHarness
                                .invoke("sauCreateDynamicLightObject",
                                        {0u, f(1.0f), f(2.0f), f(3.0f), f(float(red)), f(float(green)), f(float(blue)), f(255.0f),
                                         f(255.0f), f(255.0f), f(4.0f), f(8.0f), f(0.0f), f(fadeOut), f(0.0f)})
                                .at(0);
        return static_cast<int>(id);
    }

    // Script memory holds big-endian words, so both accessors convert. Without that, an id of 1
    // would read as 0x01000000 on a little-endian machine.
    void setVariable(int value) { QzWriteBE32(ClScript::refToPtr(mVariable), static_cast<uint32_t>(value)); }
    int readVariable() { return static_cast<int>(QzReadBE32(ClScript::refToPtr(mVariable))); }

    static inline int sDrawnRef = 0;
    static inline int sPlainRef = 0;
    static inline ClDrawAttrib* sDraw = nullptr;
    NativeCallHarness mHarness{&bind};
    int mVariable = 0;
};
} // namespace

TEST_F(QzWorldWrappersTest, FogAndRimLightSettingsPassThroughWithColoursCutToEightBits)
{
    mHarness.invoke("sauSetFogColor", {i(300), i(-1), i(128)});
    mHarness.invoke("sauSetFogStart", {f(12.5f)});
    mHarness.invoke("sauSetFogDensity", {f(0.25f)});
    mHarness.invoke("sauEnableFog", {1u});
    int near[3] = {};
    int far[3] = {};
    ClFog::getColors(near, far);
    // Fog keeps the low eight bits: 300 is 256 + 44 and leaves 44, -1 is all ones and leaves 255,
    // and 128 fits as it is.
    EXPECT_EQ(near[0], 44);
    EXPECT_EQ(near[1], 255);
    EXPECT_EQ(near[2], 128);
    EXPECT_FLOAT_EQ(ClFog::getStart(), 12.5f);
    EXPECT_FLOAT_EQ(ClFog::getDensity(), 0.25f);
    EXPECT_TRUE(ClFog::isEnabled());

    // Off is tested here and on is sent at the end, which also leaves both switches on, since
    // these settings are static.
    mHarness.invoke("sauEnableRimLight", {0u});
    mHarness.invoke("sauSetRimLightModulation", {0u});
    mHarness.invoke("sauSetRimLightZOffset", {f(99.0f)});
    mHarness.invoke("sauSetRimLightXOffset", {f(-2.0f)});
    mHarness.invoke("sauSetRimLightColor", {i(10), i(300), i(-5)});
    const ClRimLight::ClSettings& rim = ClRimLight::getSettings();
    EXPECT_FALSE(rim.mbEnabled);
    EXPECT_FALSE(rim.mbModulate);
    EXPECT_FLOAT_EQ(rim.mZOffset, 99.0f);
    EXPECT_FLOAT_EQ(rim.mXOffset, -2.0f);
    EXPECT_EQ(rim.maColor[1], 300) << "the rim light keeps its integers";
    mHarness.invoke("sauEnableRimLight", {1u});
    mHarness.invoke("sauSetRimLightModulation", {1u});
}

TEST_F(QzWorldWrappersTest, DynamicLightsTakeColoursOver255AndTheKillLetsTheVariableGo)
{
    const int id = createLight(255, 128, 0);
    // Fatal on failure, because the id is used for a lookup on the next line.
    ASSERT_GE(id, 0);
    const ClEngineLight* light = ClDynamicLightManager::getEngineLight(id);
    EXPECT_FLOAT_EQ(light->maMinColor.x, 1.0f);
    // 128 / 255 is 0.50196.
    EXPECT_NEAR(light->maMinColor.y, 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(light->maMinColor.z, 0.0f);
    EXPECT_FLOAT_EQ(light->mPosition.z, 3.0f);
    EXPECT_EQ(ClDynamicLightManager::getNumLights(), 1);

    struct Case
    {
        const char* mName;
        int mHeld;
        int mLightsAfter;
    };
    // The first case takes the count from 1 to 0. The rest name no live light and must leave it at
    // 0, yet still write -1 to the variable.
    const Case cases[] = {
        {"the light", id, 0},
        {"none", -1, 0},
        {"the same light again, now free", id, 0},
        {"past the pool", 32, 0},
        {"below it", -7, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        setVariable(c.mHeld);
        // The native gets the variable's reference, not the id: it reads the id through it and
        // writes -1 back. That is why the variable is set again for each case.
        mHarness.invoke("sauKillDynamicLightObject", {i(mVariable)});
        EXPECT_EQ(readVariable(), -1);
        EXPECT_EQ(ClDynamicLightManager::getNumLights(), c.mLightsAfter);
    }
    // A null reference names no variable; the call only has to return.
    mHarness.invoke("sauKillDynamicLightObject", {0u});

    // A light with a fade-out time fades before it goes.
    setVariable(createLight(1, 2, 3, 0.5f));
    mHarness.invoke("sauKillDynamicLightObject", {i(mVariable)});
    EXPECT_EQ(ClDynamicLightManager::getNumLights(), 1);
    // Sixty ticks make one second, twice the fade time of 0.5 s.
    for (int n = 0; n < 60; ++n)
    {
        ClDynamicLightManager::tick(1.0f / 60.0f);
    }
    EXPECT_EQ(ClDynamicLightManager::getNumLights(), 0);

    // The pool is empty again at this point, so exactly scMaxLights creations fit and the next one
    // gets -1.
    for (int n = 0; n < ClDynamicLightManager::scMaxLights; ++n)
    {
        ASSERT_GE(createLight(1, 1, 1), 0);
    }
    EXPECT_EQ(createLight(1, 1, 1), -1);
}

TEST_F(QzWorldWrappersTest, AmbientAndSunColoursAreScaledToLengthOne)
{
    struct Case
    {
        ClVector3d mColor;
        ClVector3d mExpected;
    };
    // (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). Black has length 0 and must stay black;
    // dividing by that length would give NaN, which fails EXPECT_NEAR.
    const Case cases[] = {
        {ClVector3d(2.0f, 0.0f, 0.0f), ClVector3d(1.0f, 0.0f, 0.0f)},
        {ClVector3d(0.0f, 3.0f, 4.0f), ClVector3d(0.0f, 0.6f, 0.8f)},
        {ClVector3d(0.0f, 0.0f, 0.0f), ClVector3d(0.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        mHarness.invoke("sauSetAmbientParams", {f(c.mColor.x), f(c.mColor.y), f(c.mColor.z)});
        const ClEngineLight* ambient = ClDynamicLightManager::getAmbient();
        // Reads x from the minimum colour and y and z from the maximum, so both ends must have
        // received the scaled colour.
        EXPECT_NEAR(ambient->maMinColor.x, c.mExpected.x, 1e-6f);
        EXPECT_NEAR(ambient->maMaxColor.y, c.mExpected.y, 1e-6f);
        EXPECT_NEAR(ambient->maMaxColor.z, c.mExpected.z, 1e-6f);
    }
    // Colour comes first, then a vector that is also scaled to length one and kept in mPosition:
    // (0, -2, 0) gives y = -1.
    mHarness.invoke("sauSetSunParams", {f(0.0f), f(0.0f), f(5.0f), f(0.0f), f(-2.0f), f(0.0f)});
    const ClEngineLight* sun = ClDynamicLightManager::getSun();
    EXPECT_FLOAT_EQ(sun->maMinColor.z, 1.0f);
    EXPECT_FLOAT_EQ(sun->mPosition.y, -1.0f);
}

TEST_F(QzWorldWrappersTest, WindVariationNeedsAPeriodAndPortalGoalsTakeTheirTimeLast)
{
    // Magnitude comes first, then a direction that is scaled to length one, so a y of 3 is stored
    // as 1.
    mHarness.invoke("sauSetWindParameters", {f(2.0f), f(0.0f), f(3.0f), f(0.0f)});
    EXPECT_FLOAT_EQ(ClWindManager::mMagnitude, 2.0f);
    EXPECT_FLOAT_EQ(ClWindManager::mBaseDirection.y, 1.0f);
    mHarness.invoke("sauSetWindVariation", {f(1.5f), f(0.1f), f(0.2f), f(0.3f)});
    EXPECT_FLOAT_EQ(ClWindManager::mPeriod, 1.5f);
    // A period of 0 refuses the whole call: the period stays 1.5 and the variation stays 0.1, not
    // 9.
    mHarness.invoke("sauSetWindVariation", {f(0.0f), f(9.0f), f(9.0f), f(9.0f)});
    EXPECT_FLOAT_EQ(ClWindManager::mPeriod, 1.5f);
    EXPECT_FLOAT_EQ(ClWindManager::mVariation.x, 0.1f);

    ASSERT_TRUE(ClPortalDrawManager::initialize(2));
    ASSERT_TRUE(ClPortalDrawManager::addPortal(3, 1.0f, 0.0f));
    // Scale 3 over 4 s: half a unit a second, so animated.
    mHarness.invoke("sauSetPortalScaleGoal", {i(3), f(3.0f), f(4.0f)});
    // The portal starts at scale 1, so after 2 s it stands at 1 + 2 * 0.5 = 2.
    ClPortalDrawManager::tick(2.0f);
    EXPECT_FLOAT_EQ(NativeCallHarness::asFloat(mHarness.invoke("sauGetPortalScale", {i(3)}).at(0)), 2.0f);
    ClPortalDrawManager::tick(2.0f);
    EXPECT_FLOAT_EQ(NativeCallHarness::asFloat(mHarness.invoke("sauGetPortalScale", {i(3)}).at(0)), 3.0f);
    EXPECT_FLOAT_EQ(NativeCallHarness::asFloat(mHarness.invoke("sauGetPortalScale", {i(8)}).at(0)), 1.0f)
        << "no such portal";
    // A sector index that is negative or far too large answers 0 instead of being looked up.
    EXPECT_EQ(mHarness.invoke("sauIsSectorLoaded", {i(-1)}).at(0), 0u);
    EXPECT_EQ(mHarness.invoke("sauIsSectorLoaded", {i(4000)}).at(0), 0u);
    // Drops the portals, which TearDown does not do.
    ClPortalDrawManager::initialize(0);
}

TEST_F(QzWorldWrappersTest, ReflectionsAndLevelOfDetailReachOnlyADrawnObject)
{
    // Both flags start on so that switching them off is visible.
    sDraw->mState.mEnableReflection = true;
    sDraw->mState.mEnableLOD = true;
    mHarness.invoke("sauEnableReflections", {i(sDrawnRef), 0u});
    mHarness.invoke("sauEnableLOD", {i(sDrawnRef), 0u});
    EXPECT_FALSE(sDraw->mState.mEnableReflection);
    EXPECT_FALSE(sDraw->mState.mEnableLOD);
    // Covers an object without a draw attribute and the null reference. Neither call may fail or
    // reach the drawn object, whose flag is still off afterwards.
    for (const int object : {sPlainRef, 0})
    {
        mHarness.invoke("sauEnableReflections", {i(object), 1u});
        mHarness.invoke("sauEnableLOD", {i(object), 1u});
    }
    EXPECT_FALSE(sDraw->mState.mEnableReflection);
    mHarness.invoke("sauEnableReflections", {i(sDrawnRef), 1u});
    EXPECT_TRUE(sDraw->mState.mEnableReflection);
}
