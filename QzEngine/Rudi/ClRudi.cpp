#include "QzEngine/Rudi/ClRudi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "HostSdk/VI/VI.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/Effects/ClFullScreenShimmer.h"
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "QzEngine/Graphics/Effects/ClScreenBlur.h"
#include "QzEngine/Graphics/Effects/ClTint.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Light/ClEngineLightProperties.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzEngine/Rudi/ClBrxActorControl.h"
#include "QzEngine/Rudi/ClWeapTrailAttach.h"
#include "QzEngine/Rudi/ClBrxInterpolator.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Graphics/ClFader.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryManager.h"
#include "QzMachine/Signals/Callbacks/ClNextPtrList.h"
#include "QzMath/ClHashedString.h"

ClRudiInterface* ClRudiInterface::smpInterface = nullptr;

namespace
{
using ClInstruction = ClBrx::ClInstruction;
using ClKey1d = ClBrx::ClKey1d;
using ClKey3d = ClBrx::ClKey3d;
using ClKey4d = ClBrx::ClKey4d;

enum eFlag : uint32_t
{
    eHasSegment = 1u << 31,
    eViewer = 1u << 30,
    eIGC = 1u << 29,
    eLetterbox = 1u << 28,
    eMotionBlur = 1u << 27,
    eStreamed = 1u << 24,
    ePaused = 1u << 23,
    eSkippable = 1u << 22,
    eSmooth = 1u << 21,
    eDrivesCamera = 1u << 20,
};

// How a cinematic placed relative to an object moves its positions and rotations.
struct ClRelative
{
    int mType;
    ClMatrix mMatrix;
    int mSector;

    ClVector3d position(const ClVector3d& p) const { return mType == 2 ? mMatrix.transform4x3(p) : p; }
    ClQuaternion rotation(const ClQuaternion& q) const
    {
        if (mType != 2)
        {
            return q;
        }
        ClMatrix r;
        q.get(r);
        ClMatrix m = mMatrix;
        m.multMatrix(r);
        ClQuaternion out;
        out.set(m);
        return out;
    }
};

ClQuaternion quaternionAt(const QzBE<float>* values)
{
    ClQuaternion q;
    for (int i = 0; i < 4; ++i)
    {
        q.maQuaternion[i] = values[i];
    }
    return q;
}

ClVector3d vectorAt(const ClInstruction& record, uint32_t offset)
{
    return ClVector3d(record.at<QzBE<float>>(offset), record.at<QzBE<float>>(offset + 4),
                      record.at<QzBE<float>>(offset + 8));
}

uint32_t u32At(const ClInstruction& record, uint32_t offset)
{
    return record.at<QzBE<uint32_t>>(offset);
}

int32_t i32At(const ClInstruction& record, uint32_t offset)
{
    return record.at<QzBE<int32_t>>(offset);
}

// A record's key track installed on an interpolator (the stream was verified:
// its counts hold at least one key inside the record).
template <typename Key> const Key* keysOf(const ClInstruction& record, const QzBE<int32_t>*& count)
{
    ClBrx::ClKeyTrack track;
    ClBrx::getKeyTrack(record, track);
    count = &record.at<QzBE<int32_t>>(track.mCountOffset);
    return &record.at<Key>(track.mKeysOffset);
}

void install1d(ClBrxInterpolator& track, const ClInstruction& record)
{
    const QzBE<int32_t>* count = nullptr;
    const ClKey1d* keys = keysOf<ClKey1d>(record, count);
    track.set1d(*count, keys);
}

void install3d(ClBrxInterpolator& track, int type, const ClInstruction& record)
{
    const QzBE<int32_t>* count = nullptr;
    const ClKey3d* keys = keysOf<ClKey3d>(record, count);
    track.allocate(type, *count);
    track.set3d(type, *count, keys);
}

void install4d(ClBrxInterpolator& track, int type, const ClInstruction& record)
{
    const QzBE<int32_t>* count = nullptr;
    const ClKey4d* keys = keysOf<ClKey4d>(record, count);
    track.set4d(type, *count, keys);
}

// Props and characters are script objects: they switch on and off as one.
void showObject(ClAttributeObj* object, bool show)
{
    if (object->isKindOf(&ClScriptObj::msRTTI))
    {
        ClScriptObj* script = static_cast<ClScriptObj*>(object);
        if (show)
        {
            script->activate();
        }
        else
        {
            script->deactivate();
        }
    }
}

ClVector3d eulerOf(const ClQuaternion& q)
{
    ClVector3d angles;
    q.get(angles);
    return angles;
}

struct ClCameraData
{
    ClBrxInterpolator mPosition;
    ClBrxInterpolator mRotation;
    ClBrxInterpolator mFov;
    ClBrxInterpolator mTarget;
    ClBrxInterpolator mTilt;
    int mSector;
    int mLookMode;
    ClMatrix mPortalMatrix;
    // Where the camera is in the world: the track's value placed and carried
    // through the portals crossed.
    ClVector3d mWorldPosition;
    bool mbFinal;
    ClVector3d mFinalPosition;
    ClQuaternion mFinalRotation;
    int16_t mFinalSector;
    ClRelative mRelative;

    void reset(const ClRelative& relative)
    {
        mPosition.initialize();
        mRotation.initializeQuaternion();
        mFov.initialize();
        mFov.mValue = 45.0f;
        mTarget.initialize();
        mTilt.initialize();
        mSector = -1;
        mLookMode = 0;
        mPortalMatrix.loadIdentity();
        mWorldPosition = ClVector3d(0.0f, 0.0f, 0.0f);
        mbFinal = false;
        mFinalSector = -1;
        mRelative = relative;
    }
    ClVector3d place(const ClVector3d& value) const { return mPortalMatrix.transform4x3(mRelative.position(value)); }
};

struct ClScreenData
{
    ClBrxInterpolator mFade;
    ClBrxInterpolator mBlur;
    ClBrxInterpolator mSloMo;
    ClBrxInterpolator mTint;
    ClFader mFader;
    int mSloMoMode;
    int mTintMode;

    void reset()
    {
        mFade.initialize();
        mBlur.initialize();
        mSloMo.initialize();
        mTint.initialize();
        mFader.setColor(0, 0, 0);
        mFader.mState = ClFader::eIdle;
        mFader.mFactor = 0.0f;
        mFader.mScale = 1.0f;
        mSloMoMode = 1;
        mTintMode = 1;
    }
};

struct ClSubobjTrack
{
    ClBrxInterpolator mPosition;
    ClBrxInterpolator mRotation;
    uint8_t mbPositionActive;
    uint8_t mbRotationActive;
};

struct ClPropData
{
    uint32_t mId;
    int mSector;
    ClAttributeObj* mpObj;
    ClAttributeObj* mpExisting;
    ClBrxInterpolator mPosition;
    ClBrxInterpolator mRotation;
    int mSubobjCount;
    ClSubobjTrack* mpSubobjs;
    bool mbFinal;
    ClVector3d mFinalPosition;
    ClQuaternion mFinalRotation;
    int16_t mFinalSector;
    int16_t mFinalAnimState;
    ClRelative mRelative;
    ClPropData* mpNext;
};

struct ClParticleData
{
    uint32_t mId;
    uint32_t mHandle;
    int mSector;
    SYMBOL mEffect;
    ClBrxInterpolator mPosition;
    ClBrxInterpolator mRotation;
    ClRelative mRelative;
    ClParticleData* mpNext;
};

struct ClLightData
{
    uint32_t mId;
    int mLight;
    int mSector;
    ClBrxInterpolator mPosition;
    ClBrxInterpolator mColor;
    ClBrxInterpolator mRange;
    ClRelative mRelative;
    ClLightData* mpNext;
};

struct ClAllocation
{
    void* mpBlock;
    ClAllocation* mpNext;
};

struct ClData;
struct ClActorData;
void stopCinematic(ClData& slot, bool ended);

struct ClRudiData
{
    bool mbEnabled = false;
    ClRudiInterface::ClInfo mInfo = {0, nullptr, 10};
    ClData* mpSlots = nullptr;
    ClMemoryManager mMemoryManager;
    bool mbMemoryManagerActive = false;
    int mAudioSegmentHandle = 0;
    char maAudioSegmentFilename[128] = {};
    bool mbStreamingDataBufferUsed = false;
    ClScriptObj* mpStreamingDataBufferOwner = nullptr;
    void* mpStreamingDataBuffer = nullptr;
    int mStreamingDataBufferSize = 0;
    ClAllocation* mpPendingMemoryAllocationRoot = nullptr;
    // Kept across levels: the game registers once a run.
    ClNextPtrList<ClListener<SYMBOL>> mSubtitleListeners;
};
ClRudiData sData;
ClRudi::ClRudiParams sLastRequest;
const ClHashedString scStoneWidget("stonewidget");
const ClHashedString scSubtitles("subtitles");

// One cinematic. While its records create tracks and objects, the slot is the
// frame memory's custom allocator, so all of it comes from the cinematic memory
// and is chained for freeing the tick after the stop.
struct ClData final : ClMemory::ClCustomAlloc
{
    uint32_t mFlags;
    int mIndex;
    ClBrx* mpBrx;
    int mState;
    uint32_t mBytesAllocated;
    uint32_t mAllocations;
    float mPlayTime;
    float mWaitTime;
    const ClInstruction* mpInstruction;
    uint8_t mSegmentStartRequest;
    ClScriptObj* mpScriptObj;
    unsigned int mOverrideName;
    ClAttributeObj* mpAttachedToObj;
    ClRelative mRelative;
    ClScreenData mScreen;
    ClCameraData mCamera;
    int mActorCount;
    ClActorData* mpActors;
    int mPropCount;
    int mParticleCount;
    int mLightCount;
    ClPropData* mpProps;
    ClParticleData* mpParticles;
    ClLightData* mpLights;
    float mMinSkipWaitTime;
    int mKeyedOnSegment;
    float mTotalTime;
    ClClock::RequestId mSlowRequest;
    ClAllocation* mpAllocations;

    void* allocate(unsigned int size, unsigned int alignment) override
    {
        if (!sData.mbMemoryManagerActive)
        {
            return nullptr;
        }
        auto* node = static_cast<ClAllocation*>(sData.mMemoryManager.allocate(sizeof(ClAllocation), 16));
        void* block = node ? sData.mMemoryManager.allocate(int(size), int(alignment)) : nullptr;
        if (!block)
        {
            if (node)
            {
                sData.mMemoryManager.free(node);
            }
            ClDevConsole::printf("ClRudi: {yWARNING}: cinematic memory refused %u bytes\n", size);
            return nullptr;
        }
        node->mpBlock = block;
        node->mpNext = mpAllocations;
        mpAllocations = node;
        mBytesAllocated += size;
        ++mAllocations;
        return block;
    }

    // A record of `T` from the cinematic memory, or null (the record is then skipped).
    template <typename T> T* create()
    {
        void* memory = allocate(sizeof(T), alignof(T) < 16 ? 16 : alignof(T));
        return memory ? new (memory) T() : nullptr;
    }

