#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInput.h"
#include "QzMath/ClMatrix.h"

class ClAnimBin;
class ClRuvoSkeleton;
struct ClBoneMask;

// Turns a skeleton's animation inputs into one pose matrix per bone. Bones are
// grouped in body segments, each with up to four inputs (primary and secondary
// keyframe, lip lock, head tracking); the per-bone choice of functions is kept
// in a jump table rebuilt only when inputs change. Level-of-detail changes fade
// bones in and out over half a second.
class ClMixer
{
public:
    static constexpr uint32_t scSlots = 4;
    static constexpr float sLODMorphMax = 0.5f;
    static bool sbDoLODMorphing;

    struct Segment
    {
        uint32_t mBoneMask[4];
        ClMixerInput* mapMixerInput[scSlots];

        bool has(unsigned int bone) const { return bone < 128 && (mBoneMask[bone >> 5] >> (bone & 31)) & 1; }
    };

    ClMixer(const ClAnimBin* data, ClRuvoSkeleton* skeleton);

    void SetLevelOfDetail(unsigned int lod);
    void UpdateTime(float seconds);
    void ConfigureMixerJumpTable();
    void ComputeMatrices(ClRuvoSkeleton* skeleton, const ClMatrix* world, ClMatrix* poses);
    void PostComputeMatrices(ClRuvoSkeleton*, ClMatrix*, ClMatrix*) {}
    static void vectorizedBuildBoneMatrix(ClMatrix* out, const ClMatrix* second, const ClMatrix* first,
                                          ClQuaternion* rotation, float* translation, ClMatrix* parent);

    bool isActive(const ClMixerInput* input) const { return input && maMixerInputActive[input->mMixerInputID]; }
    void setActive(ClMixerInput* input, bool active);
    void markDirty() { mMixerJumpTableDirty = true; }
    // The first segment whose mask holds the bone, or -1.
    int segmentOfBone(unsigned int bone) const;
    // The first bone's rest matrices, converted once.
    const ClMatrix& firstRest(unsigned int bone) const { return mpRest[2 * bone]; }
    const ClMatrix& secondRest(unsigned int bone) const { return mpRest[2 * bone + 1]; }

    uint32_t mNumSegments = 0;
    Segment* maSegment = nullptr;
    const ClAnimBin* mpAnimBin = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    uint32_t mNumMixerInputs = 0;
    ClMixerInput** maMixerInputList = nullptr;
    bool* maMixerInputActive = nullptr;
    bool mMixerJumpTableDirty = true;
    ClBoneJumpTable* mpMixerJumpTable = nullptr;
    uint32_t mNumBones = 0;
    uint32_t mLevelOfDetail = 0;
    uint32_t mPreviousLOD = 0;
    float mLODMorphTime = 0.0f;
    bool mLODEndEdgeTrigger = false;
    uint32_t mLODBones = 0;

private:
    bool inLOD(unsigned int lod, unsigned int bone) const;

    ClMatrix* mpRest = nullptr;
};
