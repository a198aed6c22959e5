#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"

class ClAnimationListAsset;
class ClModelAsset;
class ClModelBin;

// One morph target of the model and its weights from the two playing inputs.
struct ClRawTarget
{
    uint16_t mMorphId;  // the mesh's index among the meshes with targets
    uint16_t mTargetId; // the target within that mesh
    uint16_t mMeshId;   // the model mesh
    uint16_t mTargetDataOffset;
    float mWeights[2]; // after an update the first holds the combined weight
};
static_assert(sizeof(ClRawTarget) == 16);

struct ClMorphKey
{
    QzBE<uint16_t> mTime;
    QzBE<uint16_t> mValue;
};
static_assert(sizeof(ClMorphKey) == 4);

struct ClMorphAnimTarget
{
    QzBE<uint16_t> mTargetIndex;
    QzBE<uint16_t> mNumKeys;
    QzBE<uint32_t> mKeyOffset; // from this record; 0 = none
};
static_assert(sizeof(ClMorphAnimTarget) == 8);

// One playing morph animation.
class ClMorpherInput
{
public:
    void reset();
    void startAnimation(const ClAnimBin* bin, const ClAnimSetHeader* set, int id, unsigned int mood, float rate,
                        float globalFactor, bool looping);
    void setAnimationTime(int mode, unsigned int time, float globalFactor, ClMorpherInput* other);
    void startBlending(unsigned int total);
    void updateTime(int dt);
    void updateBlending(int dt);

    // The animation's end time in this input's binary, 0 without data.
    int endTime() const;

    int mTime;
    int mLastUpdateTime;
    int mTotalTime;
    float mTimeFactor;
    int mResolvedIndex;
    unsigned int mMoodIndex;
    float mBlendFactor;
    bool mbActive;
    bool mbLooping;
    bool mbTimeFrozen;
    bool mbLoopedThisFrame;
    bool mbBlending;
    bool mbReverseBlending;
    bool mbBlendCompletedThisFrame;
    uint8_t mPad;
    int mCurrentBlendTime;
    int mTotalBlendTime;
    uint16_t mPad2;
    uint16_t mNumAnims;
    const ClAnimBin* mpCurrentAnimBin;
    const ClMorphAnimHeader* mpAnims;
    const ClAnimSetHeader* mpAnimSet;
};

// Animates the morph-target weights of one figure's model: a primary morph
// animation and one blending in, their keyed curves evaluated every update.
class ClMorpher
{
public:
    enum eMorpherInputType
    {
        eInputPrimary = 0,
        eInputBlend = 1
    };

    ClMorpher(const ClAnimationListAsset* animations, const ClModelAsset* model);
    ClMorpher(const ClAnimBin* animations, const ClModelBin* model);

    void startAnimation(int id, unsigned int mood, float rate, bool looping, unsigned int startTime);
    void blendAnimation(int id, unsigned int mood, int blendTime, char timeMode, float rate, bool looping,
                        unsigned int startTime);
    void blendRudiAnimation(int id, unsigned int mood, int blendTime, char timeMode, float rate, unsigned int startTime,
                            bool looping);
    void update(unsigned int ms);
    void updateTime(int dt);
    void updateBlending(int dt);
    // Bit 0 clears every first weight, bit 1 every second.
    void resetRawTargets(int mask);
    void setRawTarget(unsigned short morphId, unsigned short targetId, eMorpherInputType slot, float weight);

    int mBufferNum;
    const ClModelBin* mpModelData;
    const ClAnimBin* mpAnimData;
    const ClAnimBin* mpCustomAnimData;
    float mGlobalTimeFactor;
    int mNumMorphAnims;
    int mNumRawTargets;
    int mNumMeshes;
    ClMorpherInput* mapMorphAnims[2];
    bool mabMorphActive[2];
    ClRawTarget* mpRawTargets;
    void* mpMeshes;
    ClMorpherInput maMorphAnims[2];

private:
    void construct();
    void swapInputs();
    const ClAnimBin* binaryOf(int id) const;
    void evaluate(int slot);
};

// The key pair around `time` (both the same key when there is one).
void getMorphKeys(int count, const ClMorphKey* keys, int time, ClMorphKey** first, ClMorphKey** second);
