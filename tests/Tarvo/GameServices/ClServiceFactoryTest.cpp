/*
 * Calls the script-facing service functions by name through NativeCallHarness and checks what they
 * leave behind in ClServiceManager. SetUp builds a small script image with objects and one global
 * word, declares the natives and loads the image; bind() then gives the script objects their
 * native counterparts. Each service comes back to the script as a word-sized handle, with 0 for
 * none. The removal calls take the address of the variable holding that handle, so the tests write
 * the handle there, invoke the removal, and look at both the variable and the service.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClAttachService.h"
#include "QzEngine/Game/Services/ClMotionService.h"
#include "QzEngine/Game/Services/ClPositionService.h"
#include "QzEngine/Game/Services/ClRotatorService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/Services/ClShakeService.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameServices/ClPlayerProximityService.h"
#include "Tarvo/GameServices/ClServiceFactory.h"
#include "support/NativeCallHarness.h"

namespace
{
// Arguments travel to a native as 32-bit words, so a float is passed as its word form;
// NativeCallHarness::asFloat turns a returned word back into a float.
uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

// Script references and variable addresses are ints here. The cast keeps their bits and lets them
// stand in the same braced list as the words from f(), where a narrowing conversion would not
// compile.
uint32_t u(int value)
{
    return static_cast<uint32_t>(value);
}

// Keeps the done-rotate messages it receives.
class ClRotatedObj : public ClScriptObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        // The type has to be checked before the downcast: mCurDegrees exists only in the
        // done-rotate message, and other messages may come through the same handler.
        if (msg->mType == ClMsg::MSG_DONE_ROTATE)
        {
            sDone.push_back(static_cast<const ClMsgDoneRotate*>(msg)->mCurDegrees);
        }
        return true;
    }
    // Static because bind() creates the object and the tests keep no pointer of this type to it.
    // It therefore outlives each test, and SetUp has to clear it.
    static inline std::vector<float> sDone;
};

class ClServiceFactoryTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClServiceManager::initialize(scPool, ClServiceManager::scLargestServiceSize);
        ClRotatedObj::sDone.clear();
        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing");
        sOwnerRef = b.addObject(cls, "owner");
        sTargetRef = b.addObject(cls, "target");
        // A path record of two keys, linear, as a level script fills it in.
        sPathRef = b.addObject(cls, "path", "", sizeof(ClMotionPathRecord) / 4);
        sShortRef = b.addObject(cls, "short", "", 4);
        b.addObject(cls, "after");
        // One global word plays the script variable that holds a service handle; mVariable is its
        // reference, not its value.
        mVariable = b.addGlobals(1);
        // The last number is the count of result words, for example 3 for the proximity position
        // and 1 for calls that return a handle. sauRotateTo alone has the extra flag, and it is
        // the call whose effect on the caller's waiting state is tested below.
        mHarness.declare("sauAddShakeService", 3, 0);
        mHarness.declare("sauAddPositionService", 2, 0);
        mHarness.declare("sauAddRotatorLoopService", 13, 1);
        mHarness.declare("sauAddRotatorTimeService", 13, 1);
        mHarness.declare("sauRemoveRotatorService", 2, 0);
        mHarness.declare("sauAddAttachService", 6, 1);
        mHarness.declare("sauRemoveAttachService", 2, 0);
        mHarness.declare("sauRemoveService", 1, 0);
        mHarness.declare("sauCreatePlayerProximityService", 8, 1);
        mHarness.declare("sauGetPlayerProximityServicePosition", 1, 3);
        mHarness.declare("sauRotateTo", 6, 0, true);
        // A fatal failure in SetUp keeps the test body from running, so no test works on an image
        // that did not load.
        ASSERT_TRUE(mHarness.load());
    }

    // Handed to the harness as a plain function pointer, so it has no fixture instance to read
    // from. That is why the references it uses are static; SetUp fills them in before it calls
    // load().
    static void bind()
    {
        ClServiceFactory::registerScriptMethods();
        // The owner gets the recording class so that the end of a rotation can be observed. The
        // other objects get the default script object.
        ClScript::initializeObject(header(sOwnerRef), QzMakeScriptObject<ClRotatedObj>());
        for (const int ref : {sTargetRef, sPathRef, sShortRef})
        {
            ClScript::initializeObject(header(ref), QzMakeScriptObject());
        }
    }
    static ClScriptObj* object(int ref) { return ClScript::getNativeObject(header(ref)); }
    // Script memory holds its words big-endian, so variable() and setVariable() convert on the way
    // instead of reading through a plain pointer.
    void setVariable(uint32_t value) { QzWriteBE32(ClScript::refToPtr(mVariable), value); }
    uint32_t variable() { return QzReadBE32(ClScript::refToPtr(mVariable)); }
    // T and type must name the same service class, because the found base pointer is cast without
    // a further check. The result is null when the object has no such service.
    template <typename T> T* ownService(int ref, int type)
    {
        ClService* found = nullptr;
        return ClServiceManager::hasServiceOfType(object(ref), type, &found) ? static_cast<T*>(found) : nullptr;
    }
    // Three loops, or three seconds when timed.
    uint32_t rotator(bool timed, float axisZ, bool ease)
    {
        // The fourth argument depends on the kind: the integer 3 for loops, the float 3.0 for
        // seconds. The 15.0 near the end is the angle the rotation starts at. The result is the
        // new service's handle.
        return mHarness
            .invoke(timed ? "sauAddRotatorTimeService" : "sauAddRotatorLoopService",
                    {u(sOwnerRef), u(sTargetRef), f(90.0f), timed ? f(3.0f) : 3u, f(0.0f), f(0.0f), f(axisZ), f(0.0f),
                     f(0.0f), f(0.0f), f(15.0f), ease ? 1u : 0u})
            .at(0);
    }

    static constexpr int scPool = 6;
    static inline int sOwnerRef = 0;
    static inline int sTargetRef = 0;
    static inline int sPathRef = 0;
    static inline int sShortRef = 0;
    NativeCallHarness mHarness{&bind};
    int mVariable = 0;
};
} // namespace

TEST_F(ClServiceFactoryTest, RotatorsNormaliseTheirAxisAndTheirRemovalDependsOnEasing)
{
    const uint32_t loop = rotator(false, 2.0f, false);
    auto* service = static_cast<ClRotatorService*>(
        ClServiceManager::getLiveService(int(loop), ClRotatorService::scType));
    ASSERT_NE(service, nullptr);
    // The axis went in as (0, 0, 2) and is stored at unit length.
    EXPECT_FLOAT_EQ(service->mAxis.z, 1.0f);
    EXPECT_FALSE(service->mTimedRotate);
    EXPECT_EQ(service->mNumLoops, 3);
    EXPECT_FLOAT_EQ(service->mCurDegrees, 15.0f);
    EXPECT_EQ(service->mpScriptOwner, object(sOwnerRef));
    // With no owner, reference 0, the call makes no service and returns handle 0.
    EXPECT_EQ(mHarness.invoke("sauAddRotatorLoopService",
                              {0u, u(sTargetRef), f(1.0f), 1u, 0u, 0u, f(1.0f), 0u, 0u, 0u, 0u, 0u})
                  .at(0),
              0u);

    // Without easing: gone now, and the owner hears where it stopped.
    setVariable(loop);
    // The second argument is the variable's address, which is how the native can set the script's
    // copy of the handle to 0.
    mHarness.invoke("sauRemoveRotatorService", {u(sOwnerRef), u(mVariable)});
    EXPECT_EQ(variable(), 0u);
    // No tick has run since the rotator was added, so the angle reported is still the 15 degrees
    // it started with.
    EXPECT_EQ(ClRotatedObj::sDone, std::vector<float>({15.0f}));
    EXPECT_EQ(ClServiceManager::getLiveService(int(loop), ClRotatorService::scType), nullptr);

    // Easing: it keeps running, easing out; the variable still lets go.
    const uint32_t timed = rotator(true, -3.0f, true);
    auto* easing = static_cast<ClRotatorService*>(
        ClServiceManager::getLiveService(int(timed), ClRotatorService::scType));
    ASSERT_NE(easing, nullptr);
    EXPECT_TRUE(easing->mTimedRotate);
    EXPECT_FLOAT_EQ(easing->mRotateTime, 3.0f);
    // Normalising -3 gives -1: the length goes, the direction of the turn stays.
    EXPECT_FLOAT_EQ(easing->mAxis.z, -1.0f);
    setVariable(timed);
    mHarness.invoke("sauRemoveRotatorService", {u(sOwnerRef), u(mVariable)});
    EXPECT_EQ(variable(), 0u);
    // The pointer may still be read here because easing out keeps the service alive; the last
    // check confirms that its handle still resolves.
    EXPECT_EQ(easing->mStatus, ClRotatorService::EASE_OUT);
    EXPECT_NE(ClServiceManager::getLiveService(int(timed), ClRotatorService::scType), nullptr);
}

TEST_F(ClServiceFactoryTest, RemovalsCheckTheirHandleKindAndLetTheVariableGo)
{
    const uint32_t attach =
        mHarness.invoke("sauAddAttachService", {u(sOwnerRef), u(sTargetRef), u(sOwnerRef), f(1.0f), f(2.0f), f(3.0f)})
            .at(0);
    ASSERT_NE(ClServiceManager::getLiveService(int(attach), ClAttachService::scType), nullptr);
    // A null third object is refused with handle 0, though owner and target are both valid.
    EXPECT_EQ(mHarness.invoke("sauAddAttachService", {u(sOwnerRef), u(sTargetRef), 0u, 0u, 0u, 0u}).at(0), 0u);

    // The rotator remover and a foreign address leave the attachment alone.
    for (const uint32_t held : {attach, 0x12345670u})
    {
        // The first round gives the rotator remover a live handle of the wrong kind, the second an
        // address that is no service. Both times the variable is cleared and the attachment stays.
        setVariable(held);
        mHarness.invoke("sauRemoveRotatorService", {u(sOwnerRef), u(mVariable)});
        EXPECT_EQ(variable(), 0u);
        setVariable(0x12345670u);
        mHarness.invoke("sauRemoveAttachService", {u(sOwnerRef), u(mVariable)});
        EXPECT_EQ(variable(), 0u);
    }
    EXPECT_NE(ClServiceManager::getLiveService(int(attach), ClAttachService::scType), nullptr);

    // The proximity position: of the service, else the origin.
    const uint32_t proximity = mHarness
                                   .invoke("sauCreatePlayerProximityService",
                                           {f(4.0f), f(5.0f), f(6.0f), f(1.0f), f(2.0f), 0u, 0u, u(sOwnerRef)})
                                   .at(0);
    ASSERT_NE(proximity, 0u);
    // The first pair spells out its type so that the list's element type can be deduced; the bare
    // braces convert to it. The attachment's handle is of the wrong kind and reads 0, just as
    // handle 0 does.
    for (const auto& [held, x] : {std::pair{proximity, 4.0f}, {attach, 0.0f}, {0u, 0.0f}})
    {
        setVariable(held);
        EXPECT_FLOAT_EQ(NativeCallHarness::asFloat(
                            mHarness.invoke("sauGetPlayerProximityServicePosition", {u(mVariable)}).at(0)),
                        x);
    }

    setVariable(attach);
    mHarness.invoke("sauRemoveService", {u(mVariable)});
    EXPECT_EQ(variable(), 0u);
    EXPECT_EQ(ClServiceManager::getLiveService(int(attach), ClAttachService::scType), nullptr);
    // The variable already holds 0 from the first removal, so this repeats the call with nothing
    // to remove.
    mHarness.invoke("sauRemoveService", {u(mVariable)});
    EXPECT_EQ(variable(), 0u);

}

TEST_F(ClServiceFactoryTest, APathRecordMustLieInTheSourcesVariables)
{
    // An object's variables start right behind its header, so the record is laid over the memory
    // at that offset.
    auto* record = reinterpret_cast<ClMotionPathRecord*>(
        ClScript::refToPtr(sPathRef + static_cast<int>(sizeof(ClObjHeader))));
    record->mKeyCount = 2;
    record->mPositionMode = ClMotionService::scModeLinear;
    record->mDuration = 2.0f;
    record->maPositions[1][0] = 4.0f;
    mHarness.invoke("sauAddPositionService", {u(sPathRef), u(sTargetRef)});
    const auto* path = ownService<ClPositionService>(sTargetRef, ClPositionService::scType);
    ASSERT_NE(path, nullptr);
    // The service points at the record inside the script object and makes no copy, so that memory
    // has to stay in place while the service runs.
    EXPECT_EQ(path->mpData, record);
    EXPECT_EQ(path->mMode, ClMotionService::scModeLinear);
    ClServiceManager::tick(1.0f);
    // One second of a two-second linear path from x = 0 to x = 4 is half the way, hence 2.
    EXPECT_NEAR(object(sTargetRef)->mLocation.mPosition.x, 2.0f, 1e-4f);

    // Four words of variables cannot hold a path: the service reads nothing and ends.
    mHarness.invoke("sauAddPositionService", {u(sShortRef), u(sOwnerRef)});
    const auto* shortPath = ownService<ClPositionService>(sOwnerRef, ClPositionService::scType);
    // Both outcomes are accepted: the service may be gone already, or still be in the pool without
    // data.
    if (shortPath)
    {
        EXPECT_EQ(shortPath->mpData, nullptr);
    }
    // Source reference 0: nothing is asserted, the call just has to return.
    mHarness.invoke("sauAddPositionService", {0u, u(sTargetRef)});

    mHarness.invoke("sauAddShakeService", {u(sTargetRef), f(1.0f), f(0.5f)});
    EXPECT_NE(ownService<ClShakeService>(sTargetRef, ClShakeService::scType), nullptr);
}

TEST_F(ClServiceFactoryTest, ATurnWithoutATargetResumesItsCallerAtOnce)
{
    // The calling script object needs a native object too, since the turn may make it wait.
    ClScript::initializeObject(header(mHarness.caller()), QzMakeScriptObject());
    mHarness.invoke("sauRotateTo", {0u, f(0.0f), f(0.0f), f(1.0f), f(2.0f), 0u});
    EXPECT_FALSE(header(mHarness.caller())->isWaiting());
    mHarness.invoke("sauRotateTo", {u(sTargetRef), f(0.0f), f(0.0f), f(1.0f), f(1.0f), 0u});
    EXPECT_TRUE(header(mHarness.caller())->isWaiting());
    // The steps add up to 1.1 seconds against a turn of 1.0, so the second one passes the end. The
    // angle must stop at 1.0 and not run on to 1.1.
    ClServiceManager::tick(0.5f);
    ClServiceManager::tick(0.6f);
    EXPECT_FALSE(header(mHarness.caller())->isWaiting());
    EXPECT_NEAR(object(sTargetRef)->mLocation.getRotation().z, 1.0f, 1e-4f);
}
