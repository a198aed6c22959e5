/*
 * Turns animation requests for one figure into bone matrices, boxes and trigger calls.
 * StartAnimation and BlendAnimation only set up mixer inputs; Update then advances them and clears
 * mbHierarchyValid, and the next ComputeSkeletalHierarchy builds the matrices once and sets it
 * again. Root movement is summed in mRelativePosition along the way. A failed construct leaves
 * mpMixer null, which the playing, updating and posing methods take as nothing to do. Drawing
 * reads the packed skinning matrices, while culling asks for the boxes of the active animations.
 */
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Physics/ClCharacterSimulation.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzEngine/Graphics/Ruvo/SegmentTriggerQueue.h"
#include "QzEngine/Graphics/Ruvo/TriggerQueue.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputHeadTrack.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/QzAddress.h"

// The animation controller of one figure. The constructor takes everything it
// keeps from the main heap (ClMemory), in the memory frame of whoever builds
// the actor, and nothing is given back one by one: the mixer, the bone-to-model
// hierarchy (the root and one matrix per bone), the skinning block for both
// levels of detail, the oriented-box matrices and the legs' height offsets.
// Main thread only: every skeleton computes its pose in one shared scratch of
// 1024 matrices (gpBoneMatrix points at it while a pose is computed), and the
// trigger queues are shared statics as well.
// Start reading at Update (millisecond ticks scaled by the global time factor:
// time, blending, triggers, root motion) and ComputeSkeletalHierarchy (the
// mixer's matrices, then boxes, foot triggers, strand simulations and head
// tracking over them, then the hierarchy and the skinning packed by the
// model's bone ranges). Each body segment of the mixer has its inputs in
// slots: 0 the playing animation, 1 the one blending in, 3 head tracking.

ClMatrix* gpBoneMatrix = nullptr;

namespace
{
constexpr float scPi = 3.14159265f;

// The pose scratch shared by every skeleton: poses are computed one at a time.
alignas(128) ClMatrix gScratchpad[ClRuvoSkeleton::scScratchMatrices];
// Both queues are emptied, filled and handed out within one Update, so nothing in them carries
// over to another skeleton.
SegmentTriggerQueue sSegmentTriggerQueue;
TriggerQueue sTriggerQueue;

// Asks for one byte when count is 0, so that a null result means failed memory and not an empty
// block; construct relies on this for figures without skinning matrices.
ClMatrix* identities(uint32_t count, uint32_t alignment)
{
    ClMatrix* block = static_cast<ClMatrix*>(ClMemory::allocate(count ? count * sizeof(ClMatrix) : 1, alignment));
    for (uint32_t i = 0; block && i < count; ++i)
    {
        block[i].loadIdentity();
    }
    return block;
}

// The cast is unchecked and holds for slots 0 and 1 only. SwapPrimaryAndSecondaryMixerInputs
// exchanges the two, so a pointer fetched before a swap names the wrong role afterwards.
ClMixerInputKeyframe* keyframeAt(const ClMixer* mixer, unsigned int segment, unsigned int slot)
{
    return static_cast<ClMixerInputKeyframe*>(mixer->maSegment[segment].mapMixerInput[slot]);
}

// Can be null: a segment need not have a head tracking input, so callers test the result.
ClMixerInputHeadTrack* headTrackAt(const ClMixer* mixer, unsigned int segment)
{
    return static_cast<ClMixerInputHeadTrack*>(mixer->maSegment[segment].mapMixerInput[3]);
}

// Applies the bone's rest matrix first and its pose second. The pose of bone b sits at poses[b +
// 1], an offset that every reader of the pose block here has to add.
ClMatrix boneToModel(const ClMixer* mixer, const ClMatrix* poses, unsigned int bone)
{
    ClMatrix m = mixer->secondRest(bone);
    m.multMatrix(poses[bone + 1]);
    return m;
}
} // namespace

ClRuvoSkeleton::ClRuvoSkeleton(ClAnimationListAsset* asset, int numBonesLOD0, int numBonesLOD1)
    : mpAnimData(asset->getData())
{
    construct(numBonesLOD0, numBonesLOD1);
}

ClRuvoSkeleton::ClRuvoSkeleton(const ClAnimBin* data, int numBonesLOD0, int numBonesLOD1) : mpAnimData(data)
{
    construct(numBonesLOD0, numBonesLOD1);
}

// Common part of both constructors. It stops early without animation data and, when memory runs
// out, leaves no mixer and a bone count of 0.
void ClRuvoSkeleton::construct(int numBonesLOD0, int numBonesLOD1)
{
    mRelativePosition = mCurSpineRotation = mTargetSpineRotation = ClVector3d(0.0f, 0.0f, 0.0f);
    mCurrentAnimShadowBBoxMin = mCurrentAnimShadowBBoxMax = ClVector3d(0.0f, 0.0f, 0.0f);
    // Animation -1 stands for no request yet.
    mLastAnimRequest = {-1, 0, 0.0f, false, 0, 0xFFFFFFFFu};
    if (!mpAnimData)
    {
        ClDevConsole::printf("ClRuvoSkeleton: {rERROR}: no animation data\n");
        return;
    }
    mNumBones = mpAnimData->getNumBones();
    // The level-0 copy goes through the pose scratch, which holds 1024 matrices.
    const int lod0 = numBonesLOD0 < 0 ? 0 : numBonesLOD0;
    const int lod1 = numBonesLOD1 < 0 ? 0 : numBonesLOD1;
    if (lod0 + lod1 > static_cast<int>(scScratchMatrices))
    {
        ClDevConsole::printf("ClRuvoSkeleton: {yWARNING}: %d + %d skinning matrices cut to %u\n", lod0, lod1,
                             scScratchMatrices);
    }
    // Level 0 takes its share first and level 1 gets what is left: 700 and 500 become 700 and 324,
    // and 1100 and 50 become 1024 and 0.
    mNumBonesLOD0 = static_cast<uint16_t>(lod0 < static_cast<int>(scScratchMatrices) ? lod0 : scScratchMatrices);
    mNumBonesLOD1 = static_cast<uint16_t>(
        lod1 < static_cast<int>(scScratchMatrices) - mNumBonesLOD0 ? lod1 : scScratchMatrices - mNumBonesLOD0);
    const ClSkeletonDataHeader* skeleton = mpAnimData->getSkeletonDataHeader();
    mBBoxMin = ClVector3d(skeleton->mBBoxMin[0].get(), skeleton->mBBoxMin[1].get(), skeleton->mBBoxMin[2].get());
    mBBoxMax = ClVector3d(skeleton->mBBoxMax[0].get(), skeleton->mBBoxMax[1].get(), skeleton->mBBoxMax[2].get());
    unsigned short boxes = 0;
    mpAnimData->getOrientedBBoxArray(boxes);
    if (boxes)
    {
        // Two matrices per box, since a ClOBBInfo is laid over the pair: box to world, then world
        // to box.
        mpOBBInfo = reinterpret_cast<ClOBBInfo*>(identities(2u * boxes, 64));
    }
    const ClIKInfo* legs = mpAnimData->getIKInfo();
    const int legCount = legs ? legs->getNumLegs() : 0;
    if (legCount > 0)
    {
        mpIKHeightOffset = static_cast<float*>(ClMemory::allocate(static_cast<unsigned int>(legCount) * 4, 4));
        for (int i = 0; mpIKHeightOffset && i < legCount; ++i)
        {
            mpIKHeightOffset[i] = 0.0f;
        }
    }
    void* mixer = ClMemory::allocate(sizeof(ClMixer), 16);
    mpMixer = mixer ? new (mixer) ClMixer(mpAnimData, this) : nullptr;
    mpSkeletalHierarchy = identities(mNumBones + 1, 128);
    mpSkeletalHierarchyLOD0 = identities(mNumBonesLOD0 + mNumBonesLOD1, 128);
    // Both levels share one block with level 1 directly behind level 0, so packSkinning can fill
    // them in a single run.
    mpSkeletalHierarchyLOD1 = mpSkeletalHierarchyLOD0 ? mpSkeletalHierarchyLOD0 + mNumBonesLOD0 : nullptr;
    if (!mpMixer || !mpSkeletalHierarchy || !mpSkeletalHierarchyLOD0 || (boxes && !mpOBBInfo))
    {
        ClDevConsole::printf("ClRuvoSkeleton: {rERROR}: out of memory for %u bones\n", mNumBones);
        mpMixer = nullptr;
        mNumBones = 0;
        return;
    }
    // Needs the mixer, so it must stay behind the memory check.
    findRootSegment();
}