    void clear(bool viewer, int index)
    {
        mFlags = eSkippable | (viewer ? eViewer : 0u);
        mIndex = index;
        mpBrx = nullptr;
        mState = ClRudi::eFree;
        mBytesAllocated = 0;
        mAllocations = 0;
        mPlayTime = 0.0f;
        mWaitTime = 0.0f;
        mpInstruction = nullptr;
        mSegmentStartRequest = 0;
        mpScriptObj = nullptr;
        mOverrideName = 0;
        mpAttachedToObj = nullptr;
        mRelative.mType = 0;
        mRelative.mMatrix.loadIdentity();
        mRelative.mSector = 0;
        mScreen.reset();
        mCamera.reset(mRelative);
        mActorCount = mPropCount = mParticleCount = mLightCount = 0;
        mpActors = nullptr;
        mpProps = nullptr;
        mpParticles = nullptr;
        mpLights = nullptr;
        mMinSkipWaitTime = 0.0f;
        mKeyedOnSegment = 0;
        mTotalTime = 0.0f;
        mSlowRequest = 0;
        mpAllocations = nullptr;
    }

    bool drivesCamera() const { return (mFlags & eDrivesCamera) != 0; }
    bool isIGC() const { return (mFlags & eIGC) != 0; }
    bool playing() const { return mState == ClRudi::ePlaying; }
};

// The slots are the program's, not the level's: the loading screen's thread
// asks whether a cinematic plays while levels come and go.
constexpr int scMaxSlots = 32;
ClData saSlots[scMaxSlots];

ClRudiInterface* game()
{
    return ClRudiInterface::smpInterface;
}

int slotCount()
{
    return sData.mpSlots ? sData.mInfo.mMaxNumCinematics : 0;
}

int sectorOf(const ClData& slot, const char* name)
{
    return slot.mRelative.mType != 0 ? slot.mRelative.mSector : ClWorld::getSectorIndex(name);
}

// Allocations made while a record runs go to the slot's chain.
struct ClCineMemoryScope
{
    explicit ClCineMemoryScope(ClData& slot) { ClMemory::setCustomAlloc(&slot); }
    ~ClCineMemoryScope() { ClMemory::setCustomAlloc(nullptr); }
};

void raiseScriptEvent(const ClData& slot, const char* name, int value)
{
    if (slot.mpScriptObj && slot.mpScriptObj->mpObjHeader)
    {
        ClScript::handleEvent(slot.mpScriptObj->mpObjHeader, name, 1, ClScriptParam(value));
    }
}

// Camera and screen records.
void cameraRecord(ClData& slot, const ClInstruction& record)
{
    ClCameraData& camera = slot.mCamera;
    const uint16_t opcode = record.mOpcode;
    if (opcode == 517)
    {
        if (game())
        {
            game()->doRudiCameraShake(record.at<QzBE<float>>(4), record.at<QzBE<float>>(8), record.at<QzBE<float>>(12),
                                      record.at<QzBE<float>>(16), record.at<QzBE<float>>(20), 0.0f);
        }
        return;
    }
    if (opcode == 656)
    {
        camera.mbFinal = true;
        camera.mFinalPosition = vectorAt(record, 4);
        camera.mFinalRotation = quaternionAt(&record.at<QzBE<float>>(16));
        camera.mFinalSector = int16_t(ClWorld::getSectorIndex(record.text(32)));
        return;
    }
    if (!slot.drivesCamera())
    {
        return;
    }
    switch (opcode)
    {
    case 512:
    {
        install3d(camera.mPosition, i32At(record, 20), record);
        camera.mSector = sectorOf(slot, record.text(4));
        camera.mPortalMatrix.loadIdentity();
        if (game())
        {
            game()->setRudiCameraSectorIndex(camera.mSector);
            game()->notifyCameraOfCut();
        }
        const ClKey3d* first = static_cast<const ClKey3d*>(camera.mPosition.mpTo);
        camera.mPosition.mValue3d = first->value();
        camera.mWorldPosition = camera.place(camera.mPosition.mValue3d);
        break;
    }
    case 513:
        install4d(camera.mRotation, i32At(record, 4), record);
        camera.mLookMode = 0;
        break;
    case 514:
        install1d(camera.mFov, record);
        break;
    case 516:
        install3d(camera.mTarget, i32At(record, 4), record);
        camera.mLookMode = 1;
        break;
    case 518:
        install1d(camera.mTilt, record);
        break;
    default:
        break;
    }
}

void tickCamera(ClData& slot, float step)
{
    ClCameraData& camera = slot.mCamera;
    const ClVector3d before = camera.mWorldPosition;
    camera.mPosition.tick3d(step);
    camera.mRotation.tickQuaternion(step);
    camera.mFov.tick1d(step);
    camera.mTarget.tick3d(step);
    camera.mTilt.tick1d(step);
    ClVector3d after = camera.place(camera.mPosition.mValue3d);
    if (camera.mSector != -1)
    {
        ClCollisionArg arg;
        arg.setSegment(before, after);
        arg.mSectorIndex = camera.mSector;
        bool teleport = false;
        ClMatrix transform;
        transform.loadIdentity();
        ClWorld::isPortalCollision(camera.mSector, arg, teleport, transform);
        if (arg.mIsCollision && arg.mSectorIndex >= 0)
        {
            if (teleport)
            {
                ClMatrix portal = camera.mPortalMatrix;
                portal.multMatrix(transform);
                camera.mPortalMatrix = portal;
                after = camera.place(camera.mPosition.mValue3d);
            }
            camera.mSector = arg.mSectorIndex;
            if (game())
            {
                game()->setRudiCameraSectorIndex(camera.mSector);
            }
        }
    }
    camera.mWorldPosition = after;
}

void screenRecord(ClData& slot, const ClInstruction& record)
{
    ClScreenData& screen = slot.mScreen;
    switch (record.mOpcode)
    {
    case 1792:
        install1d(screen.mFade, record);
        break;
    case 1793:
        install1d(screen.mBlur, record);
        slot.mFlags |= eMotionBlur;
        break;
    case 1794:
        install1d(screen.mSloMo, record);
        screen.mSloMoMode = 2;
        break;
    case 1795:
        if (u32At(record, 4) != 0)
        {
            if (game())
            {
                game()->turnOnLetterBox();
            }
            slot.mFlags |= eLetterbox;
        }
        else
        {
            if (game())
            {
                game()->turnOffLetterBox();
            }
            slot.mFlags &= ~eLetterbox;
        }
        break;
    case 1797:
        if (slot.isIGC())
        {
            ClFullScreenShimmer::enable(u32At(record, 4) != 0);
            ClFullScreenShimmer::setAmplitude(record.at<QzBE<float>>(8));
            ClFullScreenShimmer::setDelay(record.at<QzBE<float>>(12));
        }
        break;
    case 1798:
        if (slot.isIGC())
        {
            ClScreenBlur::setEnable(u32At(record, 4) != 0);
            ClScreenBlur::setBlur(record.at<QzBE<float>>(8));
        }
        break;
    case 1799:
        install3d(screen.mTint, i32At(record, 4), record);
        screen.mTintMode = 2;
        break;
    case 1800:
        if (slot.isIGC())
        {
            if (u32At(record, 4) != 0)
            {
                QzHudManagement::activateElementSubtree(scStoneWidget, QzHudManagement::PRIORITY_OVERLAY);
            }
            else
            {
                QzHudManagement::deactivateElementSubtree(scStoneWidget);
            }
        }
        break;
    case 2048:
        if (game())
        {
            game()->doRudiControllerRumble(i32At(record, 4), record.at<QzBE<float>>(12), record.at<QzBE<float>>(8));
        }
        break;
    default:
        // Self-shadowing has no effect.
        break;
    }
}

void tickScreen(ClData& slot, float step)
{
    ClScreenData& screen = slot.mScreen;
    screen.mFade.tick1d(step);
    screen.mBlur.tick1d(step);
    if (screen.mSloMoMode == 2)
    {
        screen.mSloMo.tick1d(step);
        const float rate = screen.mSloMo.mValue > 0.01f ? screen.mSloMo.mValue : 0.01f;
        if (slot.mSlowRequest)
        {
            ClClock::removeSlowRequest(slot.mSlowRequest);
        }
        slot.mSlowRequest = ClClock::addSlowRequest(rate);
    }
    if (screen.mTintMode == 1)
    {
        ClTint::setCinematicParams(false, 0, 0, 0);
    }
    else if (screen.mTintMode == 2)
    {
        screen.mTint.tick3d(step);
        const ClVector3d& tint = screen.mTint.mValue3d;
        ClTint::setCinematicParams(true, uint8_t(int(tint.x * 255.0f)), uint8_t(int(tint.y * 255.0f)),
                          uint8_t(int(tint.z * 255.0f)));
        if (!screen.mTint.isPlaying())
        {
            screen.mTintMode = 1;
        }
    }
}

// Props.
void propRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    const uint32_t id = u32At(record, 4);
    if (opcode == 1280 || opcode == 1300)
    {
        ClCineMemoryScope scope(slot);
        ClPropData* prop = slot.create<ClPropData>();
        if (!prop)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: no memory for prop %u; its records are skipped\n", id);
            return;
        }
        prop->mId = id;
        prop->mPosition.initialize();
        prop->mRotation.initializeQuaternion();
        prop->mPosition.mValue3d = vectorAt(record, 24);
        prop->mRotation.mValueQuaternion = quaternionAt(&record.at<QzBE<float>>(36));
        prop->mFinalSector = -1;
        prop->mFinalAnimState = -1;
        prop->mRelative = slot.mRelative;
        prop->mSector = ClWorld::getSectorIndex(record.text(52));
        ClAttributeObj* existing = game() ? game()->getPropByName(u32At(record, 8)) : nullptr;
        if (existing)
        {
            prop->mpExisting = existing;
            prop->mpObj = existing;
            prop->mPosition.mValue3d = existing->mLocation.mPosition;
            ClQuaternion q;
            q.set(existing->mLocation.getRotation());
            prop->mRotation.mValueQuaternion = q;
        }
        else if (game())
        {
            const bool world = opcode == 1300;
            prop->mpObj = game()->getPropByAC(SYMBOL(u32At(record, world ? 16 : 12)),
                                              SYMBOL(u32At(record, world ? 20 : 16)), world ? u32At(record, 12) : 0);
            if (prop->mpObj)
            {
                char name[16];
                std::snprintf(name, sizeof(name), "prop%u", id);
                prop->mpObj->setNameWithAlloc(name);
                prop->mpObj->setPosition(prop->mRelative.position(prop->mPosition.mValue3d));
                prop->mpObj->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
                prop->mpObj->teleported();
                prop->mpObj->setSectorIndex(prop->mSector);
            }
        }
        if (prop->mpObj && game())
        {
            prop->mSubobjCount = game()->getPropNumSubobjs(prop->mpObj);
            if (prop->mSubobjCount > 0)
            {
                void* memory = slot.allocate(sizeof(ClSubobjTrack) * uint32_t(prop->mSubobjCount), 16);
                prop->mpSubobjs = memory ? new (memory) ClSubobjTrack[prop->mSubobjCount]() : nullptr;
                if (!prop->mpSubobjs)
                {
                    prop->mSubobjCount = 0;
                }
                for (int i = 0; i < prop->mSubobjCount; ++i)
                {
                    prop->mpSubobjs[i].mPosition.initialize();
                    prop->mpSubobjs[i].mRotation.initializeQuaternion();
                }
            }
            game()->addPropToScene(prop->mpObj, existing != nullptr);
            if (opcode == 1280 && !existing)
            {
                game()->setFixedModulationColor(prop->mpObj, i32At(record, 20));
            }
        }
        prop->mpNext = slot.mpProps;
        slot.mpProps = prop;
        ++slot.mPropCount;
        return;
    }
    ClPropData* prop = slot.mpProps;
    while (prop && prop->mId != id)
    {
        prop = prop->mpNext;
    }
    if (!prop)
    {
        return;
    }
    ClCineMemoryScope scope(slot);
    switch (opcode)
    {
    case 1281:
        install3d(prop->mPosition, i32At(record, 24), record);
        prop->mSector = sectorOf(slot, record.text(8));
        prop->mPosition.mValue3d = static_cast<const ClKey3d*>(prop->mPosition.mpTo)->value();
        if (prop->mpObj)
        {
            prop->mpObj->setSectorIndex(prop->mSector);
            prop->mpObj->setPosition(prop->mRelative.position(prop->mPosition.mValue3d));
            prop->mpObj->teleported();
        }
        break;
    case 1282:
    {
        install4d(prop->mRotation, i32At(record, 8), record);
        const ClQuaternion first = quaternionAt(static_cast<const ClKey4d*>(prop->mRotation.mpTo)->maValue);
        if (prop->mpObj)
        {
            prop->mpObj->setRotation(eulerOf(prop->mRelative.rotation(first)));
            prop->mpObj->teleported();
        }
        break;
    }
    case 1296:
    case 1297:
    {
        const int32_t subobj = i32At(record, 12);
        // The index comes from the file; the prop says how many it has.
        if (subobj < 0 || subobj >= prop->mSubobjCount)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: prop %u has no sub-object %d\n", id, subobj);
            break;
        }
        ClSubobjTrack& track = prop->mpSubobjs[subobj];
        if (opcode == 1296)
        {
            install3d(track.mPosition, i32At(record, 8), record);
            track.mbPositionActive = 1;
        }
        else
        {
            install4d(track.mRotation, i32At(record, 8), record);
            track.mbRotationActive = 1;
        }
        break;
    }
    case 1299:
        if (prop->mpObj && game())
        {
            game()->doPropAnimation(prop->mpObj, i32At(record, 8), i32At(record, 24), i32At(record, 20),
                                    record.at<QzBE<float>>(16), u32At(record, 28) != 0);
        }
        break;
    case 1301:
        if (prop->mpObj)
        {
            showObject(prop->mpObj, u32At(record, 8) != 0);
        }
        break;
    case 1424:
        prop->mbFinal = true;
        prop->mFinalPosition = vectorAt(record, 8);
        prop->mFinalRotation = quaternionAt(&record.at<QzBE<float>>(20));
        prop->mFinalSector = int16_t(ClWorld::getSectorIndex(record.text(36)));
        prop->mFinalAnimState = -1;
        break;
    case 1425:
        prop->mbFinal = true;
        prop->mFinalAnimState = int16_t(i32At(record, 8));
        break;
    default:
        break;
    }
}

