/*
 * Gives scripts native functions that create, query and remove engine services. A native reads its
 * arguments in the order of its parameter string in the table at the end, builds a service, fills
 * its fields and hands it to ClServiceManager with a script object as owner. Many return a handle,
 * which the script passes back by reference to the remove functions; these look the service up by
 * handle and type, then write zero to the script's variable. registerScriptMethods binds the whole
 * table.
 */
#include "Tarvo/GameServices/ClServiceFactory.h"

#include <iterator>

#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Game/Services/ClAttachService.h"
#include "QzEngine/Game/Services/ClPendulumService.h"
#include "QzEngine/Game/Services/ClPositionService.h"
#include "QzEngine/Game/Services/ClRotateToService.h"
#include "QzEngine/Game/Services/ClRotationService.h"
#include "QzEngine/Game/Services/ClRotatorService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/Services/ClShakeService.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/QzBE.h"
#include "Tarvo/GameServices/ClCloudService.h"
#include "Tarvo/GameServices/ClPlayerProximityService.h"

namespace
{
// Where the path record keeps each service's interpolation mode.
constexpr uint32_t scPositionModeAt = 452;
constexpr uint32_t scRotationModeAt = 456;

// The live service of one of `types` that a script's handle names.
ClService* liveOf(int handle, std::initializer_list<int> types)
{
    // The first type with a live match wins. A handle whose service has another type gives null,
    // so callers may cast the result to the class or common base of the types they listed.
    for (const int type : types)
    {
        if (ClService* service = ClServiceManager::getLiveService(handle, type))
        {
            return service;
        }
    }
    return nullptr;
}

// Any live service: its own type is checked too.
ClService* anyLive(int handle)
{
    // The slot is used only to learn a type; getLiveService still decides whether the handle names
    // a live service.
    const ClService* slot = ClServiceManager::getServiceByHandle(handle);
    return slot ? ClServiceManager::getLiveService(handle, slot->getType()) : nullptr;
}

void sauAddShakeService()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const float duration = QzScriptParam<float>();
    const float intensity = QzScriptParam<float>();
    // The arguments are read before the object is tested, so a null object skips the service but
    // not the reads.
    if (ClShakeService* shake = object ? QzConstructService<ClShakeService>(object, duration, intensity) : nullptr)
    {
        ClServiceManager::addService(shake, object);
    }
}

// The path is the source's script variables, read where they lie.
template <typename Service, uint32_t ModeAt> void addPathService()
{
    ClScriptObj* source = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    if (!source || !target)
    {
        return;
    }
    Service* service = QzConstructService<Service>();
    if (!service)
    {
        return;
    }
    // mpData points into the source object's own variables and not at a copy, so that storage must
    // stay valid for as long as the service uses it.
    const uint8_t* data = QzScriptObjectData(source->mpObjHeader, sizeof(ClMotionPathRecord));
    service->mpData = reinterpret_cast<const ClMotionPathRecord*>(data);
    // Script data is big-endian, so the mode goes through QzReadBE32 rather than a plain load.
    // Without data the mode is 0 and initialize still runs.
    service->mMode = data ? QzReadBE32(data + ModeAt) : 0;
    // A path it cannot describe is refused with a line and ends at once.
    service->initialize();
    ClServiceManager::addService(service, target);
}

void sauAddPositionService()
{
    addPathService<ClPositionService, scPositionModeAt>();
}

void sauAddRotationService()
{
    addPathService<ClRotationService, scRotationModeAt>();
}

// Holds the arguments that rotators and pendulums share, so that fill and start can serve both.
// mpTarget becomes the service's owner in ClServiceManager, while mpOwner is kept as its
// mpScriptOwner.
struct ClRotatorParams
{
    ClScriptObj* mpOwner;
    ClScriptObj* mpTarget;
    float mSpeed;
    ClVector3d mAxis;
    ClVector3d mOffset;
    float mStartDegrees;
};

void fill(ClRotatorService& rotator, const ClRotatorParams& p)
{
    rotator.mRotateSpeed = p.mSpeed;
    rotator.mCurDegrees = p.mStartDegrees;
    rotator.mOffsetInDeg = p.mOffset;
    rotator.mAxis = p.mAxis;
    // Scripts may give an axis of any nonzero length: (0, 0, 5) becomes (0, 0, 1). The speed is
    // carried by mRotateSpeed alone.
    normalize3d(rotator.mAxis);
    rotator.mpScriptOwner = p.mpOwner;
}

