/*
 * Drives the lip bones from a keyframe clip with a small state machine: blending in, playing,
 * blending out, idle. The base class does the timing and weighting; the overrides call it first
 * and then use its ThisFrame flags to change state. While the state is not idle, the jump table
 * entry of a lip bone points to the two static samplers, which read the bone's interpolator at the
 * current time.
 */
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputLipLock.h"

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"

namespace
{
// The only bone of a slot, or -1 when it holds none or several.
int onlyBone(const ClAnimBin* data, unsigned int slot)
{
    unsigned int count = 0;
    const QzBE<uint32_t>* bones = data->getBoneIndex(slot, count);
    return bones && count == 1 ? static_cast<int>(bones[0].get()) : -1;
}

// The mask is four 32-bit words, one bit per bone. Bone 37 is bit 5 of word 1; the range test
// comes first because -1 or 128 would index outside the words.
bool inMask(const unsigned int* mask, int bone)
{
    return bone >= 0 && bone < 128 && (mask[bone >> 5] >> (bone & 31)) & 1;
}
} // namespace

bool ClMixerInputLipLock::IsValid(unsigned int* segmentMask, const ClAnimBin* data)
{
    const int upper = onlyBone(data, BONE_UPPER_LIP);
    const int lower = onlyBone(data, BONE_LOWER_LIP);
    // Both slots must name a single bone, but one of them in the segment is enough. The
    // interpolatorOf test in GetBoneJumpTableEntry leaves out the other.
    return upper >= 0 && lower >= 0 && (inMask(segmentMask, upper) || inMask(segmentMask, lower));
}

ClMixerInputLipLock::ClMixerInputLipLock(const ClAnimBin* data, ClRuvoSkeleton* skeleton, const ClSegmentInfo* segment)
    : ClMixerInputKeyframe(data, skeleton, segment), mUpperLipBone(onlyBone(data, BONE_UPPER_LIP)),
      mLowerLipBone(onlyBone(data, BONE_LOWER_LIP))
{
}

ClBoneJumpTableEntry ClMixerInputLipLock::GetBoneJumpTableEntry(int bone, bool)
{
    // The interpolator test lets both samplers dereference interpolatorOf(bone) without checking
    // it again.
    if (mLipLockState != eIdle && (bone == mUpperLipBone || bone == mLowerLipBone) && interpolatorOf(bone))
    {
        return {ComputeQuaternionForBoneLipLock, ComputeTranslationForBoneLipLock, &mBlendFactor, 0};
    }
    return {nullptr, nullptr, nullptr, 0};
}

void ClMixerInputLipLock::UpdateTime(int ticks)
{
    ClMixerInputKeyframe::UpdateTime(ticks);
    // The flag is fresh only after the base call above. The first wrap or end of the clip starts
    // the blend out.
    if (mLipLockState == ePlaying && mLoopedThisFrame)
    {
        mLipLockState = eBlendingOut;
        StartReverseBlending(mBlendOutTime);
    }
}

void ClMixerInputLipLock::UpdateBlending(int ticks)
{
    ClMixerInputKeyframe::UpdateBlending(ticks);
    // One chain of tests, so a call moves the state by one step at most.
    if (mLipLockState == eBlendingIn && mBlendCompletedThisFrame)
    {
        mLipLockState = ePlaying;
    }
    else if (mLipLockState == eBlendingOut && mBlendCompletedThisFrame)
    {
        mLipLockState = eIdle;
        // Going idle changes what GetBoneJumpTableEntry returns for the lips, so entries the mixer
        // took earlier no longer apply.
        mpSkeleton->mpMixer->markDirty();
    }
}

void ClMixerInputLipLock::ComputeQuaternionForBoneLipLock(MixerInputResult* result, ClRuvoFigure*, int bone,
                                                          const ClMixerInput* input, const ClMatrix*,
                                                          const MixerInputResult*)
{
    // The downcast is valid only if input is the object that handed out this function.
    const ClMixerInputLipLock* self = static_cast<const ClMixerInputLipLock*>(input);
    self->interpolatorOf(bone)->mRotQuat.getQuaternion(result, static_cast<unsigned short>(self->mTime),
                                                       self->mTotalTime, self->mLooping, 0);
}

void ClMixerInputLipLock::ComputeTranslationForBoneLipLock(MixerInputResult* result, ClRuvoFigure*, int bone,
                                                           const ClMixerInput* input)
{
    const ClMixerInputLipLock* self = static_cast<const ClMixerInputLipLock*>(input);
    ClInterpolator* interpolator = self->interpolatorOf(bone);
    SampleTranslationStream(result, static_cast<unsigned short>(self->mTime), self->mTotalTime,
                            interpolator->mpTransStream, interpolator->mNumTransFrames, self->mLooping,
                            interpolator->mLastTransFrame, 0);
}