// Caches the two inputs that move bone 0. It has to run again after every slot swap, because the
// cached pointers would otherwise keep the old roles and root motion would follow the wrong
// animation.
void ClRuvoSkeleton::findRootSegment()
{
    const int r = mpMixer->segmentOfBone(0);
    if (r < 0)
    {
        return;
    }
    mRootBoneSegmentMask = 1u << r;
    mpRootBonePrimaryMixerInput = keyframeAt(mpMixer, static_cast<unsigned int>(r), 0);
    mpRootBoneSecondaryMixerInput = keyframeAt(mpMixer, static_cast<unsigned int>(r), 1);
    mRootBonePrimaryMixerInputID = static_cast<uint8_t>(mpRootBonePrimaryMixerInput->mMixerInputID);
    mRootBoneSecondaryMixerInputID = static_cast<uint8_t>(mpRootBoneSecondaryMixerInput->mMixerInputID);
}

// The custom bit in the id chooses the data; the low 15 bits are the index within it. The custom
// data may be null, so callers check the result.
const ClAnimBin* ClRuvoSkeleton::dataFor(int anim) const
{
    return (anim & scCustomAnimBit) ? mpCustomAnimData : mpAnimData;
}

int ClRuvoSkeleton::segmentOfBone(int bone) const
{
    return mpMixer && bone >= 0 ? mpMixer->segmentOfBone(static_cast<unsigned int>(bone)) : -1;
}

int ClRuvoSkeleton::getEndTime(int anim, unsigned int mood) const
{
    const ClAnimBin* data = dataFor(anim);
    // An id of -1 has all its bits set and would pass for a custom animation, so negative ids are
    // refused here.
    return data && anim >= 0 ? data->getEndTime(static_cast<unsigned int>(anim & 0x7FFF), mood) : -1;
}

// Does nothing unless the actor has head tracking set. The input is made active even if the
// animation does not allow tracking; the flag given to its StartAnimation carries that answer, and
// a possessed actor skips the question.
void ClRuvoSkeleton::startHeadTracking(unsigned int segment, int anim, unsigned int mood, int blendTime)
{
    ClMixerInputHeadTrack* head = headTrackAt(mpMixer, segment);
    if (!head || !mpRuvoActor || !mpRuvoActor->mbHeadTrackingSet)
    {
        return;
    }
    mpMixer->setActive(head, true);
    head->StartAnimation(mpRuvoActor->mbPossessed || head->canDoHeadTracking(anim, mood));
    head->mBlendTime = blendTime;
}

// Cuts to the animation without a blend. The request is remembered even when it cannot be played.
// An animation of -1, or one whose end time is not above 0, stops the primaries of all segments,
// whatever the mask says.
void ClRuvoSkeleton::StartAnimation(int anim, unsigned int mood, float timeFactor, bool looping, unsigned int startTime,
                                    unsigned int segmentMask)
{
    mLastAnimRequest = {anim, mood, timeFactor, looping, startTime, segmentMask};
    if (!mpMixer)
    {
        return;
    }
    const int end = anim == -1 ? -1 : getEndTime(anim, mood);
    // This covers all segments, not just the masked ones: a segment outside the mask has its
    // primary switched on as well and goes on with what that input last held.
    for (uint32_t s = 0; s < mpMixer->mNumSegments; ++s)
    {
        mpMixer->setActive(keyframeAt(mpMixer, s, 0), end > 0);
    }
    if (end <= 0)
    {
        return;
    }
    // The mask has 32 bits, and a shift by 32 or more would be undefined, hence the second bound.
    for (uint32_t s = 0; s < mpMixer->mNumSegments && s < 32; ++s)
    {
        if (!(segmentMask & (1u << s)))
        {
            continue;
        }
        ClMixerInputKeyframe* primary = keyframeAt(mpMixer, s, 0);
        primary->SetAnimationTime(0, startTime, mGlobalTimeFactor, anim, mood, nullptr);
        primary->StartAnimation(anim, mood, timeFactor, mGlobalTimeFactor, looping);
        if (startTime != 0)
        {
            // The jump to the start time is no movement.
            CalculateRootBoneTranslation();
            // This also discards movement gathered earlier and not yet taken.
            mRelativePosition = ClVector3d(0.0f, 0.0f, 0.0f);
        }
        // A blend still running in this segment ends here.
        mpMixer->setActive(keyframeAt(mpMixer, s, 1), false);
    }
    for (uint32_t s = 0; s < mpMixer->mNumSegments; ++s)
    {
        startHeadTracking(s, anim, mood, 10);
    }
    mpMixer->markDirty();
}

