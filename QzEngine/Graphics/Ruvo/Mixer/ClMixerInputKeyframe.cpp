/*
 * Plays one animation on the bones of one body segment and gives the mixer rotations, translations
 * and a blend weight. StartAnimation binds the animation's data to the interpolator of each bone
 * and resets the playback flags. UpdateTime then moves mTime and handles the end, and
 * UpdateBlending moves the weight. GetBoneJumpTableEntry picks functions for direction, looping
 * and spine turning, and these sample at the current mTime when the mixer calls them. Root motion
 * is taken separately by CalculateRootBoneTranslation, as the change since its last call.
 */
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"

#include <cmath>
#include <cstring>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
// An input that is not blending and weighs less than this is left out of the jump table.
constexpr float scDropWeight = 0.05f;

// A step of ticks at a speed, truncated and kept well inside an int.
int scaledStep(int ticks, float factor)
{
    const float step = static_cast<float>(ticks) * factor;
    // The negated test also catches a NaN, which fails each comparison and ends as 0. Converting a
    // float outside the range of int would be undefined. In the normal case 7 ticks at 0.5 give
    // 3.5, cut to 3.
    if (!(step > -1073741824.0f))
    {
        return step < 0.0f ? -1073741824 : 0;
    }
    return step < 1073741824.0f ? static_cast<int>(step) : 1073741824;
}

// The cast holds because the mixer passes a function the same input that supplied it.
const ClMixerInputKeyframe* keyframe(const ClMixerInput* input)
{
    return static_cast<const ClMixerInputKeyframe*>(input);
}

ClVector3d mix(const MixerInputResult& r)
{
    float t[3];
    QzSampledTranslation(r, t);
    return ClVector3d(t[0], t[1], t[2]);
}

ClVector3d sampleRoot(const ClAnimBoneHeader* header, const ClAnimTransNode* stream, unsigned int time, int endTime,
                      bool looping, unsigned char& frame, bool reverse)
{
    // Without a header there is no root motion, and the position is the origin.
    if (!header)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    MixerInputResult r;
    SampleTranslationStream(&r, static_cast<unsigned short>(time), endTime, stream, header->mNumTransFrames, looping,
                            frame, reverse);
    return mix(r);
}
} // namespace

// The rotation function of the jump table. With spine set, it also turns the bone by the
// skeleton's mCurSpineRotation.
template <bool reverse, bool looping, bool spine>
void TemplatedComputeQuaternionForBone(MixerInputResult* result, ClRuvoFigure*, int bone, const ClMixerInput* input,
                                       const ClMatrix* poses, const MixerInputResult*)
{
    const ClMixerInputKeyframe* k = keyframe(input);
    // No null check is needed: GetBoneJumpTableEntry offers these functions only for bones that
    // have an interpolator.
    ClInterpolator* interpolator = k->interpolatorOf(bone);
    interpolator->mRotQuat.getQuaternion(result, static_cast<unsigned short>(k->mTime), k->mTotalTime, looping,
                                         reverse);
    if constexpr (spine)
    {
        const ClMixer* mixer = k->mpSkeleton->mpMixer;
        const ClMatrix& parent = poses[k->mpMasterAnimBin->getParentList()[bone]];
        ClQuaternion q;
        // The spine turn works on a matrix, so past and future are first resolved to one rotation.
        ClQuaternion::fastSlerp(result->quatPast, result->quatFuture, result->quatSlerpFactor, q);
        ClMatrix a;
        q.get(a);
        // The product of rotation, second rest matrix and parent puts the bone in the space of the
        // whole pose, where the spine angles apply.
        a.multMatrix(mixer->secondRest(static_cast<unsigned int>(bone)));
        a.multMatrix(parent);
        const ClVector3d joint = a.getTranslation();
        const ClVector3d& turn = k->mpSkeleton->mCurSpineRotation;
        // The joint is moved to the origin first and back afterwards, so the bone turns about its
        // own joint and not about the origin of the pose.
        a.translate(-joint.x, -joint.y, -joint.z);
        a.rotateX(turn.x);
        a.rotateY(turn.y);
        a.rotateZ(turn.z);
        a.translate(joint);
        // The mixer will multiply by the rest matrices and the parent again, so both are taken off
        // here and only the bone's own rotation is left.
        ClMatrix parentInverse = parent;
        parentInverse.fastInverse();
        a.multMatrix(parentInverse);
        a.multMatrix(mixer->firstRest(static_cast<unsigned int>(bone)));
        result->quatPast.set(a);
        result->quatPast.normalize();
        // quatPast now holds the final rotation; a factor of 0 keeps the stale quatFuture out of
        // it.
        result->quatSlerpFactor = 0.0f;
        result->bSkipQuatDecompression = 1;
    }
}