void tickProp(ClPropData& prop, float step)
{
    prop.mPosition.tick3d(step);
    prop.mRotation.tickQuaternion(step);
    if (!prop.mpObj)
    {
        return;
    }
    const ClVector3d before = prop.mpObj->mLocation.mPosition;
    ClMatrix world;
    prop.mRelative.rotation(prop.mRotation.mValueQuaternion).get(world);
    const ClVector3d at = prop.mRelative.position(prop.mPosition.mValue3d);
    world._41 = at.x;
    world._42 = at.y;
    world._43 = at.z;
    prop.mpObj->setMatrix(world);
    if (prop.mpObj->mSectorIndex >= 0)
    {
        int sector = prop.mpObj->mSectorIndex;
        ClRudi::updateSectorIndex(before, at, sector);
        prop.mpObj->setSectorIndex(sector);
    }
    for (int i = 0; i < prop.mSubobjCount && game(); ++i)
    {
        ClSubobjTrack& track = prop.mpSubobjs[i];
        if (track.mbPositionActive)
        {
            track.mPosition.tick3d(step);
            ClMatrix m;
            m.loadIdentity();
            game()->getPropSubobjMatrix(prop.mpObj, i, m);
            const ClVector3d p = world.transform4x3(track.mPosition.mValue3d);
            m._41 = p.x;
            m._42 = p.y;
            m._43 = p.z;
            game()->setPropSubobjMatrix(prop.mpObj, i, m);
        }
        if (track.mbRotationActive)
        {
            track.mRotation.tickQuaternion(step);
            ClMatrix m;
            m.loadIdentity();
            game()->getPropSubobjMatrix(prop.mpObj, i, m);
            ClQuaternion q = track.mRotation.mValueQuaternion;
            q.normalize();
            ClMatrix r;
            q.get(r);
            ClMatrix rotated = world;
            rotated.multMatrix(r);
            rotated._41 = m._41;
            rotated._42 = m._42;
            rotated._43 = m._43;
            game()->setPropSubobjMatrix(prop.mpObj, i, rotated);
        }
    }
}

// Particles.
void particleRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    if (opcode == 1024)
    {
        ClCineMemoryScope scope(slot);
        ClParticleData* particle = slot.create<ClParticleData>();
        if (!particle)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: no memory for particle %u; its records are skipped\n",
                                 u32At(record, 8));
            return;
        }
        particle->mId = u32At(record, 8);
        particle->mEffect = SYMBOL(u32At(record, 4));
        particle->mPosition.initialize();
        particle->mRotation.initializeQuaternion();
        particle->mPosition.mValue3d = vectorAt(record, 12);
        particle->mRotation.mValueQuaternion = quaternionAt(&record.at<QzBE<float>>(24));
        particle->mRelative = slot.mRelative;
        particle->mpNext = slot.mpParticles;
        slot.mpParticles = particle;
        ++slot.mParticleCount;
        return;
    }
    const uint32_t id = u32At(record, 4);
    ClParticleData* particle = slot.mpParticles;
    while (particle && particle->mId != id)
    {
        particle = particle->mpNext;
    }
    if (!particle || !game())
    {
        return;
    }
    ClCineMemoryScope scope(slot);
    if (opcode == 1025)
    {
        const bool on = u32At(record, 8) != 0;
        if (on && particle->mHandle == 0)
        {
            ClHashedString effect;
            effect.mSymbolValue = particle->mEffect;
            effect.mHasBeenSet = true;
            particle->mHandle = game()->generateParticle(
                effect, particle->mRelative.position(particle->mPosition.mValue3d),
                eulerOf(particle->mRelative.rotation(particle->mRotation.mValueQuaternion)), particle->mSector);
        }
        else if (!on && particle->mHandle != 0)
        {
            game()->destroyParticle(particle->mHandle, true);
            particle->mHandle = 0;
        }
    }
    else if (opcode == 1026)
    {
        install3d(particle->mPosition, i32At(record, 24), record);
        particle->mSector = sectorOf(slot, record.text(8));
    }
    else if (opcode == 1027)
    {
        install4d(particle->mRotation, i32At(record, 8), record);
    }
}

void tickParticle(ClParticleData& particle, float step)
{
    particle.mPosition.tick3d(step);
    particle.mRotation.tickQuaternion(step);
    if (particle.mHandle != 0 && game() &&
        !game()->moveParticle(particle.mHandle, particle.mRelative.position(particle.mPosition.mValue3d),
                              eulerOf(particle.mRelative.rotation(particle.mRotation.mValueQuaternion)),
                              particle.mSector))
    {
        particle.mHandle = 0;
    }
}

// Lights.
void lightRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    const uint32_t id = u32At(record, 4);
    if (opcode == 1536)
    {
        ClCineMemoryScope scope(slot);
        ClLightData* light = slot.create<ClLightData>();
        if (!light)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: no memory for light %u; its records are skipped\n", id);
            return;
        }
        light->mId = id;
        light->mLight = -1;
        light->mPosition.initialize();
        light->mColor.initialize();
        light->mColor.mValue3d = ClVector3d(1.0f, 1.0f, 1.0f);
        light->mRange.initialize();
        light->mRange.mValue = 10.0f;
        light->mRelative = slot.mRelative;
        light->mpNext = slot.mpLights;
        slot.mpLights = light;
        ++slot.mLightCount;
        return;
    }
    ClLightData* light = slot.mpLights;
    while (light && light->mId != id)
    {
        light = light->mpNext;
    }
    if (!light)
    {
        return;
    }
    ClCineMemoryScope scope(slot);
    switch (opcode)
    {
    case 1537:
        if (u32At(record, 8) != 0 && light->mLight < 0)
        {
            ClEngineLightProperties properties;
            properties.mPosition = light->mRelative.position(light->mPosition.mValue3d);
            properties.mType = 0;
            properties.mMinColor = light->mColor.mValue3d;
            properties.mMaxColor = ClVector3d(255.0f, 0.0f, 0.0f);
            properties.mMinRadius = light->mRange.mValue;
            properties.mPeriod = 0.0f;
            light->mLight = ClDynamicLightManager::createLightObject(&properties);
        }
        else if (u32At(record, 8) == 0 && light->mLight >= 0)
        {
            ClDynamicLightManager::freeLightObject(light->mLight);
            light->mLight = -1;
        }
        break;
    case 1538:
        install3d(light->mPosition, i32At(record, 24), record);
        light->mSector = sectorOf(slot, record.text(8));
        break;
    case 1539:
        install3d(light->mColor, i32At(record, 8), record);
        break;
    case 1540:
        install1d(light->mRange, record);
        break;
    default:
        break;
    }
}

void tickLight(ClLightData& light, float step)
{
    light.mPosition.tick3d(step);
    light.mColor.tick3d(step);
    light.mRange.tick1d(step);
    if (light.mLight >= 0)
    {
        ClDynamicLightManager::setLightPosition(light.mLight, light.mRelative.position(light.mPosition.mValue3d));
        ClDynamicLightManager::setLightColor(light.mLight, light.mColor.mValue3d.x, light.mColor.mValue3d.y,
                                             light.mColor.mValue3d.z);
        ClDynamicLightManager::setLightRadius(light.mLight, light.mRange.mValue);
    }
}

// Actors.
enum eActorFlag : uint32_t
{
    eActorActive = 1u << 31,
    eActorRun = 1u << 30,
    eActorGround = 1u << 29,
    eActorLegIK = 1u << 28,
    eActorShadow = 1u << 27,
    eActorHeld = 1u << 11,
    eActorSight = 1u << 10,
    eActorSelfIllum = 1u << 9,
};

// Where each track's mode (1 idle, 2 following its keys, 3 heading for a target) sits in the flags.
enum eActorMode : int
{
    ePositionMode = 24,
    eRotationMode = 21,
    eHeadMode = 18,
    eModulationMode = 15,
    eAlphaMode = 12,
};

constexpr int scMaxHeldItems = 8;
// Seconds a cinematic's weapon trail fades over when it ends.
constexpr float scTrailFade = 0.4f;

enum eHeldKind : uint32_t
{
    eHeldFree = 0,
    eHeldProp = 1,
    eHeldParticle = 2,
    eHeldActor = 3,
};

struct ClActorData;

struct ClHeldItem
{
    uint32_t mKind;
    ClAttributeObj* mpObj;
    uint32_t mHandle;
    ClActorData* mpActor;
    int32_t mBone;
};