// Last step for both kinds of rotator. A null service gives handle 0, the value the remove
// functions read as no service.
template <typename Service> int start(Service* rotator, const ClRotatorParams& p)
{
    if (!rotator)
    {
        return 0;
    }
    // This must follow all the field writes, since it sets the service up from them, and it comes
    // before the manager takes the service over.
    rotator->initializeAfterDataSetup();
    ClServiceManager::addService(rotator, p.mpTarget);
    return ClServiceManager::getHandle(rotator);
}

// Shared by the loop and time natives, whose parameters differ only in the fourth place:
// "oofivvfb" has an int loop count where "ooffvvfb" has a float time. The one that is not passed
// stays 0.
void addRotator(bool timed)
{
    ClRotatorParams p{};
    // Each argument is read in a statement of its own because the reads must happen in script
    // order; C++ does not fix the order in which the arguments of one call are evaluated.
    p.mpOwner = QzScriptParam<ClScriptObj*>();
    p.mpTarget = QzScriptParam<ClScriptObj*>();
    p.mSpeed = QzScriptParam<float>();
    const int loops = timed ? 0 : QzScriptParam<int>();
    const float time = timed ? QzScriptParam<float>() : 0.0f;
    p.mAxis = QzScriptParam<ClVector3d>();
    p.mOffset = QzScriptParam<ClVector3d>();
    p.mStartDegrees = QzScriptParam<float>();
    const bool ease = QzScriptParam<bool>();
    // With either object missing no service is made, and start then returns 0 to the script.
    ClRotatorService* rotator = p.mpOwner && p.mpTarget ? QzConstructService<ClRotatorService>() : nullptr;
    if (rotator)
    {
        fill(*rotator, p);
        rotator->mTimedRotate = timed;
        rotator->mNumLoops = loops;
        rotator->mRotateTime = time;
        rotator->mDoEaseInOut = ease;
    }
    ClScript::returnValue(start(rotator, p));
}

void sauAddRotatorLoopService()
{
    addRotator(false);
}

void sauAddRotatorTimeService()
{
    addRotator(true);
}

void sauAddPendulumService()
{
    ClRotatorParams p{};
    p.mpOwner = QzScriptParam<ClScriptObj*>();
    p.mpTarget = QzScriptParam<ClScriptObj*>();
    p.mSpeed = QzScriptParam<float>();
    const int loops = QzScriptParam<int>();
    p.mAxis = QzScriptParam<ClVector3d>();
    p.mOffset = QzScriptParam<ClVector3d>();
    // The swing angle comes before the start angle in the script's arguments, and both are floats,
    // so swapping the two reads would go unnoticed by the type checks.
    const float swing = QzScriptParam<float>();
    p.mStartDegrees = QzScriptParam<float>();
    const bool linear = QzScriptParam<bool>();
    const bool damped = QzScriptParam<bool>();
    ClPendulumService* pendulum = p.mpOwner && p.mpTarget ? QzConstructService<ClPendulumService>() : nullptr;
    if (pendulum)
    {
        fill(*pendulum, p);
        pendulum->mTimedRotate = false;
        // Pendulums are set to ease whatever the script passes, so sauRemoveRotatorService sends
        // them down its ease-out path as long as this flag stays set.
        pendulum->mDoEaseInOut = true;
        pendulum->mNumLoops = loops;
        pendulum->mRotateTime = 0.0f;
        pendulum->mSwingAngle = swing;
        pendulum->mLinearMovement = linear;
        pendulum->mDampedSwing = damped;
    }
    ClScript::returnValue(start(pendulum, p));
}

// An easing rotator slows down and ends by itself; any other stops now and
// tells its owner where it stopped.
void sauRemoveRotatorService()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    int* handle = QzScriptHandleParam();
    const int value = QzReadScriptHandle(handle);
    if (!owner || !value)
    {
        return;
    }
    // Pendulums go through this native as well, so both types are looked up; both classes convert
    // to ClRotatorService, as fill relies on.
    if (auto* rotator = static_cast<ClRotatorService*>(
            liveOf(value, {ClRotatorService::scType, ClPendulumService::scType})))
    {
        if (rotator->mDoEaseInOut)
        {
            // The service stays with the manager while it slows down, though the script's handle
            // is cleared below and can no longer reach it.
            rotator->mStatus = ClRotatorService::EASE_OUT;
        }
        else
        {
            // The message goes out first, while the rotator is still registered and its state can
            // be read.
            rotator->sendDoneMessage();
            ClServiceManager::removeService(rotator);
        }
    }
    // Also reached when no live rotator was found, so a stale handle is cleared. With a null owner
    // the function has already returned and the variable keeps its value.
    QzWriteBE32(handle, 0);
}