// Brings the animation in through slot 1 while slot 0 plays on. An animation of -1 is recorded as
// the last request but changes nothing else.
void ClRuvoSkeleton::BlendAnimation(int anim, unsigned int mood, int transitionTime, char cycleType, float timeFactor,
                                    bool looping, unsigned int startTime, unsigned int segmentMask)
{
    mLastAnimRequest = {anim, mood, timeFactor, looping, startTime, segmentMask};
    if (anim == -1 || !mpMixer)
    {
        return;
    }
    for (uint32_t s = 0; s < mpMixer->mNumSegments && s < 32; ++s)
    {
        if (!(segmentMask & (1u << s)))
        {
            continue;
        }
        // With nothing playing there is nothing to blend from, so the animation starts at once.
        // The full mask means that this starts every segment, not just s.
        if (!mpMixer->isActive(keyframeAt(mpMixer, s, 0)))
        {
            StartAnimation(anim, mood, timeFactor, looping, startTime, 0xFFFFFFFFu);
            continue;
        }
        // A third animation cannot be mixed in, so a running blend is cut short: with A playing
        // and B coming in, a request for C makes B the primary, drops A and blends C over B.
        if (mpMixer->isActive(keyframeAt(mpMixer, s, 1)))
        {
            SwapPrimaryAndSecondaryMixerInputs(1u << s);
        }
        // Fetched only now, since the swap above may have changed what slot 1 holds.
        ClMixerInputKeyframe* secondary = keyframeAt(mpMixer, s, 1);
        // The primary goes along with cycleType so that the start time can be worked out against
        // the animation already playing.
        secondary->SetAnimationTime(cycleType, startTime, mGlobalTimeFactor, anim, mood, keyframeAt(mpMixer, s, 0));
        secondary->StartAnimation(anim, mood, timeFactor, mGlobalTimeFactor, looping);
        // A negative transition counts as 0; as an unsigned value it would turn into an enormous
        // blend time.
        secondary->StartBlending(transitionTime > 0 ? static_cast<unsigned int>(transitionTime) : 0u);
        mpMixer->setActive(secondary, true);
        // The head takes at least 150: a transition of 80 gives 150, one of 300 stays 300.
        startHeadTracking(s, anim, mood, transitionTime > 150 ? transitionTime : 150);
        mpMixer->markDirty();
    }
}

// A transition of exactly 0 selects the hard cut, where cycleType is not used. Negative values
// still go to BlendAnimation.
void ClRuvoSkeleton::BlendRudiAnimation(int anim, unsigned int mood, int transitionTime, char cycleType,
                                        float timeFactor, unsigned int startTime, unsigned int segmentMask,
                                        bool looping)
{
    if (transitionTime != 0)
    {
        BlendAnimation(anim, mood, transitionTime, cycleType, timeFactor, looping, startTime, segmentMask);
    }
    else
    {
        StartAnimation(anim, mood, timeFactor, looping, startTime, segmentMask);
    }
}

// Unlike startHeadTracking this does not look at mbHeadTrackingSet. Switching off keeps the input
// active and passes false to its StartAnimation, with a blend time of 300 in both directions.
void ClRuvoSkeleton::EnableHeadTracking(bool on, unsigned int anim, unsigned int mood)
{
    if (!mpMixer || !mpRuvoActor)
    {
        return;
    }
    for (uint32_t s = 0; s < mpMixer->mNumSegments; ++s)
    {
        ClMixerInputHeadTrack* head = headTrackAt(mpMixer, s);
        if (!head)
        {
            continue;
        }
        mpMixer->setActive(head, true);
        head->StartAnimation(on && (mpRuvoActor->mbPossessed || head->canDoHeadTracking(static_cast<int>(anim), mood)));
        head->mBlendTime = 300;
    }
    mpMixer->markDirty();
}

// Searches the playing animation in all segments before the one blending in. If the same animation
// and mood sit in both slots, only the primaries change speed.
void ClRuvoSkeleton::SetAnimTimeFactor(int anim, unsigned int mood, float factor)
{
    if (anim == -1 || !mpMixer)
    {
        return;
    }
    for (unsigned int slot = 0; slot < 2; ++slot)
    {
        bool matched = false;
        for (uint32_t s = 0; s < mpMixer->mNumSegments; ++s)
        {
            ClMixerInputKeyframe* input = keyframeAt(mpMixer, s, slot);
            if (mpMixer->isActive(input) && input->mUnresolvedIndex == anim && input->mMoodIndex == mood)
            {
                input->mTimeFactor = factor;
                matched = true;
            }
        }
        if (matched)
        {
            return;
        }
    }
}

// Returns the time from the first active match, going segment by segment and primary before
// secondary, and -1 if the animation is not playing. The mood is not compared.
int ClRuvoSkeleton::getCurrentTime(int anim) const
{
    for (uint32_t s = 0; mpMixer && s < mpMixer->mNumSegments; ++s)
    {
        for (unsigned int slot = 0; slot < 2; ++slot)
        {
            const ClMixerInputKeyframe* input = keyframeAt(mpMixer, s, slot);
            if (mpMixer->isActive(input) && input->mUnresolvedIndex == anim)
            {
                return input->mTime;
            }
        }
    }
    return -1;
}

// Looks at the segment of the root bone alone; a custom animation limited to other segments does
// not count.
bool ClRuvoSkeleton::isCustomAnimPlaying() const
{
    if (!mpRootBonePrimaryMixerInput)
    {
        return false;
    }
    return (mpRootBonePrimaryMixerInput->mUnresolvedIndex & scCustomAnimBit) ||
           (mpMixer->isActive(mpRootBoneSecondaryMixerInput) &&
            (mpRootBoneSecondaryMixerInput->mUnresolvedIndex & scCustomAnimBit));
}

// Returns the first bone of the slot, or -1 if it has none. A negative slot leaves count
// unwritten.
int ClRuvoSkeleton::GetBoneIndex(int slot, unsigned int& count) const
{
    const QzBE<uint32_t>* bones =
        slot >= 0 ? mpAnimData->getBoneIndex(static_cast<unsigned int>(slot), count) : nullptr;
    return bones && count ? static_cast<int>(bones[0].get()) : -1;
}

// Ids beyond scMaxSimulations are dropped silently. Only the id is kept and it is looked up again
// for each pose, so a simulation that can no longer be found is simply skipped.
void ClRuvoSkeleton::addSimulation(int id)
{
    if (mSimulationCount < scMaxSimulations)
    {
        maSimulationIndex[mSimulationCount++] = id;
    }
}