struct ClActorData
{
    uint32_t mFlags;
    float mAnimValue;
    uint32_t mSecondValue;
    float mFadeIn;
    float mFadeOut;
    uint32_t mId;
    SYMBOL mName;
    int mSector;
    ClAttributeObj* mpObj;
    ClAttributeObj* mpExisting;
    const ClAnimBin* mpAnim;
    ClBrxInterpolator mPosition;
    ClBrxInterpolator mRotation;
    ClBrxInterpolator mHead;
    ClBrxInterpolator mModulation;
    ClBrxInterpolator mAlpha;
    ClBrxActorControl mControl;
    bool mbFinal;
    ClVector3d mFinalPosition;
    ClQuaternion mFinalRotation;
    int16_t mFinalSector;
    int16_t mFinalAnim;
    uint32_t mFinalSecond;
    uint32_t mFinalFourth;
    ClHeldItem maHeld[scMaxHeldItems];
    ClWeapTrailAttach* mpTrail;
    bool mbHiResHead;
    ClAttributeObj* mpAttachedTo;
    ClRelative mRelative;
    ClActorData* mpNext;
    ClSightManager::QzObjectState mSight;

    int mode(eActorMode at) const { return int((mFlags >> at) & 7u); }
    void setMode(eActorMode at, int value) { mFlags = (mFlags & ~(7u << at)) | (uint32_t(value) << at); }
    bool has(uint32_t flag) const { return (mFlags & flag) != 0; }
    void setFlag(uint32_t flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }
    ClRuvoActor* figure() const { return mControl.mpFigure; }

    // The relative matrix, followed by the attached object's world matrix.
    ClMatrix base() const
    {
        ClMatrix m = mRelative.mMatrix;
        if (mpAttachedTo)
        {
            m.multMatrix(mpAttachedTo->mLocation.mMatrix);
        }
        return m;
    }
    ClVector3d place(const ClVector3d& p) const
    {
        if (mRelative.mType == 2)
        {
            return base().transform4x3(p);
        }
        if (mRelative.mType == 1 && mbFinal)
        {
            return base().transform4x3(p - mFinalPosition);
        }
        return p;
    }
    ClQuaternion place(const ClQuaternion& q) const
    {
        if (mRelative.mType == 2)
        {
            ClRelative relative{2, base(), 0};
            return relative.rotation(q);
        }
        if (mRelative.mType == 1 && mbFinal)
        {
            ClQuaternion b;
            b.set(base());
            ClQuaternion out;
            for (int i = 0; i < 4; ++i)
            {
                out.maQuaternion[i] = q.maQuaternion[i] - mFinalRotation.maQuaternion[i] + b.maQuaternion[i];
            }
            return out;
        }
        return q;
    }
};

ClDrawAttribState* drawStateOf(ClAttributeObj* object)
{
    ClAttribute* attribute = object ? object->findAttribute(eAttribDraw) : nullptr;
    return attribute ? &static_cast<ClDrawAttrib*>(attribute)->mState : nullptr;
}

ClActorData* findActor(const ClData& slot, uint32_t id);

// Identity, translated by the offset and turned by the angles in degrees.
ClMatrix heldMatrix(const ClInstruction& record, uint32_t offset, uint32_t angles)
{
    const ClVector3d at = vectorAt(record, offset);
    const ClVector3d degrees = vectorAt(record, angles);
    ClMatrix m;
    m.fastCreateRotationMatrix(degrees.x * 0.0174533f, degrees.y * 0.0174533f, degrees.z * 0.0174533f);
    m._41 = at.x;
    m._42 = at.y;
    m._43 = at.z;
    return m;
}

// Hangs `held` on the actor's bone (on the actor itself when its figure has
// no such bone) with the record's local placement.
void holdOnBone(ClActorData& actor, ClAttributeObj* held, int32_t boneId, const ClMatrix& local)
{
    const int bone = actor.figure() ? actor.figure()->getBoneIndex(boneId, 0) : -1;
    if (bone >= 0)
    {
        held->attachToBone(actor.mpObj, unsigned(bone));
    }
    else
    {
        held->attachToObject(actor.mpObj);
    }
    if (held->mpTransformNode)
    {
        held->mpTransformNode->setLocalSpaceMatrix(local);
    }
}

ClHeldItem* heldOnBone(ClActorData& actor, uint32_t kind, int32_t bone)
{
    for (ClHeldItem& item : actor.maHeld)
    {
        if (item.mKind == kind && item.mBone == bone)
        {
            return &item;
        }
    }
    return nullptr;
}

ClHeldItem* freeHeldItem(ClActorData& actor)
{
    for (ClHeldItem& item : actor.maHeld)
    {
        if (item.mKind == eHeldFree)
        {
            return &item;
        }
    }
    return nullptr; // a ninth item is not held
}

void releaseHeldActor(ClHeldItem& item)
{
    if (item.mpActor)
    {
        item.mpActor->setFlag(eActorHeld, false);
        if (ClAttributeObj* object = item.mpActor->mpObj)
        {
            const ClMatrix world = object->mLocation.mMatrix;
            object->attachToNode(nullptr);
            object->setMatrix(world);
        }
    }
    item = ClHeldItem{};
}

void releaseHeldItem(ClHeldItem& item)
{
    ClRudiInterface* g = game();
    if (item.mKind == eHeldProp && item.mpObj && g)
    {
        g->removeHeldPropFromScene(item.mpObj);
    }
    else if (item.mKind == eHeldParticle && item.mHandle != 0 && g)
    {
        g->destroyParticle(item.mHandle, true);
    }
    else if (item.mKind == eHeldActor)
    {
        releaseHeldActor(item);
    }
    item = ClHeldItem{};
}

void createActor(ClData& slot, const ClInstruction& record)
{
    const uint32_t id = u32At(record, 4);
    ClCineMemoryScope scope(slot);
    ClActorData* actor = slot.create<ClActorData>();
    if (!actor)
    {
        ClDevConsole::printf("ClRudi: {yWARNING}: no memory for actor %u; its records are skipped\n", id);
        return;
    }
    actor->mFlags = eActorActive;
    for (eActorMode at : {ePositionMode, eRotationMode, eHeadMode, eModulationMode, eAlphaMode})
    {
        actor->setMode(at, 1);
    }
    actor->mAnimValue = 1.0f;
    actor->mId = id;
    actor->mName = SYMBOL(u32At(record, 8));
    actor->mPosition.initialize();
    actor->mRotation.initializeQuaternion();
    actor->mHead.initialize();
    actor->mModulation.initialize();
    actor->mAlpha.initialize();
    actor->mPosition.mValue3d = vectorAt(record, 16);
    actor->mRotation.mValueQuaternion = quaternionAt(&record.at<QzBE<float>>(28));
    actor->mFinalSector = -1;
    actor->mpAttachedTo = slot.mpAttachedToObj;
    actor->mRelative = slot.mRelative;
    actor->mSector = ClWorld::getSectorIndex(record.text(44));
    actor->mControl.setActor(nullptr, nullptr);
    actor->mpTrail = slot.create<ClWeapTrailAttach>();
    const SYMBOL collection = SYMBOL(u32At(record, 12));
    const SYMBOL name = slot.mActorCount == 0 && slot.mOverrideName != 0 ? SYMBOL(slot.mOverrideName) : actor->mName;
    ClRudiInterface* g = game();
    ClAttributeObj* existing = g ? g->getCharacterByName(name, collection) : nullptr;
    ClAttributeObj* object = existing;
    if (!object && g)
    {
        object = g->getCharacterByAC(collection);
        if (object)
        {
            char text[16];
            std::snprintf(text, sizeof(text), "actor%u", id);
            object->setNameWithAlloc(text);
            object->setPosition(actor->mPosition.mValue3d);
            object->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
            object->teleported();
            object->setSectorIndex(actor->mSector);
        }
    }
    actor->mpObj = object;
    actor->mpExisting = existing;
    if (object && g)
    {
        g->addCharacterToScene(object, existing != nullptr);
        ClRuvoActor* figure = g->getRuvoActor(object);
        actor->mControl.setActor(object, figure);
        if (figure)
        {
            actor->setFlag(eActorLegIK, figure->isLegIKEnabled());
            figure->enableLegIK(false);
            actor->mbHiResHead = figure->hasHighResHead();
            figure->activateHighResHead(false);
        }
        if (const ClDrawAttribState* state = drawStateOf(object))
        {
            actor->setFlag(eActorShadow, state->mEnableShadow);
            actor->setFlag(eActorSelfIllum, state->mSelfIllum);
        }
    }
    actor->mpNext = slot.mpActors;
    slot.mpActors = actor;
    ++slot.mActorCount;
}

void actorRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    if (opcode == ClBrx::eOpActorCreate)
    {
        createActor(slot, record);
        return;
    }
    ClActorData* actor = findActor(slot, u32At(record, 4));
    if (!actor || !actor->has(eActorActive))
    {
        return;
    }
    ClRudiInterface* g = game();
    ClAttributeObj* object = actor->mpObj;
    ClRuvoActor* figure = actor->figure();
    ClDrawAttribState* state = drawStateOf(object);
    const bool on = record.mSizeInBytes >= 12 && u32At(record, 8) != 0;
    ClCineMemoryScope scope(slot);
    switch (opcode)
    {
    case ClBrx::eOpActorRegisterAnimation:
        // Checked and resolved when the stream loaded.
        actor->mpAnim = reinterpret_cast<const ClAnimBin*>(reinterpret_cast<const uint8_t*>(slot.mpBrx) +
                                                           u32At(record, 8));
        if (figure)
        {
            figure->setCustomAnimData(actor->mpAnim);
        }
        break;
    case 770:
        install3d(actor->mPosition, i32At(record, 24), record);
        actor->mSector = actor->mpAttachedTo ? actor->mpAttachedTo->mSectorIndex : sectorOf(slot, record.text(8));
        actor->setMode(ePositionMode, 2);
        if (object)
        {
            object->setSectorIndex(actor->mSector);
        }
        actor->mControl.setPosition(
            actor->place(static_cast<const ClKey3d*>(actor->mPosition.mpTo)->value()), true);
        break;
    case 771:
        install4d(actor->mRotation, i32At(record, 8), record);
        actor->setMode(eRotationMode, 2);
        actor->mControl.setRotation(
            actor->place(quaternionAt(static_cast<const ClKey4d*>(actor->mRotation.mpTo)->maValue)), true);
        break;
    case 772:
        actor->setFlag(eActorRun, u32At(record, 8) != 0);
        actor->setFlag(eActorGround, u32At(record, 12) != 0);
        actor->mAnimValue = record.at<QzBE<float>>(16);
        actor->mSecondValue = u32At(record, 20);
        install3d(actor->mPosition, ClBrxInterpolator::eHold, record);
        actor->setMode(ePositionMode, 3);
        actor->setMode(eRotationMode, 1);
        break;
    case 773:
        install4d(actor->mRotation, ClBrxInterpolator::eHold, record);
        actor->setMode(eRotationMode, 3);
        break;
    case 774:
        actor->mControl.doAnimation(u32At(record, 8), u32At(record, 12), record.at<QzBE<float>>(16), u32At(record, 20),
                                    i32At(record, 24), u32At(record, 32) != 0);
        if (u32At(record, 28) != 0)
        {
            if (actor->mode(ePositionMode) == 2)
            {
                actor->mPosition.tick3d(0.0f);
                actor->mControl.setPosition(actor->place(actor->mPosition.mValue3d), false);
                actor->setMode(ePositionMode, 1);
            }
            if (actor->mode(eRotationMode) == 2)
            {
                actor->mRotation.tickQuaternion(0.0f);
                actor->mControl.setRotation(actor->place(actor->mRotation.mValueQuaternion), false);
                actor->setMode(eRotationMode, 1);
            }
        }
        break;
    case 777:
    {
        const int32_t bone = i32At(record, 16);
        if (ClHeldItem* held = heldOnBone(*actor, eHeldProp, bone))
        {
            releaseHeldItem(*held);
        }
        ClHeldItem* item = u32At(record, 20) != 0 && object ? freeHeldItem(*actor) : nullptr;
        ClAttributeObj* prop = item && g ? g->getHeldPropByAC(SYMBOL(u32At(record, 8)), SYMBOL(u32At(record, 12)))
                                         : nullptr;
        if (prop)
        {
            static unsigned int sHeldPropNumber = 0;
            char text[24];
            std::snprintf(text, sizeof(text), "prop%u", ++sHeldPropNumber);
            prop->setNameWithAlloc(text);
            prop->setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
            prop->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
            prop->teleported();
            g->addHeldPropToScene(prop);
            holdOnBone(*actor, prop, bone, heldMatrix(record, 24, 36));
            *item = ClHeldItem{eHeldProp, prop, 0, nullptr, bone};
        }
        break;
    }
    case 784:
    {
        const int32_t bone = i32At(record, 12);
        if (ClHeldItem* held = heldOnBone(*actor, eHeldParticle, bone))
        {
            releaseHeldItem(*held);
        }
        ClHeldItem* item = u32At(record, 16) != 0 && object && g ? freeHeldItem(*actor) : nullptr;
        if (!item)
        {
            break;
        }
        ClMatrix world = object->mLocation.mMatrix;
        const int index = figure ? figure->getBoneIndex(bone, 0) : -1;
        if (const ClMatrix* toModel = index >= 0 ? figure->getBoneToModelMatrix(index) : nullptr)
        {
            ClMatrix m = *toModel;
            m.multMatrix(object->mLocation.mMatrix);
            world = m;
        }
        ClQuaternion q;
        q.set(world);
        ClHashedString effect;
        effect.mSymbolValue = SYMBOL(u32At(record, 8));
        effect.mHasBeenSet = true;
        const uint32_t handle = g->generateParticle(effect, world.getRow3(), eulerOf(q), object->mSectorIndex);
        *item = ClHeldItem{eHeldParticle, nullptr, handle, nullptr, bone};
        if (ClParticleObj* particle = handle ? g->getParticleObj(handle) : nullptr)
        {
            holdOnBone(*actor, particle, bone, heldMatrix(record, 20, 32));
        }
        break;
    }
    case 786:
        if (object && u32At(record, 8) != 0 && u32At(record, 12) != 0)
        {
            ClAudio::ClCueParameters params;
            params.mBankID = int(u32At(record, 8));
            params.mCueID = int(u32At(record, 12));
            params.mPosition = object->mLocation.mPosition;
            params.mIs3D = true;
            ClAudio::playCue(params);
        }
        break;
    case 791:
        if (ClWeapTrailAttach* trail = actor->mpTrail)
        {
            if (trail->mWeaponTrailIndex >= 0)
            {
                ClWeaponTrail::endTrail(trail->mWeaponTrailIndex, scTrailFade);
                trail->mWeaponTrailIndex = -1;
                trail->attachToNode(nullptr);
            }
            if (on && object)
            {
                const ClVector4d inner(record.at<QzBE<float>>(12) * 255.0f, record.at<QzBE<float>>(16) * 255.0f,
                                       record.at<QzBE<float>>(20) * 255.0f, record.at<QzBE<float>>(24) * 255.0f);
                const ClVector4d outer(inner.x * 0.3f, inner.y * 0.3f, inner.z * 0.3f, inner.w * 0.3f);
                trail->mWeaponTrailIndex = ClWeaponTrail::startTrail(inner, outer, inner, outer, nullptr, false);
                trail->mBladeLength = record.at<QzBE<float>>(28);
                trail->attachToBone(object, 0);
                trail->mSampleTimer = -1.0f;
            }
        }
        break;
    case 793:
        if (figure)
        {
            figure->enableLegIK(on);
        }
        break;
    case 800:
        actor->mFadeIn = record.at<QzBE<float>>(8);
        actor->mFadeOut = record.at<QzBE<float>>(12);
        install3d(actor->mHead, i32At(record, 16), record);
        actor->setMode(eHeadMode, 2);
        break;
    case 801:
        if (figure)
        {
            figure->activateHighResHead(on);
        }
        break;
    case 802:
        if (state)
        {
            state->setReflectionEnabled(on);
        }
        break;
    case 803:
        if (state)
        {
            state->setShadowEnabled(on);
        }
        for (ClHeldItem& item : actor->maHeld)
        {
            ClDrawAttribState* held = item.mKind == eHeldProp ? drawStateOf(item.mpObj) : nullptr;
            if (held)
            {
                held->setShadowEnabled(on);
            }
        }
        break;
    case 804:
        install3d(actor->mModulation, i32At(record, 8), record);
        actor->setMode(eModulationMode, 2);
        break;
    case 805:
        install1d(actor->mAlpha, record);
        actor->setMode(eAlphaMode, 2);
        break;
    case 806:
        if (state)
        {
            state->setMotionBlurEnabled(on);
        }
        break;
    case 807:
        // The level-of-detail record switches the actor's own shadow.
        if (state)
        {
            state->setShadowEnabled(on);
        }
        break;
    case 809:
        if (figure)
        {
            figure->startReconstitution(record.at<QzBE<float>>(8), record.at<QzBE<float>>(12), 0.0f);
        }
        break;
    case 816:
    {
        const int32_t bone = i32At(record, 12);
        if (ClHeldItem* held = heldOnBone(*actor, eHeldActor, bone))
        {
            releaseHeldActor(*held);
        }
        ClHeldItem* item = u32At(record, 16) != 0 && object ? freeHeldItem(*actor) : nullptr;
        ClActorData* heldActor = item ? findActor(slot, u32At(record, 8)) : nullptr;
        if (heldActor && heldActor != actor && heldActor->mpObj)
        {
            ClAttributeObj* held = heldActor->mpObj;
            held->setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
            held->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
            held->teleported();
            holdOnBone(*actor, held, bone, heldMatrix(record, 20, 32));
            heldActor->setFlag(eActorHeld, true);
            *item = ClHeldItem{eHeldActor, held, 0, heldActor, bone};
        }
        break;
    }
    case 817:
        if (actor->mpExisting && g)
        {
            g->hideWeapons(object, on);
        }
        break;
    case ClBrx::eOpActorNoteTrack:
        if (object)
        {
            ClAnimTriggerData trigger;
            trigger.mTriggerType = uint16_t(u32At(record, 12));
            trigger.mTriggerDataSize = uint16_t(record.mSizeInBytes - 16u);
            trigger.mpTriggerParams.set(reinterpret_cast<const ClTriggerParams*>(record.bytes() + 16));
            ClMsgRudiRuvoClient msg;
            msg.setName("RuvoTrigger");
            msg.mAnimId = figure ? figure->mAnimId : 0;
            msg.mBoneIndex = figure ? figure->getBoneIndex(i32At(record, 8), 0) : -1;
            msg.mpTriggerData = &trigger;
            object->handleMessage(&msg);
        }
        break;
    case 819:
        actor->setFlag(eActorSight, on);
        break;
    case 820:
        if (state)
        {
            state->mSelfIllum = on;
        }
        break;
    case 821:
        if (object && object->isKindOf(&ClScriptObj::msRTTI))
        {
            auto* script = static_cast<ClScriptObj*>(object);
            if (script->mpObjHeader)
            {
                ClScript::handleEvent(script->mpObjHeader, "HideMonocle", 1, ClScriptParam(on));
            }
        }
        break;
    case 912:
        actor->mbFinal = true;
        actor->mFinalPosition = vectorAt(record, 8);
        actor->mFinalRotation = quaternionAt(&record.at<QzBE<float>>(20));
        actor->mFinalAnim = int16_t(u32At(record, 36));
        actor->mFinalSecond = u32At(record, 40);
        actor->mFinalFourth = u32At(record, 44);
        actor->mFinalSector = int16_t(ClWorld::getSectorIndex(record.text(48)));
        break;
    default:
        // The shimmer, electrify and disintegrate records have no effect.
        break;
    }
}

ClActorData* findActor(const ClData& slot, uint32_t id)
{
    ClActorData* actor = slot.mpActors;
    while (actor && actor->mId != id)
    {
        actor = actor->mpNext;
    }
    return actor;
}

void tickActor(ClActorData& actor, float step)
{
    ClRuvoActor* figure = actor.figure();
    ClAttributeObj* object = actor.mpObj;
    if (!actor.has(eActorHeld))
    {
        const int position = actor.mode(ePositionMode);
        if (position == 2)
        {
            actor.mPosition.tick3d(step);
            actor.mControl.setPosition(actor.place(actor.mPosition.mValue3d), false);
        }
        else if (position == 3)
        {
            actor.mPosition.tick3d(step);
            ClVector3d key;
            if (actor.mPosition.getKeyValue3d(key))
            {
                actor.mControl.setTargetPosition(actor.place(key), actor.has(eActorRun), actor.has(eActorGround),
                                                 actor.mAnimValue, actor.mSecondValue);
            }
            else if (!actor.mPosition.isPlaying())
            {
                actor.setMode(ePositionMode, 1);
            }
        }
        const int rotation = actor.mode(eRotationMode);
        if (rotation == 2)
        {
            actor.mRotation.tickQuaternion(step);
            actor.mControl.setRotation(actor.place(actor.mRotation.mValueQuaternion), false);
        }
        else if (rotation == 3)
        {
            actor.mRotation.tickQuaternion(step);
            ClQuaternion key;
            if (actor.mRotation.getKeyValueQuaternion(key))
            {
                actor.mControl.setTargetRotation(actor.place(key));
            }
            else if (!actor.mRotation.isPlaying())
            {
                actor.setMode(eRotationMode, 1);
            }
        }
    }
    if (actor.mode(eHeadMode) == 1 && figure)
    {
        figure->setHeadTargetPos(nullptr, -1.0f);
    }
    else if (actor.mode(eHeadMode) == 2)
    {
        // Faded in over the first and out over the last seconds of the track.
        float weight = 1.0f;
        const float fadeIn = 1000.0f * actor.mFadeIn;
        const float fadeOut = 1000.0f * actor.mFadeOut;
        const float t = actor.mHead.mTime;
        const float total = actor.mHead.mTotal;
        if (t < fadeIn)
        {
            weight = std::min(1.0f, t / fadeIn);
        }
        if (t > total - fadeOut)
        {
            weight = std::min(weight, 1.0f - (t - (total - fadeOut)) / fadeOut);
        }
        actor.mHead.tick3d(step);
        if (figure)
        {
            const ClVector3d target = actor.place(actor.mHead.mValue3d);
            figure->setHeadTargetPos(&target, weight);
        }
        if (!actor.mHead.isPlaying())
        {
            actor.setMode(eHeadMode, 1);
        }
    }
    ClDrawAttribState* state = drawStateOf(object);
    if (actor.mode(eModulationMode) == 1 && figure)
    {
        figure->setModulationColorFromWorld();
    }
    else if (actor.mode(eModulationMode) == 2)
    {
        actor.mModulation.tick3d(step);
        if (state)
        {
            state->setModulationColor(actor.mModulation.mValue3d);
        }
        if (!actor.mModulation.isPlaying())
        {
            actor.setMode(eModulationMode, 1);
        }
    }
    float factor = 1.0f;
    if (actor.has(eActorSight) && object)
    {
        ClSightManager::QzObjectStateParams params{state ? state->mAlpha : 1.0f, 1.0f};
        ClSightManager::updateObjectState(object->mLocation.mPosition, actor.mSight, params);
        factor = params.mOutputTargetAlpha;
    }
    if (actor.mode(eAlphaMode) == 1 && state)
    {
        state->setAlpha(factor);
    }
    else if (actor.mode(eAlphaMode) == 2)
    {
        actor.mAlpha.tick1d(step);
        if (state)
        {
            state->setAlpha(actor.mAlpha.mValue * factor);
        }
        if (!actor.mAlpha.isPlaying())
        {
            actor.setMode(eAlphaMode, 1);
        }
    }
    if (!actor.has(eActorHeld))
    {
        actor.mControl.tick(int(step));
    }
    if (actor.mpTrail && actor.mpTrail->mWeaponTrailIndex >= 0)
    {
        actor.mpTrail->mSampleTimer -= step;
    }
    for (ClHeldItem& item : actor.maHeld)
    {
        if (item.mKind == eHeldParticle && (item.mHandle == 0 || !game() || !game()->getParticleObj(item.mHandle)))
        {
            item = ClHeldItem{};
        }
    }
}

