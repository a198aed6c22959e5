/*
 * Checks the natives that start and stop effects: heat haze, fades, asbestos volumes, shields and
 * reverb. Several starting natives answer with a handle, and the matching stop takes a reference
 * to the script variable that holds it, so the fixture keeps one global variable and a helper that
 * fills it before the call. Stops are also given zero, foreign values and handles of another kind,
 * to show that these end nothing. The pools are small and are set up anew for each test, so a test
 * can fill one and see the next request refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzMachine/Memory/QzAddress.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameServices/ClDistanceFadeService.h"
#include "Tarvo/GameServices/ClHeatHazeService.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/LogLines.h"
#include "support/NativeCallHarness.h"

namespace
{
uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

uint32_t u(int value)
{
    return static_cast<uint32_t>(value);
}

class QzEffectsWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Slots have the size of the largest service, so haze and fade services can share the same
        // four. The number is low so that a test can fill the pool quickly.
        ClServiceManager::initialize(scPool, ClServiceManager::scLargestServiceSize);
        ClPfxMachine::resetAsbestos();
        ClCollisionManager::smManager.reset();
        // The shield test counts on exactly two attributes: its third request in a row must find
        // the pool empty.
        ClCollisionManager::smManager.initializePool(2);
        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing");
        // Both references are stored before the harness loads, because bind needs them to find the
        // object headers.
        sOwnerRef = b.addObject(cls, "owner");
        sOtherRef = b.addObject(cls, "other");
        mVariable = b.addGlobals(1);
        mHarness.declare("sauHeatHaze", 11, 1);
        mHarness.declare("sauStopEffect", 1, 0);
        mHarness.declare("sauStopCameraPfx", 1, 0);
        mHarness.declare("sauCreateAsbestosSphere", 4, 1);
        mHarness.declare("sauCreateAsbestosCylinder", 4, 1);
        mHarness.declare("sauCreateAsbestosPlane", 6, 1);
        mHarness.declare("sauDestroyAsbestosObject", 1, 0);
        mHarness.declare("sauStartShield", 5, 1);
        mHarness.declare("sauStopShield", 2, 0);
        mHarness.declare("sauAlphaFade", 4, 0);
        mHarness.declare("sauStartDistanceFadeService", 6, 1);
        mHarness.declare("sauStopDistanceFadeService", 1, 0);
        mHarness.declare("sauSetReverb2", 2, 0);
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        // Asbestos entries and collision attributes are static, so they would outlive the fixture
        // if they were not cleared here.
        ClPfxMachine::resetAsbestos();
        ClCollisionManager::smManager.reset();
        ScriptTest::TearDown();
    }

    // Registers the natives, then ties a native object to each script header; object() relies on
    // that tie to turn a reference into a ClScriptObj.
    static void bind()
    {
        QzRegEffectsWrappers();
        ClScript::initializeObject(header(sOwnerRef), QzMakeScriptObject());
        ClScript::initializeObject(header(sOtherRef), QzMakeScriptObject());
    }
    static ClScriptObj* object(int ref) { return ClScript::getNativeObject(header(ref)); }

    // The ten floats are simply 1 to 10, so a field's value tells which argument filled it: 3 is
    // the third, 4 the fourth and 10 the last.
    uint32_t heatHaze(int owner)
    {
        return mHarness
            .invoke("sauHeatHaze", {u(owner), f(1.0f), f(2.0f), f(3.0f), f(4.0f), f(5.0f), f(6.0f), f(7.0f), f(8.0f),
                                    f(9.0f), f(10.0f)})
            .at(0);
    }
    // Words in script memory are big-endian, so they are written and read through the BE helpers
    // and not through a plain pointer.
    void setVariable(uint32_t value) { QzWriteBE32(ClScript::refToPtr(mVariable), value); }
    uint32_t variable() { return QzReadBE32(ClScript::refToPtr(mVariable)); }
    void stop(const char* name, uint32_t held)
    {
        // The native is handed the variable's reference, not the handle itself. That is how it can
        // write 0 back, which callers check through variable().
        setVariable(held);
        mHarness.invoke(name, {u(mVariable)});
    }

    static constexpr int scPool = 4;
    // Static because bind is passed to the harness as a plain function and has no fixture object
    // to read them from.
    static inline int sOwnerRef = 0;
    static inline int sOtherRef = 0;
    NativeCallHarness mHarness{&bind};
    int mVariable = 0;
};
} // namespace

TEST_F(QzEffectsWrappersTest, EffectHandlesAreCheckedAndTheVariableIsAlwaysLetGo)
{
    const uint32_t haze = heatHaze(sOwnerRef);
    ASSERT_NE(haze, 0u);
    auto* service = static_cast<ClHeatHazeService*>(
        ClServiceManager::getLiveService(static_cast<int>(haze), ClHeatHazeService::scType));
    ASSERT_NE(service, nullptr);
    EXPECT_FLOAT_EQ(service->mOrigin.z, 3.0f);
    EXPECT_FLOAT_EQ(service->mBaseWidth, 4.0f);
    EXPECT_FLOAT_EQ(service->mAmpZ, 10.0f);
    EXPECT_EQ(heatHaze(0), 0u) << "no owner";

    // Another kind's handle, a foreign address and nothing stop nothing.
    mHarness.invoke("sauAlphaFade", {u(sOtherRef), f(1.0f), f(0.0f), f(2.0f)});
    // sauAlphaFade returns no result, so the fade is looked up on its object and its handle is
    // derived from the service found there.
    const int fadeHandle = ClServiceManager::getHandle(
        [] {
            ClService* found = nullptr;
            ClServiceManager::hasServiceOfType(object(sOtherRef), ClFadeService::scType, &found);
            return found;
        }());
    ASSERT_NE(fadeHandle, 0);
    for (const char* name : {"sauStopEffect", "sauStopCameraPfx"})
    {
        SCOPED_TRACE(name);
        // Three wrong values for each stop: the handle of a live fade, a word that is no handle,
        // and zero. The variable must end at 0 each time although nothing is stopped; the checks
        // after the loop show that both services are still running.
        for (const uint32_t held : {u(fadeHandle), 0x12345670u, 0u})
        {
            stop(name, held);
            EXPECT_EQ(variable(), 0u);
        }
    }
    EXPECT_FALSE(service->isDone());
    EXPECT_NE(ClServiceManager::getLiveService(fadeHandle, ClFadeService::scType), nullptr);
    // Here the variable reference itself is null, so there is no handle to read and no word to
    // clear. The call only has to return.
    mHarness.invoke("sauStopEffect", {0u});

    stop("sauStopEffect", haze);
    EXPECT_EQ(variable(), 0u);
    // Stopping marks the service as done. The pointer taken at the start is read once more here,
    // so the slot must still hold the same service after the call.
    EXPECT_TRUE(service->isDone());

    // A full pool makes nothing.
    while (QzConstructService<ClFadeService>())
    {
    }
    EXPECT_EQ(heatHaze(sOwnerRef), 0u);
}

TEST_F(QzEffectsWrappersTest, AsbestosVolumesTakeTheirShapesUntilThePoolIsFull)
{
    // Index 0 is a valid answer for the first volume, which is why a refusal has to be -1 and
    // cannot be 0 as with the service handles.
    const uint32_t sphere = mHarness.invoke("sauCreateAsbestosSphere", {f(1.0f), f(2.0f), f(3.0f), f(4.0f)}).at(0);
    ASSERT_EQ(sphere, 0u);
    EXPECT_EQ(ClPfxMachine::getAsbestos(0).mKind, ClAsbestosEntry::KIND_SPHERE);
    EXPECT_FLOAT_EQ(ClPfxMachine::getAsbestos(0).mRadius, 4.0f);
    EXPECT_EQ(mHarness.invoke("sauCreateAsbestosCylinder", {f(0.0f), f(0.0f), f(0.0f), f(2.0f)}).at(0), 1u);
    EXPECT_EQ(ClPfxMachine::getAsbestos(1).mKind, ClAsbestosEntry::KIND_CYLINDER);

    struct Case
    {
        float mX, mY, mZ;
        ClVector3d mNormal;
    };
    // With no rotation a plane faces down, (0, -1, 0). Half a turn about x flips the sign of y and
    // gives (0, 1, 0). The comparison needs a tolerance because the sine of pi as a float is not
    // exactly 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, ClVector3d(0.0f, -1.0f, 0.0f)},
        {float(M_PI), 0.0f, 0.0f, ClVector3d(0.0f, 1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        const uint32_t id =
            mHarness.invoke("sauCreateAsbestosPlane", {f(0.0f), f(5.0f), f(0.0f), f(c.mX), f(c.mY), f(c.mZ)}).at(0);
        // There are four slots, 0 to 3. The sphere and the cylinder hold the first two and the
        // planes take the rest, so both creations after the loop get -1.
        ASSERT_LT(id, 4u);
        const ClAsbestosEntry& plane = ClPfxMachine::getAsbestos(int(id));
        EXPECT_EQ(plane.mKind, ClAsbestosEntry::KIND_PLANE);
        EXPECT_NEAR(plane.mNormal.x, c.mNormal.x, 1e-5f);
        EXPECT_NEAR(plane.mNormal.y, c.mNormal.y, 1e-5f);
        EXPECT_NEAR(plane.mNormal.z, c.mNormal.z, 1e-5f);
    }
    EXPECT_EQ(mHarness.invoke("sauCreateAsbestosSphere", {f(0.0f), f(0.0f), f(0.0f), f(1.0f)}).at(0), u(-1));
    EXPECT_EQ(mHarness.invoke("sauCreateAsbestosPlane", {f(0.0f), f(0.0f), f(0.0f), f(0.0f), f(0.0f), f(0.0f)}).at(0),
              u(-1));
    // One below the range, one just past its end and one far out: each has to be rejected before
    // it is used as an index.
    for (const int bad : {-1, 4, 1 << 30})
    {
        mHarness.invoke("sauDestroyAsbestosObject", {u(bad)});
    }
    mHarness.invoke("sauDestroyAsbestosObject", {1u});
    EXPECT_EQ(ClPfxMachine::getAsbestos(1).mKind, ClAsbestosEntry::KIND_FREE);
}

TEST_F(QzEffectsWrappersTest, ShieldsTakeTheirMasksAndOnlyTheOwnersShieldIsRemoved)
{
    struct Case
    {
        bool mA, mB, mC;
        uint32_t mMask;
    };
    // The third flag gives 0x80 and the first two together give 0x4200. With all three set the
    // mask is their union, 0x4200 | 0x80 = 0x4280.
    const Case cases[] = {
        {false, false, true, 0x80u},
        {true, true, false, 0x4200u},
        {true, true, true, 0x4280u},
    };
    // Three shields come out of a pool of two, so the loop also depends on each removal giving its
    // attribute back.
    for (const Case& c : cases)
    {
        const uint32_t handle =
            mHarness.invoke("sauStartShield", {u(sOwnerRef), f(2.5f), u(c.mA), u(c.mB), u(c.mC)}).at(0);
        ASSERT_NE(handle, 0u);
        // The handle is the attribute's address as a 32-bit word, so it can be turned back into a
        // pointer and the fields read directly.
        auto* shield = static_cast<ClCollisionAttrib*>(QzFromAddress(handle, sizeof(ClCollisionAttrib)));
        EXPECT_EQ(shield->mMask, c.mMask);
        EXPECT_EQ(shield->mStationary, 1);
        EXPECT_FLOAT_EQ(shield->mSphereRadius, 2.5f);
        EXPECT_EQ(shield->mpOwner, object(sOwnerRef));

        // Another object's, a foreign address: nothing is removed, the variable lets go.
        for (const auto& [ref, held] : {std::pair{sOtherRef, handle}, {sOwnerRef, 0x12345670u}})
        {
            // Refilled for each attempt, since the call before it has set the variable to 0.
            setVariable(held);
            mHarness.invoke("sauStopShield", {u(ref), u(mVariable)});
            EXPECT_EQ(variable(), 0u);
            EXPECT_EQ(shield->mpOwner, object(sOwnerRef));
        }
        setVariable(handle);
        // A null object is treated differently from a wrong one: the variable keeps its handle,
        // and the valid stop below goes on to use it.
        mHarness.invoke("sauStopShield", {0u, u(mVariable)});
        EXPECT_EQ(variable(), handle) << "no object: nothing";
        mHarness.invoke("sauStopShield", {u(sOwnerRef), u(mVariable)});
        EXPECT_EQ(variable(), 0u);
        EXPECT_EQ(object(sOwnerRef)->findAttribute(eAttribCollision), nullptr);
    }
    // Refused for want of an owner, and without using up an attribute: the next two calls still
    // find both free.
    EXPECT_EQ(mHarness.invoke("sauStartShield", {0u, f(1.0f), 1u, 1u, 1u}).at(0), 0u);
    // The pool of two runs dry.
    EXPECT_NE(mHarness.invoke("sauStartShield", {u(sOwnerRef), f(1.0f), 1u, 0u, 0u}).at(0), 0u);
    EXPECT_NE(mHarness.invoke("sauStartShield", {u(sOwnerRef), f(1.0f), 1u, 0u, 0u}).at(0), 0u);
    EXPECT_EQ(mHarness.invoke("sauStartShield", {u(sOwnerRef), f(1.0f), 1u, 0u, 0u}).at(0), 0u);
}

TEST_F(QzEffectsWrappersTest, FadesAndTheMissingReverb)
{
    mHarness.invoke("sauAlphaFade", {u(sOwnerRef), f(0.75f), f(0.25f), f(3.0f)});
    ClService* found = nullptr;
    ASSERT_TRUE(ClServiceManager::hasServiceOfType(object(sOwnerRef), ClFadeService::scType, &found));
    const auto* fade = static_cast<const ClFadeService*>(found);
    // The third argument sets both times, so the fade reaches its final alpha just as the
    // service's life span ends.
    EXPECT_FLOAT_EQ(fade->mLifeSpan, 3.0f);
    EXPECT_FLOAT_EQ(fade->mEndFadeTime, 3.0f);
    EXPECT_FLOAT_EQ(fade->mAlphaStart, 0.75f);
    EXPECT_FLOAT_EQ(fade->mAlphaFinal, 0.25f);
    EXPECT_FALSE(fade->mDeathFade);
    mHarness.invoke("sauAlphaFade", {0u, f(1.0f), f(0.0f), f(1.0f)});

    const uint32_t args[] = {f(1.0f), f(0.0f), f(2.0f), f(8.0f)};
    // Both objects are required: the owner is valid here, but the null second object alone makes
    // the answer 0.
    EXPECT_EQ(mHarness.invoke("sauStartDistanceFadeService", {args[0], args[1], args[2], args[3], u(sOwnerRef), 0u})
                  .at(0),
              0u);
    const uint32_t distance =
        mHarness.invoke("sauStartDistanceFadeService", {args[0], args[1], args[2], args[3], u(sOwnerRef), u(sOtherRef)})
            .at(0);
    ASSERT_NE(ClServiceManager::getLiveService(int(distance), ClDistanceFadeService::scType), nullptr);
    stop("sauStopDistanceFadeService", 0u);
    EXPECT_EQ(variable(), 0u);
    // The handle belongs to the owner's alpha fade, a live service of the wrong type. The variable
    // is cleared as usual, but the fade must go on.
    stop("sauStopDistanceFadeService", u(ClServiceManager::getHandle(fade)));
    EXPECT_EQ(variable(), 0u);
    EXPECT_FALSE(fade->isDone()) << "another kind's handle";
    stop("sauStopDistanceFadeService", distance);
    EXPECT_EQ(variable(), 0u);

    // Counted beforehand, so the same line logged earlier cannot upset the check; the call must
    // add exactly one.
    const int before = logCount("Missing audio effects asset");
    mHarness.invoke("sauSetReverb2", {0u, 2u});
    EXPECT_EQ(logCount("Missing audio effects asset"), before + 1);
}