template <bool reverse, bool looping>
void TemplatedComputeTranslationForBone(MixerInputResult* result, ClRuvoFigure*, int bone, const ClMixerInput* input)
{
    const ClMixerInputKeyframe* k = keyframe(input);
    ClInterpolator* interpolator = k->interpolatorOf(bone);
    SampleTranslationStream(result, static_cast<unsigned short>(k->mTime), k->mTotalTime, interpolator->mpTransStream,
                            interpolator->mNumTransFrames, looping, interpolator->mLastTransFrame, reverse);
}

namespace
{
// [reverse][looping][spine]
const ClFnGetQuaternion scRotationVariants[2][2][2] = {
    {{TemplatedComputeQuaternionForBone<0, 0, 0>, TemplatedComputeQuaternionForBone<0, 0, 1>},
     {TemplatedComputeQuaternionForBone<0, 1, 0>, TemplatedComputeQuaternionForBone<0, 1, 1>}},
    {{TemplatedComputeQuaternionForBone<1, 0, 0>, TemplatedComputeQuaternionForBone<1, 0, 1>},
     {TemplatedComputeQuaternionForBone<1, 1, 0>, TemplatedComputeQuaternionForBone<1, 1, 1>}}};
// [reverse][looping]
const ClFnGetTranslation scTranslationVariants[2][2] = {
    {TemplatedComputeTranslationForBone<0, 0>, TemplatedComputeTranslationForBone<0, 1>},
    {TemplatedComputeTranslationForBone<1, 0>, TemplatedComputeTranslationForBone<1, 1>}};
} // namespace

ClMixerInputKeyframe::ClMixerInputKeyframe(const ClAnimBin* data, ClRuvoSkeleton* skeleton,
                                           const ClSegmentInfo* segment)
    : mpSegmentInfo(segment), mpMasterAnimBin(data), mpCurrentAnimBin(data), mpSkeleton(skeleton)
{
    const uint32_t bones = data->getNumBones();
    mpBoneInterpolatorLookup = static_cast<int8_t*>(ClMemory::allocate(bones, 4));
    // The bones are counted first so that the list gets exactly one interpolator for each bone of
    // the segment.
    for (uint32_t b = 0; b < bones; ++b)
    {
        mNumBonesInSegment += segment->mBoneMask.has(b);
    }
    mpInterpolatorList = static_cast<ClInterpolator*>(
        ClMemory::allocate(mNumBonesInSegment ? mNumBonesInSegment * sizeof(ClInterpolator) : 1, 16));
    if (!mpBoneInterpolatorLookup || !mpInterpolatorList)
    {
        // Without the lookup, interpolatorOf returns null for each bone, so this input offers the
        // mixer no tracks.
        mNumBonesInSegment = 0;
        mpBoneInterpolatorLookup = nullptr;
        return;
    }
    std::memset(mpInterpolatorList, 0, mNumBonesInSegment * sizeof(ClInterpolator));
    int next = 0;
    for (uint32_t b = 0; b < bones; ++b)
    {
        // Maps a bone to its place in the packed list. A segment with bones 2 and 5 gives them 0
        // and 1, and the others -1.
        mpBoneInterpolatorLookup[b] = segment->mBoneMask.has(b) ? static_cast<int8_t>(next++) : int8_t(-1);
    }
    // Null when bone 0 belongs to another segment; CalculateRootBoneTranslation allows for that.
    mpRootBoneInterpolator = interpolatorOf(0);
    mLastPosition = mTotalTranslation = ClVector3d(0.0f, 0.0f, 0.0f);
}

// Null means the bone is out of range or not in this segment, and callers use it as the membership
// test.
ClInterpolator* ClMixerInputKeyframe::interpolatorOf(int bone) const
{
    if (!mpBoneInterpolatorLookup || bone < 0 || static_cast<unsigned int>(bone) >= mpMasterAnimBin->getNumBones())
    {
        return nullptr;
    }
    const int8_t index = mpBoneInterpolatorLookup[bone];
    return index >= 0 ? &mpInterpolatorList[index] : nullptr;
}