void skipActor(ClActorData& actor)
{
    if (!actor.mbFinal || !actor.mpObj)
    {
        return;
    }
    actor.mpObj->setPosition(actor.mFinalPosition);
    actor.mpObj->setRotation(eulerOf(actor.mFinalRotation));
    actor.mpObj->teleported();
    actor.mpObj->setSectorIndex(actor.mFinalSector);
    actor.mControl.doAnimation(unsigned(actor.mFinalAnim), actor.mFinalSecond, 1.0f, actor.mFinalFourth, 0, true);
}

// Gives the character back as it was before the cinematic.
void tearDownActor(ClActorData& actor, bool streamed)
{
    ClRudiInterface* g = game();
    ClRuvoActor* figure = actor.figure();
    ClAttributeObj* object = actor.mpObj;
    if (figure)
    {
        // A streamed cinematic's animations leave with its buffer.
        if (streamed && actor.mpExisting && figure->isCustomAnimPlaying())
        {
            figure->setRudiAnim(g ? g->getAnimId(ClRudiInterface::eAnimIdle) : 0, 0, 1, 0, 1.0f, 0, 0xFFFFFFFFu,
                                true);
        }
        if (actor.mpAnim && figure->getAnimData() == actor.mpAnim)
        {
            figure->setCustomAnimData(nullptr);
        }
        figure->enableLegIK(actor.has(eActorLegIK));
        figure->activateHighResHead(actor.mbHiResHead);
    }
    if (ClDrawAttribState* state = drawStateOf(object))
    {
        state->setShadowEnabled(actor.has(eActorShadow));
        state->mSelfIllum = actor.has(eActorSelfIllum);
    }
    for (ClHeldItem& item : actor.maHeld)
    {
        if (item.mKind == eHeldActor)
        {
            item = ClHeldItem{}; // released before the teardown
        }
        releaseHeldItem(item);
    }
    if (ClWeapTrailAttach* trail = actor.mpTrail)
    {
        if (trail->mWeaponTrailIndex >= 0)
        {
            ClWeaponTrail::endTrail(trail->mWeaponTrailIndex, scTrailFade);
            trail->mWeaponTrailIndex = -1;
        }
        trail->destroy();
        actor.mpTrail = nullptr;
    }
    if (object && g)
    {
        if (!actor.mpExisting && figure)
        {
            figure->clearAllCollisionSpheres();
        }
        g->removeCharacterFromScene(object, actor.mpExisting != nullptr);
    }
    actor.mpObj = nullptr;
    actor.mFlags = 0;
}

// Events and sounds.
void eventRecord(ClData& slot, const ClInstruction& record)
{
    switch (record.mOpcode)
    {
    case 265:
        if (u32At(record, 4) != 0 && u32At(record, 8) != 0)
        {
            ClAudio::ClCueParameters params;
            params.mBankID = int(u32At(record, 4));
            params.mCueID = int(u32At(record, 8));
            ClAudio::playCue(params);
        }
        break;
    case 384:
        ClRudi::subtitleHook(SYMBOL(u32At(record, 4)));
        break;
    case 2049:
        raiseScriptEvent(slot, "CinematicGameEvent", i32At(record, 4));
        break;
    case 2050:
        raiseScriptEvent(slot, "CinematicAudioEvent", i32At(record, 4));
        break;
    default:
        break;
    }
}

void runRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    if (opcode == 265 || opcode == 384 || opcode == 2049 || opcode == 2050)
    {
        eventRecord(slot, record);
    }
    else if (opcode >= 512 && opcode <= 656)
    {
        cameraRecord(slot, record);
    }
    else if (opcode >= 1024 && opcode <= 1027)
    {
        particleRecord(slot, record);
    }
    else if (opcode >= 1280 && opcode <= 1425)
    {
        propRecord(slot, record);
    }
    else if (opcode >= 1536 && opcode <= 1541)
    {
        lightRecord(slot, record);
    }
    else if ((opcode >= 1792 && opcode <= 1800) || opcode == 2048)
    {
        screenRecord(slot, record);
    }
    else if (opcode >= 768 && opcode <= 912)
    {
        actorRecord(slot, record);
    }
}

void tickObjects(ClData& slot, float step)
{
    tickCamera(slot, step);
    tickScreen(slot, step);
    int count = slot.mActorCount;
    for (ClActorData* actor = slot.mpActors; actor && count > 0; actor = actor->mpNext, --count)
    {
        if (actor->has(eActorActive))
        {
            tickActor(*actor, step);
        }
    }
    for (ClParticleData* particle = slot.mpParticles; particle; particle = particle->mpNext)
    {
        tickParticle(*particle, step);
    }
    for (ClPropData* prop = slot.mpProps; prop; prop = prop->mpNext)
    {
        tickProp(*prop, step);
    }
    for (ClLightData* light = slot.mpLights; light; light = light->mpNext)
    {
        tickLight(*light, step);
    }
}

void freeSegment(int& handle)
{
    if (handle)
    {
        ClAudioData::freeSegment(handle);
    }
    handle = 0;
}

// The segment a stream declares before its first wait (or anywhere, `toWait`
// false), allocated as the player's one segment.
void allocateDeclaredSegment(const ClInstruction* record, bool toWait, bool& found)
{
    found = false;
    for (; record && record->mOpcode != ClBrx::eOpEnd && !(toWait && record->mOpcode == ClBrx::eOpWait);
         record = record->next())
    {
        if (record->mOpcode != ClBrx::eOpSegment)
        {
            continue;
        }
        found = true;
        char name[128];
        std::snprintf(name, sizeof(name), "%s.seg", record->text(4));
        if (sData.mAudioSegmentHandle && std::strcmp(name, sData.maAudioSegmentFilename) == 0)
        {
            return;
        }
        freeSegment(sData.mAudioSegmentHandle);
        sData.mAudioSegmentHandle = ClAudioData::allocateSegment(name, false);
        std::snprintf(sData.maAudioSegmentFilename, sizeof(sData.maAudioSegmentFilename), "%s",
                      sData.mAudioSegmentHandle ? name : "");
        if (!toWait)
        {
            return;
        }
    }
}

void preloadAudio(ClData& slot)
{
    if (!slot.mpInstruction)
    {
        return;
    }
    if (sData.mAudioSegmentHandle)
    {
        if (ClAudioData::getSegmentStatus(sData.mAudioSegmentHandle) == ClAudioData::eSegmentLoading)
        {
            return;
        }
        slot.mState = ClRudi::eWaitingToStart;
    }
    bool found = false;
    const int before = sData.mAudioSegmentHandle;
    allocateDeclaredSegment(slot.mpInstruction, true, found);
    if (found && sData.mAudioSegmentHandle && sData.mAudioSegmentHandle != before)
    {
        slot.mState = ClRudi::ePreloadingAudio;
    }
}

// Waits for the segment, pumping the I/O; past the bound the cinematic plays
// without its soundtrack.
void waitForSegment()
{
    for (int frame = 0; sData.mAudioSegmentHandle &&
                        ClAudioData::getSegmentStatus(sData.mAudioSegmentHandle) == ClAudioData::eSegmentLoading;
         ++frame)
    {
        if (frame == ClRudi::scMaxPreloadFrames)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: segment %s still loading after %d frames; playing without it\n",
                                 sData.maAudioSegmentFilename, frame);
            freeSegment(sData.mAudioSegmentHandle);
            sData.maAudioSegmentFilename[0] = 0;
            return;
        }
        VIWaitForRetrace();
        ClEngine::tickLoadIO();
    }
}

void preloadAudioAndWait(ClData& slot)
{
    preloadAudio(slot);
    waitForSegment();
    slot.mState = ClRudi::eWaitingToStart;
}

void stopCinematic(ClData& slot, bool ended)
{
    ClRudiInterface* g = game();
    for (ClActorData* actor = slot.mpActors; actor; actor = actor->mpNext)
    {
        for (ClHeldItem& item : actor->maHeld)
        {
            if (item.mKind == eHeldActor)
            {
                releaseHeldActor(item);
            }
        }
    }
    for (ClActorData* actor = slot.mpActors; actor; actor = actor->mpNext)
    {
        if (actor->has(eActorActive))
        {
            tearDownActor(*actor, (slot.mFlags & eStreamed) != 0);
        }
    }
    slot.mpActors = nullptr;
    slot.mActorCount = 0;
    for (ClParticleData* particle = slot.mpParticles; particle; particle = particle->mpNext)
    {
        if (particle->mHandle != 0 && g)
        {
            g->destroyParticle(particle->mHandle, true);
        }
    }
    slot.mpParticles = nullptr;
    slot.mParticleCount = 0;
    if ((slot.mFlags & eViewer) && g)
    {
        g->killAllParticles();
    }
    for (ClPropData* prop = slot.mpProps; prop; prop = prop->mpNext)
    {
        if (prop->mpObj && g)
        {
            if (prop->mpExisting)
            {
                showObject(prop->mpObj, true);
            }
            g->removePropFromScene(prop->mpObj, prop->mpExisting != nullptr);
        }
    }
    slot.mpProps = nullptr;
    slot.mPropCount = 0;
    for (ClLightData* light = slot.mpLights; light; light = light->mpNext)
    {
        if (light->mLight >= 0)
        {
            ClDynamicLightManager::freeLightObject(light->mLight);
        }
    }
    slot.mpLights = nullptr;
    slot.mLightCount = 0;
    bool fullScreen = false;
    if ((slot.mFlags & eLetterbox) && g)
    {
        g->turnOffLetterBox();
    }
    if (slot.mFlags & eIGC)
    {
        QzHudManagement::deactivateElementSubtree(scStoneWidget);
        slot.mFlags &= ~eIGC;
        fullScreen = true;
    }
    if (slot.mFlags & eMotionBlur)
    {
        ClMotionBlur::setBlur(0.0f);
    }
    slot.mFlags &= ~(eLetterbox | eMotionBlur);
    if (slot.mSlowRequest)
    {
        ClClock::removeSlowRequest(slot.mSlowRequest);
        slot.mSlowRequest = 0;
    }
    ClTint::setCinematicParams(false, 0, 0, 0);
    slot.mCamera.mSector = -1;
    if (g && (slot.mFlags & eViewer))
    {
        g->deactivateRudiCamera(false);
    }
    else if (g && slot.mpBrx && slot.mpBrx->mCameraLockout)
    {
        g->deactivateRudiCamera((slot.mFlags & eSmooth) != 0);
    }
    ClScriptObj* script = slot.mpScriptObj;
    slot.mpInstruction = nullptr;
    slot.mpScriptObj = nullptr;
    slot.mSegmentStartRequest = 0;
    slot.mpBrx = nullptr;
    slot.mState = ClRudi::eFree;
    if (slot.mKeyedOnSegment)
    {
        if (slot.mFlags & eViewer)
        {
            ClAudioData::freeSegment(slot.mKeyedOnSegment);
        }
        else
        {
            ClAudioData::releaseSegment(slot.mKeyedOnSegment);
        }
        slot.mKeyedOnSegment = 0;
    }
    // Freed at the next tick: the records and objects may still be read this frame.
    if (slot.mpAllocations)
    {
        ClAllocation* last = slot.mpAllocations;
        while (last->mpNext)
        {
            last = last->mpNext;
        }
        last->mpNext = sData.mpPendingMemoryAllocationRoot;
        sData.mpPendingMemoryAllocationRoot = slot.mpAllocations;
        slot.mpAllocations = nullptr;
    }
    if (g)
    {
        g->stopCinematic(fullScreen);
    }
    if (script)
    {
        ClMsgGeneric msg;
        msg.setName(ended ? "CinematicEnded" : "CinematicStopped");
        msg.setReceiver(script);
        script->handleMessage(&msg);
    }
    if (auto* subtitles = QzHudManagement::getNamedElement<ClSubtitleWidget>(scSubtitles))
    {
        subtitles->reset();
    }
}