// More than a question: for attack type 1 it also sets mTargetSpineRotation, and Update calls it
// for that effect and ignores the answer. Type 2 returns true without setting a target.
bool ClRuvoSkeleton::canDoAttackRotation(int anim, unsigned int mood)
{
    if ((mpRuvoActor && mpRuvoActor->mbPossessed) || !mpAnimData->getAttackInfo())
    {
        return false;
    }
    const ClAnimBin* data = dataFor(anim);
    const ClAnimSetHeader* set =
        data ? data->getAnimSetHeader(static_cast<unsigned int>(anim & 0x7FFF), mood) : nullptr;
    if (!set)
    {
        return false;
    }
    if (set->mAttackType == 2)
    {
        return true;
    }
    if (set->mAttackType != 1 || !mpRuvoActor || !mpRuvoActor->mpOwner)
    {
        return false;
    }
    ClVector3d target;
    float weight = 0.0f;
    if (!mpRuvoActor->getHeadTargetPos(target, weight))
    {
        return false;
    }
    const ClAttackInfo* attack = mpAnimData->getAttackInfo();
    const ClVector3d& o = mpRuvoActor->mpOwner->mLocation.mPosition;
    const float dx = target.x - o.x;
    const float dy = target.y - o.y;
    // Positive when the target lies below the aiming height. With the aim 1 above the target and 1
    // away on the ground the pitch is 45 degrees; a maximum of 30 cuts it to 30, and three back
    // bones then turn 10 degrees each.
    float pitch = std::atan2(o.z + attack->mAimHeight.get() - target.z, std::sqrt(dx * dx + dy * dy));
    pitch = pitch > scPi ? pitch - 2.0f * scPi : pitch < -scPi ? pitch + 2.0f * scPi : pitch;
    const float lo = attack->mMinPitch.get() * scPi / 180.0f;
    const float hi = attack->mMaxPitch.get() * scPi / 180.0f;
    pitch = pitch < lo ? lo : pitch > hi ? hi : pitch;
    unsigned int backBones = 0;
    mpAnimData->getBoneIndex(BONE_BACK, backBones);
    // The turn is shared among the back bones, with 1 standing in for none to avoid a division by
    // zero. Repeating the current y and z as target leaves those axes unmoved.
    mTargetSpineRotation =
        ClVector3d(pitch / static_cast<float>(backBones ? backBones : 1), mCurSpineRotation.y, mCurSpineRotation.z);
    return true;
}

// Every animation from the figure's own data qualifies; custom ones do not.
bool ClRuvoSkeleton::canDoBackRecoil(int anim, unsigned int) const
{
    return !(anim & scCustomAnimBit);
}

// Asks about the segment holding the back. During a blend both animations must allow the recoil;
// with no active primary the answer is false.
bool ClRuvoSkeleton::canDoBackRecoil() const
{
    const int s = segmentOfBone(mpAnimData->getFirstBone(BONE_BACK));
    if (s < 0)
    {
        return false;
    }
    const ClMixerInputKeyframe* primary = keyframeAt(mpMixer, static_cast<unsigned int>(s), 0);
    const ClMixerInputKeyframe* secondary = keyframeAt(mpMixer, static_cast<unsigned int>(s), 1);
    if (!mpMixer->isActive(primary))
    {
        return false;
    }
    const bool first = canDoBackRecoil(primary->mUnresolvedIndex, primary->mMoodIndex);
    return mpMixer->isActive(secondary) ? first && canDoBackRecoil(secondary->mUnresolvedIndex, secondary->mMoodIndex)
                                        : first;
}

// The order matters: times first, then blending, which may swap the slots, then the triggers,
// which read the flags those two steps leave, and last the root movement over the same step.
void ClRuvoSkeleton::Update(unsigned int ticks)
{
    mbHierarchyValid = false;
    if (!mpMixer)
    {
        return;
    }
    const float product = static_cast<float>(ticks) * mGlobalTimeFactor;
    // The fraction is lost: 33 ticks at a factor of 0.5 advance 16. A negative factor gives a step
    // of 0, and the upper bound of 2^30 keeps the conversion to int in range.
    const int step = product > 0.0f ? (product < 1073741824.0f ? static_cast<int>(product) : 1073741824) : 0;
    UpdateTime(step);
    UpdateBlending(step);
    if (mpTriggerCallback)
    {
        UpdateTriggers();
    }
    CalculateRootBoneTranslation();
    const int s = segmentOfBone(mpAnimData->getFirstBone(BONE_BACK));
    if (s >= 0)
    {
        // The aim set here is used by the next UpdateTime, since this step's has already run. Slot
        // 1 is asked last, so during a blend the incoming animation's aim replaces the other.
        for (unsigned int slot = 0; slot < 2; ++slot)
        {
            const ClMixerInputKeyframe* input = keyframeAt(mpMixer, static_cast<unsigned int>(s), slot);
            if (mpMixer->isActive(input) && !(input->mUnresolvedIndex & scCustomAnimBit))
            {
                canDoAttackRotation(input->mUnresolvedIndex, input->mMoodIndex);
            }
        }
    }
}

// Besides moving the inputs on, this turns the spine toward its target by at most one full turn
// per second; a step of 33 ticks allows about 0.207 radians, or 12 degrees.
void ClRuvoSkeleton::UpdateTime(int ticks)
{
    mDeltaSec = 0.001f * static_cast<float>(ticks);
    const ClVector3d d = mTargetSpineRotation - mCurSpineRotation;
    const float largest = 2.0f * scPi * mDeltaSec;
    const float length2 = dotProduct3d(d, d);
    // Comparing squares saves a root and also catches a difference of zero, so the division below
    // cannot have a zero length.
    if (length2 <= largest * largest)
    {
        mCurSpineRotation = mTargetSpineRotation;
    }
    else
    {
        mCurSpineRotation += d * (largest / std::sqrt(length2));
    }
    // The target lasts for one step. Unless canDoAttackRotation sets it again, the spine turns
    // back toward rest.
    mTargetSpineRotation = ClVector3d(0.0f, 0.0f, 0.0f);
    mIKCurBlendTime += mDeltaSec;
    mIKCurBlendTime = mIKCurBlendTime > mIKTotalBlendTime ? mIKTotalBlendTime : mIKCurBlendTime;
    for (uint32_t s = 0; s < mpMixer->mNumSegments; ++s)
    {
        for (ClMixerInput* input : mpMixer->maSegment[s].mapMixerInput)
        {
            if (mpMixer->isActive(input))
            {
                input->UpdateTime(ticks);
            }
        }
    }
    mpMixer->UpdateTime(mDeltaSec);
}

// Advances every active input before any swap, so that no input is moved twice or missed because
// it changed slots midway.
void ClRuvoSkeleton::UpdateBlending(int ticks)
{
    for (uint32_t s = 0; s < mpMixer->mNumSegments; ++s)
    {
        for (ClMixerInput* input : mpMixer->maSegment[s].mapMixerInput)
        {
            if (mpMixer->isActive(input))
            {
                input->UpdateBlending(ticks);
            }
        }
    }
    for (uint32_t s = 0; s < mpMixer->mNumSegments && s < 32; ++s)
    {
        const ClMixerInputKeyframe* secondary = keyframeAt(mpMixer, s, 1);
        // A finished blend makes the incoming animation the primary and frees slot 1 for the next
        // request.
        if (mpMixer->isActive(secondary) && secondary->mBlendCompletedThisFrame)
        {
            SwapPrimaryAndSecondaryMixerInputs(1u << s);
        }
    }
}