void sauAddAttachService()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    ClScriptObj* attachTo = QzScriptParam<ClScriptObj*>();
    const ClVector3d offset = QzScriptParam<ClVector3d>();
    ClAttachService* attach = owner && target && attachTo ? QzConstructService<ClAttachService>() : nullptr;
    // The service is run on target, the object that is to be attached; attachTo is the object it
    // is attached to, and owner is only kept as the script owner.
    if (attach)
    {
        attach->mpScriptOwner = owner;
        attach->mpAttachToObj = attachTo;
        attach->mOffset = offset;
        ClServiceManager::addService(attach, target);
    }
    ClScript::returnValue(ClServiceManager::getHandle(attach));
}

// A stale or foreign handle removes nothing; the variable lets go of it all the same.
void removeByHandle(int* handle, ClService* service)
{
    if (service)
    {
        ClServiceManager::removeService(service);
    }
    QzWriteBE32(handle, 0);
}

void sauRemoveAttachService()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    int* handle = QzScriptHandleParam();
    const int value = QzReadScriptHandle(handle);
    // Both tests guard the clearing too: with a null owner the service and the script's variable
    // are left as they are.
    if (owner && value)
    {
        removeByHandle(handle, liveOf(value, {ClAttachService::scType}));
    }
}

void sauAddCloudService()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    ClVector3d offsets[3];
    float timeOffsets[3];
    float timings[3];
    // The arguments come in three groups of vector, float, float, matching "vffvffvff" after the
    // two objects. In each group the time offset precedes the timing, the reverse of the order in
    // which the fields are declared.
    for (int i = 0; i < 3; ++i)
    {
        offsets[i] = QzScriptParam<ClVector3d>();
        timeOffsets[i] = QzScriptParam<float>();
        timings[i] = QzScriptParam<float>();
    }
    // The reads above are finished by now, so a missing object only means that no cloud service is
    // built.
    ClCloudService* cloud = owner && target ? QzConstructService<ClCloudService>() : nullptr;
    if (cloud)
    {
        cloud->mOffset1 = offsets[0];
        cloud->mOffset2 = offsets[1];
        cloud->mOffset3 = offsets[2];
        cloud->mTimeOffset1 = timeOffsets[0];
        cloud->mTimeOffset2 = timeOffsets[1];
        cloud->mTimeOffset3 = timeOffsets[2];
        cloud->mTiming1 = timings[0];
        cloud->mTiming2 = timings[1];
        cloud->mTiming3 = timings[2];
        cloud->mpScriptOwner = owner;
        ClServiceManager::addService(cloud, target);
    }
    ClScript::returnValue(ClServiceManager::getHandle(cloud));
}

void sauRemoveCloudService()
{
    // The object is read and dropped to step past it, so that the next read gets the handle.
    // Unlike sauRemoveAttachService, a null object does not prevent the removal.
    QzScriptParam<ClScriptObj*>();
    int* handle = QzScriptHandleParam();
    const int value = QzReadScriptHandle(handle);
    if (value)
    {
        removeByHandle(handle, liveOf(value, {ClCloudService::scType}));
    }
}

// The dynamic native has one more object at the end, the one to follow. Its position argument
// still has to be read, but a non-null follow object replaces it as soon as the service is
// processed.
void createProximity(bool dynamic)
{
    const ClVector3d position = QzScriptParam<ClVector3d>();
    const float nearDistance = QzScriptParam<float>();
    const float farDistance = QzScriptParam<float>();
    // These pointers are stored in the service as they are, so the script's strings must stay in
    // place while it lives.
    const char* enter = QzScriptParam<const char*>();
    const char* exit = QzScriptParam<const char*>();
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    ClScriptObj* follow = dynamic ? QzScriptParam<ClScriptObj*>() : nullptr;
    ClScript::returnValue(ClServiceManager::getHandle(
        dynamic ? QzCreatePlayerProximityServiceDynamic(position, nearDistance, farDistance, enter, exit, owner, follow)
                : QzCreatePlayerProximityService(position, nearDistance, farDistance, enter, exit, owner)));
}

void sauCreatePlayerProximityService()
{
    createProximity(false);
}

void sauCreatePlayerProximityServiceDynamic()
{
    createProximity(true);
}