void interpret(ClData& slot, float step)
{
    if (!slot.mpInstruction)
    {
        return;
    }
    if (slot.mSegmentStartRequest && sData.mAudioSegmentHandle)
    {
        const int status = ClAudioData::getSegmentStatus(sData.mAudioSegmentHandle);
        if (status == ClAudioData::eSegmentReady)
        {
            ClAudioData::keyOnSegment(sData.mAudioSegmentHandle);
            slot.mKeyedOnSegment = sData.mAudioSegmentHandle;
        }
        else if (status == ClAudioData::eSegmentNotFound || status == ClAudioData::eSegmentBadHeader)
        {
            ClAudioData::freeSegment(sData.mAudioSegmentHandle);
        }
        sData.mAudioSegmentHandle = 0;
        sData.maAudioSegmentFilename[0] = 0;
    }
    slot.mSegmentStartRequest = 0;
    for (const ClInstruction* record = slot.mpInstruction;; record = record->next())
    {
        slot.mpInstruction = record;
        const uint16_t opcode = record->mOpcode;
        if (opcode == ClBrx::eOpEnd)
        {
            stopCinematic(slot, true);
            return;
        }
        if (opcode == ClBrx::eOpWait)
        {
            const float mark = record->at<QzBE<float>>(4);
            const float reached = slot.mWaitTime + step;
            if (reached < mark)
            {
                slot.mWaitTime = reached;
                break;
            }
            const float before = slot.mWaitTime;
            slot.mWaitTime = 0.0f;
            tickObjects(slot, mark - before);
            step = reached - mark;
            continue;
        }
        if (opcode == ClBrx::eOpSegmentStart)
        {
            slot.mSegmentStartRequest = 1;
            continue;
        }
        if (opcode != ClBrx::eOpSegment)
        {
            runRecord(slot, *record);
            if (!slot.mpInstruction)
            {
                return; // a handler ended the cinematic
            }
        }
    }
    tickObjects(slot, step);
}

void skipCinematic(ClData& slot)
{
    for (const ClInstruction* record = slot.mpInstruction; record && record->mOpcode != ClBrx::eOpEnd;
         record = record->next())
    {
        if (record->mOpcode == 2049 || record->mOpcode == 2050)
        {
            eventRecord(slot, *record);
        }
    }
    ClCameraData& camera = slot.mCamera;
    if (camera.mbFinal)
    {
        camera.mPosition.mValue3d = camera.mFinalPosition;
        camera.mWorldPosition = camera.mRelative.position(camera.mFinalPosition);
        camera.mLookMode = 0;
        camera.mRotation.mValueQuaternion = camera.mFinalRotation;
        camera.mFov.mValue = 45.0f;
        camera.mTilt.mValue = 0.0f;
        camera.mSector = camera.mFinalSector;
        camera.mPortalMatrix.loadIdentity();
        if (game())
        {
            game()->setRudiCameraSectorIndex(camera.mFinalSector);
            game()->activateRudiCamera();
        }
    }
    for (ClActorData* actor = slot.mpActors; actor; actor = actor->mpNext)
    {
        skipActor(*actor);
    }
    for (ClPropData* prop = slot.mpProps; prop; prop = prop->mpNext)
    {
        if (!prop->mbFinal || !prop->mpObj)
        {
            continue;
        }
        if (prop->mFinalAnimState < 0)
        {
            prop->mpObj->setPosition(prop->mFinalPosition);
            prop->mpObj->setRotation(eulerOf(prop->mFinalRotation));
            prop->mpObj->teleported();
            prop->mpObj->setSectorIndex(prop->mFinalSector);
        }
        else if (game())
        {
            game()->doPropAnimationToEnd(prop->mpObj, prop->mFinalAnimState);
        }
    }
    freeSegment(slot.mKeyedOnSegment);
    stopCinematic(slot, true);
}

void deferredStart(ClData& slot)
{
    if (game())
    {
        game()->startCinematic(slot.mpBrx->mPlayerLockout && slot.mpBrx->mCameraLockout);
    }
    if (slot.isIGC())
    {
        ClClock::clearSlowRequests();
    }
    if (slot.drivesCamera())
    {
        int sector = 0;
        if (slot.mpBrx->getInitialSector(sector) && !ClWorld::isSectorLoaded(sector))
        {
            ClWorld::setInitialSectorIndex(sector);
        }
        if (game())
        {
            game()->activateRudiCamera();
        }
    }
    slot.mState = ClRudi::ePlaying;
    interpret(slot, 0.0f);
}

float totalTime(ClData& slot)
{
    if (!slot.mpBrx)
    {
        return 0.0f;
    }
    if (slot.mTotalTime == 0.0f)
    {
        for (const ClInstruction* record = slot.mpBrx->getFirstInstruction();
             record && record->mOpcode != ClBrx::eOpEnd; record = record->next())
        {
            if (record->mOpcode == ClBrx::eOpWait)
            {
                slot.mTotalTime += record->at<QzBE<float>>(4);
            }
        }
    }
    return slot.mTotalTime;
}

ClData* firstCameraSlot()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].drivesCamera())
        {
            return &sData.mpSlots[i];
        }
    }
    return nullptr;
}

ClData* firstWithName(unsigned int name)
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].mState != ClRudi::eFree && sData.mpSlots[i].mOverrideName == name)
        {
            return &sData.mpSlots[i];
        }
    }
    return nullptr;
}

void freePending()
{
    for (ClAllocation* node = sData.mpPendingMemoryAllocationRoot; node;)
    {
        ClAllocation* next = node->mpNext;
        sData.mMemoryManager.free(node->mpBlock);
        sData.mMemoryManager.free(node);
        node = next;
    }
    sData.mpPendingMemoryAllocationRoot = nullptr;
}

void destroyMemory()
{
    // The heap lives in the level's frame, which may already be rolled back:
    // it is forgotten, never walked.
    sData.mMemoryManager = ClMemoryManager();
    sData.mbMemoryManagerActive = false;
    sData.mpPendingMemoryAllocationRoot = nullptr;
    sData.mpStreamingDataBuffer = nullptr;
}
} // namespace

void ClRudi::initialize(bool viewer)
{
    ClDevConsole::printf("ClRudi: Initialize (%s)\n", viewer ? "true" : "false");
    sData.mbEnabled = true;
    sData.mInfo.initialize();
    if (game())
    {
        game()->initialize(viewer, sData.mInfo);
    }
    destroyMemory();
    if (sData.mInfo.mMemorySizeInBytes > 0 && sData.mInfo.mpMemory)
    {
        sData.mbMemoryManagerActive =
            sData.mMemoryManager.initialize(sData.mInfo.mpMemory, sData.mInfo.mMemorySizeInBytes);
    }
    int count = sData.mInfo.mMaxNumCinematics > 0 ? sData.mInfo.mMaxNumCinematics : 0;
    if (count > scMaxSlots)
    {
        ClDevConsole::printf("ClRudi: {yWARNING}: %d cinematic slots asked, %d kept\n", count, scMaxSlots);
        count = scMaxSlots;
    }
    sData.mInfo.mMaxNumCinematics = count;
    sData.mpSlots = nullptr;
    for (int i = 0; i < count; ++i)
    {
        saSlots[i].clear(viewer, i);
    }
    sData.mpSlots = count ? saSlots : nullptr;
    sData.mAudioSegmentHandle = 0;
    sData.maAudioSegmentFilename[0] = 0;
    sData.mbStreamingDataBufferUsed = false;
    sData.mpStreamingDataBufferOwner = nullptr;
    sData.mpStreamingDataBuffer = nullptr;
    sData.mStreamingDataBufferSize = 0;
    sData.mpPendingMemoryAllocationRoot = nullptr;
}

void ClRudi::initializeDisabled()
{
    ClDevConsole::printf("ClRudi: Initialize disabled\n");
    sData.mbEnabled = false;
    sData.mpSlots = nullptr;
}

bool ClRudi::isEnabled()
{
    return sData.mbEnabled;
}

void ClRudi::reset()
{
    QzCallLog::record("ClRudi::reset");
    destroyMemory();
    sData.mAudioSegmentHandle = 0;
    sData.maAudioSegmentFilename[0] = 0;
    sData.mbStreamingDataBufferUsed = false;
    sData.mpStreamingDataBufferOwner = nullptr;
    sData.mStreamingDataBufferSize = 0;
    // Every slot is free; the tracks lived in the level's frame, which goes
    // with the level, so nothing of them is read.
    for (ClData& slot : saSlots)
    {
        slot.mState = eFree;
        slot.mpInstruction = nullptr;
        slot.mpBrx = nullptr;
    }
    sData.mpSlots = nullptr;
}

void ClRudi::resetForRespawn()
{
    QzCallLog::record("ClRudi::resetForRespawn");
    destroyMemory();
    // The slots' tracks lived in that memory; the level's post-load sets the
    // player up again.
    for (ClData& slot : saSlots)
    {
        slot.mState = eFree;
        slot.mpInstruction = nullptr;
        slot.mpBrx = nullptr;
    }
    sData.mpSlots = nullptr;
}