// Takes the two inputs of the first masked segment and writes that pair, exchanged, into every
// masked segment. Segments with separate inputs must therefore be swapped one at a time, as the
// callers here do with single-bit masks.
void ClRuvoSkeleton::SwapPrimaryAndSecondaryMixerInputs(unsigned int segmentMask)
{
    int first = -1;
    for (uint32_t s = 0; s < mpMixer->mNumSegments && s < 32 && first < 0; ++s)
    {
        first = (segmentMask & (1u << s)) ? static_cast<int>(s) : -1;
    }
    if (first < 0)
    {
        return;
    }
    ClMixerInput* oldPrimary = mpMixer->maSegment[first].mapMixerInput[0];
    ClMixerInput* oldSecondary = mpMixer->maSegment[first].mapMixerInput[1];
    for (uint32_t s = 0; s < mpMixer->mNumSegments && s < 32; ++s)
    {
        if (segmentMask & (1u << s))
        {
            mpMixer->maSegment[s].mapMixerInput[0] = oldSecondary;
            mpMixer->maSegment[s].mapMixerInput[1] = oldPrimary;
        }
    }
    // The old primary now sits in slot 1 and must stop, or it would be treated as an animation
    // blending in.
    mpMixer->setActive(oldPrimary, false);
    findRootSegment();
}

// Adds this step's root movement, scaled by mSizeFactor, to mRelativePosition. It adds and does
// not replace, so movement piles up until it is cleared.
void ClRuvoSkeleton::CalculateRootBoneTranslation()
{
    if (!mpMixer || !mpMixer->isActive(mpRootBonePrimaryMixerInput))
    {
        return;
    }
    const bool reverse = mGlobalTimeFactor < 0.0f;
    const bool secondary = mpMixer->isActive(mpRootBoneSecondaryMixerInput);
    // With this flag set, a running blend takes the movement of the incoming animation at full
    // weight and leaves out that of the primary.
    if (mbIgnoreSecondaryRootBoneTranslation && secondary)
    {
        mRelativePosition += mpRootBoneSecondaryMixerInput->CalculateRootBoneTranslation(reverse) * mSizeFactor;
        return;
    }
    const ClVector3d p = mpRootBonePrimaryMixerInput->CalculateRootBoneTranslation(reverse) * mSizeFactor;
    if (secondary)
    {
        const float w = mpRootBoneSecondaryMixerInput->mBlendFactor;
        const ClVector3d q = mpRootBoneSecondaryMixerInput->CalculateRootBoneTranslation(reverse) * mSizeFactor;
        // Weighted by the blend: 2 from the primary and 4 from the secondary at w = 0.25 add 2.5.
        mRelativePosition += p * (1.0f - w) + q * w;
    }
    else
    {
        mRelativePosition += p;
    }
}

// Expects a callback, which Update has checked. Sounds are taken from segment 0 alone, so an
// animation running in several segments sounds once.
void ClRuvoSkeleton::UpdateTriggers()
{
    updateAnimationEventTriggers();
    updateNoteTriggers();
    if (mpMixer->mNumSegments)
    {
        for (unsigned int slot = 0; slot < 2; ++slot)
        {
            const ClMixerInputKeyframe* input = keyframeAt(mpMixer, 0, slot);
            if (mpMixer->isActive(input))
            {
                updateSoundTriggers(input->mUnresolvedIndex, input->mMoodIndex,
                                    static_cast<unsigned int>(input->mLastUpdateTime),
                                    static_cast<unsigned int>(input->mTime));
            }
        }
    }
}

void ClRuvoSkeleton::updateAnimationEventTriggers()
{
    sSegmentTriggerQueue.reset();
    for (uint32_t s = 0; s < mpMixer->mNumSegments && s < 32; ++s)
    {
        if (!mpMixer->isActive(keyframeAt(mpMixer, s, 0)))
        {
            continue;
        }
        for (unsigned int slot = 0; slot < 2; ++slot)
        {
            const ClMixerInputKeyframe* input = keyframeAt(mpMixer, s, slot);
            if (!mpMixer->isActive(input))
            {
                continue;
            }
            const unsigned int id = static_cast<unsigned int>(input->mUnresolvedIndex);
            const unsigned int mask = 1u << s;
            // Pairs each flag an input raised in this step with its trigger type; a loop is
            // reported as the end of the animation. A segment without an active primary is passed
            // over entirely.
            const struct
            {
                bool mSet;
                SegmentTriggerQueue::TriggerType mType;
            } events[] = {{input->mStartedThisFrame, SegmentTriggerQueue::eStartOfAnimation},
                          {input->mLoopedThisFrame, SegmentTriggerQueue::eEndOfAnimation},
                          {input->mBlendStartedThisFrame, SegmentTriggerQueue::eStartOfBlend},
                          {input->mBlendCompletedThisFrame, SegmentTriggerQueue::eEndOfBlend},
                          {input->mLoopedSoon, SegmentTriggerQueue::eEndOfAnimationSoon}};
            for (const auto& event : events)
            {
                if (event.mSet)
                {
                    sSegmentTriggerQueue.AddTrigger(event.mType, id, mask);
                }
            }
        }
    }
    if (sSegmentTriggerQueue.getCount())
    {
        sSegmentTriggerQueue.HandleTriggers(mpTriggerCallback);
    }
}

// Collects the trigger frames passed in this step from all segments, then reports them in one go.
// Custom animations are left out, as the lookup below goes to the figure's own data only.
void ClRuvoSkeleton::updateNoteTriggers()
{
    sTriggerQueue.mCount = 0;
    const bool reverse = mGlobalTimeFactor < 0.0f;
    for (uint32_t s = 0; s < mpMixer->mNumSegments && s < 32; ++s)
    {
        if (!mpMixer->isActive(keyframeAt(mpMixer, s, 0)))
        {
            continue;
        }
        const ClMixerInputKeyframe* secondary = keyframeAt(mpMixer, s, 1);
        // During a blend only the incoming animation's frames count.
        const ClMixerInputKeyframe* input = mpMixer->isActive(secondary) ? secondary : keyframeAt(mpMixer, s, 0);
        if (input->mUnresolvedIndex & scCustomAnimBit)
        {
            continue;
        }
        const ClAnimSetHeader* set =
            mpAnimData->getAnimSetHeader(static_cast<unsigned int>(input->mResolvedIndex), input->mMoodIndex);
        if (!set || !set->mNumTriggerFrames.get())
        {
            continue;
        }
        SampleTriggerStream(&sTriggerQueue, static_cast<unsigned short>(input->mLastUpdateTime),
                            static_cast<unsigned short>(input->mTime), reverse, set->getTriggerNodes(),
                            set->getTriggerData(), static_cast<unsigned short>(set->mNumTriggerFrames.get()),
                            static_cast<unsigned short>(input->mUnresolvedIndex), 1u << s);
    }
    for (int i = 0; i < sTriggerQueue.mCount; ++i)
    {
        const TriggerQueue::Entry& entry = sTriggerQueue.maEntry[i];
        mpTriggerCallback->handleAnimTrigger(entry.mAnimId, entry.mSegmentMask, IRuvoTriggerCallback::eAnimationTrigger,
                                             entry.mpData, entry.mBone, ClVector3d(0.0f, 0.0f, 0.0f), 0, 0, -1);
    }
}

