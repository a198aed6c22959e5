/*
 * Defines the slot that holds one running cinematic and the records that hang from it. Stream
 * records reach the handlers as a slot and an instruction; these work on tracks in the slot, and
 * the tick functions then move the tracks on by a time step. Actors, props, particles and lights
 * are linked lists whose memory comes from one shared manager, with each block noted in the slot's
 * allocation chain. A stop empties the lists at once but hands the chain to sData, so the memory
 * outlives the slot's use of it for a short while.
 */
#pragma once
// The cinematic player's shared state: the slots, their tracks and actors, and
// the calls its files make of each other. ClRudi.cpp holds the facade and the
// slot table, ClRudiStream.cpp the stream's interpretation, ClRudiTracks.cpp the
// camera, screen, prop, particle and light tracks, ClRudiActors.cpp the actors.
// Not for callers outside QzEngine/Rudi.
#include <cstdint>
#include <new>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzEngine/Rudi/ClBrxActorControl.h"
#include "QzEngine/Rudi/ClBrxInterpolator.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClFader.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryManager.h"
#include "QzMachine/Signals/Callbacks/ClNextPtrList.h"
#include "QzMath/ClHashedString.h"

class ClAnimBin;
class ClRuvoActor;
class ClScriptObj;
class ClWeapTrailAttach;

namespace QzRudiPlayer
{
using ClInstruction = ClBrx::ClInstruction;
using ClKey1d = ClBrx::ClKey1d;
using ClKey3d = ClBrx::ClKey3d;
using ClKey4d = ClBrx::ClKey4d;

// Bits of ClData::mFlags. clear() starts a slot with eSkippable, plus eViewer in the viewer, and
// the stop drops eIGC, eLetterbox and eMotionBlur as it undoes their effects.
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

    // Only type 2 goes through the matrix; a value of another type comes back unchanged. Type 1
    // needs an actor's final pose, so ClActorData::place deals with it.
    ClVector3d position(const ClVector3d& p) const { return mType == 2 ? mMatrix.transform4x3(p) : p; }
    ClQuaternion rotation(const ClQuaternion& q) const
    {
        if (mType != 2)
        {
            return q;
        }
        ClMatrix r;
        q.get(r);
        // The product is built in a copy because multMatrix writes to its left operand, and
        // mMatrix must stay as it is for the next call.
        ClMatrix m = mMatrix;
        m.multMatrix(r);
        ClQuaternion out;
        out.set(m);
        return out;
    }
};

ClQuaternion quaternionAt(const QzBE<float>* values);
ClVector3d vectorAt(const ClInstruction& record, uint32_t offset);
// Offsets are in bytes: eventRecord reads a record's first 32-bit value at 4 and the second at 8.
uint32_t u32At(const ClInstruction& record, uint32_t offset);
int32_t i32At(const ClInstruction& record, uint32_t offset);
void install1d(ClBrxInterpolator& track, const ClInstruction& record);
void install3d(ClBrxInterpolator& track, int type, const ClInstruction& record);
void install4d(ClBrxInterpolator& track, int type, const ClInstruction& record);
void showObject(ClAttributeObj* object, bool show);
ClVector3d eulerOf(const ClQuaternion& q);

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
    // The three mFinal fields below count only while this is set; skipCinematic leaves the camera
    // alone otherwise.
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
        // The starting field of view, and the same 45 that skipCinematic sets.
        mFov.mValue = 45.0f;
        mTarget.initialize();
        mTilt.initialize();
        mSector = -1;
        mLookMode = 0;
        // With the identity here, place() gives the relative placement alone.
        mPortalMatrix.loadIdentity();
        mWorldPosition = ClVector3d(0.0f, 0.0f, 0.0f);
        mbFinal = false;
        mFinalSector = -1;
        mRelative = relative;
    }
    // The relative placement comes first because the portal matrix acts on a world position;
    // swapped, the two would in general give another point.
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
    // Non-null for an object the game already had. The stop shows such a prop again and tells the
    // game so as it hands it back.
    ClAttributeObj* mpExisting;
    ClBrxInterpolator mPosition;
    ClBrxInterpolator mRotation;
    int mSubobjCount;
    ClSubobjTrack* mpSubobjs;
    bool mbFinal;
    ClVector3d mFinalPosition;
    ClQuaternion mFinalRotation;
    int16_t mFinalSector;
    // Below zero, a skip puts the prop at its final position and rotation; from zero up, it is the
    // state whose animation the skip runs to its end.
    int16_t mFinalAnimState;
    ClRelative mRelative;
    ClPropData* mpNext;
};

struct ClParticleData
{
    uint32_t mId;
    // Zero means that there is no live particle to destroy.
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
    // A negative value means that no dynamic light is held; zero is a valid light.
    int mLight;
    int mSector;
    ClBrxInterpolator mPosition;
    ClBrxInterpolator mColor;
    ClBrxInterpolator mRange;
    ClRelative mRelative;
    ClLightData* mpNext;
};

