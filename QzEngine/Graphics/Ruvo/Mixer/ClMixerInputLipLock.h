/*
 * Adds a four-state cycle to the keyframe input, advanced by the two update overrides and
 * consulted when a bone asks for its functions.
 */
#pragma once
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"

// A keyframe input limited to the two lip bones: blend in, play, blend out.
// Nothing starts it, so it stays idle.
class ClMixerInputLipLock : public ClMixerInputKeyframe
{
public:
    enum eState
    {
        eIdle = 0,
        eBlendingIn = 1,
        ePlaying = 2,
        eBlendingOut = 3
    };

    static bool IsValid(unsigned int* segmentMask, const ClAnimBin* data);

    ClMixerInputLipLock(const ClAnimBin* data, ClRuvoSkeleton* skeleton, const ClSegmentInfo* segment);

    ClBoneJumpTableEntry GetBoneJumpTableEntry(int bone, bool reverse) override;
    void UpdateTime(int ticks) override;
    void UpdateBlending(int ticks) override;
    // Static, so that it fits a plain function pointer in the jump table; the object arrives as
    // input instead of this.
    static void ComputeQuaternionForBoneLipLock(MixerInputResult* result, ClRuvoFigure* figure, int bone,
                                                const ClMixerInput* input, const ClMatrix* poses,
                                                const MixerInputResult* previous);
    static void ComputeTranslationForBoneLipLock(MixerInputResult* result, ClRuvoFigure* figure, int bone,
                                                 const ClMixerInput* input);

    // Stays -1 when the slot does not hold exactly one bone, and then matches no real bone index.
    int mUpperLipBone = -1;
    int mLowerLipBone = -1;
    int mLipLockState = eIdle;
    uint32_t mBlendOutTime = 0;
};