// Reports each sound whose time falls within the step from the last update to the current time.
// The callback gets the low 15 bits of the id, without the custom bit, unlike the foot and
// animation events, which pass the id whole.
void ClRuvoSkeleton::updateSoundTriggers(int anim, unsigned int mood, unsigned int from, unsigned int to)
{
    const ClAnimBin* data = dataFor(anim);
    const unsigned int resolved = static_cast<unsigned int>(anim & 0x7FFF);
    const ClAnimSetHeader* set = data ? data->getAnimSetHeader(resolved, mood) : nullptr;
    if (!set || !mpTriggerCallback)
    {
        return;
    }
    for (unsigned int i = 0; i < set->mNumSoundTrigs.get(); ++i)
    {
        const ClSoundTrigHeader* sound = data->getSoundTrigHeader(resolved, mood, i);
        if (sound && QzTimeInStep(sound->mTime.get(), from, to))
        {
            mpTriggerCallback->handleAnimTrigger(resolved, 0, IRuvoTriggerCallback::eSoundTrigger, nullptr, 0,
                                                 ClVector3d(0.0f, 0.0f, 0.0f), sound->mSoundBank.get(),
                                                 sound->mSoundCue.get(), sound->mSoundParam.get());
        }
    }
}

// Reports a step when a foot is falling and below the threshold h, and arms it again when it is
// rising and above h. With h = 0.1, heights of 0.3, 0.08, 0.05, 0.12 give one step at 0.08 and
// release the foot at 0.12.
void ClRuvoSkeleton::updateFootTriggers(ClMatrix* poses, const ClMatrix& world)
{
    if (!mpTriggerCallback)
    {
        return;
    }
    const float h = mpAnimData->getSkeletonDataHeader()->mFootDownHeight.get();
    for (uint32_t s = 0; s < mpMixer->mNumSegments; ++s)
    {
        const ClMixerInputKeyframe* input = keyframeAt(mpMixer, s, 0);
        const ClAnimBin* data = mpMixer->isActive(input) ? dataFor(input->mUnresolvedIndex) : nullptr;
        if (!data)
        {
            continue;
        }
        const unsigned int resolved = static_cast<unsigned int>(input->mUnresolvedIndex & 0x7FFF);
        const ClAnimSetHeader* set = data->getAnimSetHeader(resolved, input->mMoodIndex);
        // An animation without a footstep bank ends the whole search, not just this segment's
        // turn.
        if (!set || !set->mFootstepBankId.get())
        {
            return;
        }
        // The table holds references, so the writes below change the skeleton's own foot state.
        const struct
        {
            int mBone;
            bool& mDown;
            float& mLast;
        } feet[] = {{mpAnimData->getFirstBone(BONE_LEFT_FOOT), mbLeftFootDown, mLastLeftHeight},
                    {mpAnimData->getFirstBone(BONE_RIGHT_FOOT), mbRightFootDown, mLastRightHeight}};
        for (const auto& foot : feet)
        {
            if (foot.mBone < 0)
            {
                continue;
            }
            const ClMatrix& pose = poses[foot.mBone + 1];
            const float z = pose._43;
            // The height is measured in model space; the world matrix serves only for the reported
            // position.
            if (!foot.mDown && z < foot.mLast && z < h)
            {
                foot.mDown = true;
                mpTriggerCallback->handleAnimTrigger(
                    static_cast<unsigned int>(input->mUnresolvedIndex), 0, IRuvoTriggerCallback::eFootstep, nullptr,
                    static_cast<unsigned int>(foot.mBone), world.transform4x3(pose.getTranslation()),
                    static_cast<int>(set->mFootstepBankId.get()), static_cast<int>(set->mFootstepCueId.get()), -1);
            }
            else if (foot.mDown && z > foot.mLast && z > h)
            {
                foot.mDown = false;
            }
            // A later segment in the same call finds z equal to mLast, so neither test passes and
            // one step is reported only once.
            foot.mLast = z;
        }
    }
}

// Runs once per Update; further calls return at once, even with another world matrix. With a null
// world, the boxes, foot triggers, simulations and head tracking are left out.
void ClRuvoSkeleton::ComputeSkeletalHierarchy(ClMatrix* world, SkeletonType type)
{
    if (mbHierarchyValid || !mpMixer)
    {
        return;
    }
    // The simulation and head tracking steps take the poses from this pointer, so they work only
    // between here and the reset at the end.
    gpBoneMatrix = gScratchpad;
    ClMatrix* poses = gpBoneMatrix;
    const int head = segmentOfBone(mpAnimData->getFirstBone(BONE_HEAD));
    ClMixerInputHeadTrack* headInput = head >= 0 ? headTrackAt(mpMixer, static_cast<unsigned int>(head)) : nullptr;
    if (world && headInput)
    {
        // Has to be set before ComputeMatrices, which runs the inputs. The pointer itself is
        // stored, so the caller's matrix must stay in place.
        headInput->mpWorldMatrix = world;
    }
    mpMixer->ComputeMatrices(this, world, poses);
    if (world)
    {
        // The boxes are taken before the simulations turn any bones, so they follow the animated
        // pose.
        calculateOrientedBBoxes(poses, *world);
        if (mpTriggerCallback)
        {
            updateFootTriggers(poses, *world);
        }
        if (mSimulationCount > 0)
        {
            ComputeSkeletalHierarchyProcessSimulations(world);
        }
        if (headInput)
        {
            ComputeSkeletalHierarchyProcessHeadTracking(world, mpAnimData->getBoneList(), 1u << head);
        }
    }
    // Entry 0 is not written here. With eBoneToModelIsPose the pose is already the bone's matrix
    // and the rest matrix is left out.
    for (uint32_t b = 1; b < mNumBones; ++b)
    {
        mpSkeletalHierarchy[b] = type == eBoneToModelIsPose ? poses[b + 1] : boneToModel(mpMixer, poses, b);
    }
    if (mpTransformNode)
    {
        // The node was given this hierarchy by SetBoneArray, so it is updated only once the new
        // matrices are in.
        mpTransformNode->update();
    }
    mpMixer->PostComputeMatrices(this, world, poses);
    // Comes last, so that the skinning picks up whatever the steps above did to the poses.
    packSkinning(poses);
    gpBoneMatrix = nullptr;
    mbHierarchyValid = true;
}