// Picks the start time: type 0 starts fresh, 1 takes the master's phase, 2 the mirrored phase and
// 3 the master's tick. For other types, or without a master where one is needed, mTime stays as it
// is.
void ClMixerInputKeyframe::SetAnimationTime(int cycleType, unsigned int startTime, float globalTimeFactor, int anim,
                                            unsigned int mood, ClMixerInputKeyframe* master)
{
    const ClAnimBin* data = mpCurrentAnimBin ? mpCurrentAnimBin : mpMasterAnimBin;
    const int end = data->getEndTime(static_cast<unsigned int>(anim & 0x7FFF), mood);
    int time = mTime;
    if (cycleType == 0)
    {
        // Playback that runs backward starts on the last tick, end - 1.
        time = mTimeFactor * globalTimeFactor < 0.0f ? end - 1 : static_cast<int>(startTime);
    }
    else if ((cycleType == 1 || cycleType == 2) && master)
    {
        const ClAnimBin* masterData = master->mpCurrentAnimBin ? master->mpCurrentAnimBin : data;
        const int masterEnd =
            masterData->getEndTime(static_cast<unsigned int>(master->mResolvedIndex), master->mMoodIndex);
        // A master without length gives no phase: the new animation starts at its beginning.
        const float phase = masterEnd > 0 ? static_cast<float>(master->mTime) / static_cast<float>(masterEnd) : 0.0f;
        // A master at tick 30 of 120 has phase 0.25. With an end of 80, type 1 starts at 20 and
        // type 2 at 60.
        time = static_cast<int>(static_cast<float>(end) * (cycleType == 1 ? phase : 1.0f - phase));
        // Without this, type 2 would turn the phase of 0 into the very end of the animation.
        if (masterEnd <= 0)
        {
            time = 0;
        }
    }
    else if (cycleType == 3 && master)
    {
        time = master->mTime;
    }
    // Setting both times alike means that no step is pending from the jump.
    mTime = mLastUpdateTime = time;
}

void ClMixerInputKeyframe::StartAnimation(int anim, unsigned int mood, float timeFactor, float globalTimeFactor,
                                          bool looping)
{
    const ClAnimBin* data = (anim & ClRuvoSkeleton::scCustomAnimBit) ? mpSkeleton->mpCustomAnimData : mpMasterAnimBin;
    mUnresolvedIndex = anim;
    // The low 15 bits are the index into the data. mUnresolvedIndex keeps the flag bits, which
    // GetBoneJumpTableEntry tests later.
    mResolvedIndex = anim & 0x7FFF;
    mMoodIndex = mood;
    mpCurrentAnimBin = data;
    const unsigned int resolved = static_cast<unsigned int>(mResolvedIndex);
    mpAnimRootBoneHeader = data ? data->getAnimBoneHeader(resolved, mood, 0) : nullptr;
    mpRootBoneTransStream = mpAnimRootBoneHeader
                                ? static_cast<const ClAnimBoneQuatHeader*>(mpAnimRootBoneHeader)->getTranslationStream()
                                : nullptr;
    mTimeFactor = timeFactor;
    // Only the sign of the product counts, so two negative factors play forward.
    const bool reverse = timeFactor * globalTimeFactor < 0.0f;
    // An absent animation has no length (never -1: a negative length would never wrap).
    const int end = data ? data->getEndTime(resolved, mood) : 0;
    mTotalTime = end > 0 ? end : 0;
    // This also cancels a running blend, so StartBlending has to come after this call; otherwise
    // UpdateBlending sets the full weight.
    mTimeFrozen = mBlending = mHasBeenUpdated = mStartedThisFrame = mLoopedThisFrame = mLoopedSoon = false;
    mLooping = looping;
    mTotalBlendTime = 1;
    unsigned char frame = 1;
    // Root motion is counted from the time already stored in mLastUpdateTime, so a start time set
    // before this call causes no jump. The frame variable goes by reference and is set back to 1
    // before the next, unrelated sample.
    mLastPosition = SampleRootBoneTranslation(static_cast<unsigned int>(mLastUpdateTime), frame, false);
    frame = 1;
    // The position on the last tick, which CalculateRootBoneTranslation needs to join the two ends
    // of a loop.
    mTotalTranslation = SampleRootBoneTranslation(static_cast<unsigned int>(mTotalTime - 1), frame, false);
    const uint32_t bones = mpMasterAnimBin->getNumBones();
    for (uint32_t b = 0; b < bones; ++b)
    {
        if (ClInterpolator* interpolator = interpolatorOf(static_cast<int>(b)))
        {
            interpolator->SetInterpolator(data ? data->getAnimBoneHeader(resolved, mood, b) : nullptr, reverse);
        }
    }
}