void sauGetPlayerProximityServicePosition()
{
    const int value = QzReadScriptHandle(QzScriptHandleParam());
    const auto* proximity =
        value ? static_cast<const ClPlayerProximityService*>(liveOf(value, {ClPlayerProximityService::scType}))
              : nullptr;
    // For a following service this is the position from its last active process call. A zero or
    // stale handle gives the zero vector, which a script cannot tell from a service placed at the
    // origin.
    ClScript::returnValue(proximity ? proximity->mPosition : ClVector3d(0.0f, 0.0f, 0.0f));
}

void sauRemoveService()
{
    int* handle = QzScriptHandleParam();
    const int value = QzReadScriptHandle(handle);
    if (value)
    {
        // Works for any service type and asks for no owner. A rotator removed this way skips the
        // ease-out and the sendDoneMessage call that sauRemoveRotatorService would give it.
        removeByHandle(handle, anyLive(value));
    }
}

// Without a target or a service slot nothing would resume the caller: it runs on at once.
void sauRotateTo(ClScriptObj* caller)
{
    // The caller arrives as a function parameter because this native is latent, so the script
    // arguments begin with the target, as in "ovfi".
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    const ClVector3d goal = QzScriptParam<ClVector3d>();
    const float time = QzScriptParam<float>();
    const int mode = QzScriptParam<int>();
    ClRotateToService* turn = target && caller ? QzConstructService<ClRotateToService>() : nullptr;
    if (!turn)
    {
        ClScript::runLatentCallerOn();
        return;
    }
    turn->mAge = 0.0f;
    turn->mLifeSpan = time;
    turn->mMode = mode;
    // The start is taken from the target's rotation at this moment, so the turn begins where the
    // object now stands and needs no start value from the script.
    turn->mStartRotation = target->mLocation.getRotation();
    turn->mTargetRotation = goal;
    // The waiting script object is kept in the service, which is what ties the end of the turn to
    // the caller that waits for it.
    turn->mpScriptOwner = caller;
    ClServiceManager::addService(turn, target);
}

// In registration order.
constexpr ClScriptNativeDef scaServiceFactoryNatives[] = {
    {.mpName = "sauAddShakeService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "off", .mResult = '-', .mpFunc = &sauAddShakeService},
    {.mpName = "sauAddPositionService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauAddPositionService},
    {.mpName = "sauAddRotationService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauAddRotationService},
    {.mpName = "sauAddRotatorLoopService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oofivvfb", .mResult = 'i', .mpFunc = &sauAddRotatorLoopService},
    {.mpName = "sauAddRotatorTimeService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooffvvfb", .mResult = 'i', .mpFunc = &sauAddRotatorTimeService},
    {.mpName = "sauAddPendulumService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oofivvffbb", .mResult = 'i', .mpFunc = &sauAddPendulumService},
    {.mpName = "sauRemoveRotatorService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "or", .mResult = '-', .mpFunc = &sauRemoveRotatorService},
    {.mpName = "sauAddAttachService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooov", .mResult = 'i', .mpFunc = &sauAddAttachService},
    {.mpName = "sauRemoveAttachService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "or", .mResult = '-', .mpFunc = &sauRemoveAttachService},
    {.mpName = "sauAddCloudService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oovffvffvff", .mResult = 'i', .mpFunc = &sauAddCloudService},
    {.mpName = "sauRemoveCloudService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "or", .mResult = '-', .mpFunc = &sauRemoveCloudService},
    {.mpName = "sauCreatePlayerProximityService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vffsso", .mResult = 'i', .mpFunc = &sauCreatePlayerProximityService},
    {.mpName = "sauCreatePlayerProximityServiceDynamic", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vffssoo", .mResult = 'i', .mpFunc = &sauCreatePlayerProximityServiceDynamic},
    {.mpName = "sauGetPlayerProximityServicePosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = 'v', .mpFunc = &sauGetPlayerProximityServicePosition},
    {.mpName = "sauRemoveService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauRemoveService},
    {.mpName = "sauRotateTo", .mKind = ClScriptNativeDef::KIND_LATENT, .mpParams = "ovfi", .mResult = '-', .mpLatent = &sauRotateTo},
};
} // namespace

// Logs the call, then binds the table, which is passed as a template argument and so must stay a
// compile-time constant. The count comes from std::size, so a new row is bound without a change
// here; its parameter string must match the order and types its function reads.
void ClServiceFactory::registerScriptMethods()
{
    QzCallLog::record("ClServiceFactory::registerScriptMethods");
    QzBindNatives<scaServiceFactoryNatives, std::size(scaServiceFactoryNatives)>();
}