// Turns the bones of each strip so that they point at the simulated points. It walks from the root
// of the strip outward, and each bone is measured from poses that already include the turns made
// before it.
void ClRuvoSkeleton::ComputeSkeletalHierarchyProcessSimulations(const ClMatrix* world)
{
    ClMatrix* poses = gpBoneMatrix;
    ClMatrix toModel = *world;
    toModel.fastInverse();
    // Bone ids come from the simulation data: one past the skeleton is no bone.
    auto bone = [this](const ClControlPoint* p) { return p->mBoneId >= 0 && uint32_t(p->mBoneId) < mNumBones; };
    for (int i = 0; i < mSimulationCount; ++i)
    {
        const ClCharacterSimulation* simulation = ClSimulationManager::getCharacterSimulationById(maSimulationIndex[i]);
        for (int strip = 0; simulation != nullptr && strip < simulation->getStripCount(); ++strip)
        {
            const ClCharacterSimulation::ClStripNode* root = simulation->getStripRootByIndex(strip);
            const ClControlPoint* previous = root->mpPoint;
            for (const ClCharacterSimulation::ClStripNode* node = root->mpNext; node != nullptr;
                 previous = node->mpPoint, node = node->mpNext)
            {
                const ClControlPoint* q = node->mpPoint;
                // Without a bone at the near end there is nothing to turn, but the walk still
                // moves on to the next pair.
                if (!bone(previous))
                {
                    continue;
                }
                const auto b = static_cast<uint32_t>(previous->mBoneId);
                const ClMatrix a = boneToModel(mpMixer, poses, b);
                const ClVector3d p = a.getTranslation();
                // The point the bone aims at now: the origin of the next bone or, where the strip
                // has no further bone, a point along this bone's x axis at the simulated distance.
                const ClVector3d c =
                    bone(q) ? boneToModel(mpMixer, poses, static_cast<uint32_t>(q->mBoneId)).getTranslation()
                            : a.transform4x3(ClVector3d(
                                  (q->mCurrentPosition - previous->mCurrentPosition).magnitude3d(), 0.0f, 0.0f));
                ClVector3d u = c - p;
                // The simulation works in world space, so its point is brought into model space
                // before the comparison.
                ClVector3d v = toModel.transform4x3(q->mCurrentPosition) - p;
                const float lu = u.magnitude3d();
                const float lv = v.magnitude3d();
                // A zero length has no direction, and scaling by its inverse would spoil the pose;
                // the negated tests also catch values that are not numbers.
                if (!(lu > 0.0f) || !(lv > 0.0f))
                {
                    continue;
                }
                u *= 1.0f / lu;
                v *= 1.0f / lv;
                const float cosine = dotProduct3d(u, v);
                ClVector3d axis = crossProduct3d(u, v);
                const float la = axis.magnitude3d();
                // Along the bone already, or straight against it (no axis to turn about).
                if (!(cosine < 0.9999f) || !(la > 0.0f))
                {
                    continue;
                }
                axis *= 1.0f / la;
                ClMatrix turn;
                turn.loadIdentity();
                // Moving p to the origin and back makes the bone turn about its own start. The
                // cosine needs only a lower bound, because values from 0.9999 up, under about 0.8
                // degrees, were skipped above.
                turn.translate(-p.x, -p.y, -p.z);
                turn.rotateAxis(&axis, std::acos(std::max(-1.0f, cosine)));
                turn.translate(p);
                poses[b + 1].multMatrix(turn);
                // All bones further along take the same turn, starting with the one at node, so
                // the strip stays joined.
                for (const ClCharacterSimulation::ClStripNode* later = node; later != nullptr; later = later->mpNext)
                {
                    if (bone(later->mpPoint))
                    {
                        poses[later->mpPoint->mBoneId + 1].multMatrix(turn);
                    }
                }
            }
        }
    }
}

// Gives each masked head input the finished poses. It runs after the simulations and needs
// gpBoneMatrix to be set.
void ClRuvoSkeleton::ComputeSkeletalHierarchyProcessHeadTracking(const ClMatrix*, const ClHierNode* bones,
                                                                 unsigned int headSegmentMask)
{
    for (uint32_t s = 0; s < mpMixer->mNumSegments && s < 32; ++s)
    {
        if ((headSegmentMask & (1u << s)) && headTrackAt(mpMixer, s))
        {
            headTrackAt(mpMixer, s)->updateHeadPosition(gpBoneMatrix, bones);
        }
    }
}

// Copies the poses into the skinning block in the order the model expects. Without a model for
// this frame the bones are copied in their own order, as many as fit.
void ClRuvoSkeleton::packSkinning(const ClMatrix* poses)
{
    const uint32_t capacity = static_cast<uint32_t>(mNumBonesLOD0) + mNumBonesLOD1;
    if (!capacity)
    {
        return;
    }
    const ClRuvoFigureWii* figure =
        mpRuvoActor ? static_cast<const ClRuvoFigureWii*>(mpRuvoActor->mpThisFramesRuvoFigure) : nullptr;
    const uint8_t* model = figure ? reinterpret_cast<const uint8_t*>(figure->mpModelData) : nullptr;
    if (!model)
    {
        const uint32_t count = capacity < mNumBones ? capacity : mNumBones;
        std::memcpy(mpSkeletalHierarchyLOD0, poses + 1, count * sizeof(ClMatrix));
        return;
    }
    // The model's bone ranges, each checked against the pose block and the skinning block.
    const uint16_t ranges = QzReadBE16(model + 0x26);
    // Each entry has four bytes, big-endian: the first bone and a count. Ranges (0, 20) and (25,
    // 5) put bones 0 to 19 in places 0 to 19 and bones 25 to 29 in places 20 to 24.
    const uint8_t* table = static_cast<const uint8_t*>(QzFromAddress(QzReadBE32(model + 0x3C), ranges * 4u));
    uint32_t packed = 0;
    for (uint16_t i = 0; table && i < ranges; ++i)
    {
        const uint32_t first = QzReadBE16(table + 4 * i);
        const uint32_t count = QzReadBE16(table + 4 * i + 2);
        // packed never exceeds capacity, so the subtraction cannot wrap. A bad range ends the
        // packing: ranges already copied stay, and the rest of the block keeps its earlier
        // matrices.
        if (first + count > mNumBones || count > capacity - packed)
        {
            ClDevConsole::printf(
                "ClRuvoSkeleton: {rERROR}: skinning range %u (%u, %u) outside %u bones or %u matrices\n", i, first,
                count, mNumBones, capacity);
            return;
        }
        std::memcpy(mpSkeletalHierarchyLOD0 + packed, poses + first + 1, count * sizeof(ClMatrix));
        packed += count;
    }
}