void ClMixerInputKeyframe::StartBlending(unsigned int ticks)
{
    mCurrentBlendTime = 0;
    mTotalBlendTime = static_cast<int>(ticks);
    mReverseBlending = false;
    mBlending = mBlendStartedThisFrame = true;
    mBlendCompletedThisFrame = false;
    // A blend of no length is at its end already (0 / 0 otherwise).
    mBlendFactor = ticks ? 0.0f : 1.0f;
}

// Fades out: mCurrentBlendTime starts full and counts down to 0, so the same quotient in
// UpdateBlending gives a falling weight.
void ClMixerInputKeyframe::StartReverseBlending(unsigned int ticks)
{
    mCurrentBlendTime = mTotalBlendTime = static_cast<int>(ticks);
    mReverseBlending = true;
    mBlending = mBlendStartedThisFrame = true;
    mBlendCompletedThisFrame = false;
    mBlendFactor = 1.0f;
}

void ClMixerInputKeyframe::UpdateBlending(int ticks)
{
    mBlendCompletedThisFrame = false;
    // Without a running blend the weight is 1. That also holds after a reverse blend: its 0 lasts
    // only for the update that completes it, so the caller has to act on mBlendCompletedThisFrame.
    if (!mBlending)
    {
        mBlendFactor = 1.0f;
        return;
    }
    // Blends advance by the size of the step, so they also progress when time runs backward.
    const int d = ticks < 0 ? -ticks : ticks;
    if (!mReverseBlending)
    {
        // The time is still 0 in the first update, so the start flag survives it and falls in a
        // later one. A blend of 10 with steps of 4 gives 0.4, 0.8 and then, held at the end, 1.
        if (mCurrentBlendTime != 0)
        {
            mBlendStartedThisFrame = false;
        }
        mCurrentBlendTime += d;
        if (mCurrentBlendTime >= mTotalBlendTime)
        {
            mCurrentBlendTime = mTotalBlendTime;
            mBlendCompletedThisFrame = true;
            mBlending = false;
        }
    }
    else
    {
        if (mCurrentBlendTime != mTotalBlendTime)
        {
            mBlendStartedThisFrame = false;
        }
        mCurrentBlendTime -= d;
        if (mCurrentBlendTime <= 0)
        {
            mCurrentBlendTime = 0;
            mBlendCompletedThisFrame = true;
            mBlending = false;
        }
    }
    // A blend without length takes its final weight directly and avoids dividing by zero.
    mBlendFactor = mTotalBlendTime > 0 ? static_cast<float>(mCurrentBlendTime) / static_cast<float>(mTotalBlendTime)
                                       : (mReverseBlending ? 0.0f : 1.0f);
}

void ClMixerInputKeyframe::UpdateTime(int ticks)
{
    const int step = scaledStep(ticks, mTimeFactor);
    mLoopedThisFrame = mLoopedSoon = false;
    // True only in the first update after StartAnimation.
    mStartedThisFrame = !mHasBeenUpdated;
    mHasBeenUpdated = true;
    // With no step there is still one thing to do if the times differ: at mTime 12 and a last time
    // of 10, this update must bring the last time up to 12.
    if (step == 0 && mTime == mLastUpdateTime)
    {
        return;
    }
    mLastUpdateTime = mTime;
    if (mTimeFrozen)
    {
        return;
    }
    mTime += step;
    // Valid ticks run from 0 to mTotalTime - 1, so reaching mTotalTime already counts as the end.
    if (mTime < 0 || mTime >= mTotalTime)
    {
        AnimationCompletedThisFrame();
    }
    // Looks one equal step ahead: at tick 95 of 100 with a step of 10, 105 lies past the end. The
    // sum is made in 64 bits so that it cannot overflow.
    const long long next = static_cast<long long>(mTime) + step;
    if (next < 0 || next >= mTotalTime)
    {
        AnimationCompletedSoon();
    }
}

void ClMixerInputKeyframe::AnimationCompletedThisFrame()
{
    // Set for animations that do not loop as well, which is why CalculateRootBoneTranslation also
    // tests mLooping.
    mLoopedThisFrame = true;
    if (mLooping && mTotalTime != 0)
    {
        // The remainder: a long step wraps as often as it needs.
        mTime %= mTotalTime;
        // The remainder keeps the sign of mTime. With a length of 100, 105 becomes 5, while -5
        // stays -5 and needs the addition to become 95.
        if (mTime < 0)
        {
            mTime += mTotalTime;
        }
        return;
    }
    // An animation that does not loop stops on its first or last tick, and UpdateTime no longer
    // moves it until StartAnimation clears the freeze.
    const int last = mTotalTime > 0 ? mTotalTime - 1 : 0;
    mTime = mTime < 0 ? 0 : mTime > last ? last : mTime;
    mTimeFrozen = true;
}