// One link in a chain of cinematic memory. The node is itself a block from the same manager, so
// releasing an entry takes two frees: mpBlock and the node.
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
    // Zero when no segment is held. The file name below goes with it: it is emptied when the
    // handle is dropped, and a matching name lets a declared segment be kept instead of loaded
    // again.
    int mAudioSegmentHandle = 0;
    char maAudioSegmentFilename[128] = {};
    bool mbStreamingDataBufferUsed = false;
    ClScriptObj* mpStreamingDataBufferOwner = nullptr;
    void* mpStreamingDataBuffer = nullptr;
    int mStreamingDataBufferSize = 0;
    // Chains of stopped slots, joined into one list, that still wait to be freed.
    ClAllocation* mpPendingMemoryAllocationRoot = nullptr;
    // Kept across levels: the game registers once a run.
    ClNextPtrList<ClListener<SYMBOL>> mSubtitleListeners;
};
extern ClRudiData sData;
extern const ClHashedString scStoneWidget;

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
    // How much of the current wait record has gone by; interpret sets it back to zero when the
    // wait is over.
    float mWaitTime;
    // The record to resume at. Null means that the slot has no stream to run, which is also how
    // interpret notices a stop made while a record was being handled.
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
    // The segment this slot has started and now owns, or zero. It is separate from sData's handle,
    // which is for a segment not yet started.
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
        // The node is taken before the block, so a block is never handed out without a link to
        // free it by. If the block is refused, the node goes straight back and the chain is left
        // untouched.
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
        // Counts the bytes asked for, without the node that goes with them.
        mBytesAllocated += size;
        ++mAllocations;
        return block;
    }

    // A record of `T` from the cinematic memory, or null (the record is then skipped).
    template <typename T> T* create()
    {
        // Alignment is raised to at least 16: a type that needs 4 gets 16, one that needs 32 keeps
        // 32. T() value-initializes, so a struct with no constructor of its own starts with its
        // plain members at zero.
        void* memory = allocate(sizeof(T), alignof(T) < 16 ? 16 : alignof(T));
        return memory ? new (memory) T() : nullptr;
    }

    // Resets the fields and frees nothing. The allocation chain is simply forgotten, so a slot
    // that has run must go through stopCinematic first, which moves its chain to the pending list.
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
        // Comes after the three mRelative lines because the camera keeps its own copy of that
        // placement.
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

ClRudiInterface* game();
int slotCount();
int sectorOf(const ClData& slot, const char* name);

// Allocations made while a record runs go to the slot's chain.
struct ClCineMemoryScope
{
    explicit ClCineMemoryScope(ClData& slot) { ClMemory::setCustomAlloc(&slot); }
    // Goes back to no custom allocator, not to the one before, so these scopes must not be nested:
    // the end of an inner one would also end the outer one.
    ~ClCineMemoryScope() { ClMemory::setCustomAlloc(nullptr); }
};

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
    // Each value is the lowest bit of a three-bit field, so the modes fill bits 12 to 26 without a
    // gap. The eActorFlag bits lie on either side, at 9 to 11 and 27 to 31.
    ePositionMode = 24,
    eRotationMode = 21,
    eHeadMode = 18,
    eModulationMode = 15,
    eAlphaMode = 12,
};

constexpr int scMaxHeldItems = 8;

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
    // An eHeldKind value. Items of kind eHeldActor are released by the stop before an actor is
    // torn down.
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
    // Clears the three bits, then writes the new mode. For eRotationMode and 2 it clears bits 21
    // to 23 and sets bit 22. The value must be 0 to 7, since a larger one would spill into the
    // next field.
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
            // Reads the object's matrix afresh on each call, so an attached actor follows an
            // object that moves.
            m.multMatrix(mpAttachedTo->mLocation.mMatrix);
        }
        return m;
    }
    // Type 2 treats p as local to base(). Type 1 lines up the end of the track with base(), which
    // can be done only when a final pose is known; without one, p is returned as it is.
    ClVector3d place(const ClVector3d& p) const
    {
        if (mRelative.mType == 2)
        {
            return base().transform4x3(p);
        }
        if (mRelative.mType == 1 && mbFinal)
        {
            // The final position lands on the base's origin and earlier ones keep their offset
            // from it. With a final position of (10, 0, 0), a key at (7, 0, 0) becomes (-3, 0, 0)
            // in the base's space.
            return base().transform4x3(p - mFinalPosition);
        }
        return p;
    }
    ClQuaternion place(const ClQuaternion& q) const
    {
        if (mRelative.mType == 2)
        {
            // Wraps the combined matrix as a type 2 placement to reuse ClRelative::rotation, which
            // doesn't read the sector, so 0 will do.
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
                // The same shift as for positions, done on each component: when q equals the final
                // rotation the two cancel and the base's own rotation is left.
                out.maQuaternion[i] = q.maQuaternion[i] - mFinalRotation.maQuaternion[i] + b.maQuaternion[i];
            }
            return out;
        }
        return q;
    }
};

// The tracks (ClRudiTracks.cpp).
void cameraRecord(ClData& slot, const ClInstruction& record);
void tickCamera(ClData& slot, float step);
void screenRecord(ClData& slot, const ClInstruction& record);
void tickScreen(ClData& slot, float step);
void propRecord(ClData& slot, const ClInstruction& record);
void tickProp(ClPropData& prop, float step);
void particleRecord(ClData& slot, const ClInstruction& record);
void tickParticle(ClParticleData& particle, float step);
void lightRecord(ClData& slot, const ClInstruction& record);
void tickLight(ClLightData& light, float step);

// The actors (ClRudiActors.cpp).
void actorRecord(ClData& slot, const ClInstruction& record);
void tickActor(ClActorData& actor, float step);
void skipActor(ClActorData& actor);
// `streamed` is the slot's eStreamed flag. The stop calls this for active actors only.
void tearDownActor(ClActorData& actor, bool streamed);
void releaseHeldActor(ClHeldItem& item);

// The stream (ClRudiStream.cpp).
void freeSegment(int& handle);
void allocateDeclaredSegment(const ClInstruction* record, bool toWait, bool& found);
void preloadAudio(ClData& slot);
void waitForSegment();
void preloadAudioAndWait(ClData& slot);
void interpret(ClData& slot, float step);
void skipCinematic(ClData& slot);
void deferredStart(ClData& slot);
} // namespace QzRudiPlayer