// Returns the shared scratch and not the skeleton's own block, so the result holds only until the
// next pose or the next call for any skeleton. It is never null; with no skinning block the
// scratch comes back as it stands.
ClMatrix* ClRuvoSkeleton::GetSkeletalHierarchyLOD0()
{
    if (mpSkeletalHierarchyLOD0)
    {
        std::memcpy(gScratchpad, mpSkeletalHierarchyLOD0, mNumBonesLOD0 * sizeof(ClMatrix));
    }
    return gScratchpad;
}

// Hands out the hierarchy itself and not a copy, so the node sees each new pose. Null detaches the
// node.
void ClRuvoSkeleton::SetBoneArray(ClTransformNode* node)
{
    mpTransformNode = node;
    if (node)
    {
        node->setBoneArray(static_cast<int>(mNumBones), mpSkeletalHierarchy);
    }
}

// Counts the boxes in the data, whether or not matrices exist for them; getOBBInfo can still
// return null for an index below this.
unsigned int ClRuvoSkeleton::getNumOBBInfo() const
{
    return mpAnimData ? mpAnimData->getSkeletonDataHeader()->mNumOrientedBBoxes.get() : 0;
}

const ClOBBInfo* ClRuvoSkeleton::getOBBInfo(unsigned int i) const
{
    unsigned short count = 0;
    if (mpAnimData)
    {
        mpAnimData->getOrientedBBoxArray(count);
    }
    return mpOBBInfo && i < count ? &mpOBBInfo[i] : nullptr;
}

// Holds the identity until ComputeSkeletalHierarchy has run once with a world matrix.
const ClMatrix* ClRuvoSkeleton::getOBBToWorldMatrix(unsigned int i) const
{
    const ClOBBInfo* info = getOBBInfo(i);
    return info ? &info->mOBBToWorld : nullptr;
}

const ClMatrix* ClRuvoSkeleton::getWorldToOBBMatrix(unsigned int i) const
{
    const ClOBBInfo* info = getOBBInfo(i);
    return info ? &info->mWorldToOBB : nullptr;
}

// Chains rest, pose and world for the bone of each box. The result is stored before fastInverse,
// which works in place and turns the same matrix into its opposite.
void ClRuvoSkeleton::calculateOrientedBBoxes(ClMatrix* poses, const ClMatrix& world) const
{
    unsigned short count = 0;
    const ClOrientedBBox* boxes = mpAnimData->getOrientedBBoxArray(count);
    for (unsigned short i = 0; mpOBBInfo && i < count; ++i)
    {
        ClMatrix m = boneToModel(mpMixer, poses, boxes[i].mBoneIndex.get());
        m.multMatrix(world);
        mpOBBInfo[i].mOBBToWorld = m;
        m.fastInverse();
        mpOBBInfo[i].mWorldToOBB = m;
    }
}

// Joins the boxes of all active animations. It returns false if none has one, and min and max are
// then inverted extremes that the caller must replace.
bool ClRuvoSkeleton::getAnimBBox(ClVector3d& min, ClVector3d& max) const
{
    min = ClVector3d(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
    max = ClVector3d(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f);
    int count = 0;
    for (unsigned int slot = 0; mpMixer && slot < 2; ++slot)
    {
        const ClAnimSetHeader* last = nullptr;
        for (uint32_t s = 0; s < mpMixer->mNumSegments; ++s)
        {
            const ClMixerInputKeyframe* input = keyframeAt(mpMixer, s, slot);
            if (!mpMixer->isActive(input) || !input->mpCurrentAnimBin)
            {
                continue;
            }
            const ClAnimSetHeader* set = input->mpCurrentAnimBin->getAnimSetHeader(
                static_cast<unsigned int>(input->mResolvedIndex), input->mMoodIndex);
            // Neighbouring segments often play the same animation, and comparing with the last set
            // keeps it from being counted twice. The memory restarts with each slot, so the same
            // set in both slots does count as two.
            if (!set || !(set->mFlags.get() & ClAnimSetHeader::scHasBBox) || set == last)
            {
                continue;
            }
            last = set;
            ClVector3d(set->mBBoxMin[0].get(), set->mBBoxMin[1].get(), set->mBBoxMin[2].get()).minMax(min, max);
            ClVector3d(set->mBBoxMax[0].get(), set->mBBoxMax[1].get(), set->mBBoxMax[2].get()).minMax(min, max);
            ++count;
        }
    }
    // Two or more boxes add a margin of 1 on each side: upper bounds of 2 and 2.5 join to 2.5 and
    // become 3.5.
    if (count >= 2)
    {
        min = min - ClVector3d(1.0f, 1.0f, 1.0f);
        max = max + ClVector3d(1.0f, 1.0f, 1.0f);
    }
    return count > 0;
}

// Moves all eight corners through m and encloses them, since a turned box needs new extremes: a
// square of side 2 turned by 45 degrees is about 2.83 wide.
void ClRuvoSkeleton::getVisibilityExtents(const ClMatrix& m, ClVector3d& min, ClVector3d& max, float)
{
    ClVector3d lo;
    ClVector3d hi;
    if (!getAnimBBox(lo, hi))
    {
        lo = mBBoxMin;
        hi = mBBoxMax;
    }
    min = ClVector3d(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
    max = ClVector3d(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f);
    for (int c = 0; c < 8; ++c)
    {
        const ClVector3d corner((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
        m.transform4x3(corner).minMax(min, max);
    }
}

// Sets the common height offset and that of each leg to zero. Without leg data nothing changes,
// the common offset included.
void ClRuvoSkeleton::resetIK()
{
    const ClIKInfo* legs = mpAnimData ? mpAnimData->getIKInfo() : nullptr;
    if (!legs)
    {
        return;
    }
    mIKHeightOffset = 0.0f;
    for (int i = 0; mpIKHeightOffset && i < legs->getNumLegs(); ++i)
    {
        mpIKHeightOffset[i] = 0.0f;
    }
}

// Asking for the direction already under way is ignored, new duration included, so repeated calls
// do not restart the blend. A change restarts the time at 0, and UpdateTime then runs it up to the
// total.
void ClRuvoSkeleton::setIKBlend(bool on, float seconds)
{
    if (mbIKBlendingIn == on)
    {
        return;
    }
    mbIKBlendingIn = on;
    mIKCurBlendTime = 0.0f;
    mIKTotalBlendTime = seconds;
}