ClBoneJumpTableEntry ClMixerInputKeyframe::GetBoneJumpTableEntry(int bone, bool reverse)
{
    ClInterpolator* interpolator = interpolatorOf(bone);
    if (!interpolator)
    {
        return {nullptr, nullptr, nullptr, 0};
    }
    bool spine = false;
    unsigned int backCount = 0;
    const QzBE<uint32_t>* back = mpMasterAnimBin->getBoneIndex(BONE_BACK, backCount);
    // The spine turn applies to the first back bone, and to the second only when there are exactly
    // two. Custom animations do not get it.
    if (back && backCount && !(mUnresolvedIndex & ClRuvoSkeleton::scCustomAnimBit) &&
        (static_cast<uint32_t>(bone) == back[0].get() ||
         (backCount == 2 && static_cast<uint32_t>(bone) == back[1].get())))
    {
        spine = mpSkeleton->canDoAttackRotation(mUnresolvedIndex, mMoodIndex) || mpSkeleton->canDoBackRecoil();
    }
    ClBoneJumpTableEntry entry = {scRotationVariants[reverse][mLooping][spine],
                                  scTranslationVariants[reverse][mLooping], &mBlendFactor, 0};
    // A spine bone keeps its function even without rotation data, since the turn is added there.
    if (!spine && !interpolator->rotationsExist())
    {
        entry.mpFnGetQuaternion = nullptr;
    }
    if (!interpolator->mpTransStream || !interpolator->mNumTransFrames)
    {
        entry.mpFnGetTranslation = nullptr;
    }
    // The null weight pointer makes the mixer drop the track. A running blend is exempt because a
    // fade in starts at weight 0 and has to stay in the table to rise.
    if (!mBlending && mBlendFactor < scDropWeight)
    {
        entry.blendFactor = nullptr;
    }
    return entry;
}

ClVector3d ClMixerInputKeyframe::SampleRootBoneTranslation(unsigned int time, unsigned char& frame, bool reverse) const
{
    return sampleRoot(mpAnimRootBoneHeader, mpRootBoneTransStream, time, mTotalTime, mLooping, frame, reverse);
}

// Call this once per update: it moves mLastPosition, so a second call at the same time returns no
// movement.
ClVector3d ClMixerInputKeyframe::CalculateRootBoneTranslation(bool reverse)
{
    unsigned char spare = 1;
    unsigned char& frame = mpRootBoneInterpolator ? mpRootBoneInterpolator->mLastTransFrame : spare;
    const ClVector3d p = SampleRootBoneTranslation(static_cast<unsigned int>(mTime), frame, reverse);
    ClVector3d moved;
    if (!(mLoopedThisFrame && mLooping))
    {
        moved = p - mLastPosition;
    }
    else
    {
        unsigned char start = 1;
        const ClVector3d p0 = SampleRootBoneTranslation(0, start, false);
        // At a wrap the path is split at the loop ends. For a root going from 0 to 100, forward
        // from 95 to 5 gives (100 - 95) + (5 - 0) = 10, and backward from 5 to 95 gives (0 - 5) +
        // (95 - 100) = -10. A time below the last one means the wrap was forward.
        moved = mTime < mLastUpdateTime ? (mTotalTranslation - mLastPosition) + (p - p0)
                                        : (p0 - mLastPosition) + (p - mTotalTranslation);
    }
    mLastPosition = p;
    return moved;
}

// The skeleton's static sampling uses the same steps.
ClVector3d ClRuvoSkeleton::SampleRootBoneTranslation(const ClAnimBin* data, int anim, unsigned int mood,
                                                     unsigned int time, bool looping, unsigned char& frame,
                                                     bool reverse)
{
    // Samples without a playing input. Null data leads to a null header and so to a zero position.
    const unsigned int resolved = static_cast<unsigned int>(anim & 0x7FFF);
    const ClAnimBoneQuatHeader* header = data ? data->getAnimBoneHeader(resolved, mood, 0) : nullptr;
    return sampleRoot(header, header ? header->getTranslationStream() : nullptr, time,
                      data ? data->getEndTime(resolved, mood) : 0, looping, frame, reverse);
}
