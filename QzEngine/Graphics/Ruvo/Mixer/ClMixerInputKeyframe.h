/*
 * Holds the clock, blend state and root movement of one running animation, and offers them to a
 * mixer through virtual overrides. UpdateTime and UpdateBlending take ticks, and a subclass reads
 * the ThisFrame flags straight after calling the base version to learn that a loop or a blend has
 * ended. GetBoneJumpTableEntry answers per bone with the functions and the weight to use, so the
 * choice of variant is made before any sampling.
 */
#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Ruvo/ClInterpolator.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInput.h"
#include "QzMath/ClVector3d.h"

class ClAnimBin;
class ClRuvoSkeleton;
struct ClAnimBoneHeader;
struct ClAnimTransNode;
struct ClSegmentInfo;

// Plays one animation on the bones of one body segment: its clock, looping,
// blend weight, per-bone interpolators and root-bone movement.
class ClMixerInputKeyframe : public ClMixerInput
{
public:
    ClMixerInputKeyframe(const ClAnimBin* data, ClRuvoSkeleton* skeleton, const ClSegmentInfo* segment);

    void SetAnimationTime(int cycleType, unsigned int startTime, float globalTimeFactor, int anim, unsigned int mood,
                          ClMixerInputKeyframe* master);
    void StartAnimation(int anim, unsigned int mood, float timeFactor, float globalTimeFactor, bool looping);
    void StartBlending(unsigned int ticks);
    void StartReverseBlending(unsigned int ticks);
    void UpdateTime(int ticks) override;
    void UpdateBlending(int ticks) override;
    void AnimationCompletedThisFrame();
    void AnimationCompletedSoon() { mLoopedSoon = true; }
    ClBoneJumpTableEntry GetBoneJumpTableEntry(int bone, bool reverse) override;
    ClVector3d CalculateRootBoneTranslation(bool reverse);
    // The method is const but takes frame by non-const reference, so a call can change the
    // caller's frame number.
    ClVector3d SampleRootBoneTranslation(unsigned int time, unsigned char& frame, bool reverse) const;

    // The bone's interpolator, null for a bone outside the segment.
    ClInterpolator* interpolatorOf(int bone) const;

    // ClMixerInputLipLock narrows this to unsigned short when sampling, so there it has to stay
    // within 0 to 65535.
    int mTime = 0;
    int mLastUpdateTime = 0;
    int mTotalTime = 0;
    float mTimeFactor = 1.0f;
    const ClSegmentInfo* mpSegmentInfo = nullptr;
    uint32_t mNumBonesInSegment = 0;
    // Entries are signed bytes, so none can be higher than 127.
    int8_t* mpBoneInterpolatorLookup = nullptr;
    ClInterpolator* mpInterpolatorList = nullptr;
    // ClMixerInputLipLock puts the address of this field in its jump table entries, so the object
    // must stay in place while such an entry is in use.
    float mBlendFactor = 0.0f;
    int mUnresolvedIndex = -1;
    int mResolvedIndex = -1;
    uint32_t mMoodIndex = 0;
    const ClAnimBin* mpMasterAnimBin = nullptr;
    const ClAnimBin* mpCurrentAnimBin = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    int mCurrentBlendTime = 0;
    int mTotalBlendTime = 0;
    bool mLooping = false;
    bool mReverseBlending = false;
    bool mTimeFrozen = false;
    bool mBlending = false;
    bool mHasBeenUpdated = false;
    bool mBlendStartedThisFrame = false;
    bool mBlendCompletedThisFrame = false;
    bool mStartedThisFrame = false;
    bool mLoopedThisFrame = false;
    bool mLoopedSoon = false;
    ClInterpolator* mpRootBoneInterpolator = nullptr;
    ClVector3d mLastPosition;
    ClVector3d mTotalTranslation;
    const ClAnimBoneHeader* mpAnimRootBoneHeader = nullptr;
    const ClAnimTransNode* mpRootBoneTransStream = nullptr;

protected:
    // Being protected, it stops outside code from deleting an input through this type or creating
    // one as a local variable.
    ~ClMixerInputKeyframe() = default;
};

// The rotation and translation variants the jump table chooses from.
template <bool reverse, bool looping, bool spine>
void TemplatedComputeQuaternionForBone(MixerInputResult* result, ClRuvoFigure* figure, int bone,
                                       const ClMixerInput* input, const ClMatrix* poses,
                                       const MixerInputResult* previous);
// Two flags give four translation variants against eight for rotation, which also depends on
// spine.
template <bool reverse, bool looping>
void TemplatedComputeTranslationForBone(MixerInputResult* result, ClRuvoFigure* figure, int bone,
                                        const ClMixerInput* input);