bool ClRudi::start(const ClRudiParams& params)
{
    QzCallLog::record("ClRudi::start");
    sLastRequest = params;
    auto* brx = static_cast<ClBrx*>(params.pBrxData);
    if (!brx)
    {
        return false;
    }
    if (params.mRelativeType == 0)
    {
        for (int i = 0; i < slotCount(); ++i)
        {
            if (sData.mpSlots[i].mState != eFree && sData.mpSlots[i].mpBrx == brx)
            {
                return false;
            }
        }
    }
    ClData* slot = nullptr;
    for (int i = 0; i < slotCount() && !slot; ++i)
    {
        slot = sData.mpSlots[i].mState == eFree ? &sData.mpSlots[i] : nullptr;
    }
    if (!slot || !brx->verify())
    {
        return false;
    }
    slot->mpBrx = brx;
    slot->mState = eWaitingToStart;
    slot->mpScriptObj = params.pScriptObj;
    slot->mOverrideName = params.mOverrideName;
    slot->mpAttachedToObj = params.pAttachedToObj;
    slot->mRelative.mType = params.mRelativeType;
    slot->mRelative.mMatrix = params.mRelativeMatrix;
    slot->mRelative.mSector = params.mRelativeSector;
    slot->mMinSkipWaitTime = params.mMinSkipWaitTime;
    slot->mFlags &= eViewer | ePaused;
    slot->mFlags |= (params.mSkippable ? eSkippable : 0u) | (params.mSmoothCameraTransition ? eSmooth : 0u) |
                    (params.bStreamedAssets ? eStreamed : 0u);
    ClBrx::ClBrxInfo info;
    brx->getBrxInfo(info);
    if (info.mHasSegment)
    {
        slot->mFlags |= eHasSegment;
    }
    slot->mBytesAllocated = 0;
    slot->mAllocations = 0;
    slot->mPlayTime = 0.0f;
    slot->mWaitTime = 0.0f;
    slot->mpInstruction = brx->getFirstInstruction();
    slot->mSegmentStartRequest = 0;
    slot->mTotalTime = 0.0f;
    slot->mCamera.reset(slot->mRelative);
    slot->mScreen.reset();
    if ((slot->mFlags & eViewer) || info.mCameraLockout)
    {
        slot->mFlags |= eDrivesCamera;
    }
    if (info.mCameraLockout && info.mPlayerLockout)
    {
        slot->mFlags |= eIGC;
    }
    if (info.mHasSegment && params.mDeferStart)
    {
        preloadAudio(*slot);
    }
    else
    {
        preloadAudioAndWait(*slot);
    }
    return true;
}

const ClRudi::ClRudiParams& ClRudi::lastRequest()
{
    return sLastRequest;
}

void ClRudi::stop()
{
    QzCallLog::record("ClRudi::stop");
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing())
        {
            stopCinematic(sData.mpSlots[i], false);
        }
    }
}

int ClRudi::skip()
{
    int skipped = 0;
    for (int i = 0; i < slotCount(); ++i)
    {
        ClData& slot = sData.mpSlots[i];
        if (slot.playing() && slot.isIGC() && (slot.mFlags & eSkippable))
        {
            skipCinematic(slot);
            ++skipped;
        }
    }
    return skipped;
}

bool ClRudi::canSkip()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        const ClData& slot = sData.mpSlots[i];
        if (slot.playing() && slot.isIGC() && (slot.mFlags & eSkippable) &&
            slot.mPlayTime > slot.mMinSkipWaitTime * 1000.0f)
        {
            return true;
        }
    }
    return false;
}

void ClRudi::stopSpecificCinematic(const void* brx)
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].mpBrx == brx)
        {
            stopCinematic(sData.mpSlots[i], false);
            return;
        }
    }
}

void ClRudi::stopCinematicWithOverrideName(unsigned int name)
{
    QzCallLog::record("ClRudi::stopCinematicWithOverrideName");
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].mOverrideName == name)
        {
            stopCinematic(sData.mpSlots[i], false);
        }
    }
}

float ClRudi::getCinematicTimeWithOverrideName(unsigned int name)
{
    const ClData* slot = firstWithName(name);
    return slot ? slot->mPlayTime / 1000.0f : 0.0f;
}

float ClRudi::getTotalCinematicTimeWithOverrideName(unsigned int name)
{
    ClData* slot = firstWithName(name);
    return slot ? totalTime(*slot) / 1000.0f : 0.0f;
}

void ClRudi::preloadCinematic(const void* brx)
{
    const auto* stream = static_cast<const ClBrx*>(brx);
    if (!stream || !stream->verify())
    {
        return;
    }
    freeSegment(sData.mAudioSegmentHandle);
    sData.maAudioSegmentFilename[0] = 0;
    bool found = false;
    allocateDeclaredSegment(stream->getFirstInstruction(), false, found);
}

void ClRudi::preloadCinematicAndWait(const void* brx)
{
    preloadCinematic(brx);
    waitForSegment();
    const int status = sData.mAudioSegmentHandle ? ClAudioData::getSegmentStatus(sData.mAudioSegmentHandle) : 0;
    if (status == ClAudioData::eSegmentNotFound || status == ClAudioData::eSegmentBadHeader)
    {
        freeSegment(sData.mAudioSegmentHandle);
        sData.maAudioSegmentFilename[0] = 0;
    }
}

void ClRudi::setInitialSector(const ClRudiParams& params)
{
    const auto* brx = static_cast<const ClBrx*>(params.pBrxData);
    int sector = 0;
    if (brx && brx->getInitialSector(sector) && !ClWorld::isSectorLoaded(sector))
    {
        ClWorld::setInitialSectorIndex(sector);
    }
}

void ClRudi::tick(float milliseconds)
{
    QzCallLog::record("ClRudi::tick");
    if (!sData.mbEnabled)
    {
        return;
    }
    freePending();
    if (slotCount() && (sData.mpSlots[0].mFlags & ePaused))
    {
        milliseconds = 0.0f;
    }
    for (int i = 0; i < slotCount(); ++i)
    {
        ClData& slot = sData.mpSlots[i];
        switch (slot.mState)
        {
        case ePlaying:
            slot.mPlayTime += milliseconds;
            interpret(slot, milliseconds);
            break;
        case eWaitingToStart:
            deferredStart(slot);
            break;
        case ePreloadingAudio:
            preloadAudio(slot);
            break;
        default:
            break;
        }
    }
}

void ClRudi::drawUI()
{
    QzCallLog::record("ClRudi::drawUI");
    const bool paused = slotCount() && (sData.mpSlots[0].mFlags & ePaused);
    for (int i = 0; i < slotCount(); ++i)
    {
        ClData& slot = sData.mpSlots[i];
        const float fade = slot.mScreen.mFade.mValue;
        if (!slot.playing() || !(fade > 0.0f))
        {
            continue;
        }
        float alpha = fade > 1.0f ? 1.0f : fade;
        if (paused)
        {
            slot.mScreen.mFader.setColor(255, 0, 0);
            alpha = alpha < 0.25f ? 0.25f : alpha;
        }
        else
        {
            slot.mScreen.mFader.setColor(0, 0, 0);
        }
        slot.mScreen.mFader.draw(alpha);
    }
    for (int i = 0; i < slotCount(); ++i)
    {
        // Only a cinematic that asked for motion blur drives it.
        const ClData& slot = sData.mpSlots[i];
        if (slot.playing() && (slot.mFlags & eMotionBlur))
        {
            const float blur = slot.mScreen.mBlur.mValue;
            ClMotionBlur::setBlur(blur > 0.0f ? (blur < 0.95f ? blur : 0.95f) : 0.0f);
        }
    }
}

bool ClRudi::isPlaying()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing())
        {
            return true;
        }
    }
    return false;
}

bool ClRudi::isIGC()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].isIGC())
        {
            return true;
        }
    }
    return false;
}

bool ClRudi::arePlayersLockedOut()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].mpBrx->mPlayerLockout)
        {
            return true;
        }
    }
    return false;
}

bool ClRudi::playerCanTrigger()
{
    return !arePlayersLockedOut();
}

int ClRudi::getNumOpenSlots()
{
    int open = 0;
    for (int i = 0; i < slotCount(); ++i)
    {
        open += sData.mpSlots[i].mState == eFree;
    }
    return open;
}

bool ClRudi::canPlayScriptedEvent()
{
    return getNumOpenSlots() > 1;
}

int ClRudi::getSlotState(int slot)
{
    return slot >= 0 && slot < slotCount() ? sData.mpSlots[slot].mState : eFree;
}

ClVector3d ClRudi::getCameraPosition()
{
    const ClData* slot = firstCameraSlot();
    return slot ? slot->mCamera.mWorldPosition : ClVector3d(0.0f, 0.0f, 0.0f);
}

ClQuaternion ClRudi::getCameraDirection()
{
    const ClData* slot = firstCameraSlot();
    if (!slot)
    {
        return ClQuaternion::scmIdentity;
    }
    const ClCameraData& camera = slot->mCamera;
    if (camera.mLookMode == 0)
    {
        return camera.mRelative.rotation(camera.mRotation.mValueQuaternion);
    }
    ClVector3d d = camera.mRelative.position(camera.mTarget.mValue3d) - camera.mWorldPosition;
    normalize3d(d);
    return ClBrxActorControl::facing(d);
}

float ClRudi::getCameraFov()
{
    const ClData* slot = firstCameraSlot();
    return slot ? slot->mCamera.mFov.mValue : 45.0f;
}

float ClRudi::getCameraTilt()
{
    const ClData* slot = firstCameraSlot();
    return slot ? slot->mCamera.mTilt.mValue : 0.0f;
}

float ClRudi::getScreenFade()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing())
        {
            return sData.mpSlots[i].mScreen.mFade.mValue;
        }
    }
    return 0.0f;
}

void ClRudi::pause()
{
    if (slotCount())
    {
        sData.mpSlots[0].mFlags |= ePaused;
    }
}

bool ClRudi::isPaused()
{
    return slotCount() && (sData.mpSlots[0].mFlags & ePaused);
}

void* ClRudi::allocateStreamingBuffer(int size, ClScriptObj* owner)
{
    if (sData.mbStreamingDataBufferUsed || size <= 0 || size > 0x7fffffff - 2047 || !sData.mbMemoryManagerActive)
    {
        return nullptr;
    }
    const int rounded = (size + 2047) / 2048 * 2048;
    void* buffer = sData.mMemoryManager.allocate(rounded, 16);
    if (!buffer)
    {
        ClDevConsole::printf("ClRudi: {yWARNING}: no cinematic memory for a %d-byte stream\n", rounded);
        return nullptr;
    }
    sData.mbStreamingDataBufferUsed = true;
    sData.mpStreamingDataBufferOwner = owner;
    sData.mpStreamingDataBuffer = buffer;
    sData.mStreamingDataBufferSize = rounded;
    return buffer;
}

ClScriptObj* ClRudi::getStreamingBufferOwner()
{
    return sData.mpStreamingDataBufferOwner;
}

int ClRudi::getStreamingBufferSize()
{
    return sData.mStreamingDataBufferSize;
}

void ClRudi::releaseStreamingBuffer()
{
    if (sData.mpStreamingDataBuffer && sData.mbMemoryManagerActive)
    {
        sData.mMemoryManager.free(sData.mpStreamingDataBuffer);
    }
    sData.mpStreamingDataBuffer = nullptr;
    sData.mpStreamingDataBufferOwner = nullptr;
    sData.mStreamingDataBufferSize = 0;
    sData.mbStreamingDataBufferUsed = false;
}

bool ClRudi::addSubtitleListener(ClListener<SYMBOL>* listener)
{
    return sData.mSubtitleListeners.add(listener);
}

void ClRudi::subtitleHook(SYMBOL id)
{
    for (ClListener<SYMBOL>* listener = sData.mSubtitleListeners.mpFirst; listener; listener = listener->mpNext)
    {
        listener->notify(id);
    }
}

void ClRudi::updateSectorIndex(const ClVector3d& from, const ClVector3d& to, int& sector)
{
    ClCollisionArg arg;
    arg.setSegment(from, to);
    arg.mSectorIndex = sector;
    bool teleport = false;
    ClMatrix transform;
    transform.loadIdentity();
    ClWorld::isPortalCollision(sector, arg, teleport, transform);
    if (arg.mIsCollision && arg.mSectorIndex >= 0)
    {
        sector = arg.mSectorIndex;
    }
}
