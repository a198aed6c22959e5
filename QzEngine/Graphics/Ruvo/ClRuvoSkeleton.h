#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClAnimBin;
class ClAnimationListAsset;
class ClMixer;
class ClMixerInputKeyframe;
class ClRuvoActor;
class ClTransformNode;
class IRuvoTriggerCallback;
struct ClHierNode;

// The matrices of one oriented box placed in the world.
struct ClOBBInfo
{
    ClMatrix mOBBToWorld;
    ClMatrix mWorldToOBB;
};

struct ClAnimRequest
{
    int mAnimIndex;
    uint32_t mMoodIndex;
    float mTimeFactor;
    bool mLooping;
    uint32_t mStartTime;
    uint32_t mSegmentMask;
};

// The per-actor animation controller: starts and blends animations on body
// segments, advances them in millisecond ticks, gathers their triggers and
// computes the pose. An animation id with bit 15 set plays from the custom
// animation data.
class ClRuvoSkeleton
{
public:
    enum SkeletonType
    {
        eBoneToModelFromRest = 0,
        eBoneToModelIsPose = 1
    };
    static constexpr int scCustomAnimBit = 0x8000;
    static constexpr int scMaxSimulations = 16;
    // The shared pose scratch: 64 KB, room for 1024 matrices.
    static constexpr uint32_t scScratchMatrices = 1024;

    ClRuvoSkeleton(ClAnimationListAsset* asset, int numBonesLOD0, int numBonesLOD1);
    // Over a checked and resolved binary directly (the asset's data).
    ClRuvoSkeleton(const ClAnimBin* data, int numBonesLOD0, int numBonesLOD1);

    void StartAnimation(int anim, unsigned int mood, float timeFactor, bool looping, unsigned int startTime,
                        unsigned int segmentMask);
    void BlendAnimation(int anim, unsigned int mood, int transitionTime, char cycleType, float timeFactor, bool looping,
                        unsigned int startTime, unsigned int segmentMask);
    void BlendRudiAnimation(int anim, unsigned int mood, int transitionTime, char cycleType, float timeFactor,
                            unsigned int startTime, unsigned int segmentMask, bool looping);
    void EnableHeadTracking(bool on, unsigned int anim, unsigned int mood);
    void SetAnimTimeFactor(int anim, unsigned int mood, float factor);
    int getCurrentTime(int anim) const;
    int getEndTime(int anim, unsigned int mood) const;
    bool isCustomAnimPlaying() const;
    int GetBoneIndex(int slot, unsigned int& count) const;
    void addSimulation(int id);
    void setSpineRotation(const ClVector3d& rotation) { mTargetSpineRotation = rotation; }
    bool canDoAttackRotation(int anim, unsigned int mood);
    bool canDoBackRecoil(int anim, unsigned int mood) const;
    bool canDoBackRecoil() const;

    void Update(unsigned int ticks);
    void UpdateTime(int ticks);
    void UpdateBlending(int ticks);
    void SwapPrimaryAndSecondaryMixerInputs(unsigned int segmentMask);
    void CalculateRootBoneTranslation();
    static ClVector3d SampleRootBoneTranslation(const ClAnimBin* data, int anim, unsigned int mood, unsigned int time,
                                                bool looping, unsigned char& frame, bool reverse);

    // Triggers of one update, handed to mpTriggerCallback.
    void UpdateTriggers();
    void updateAnimationEventTriggers();
    void updateNoteTriggers();
    void updateSoundTriggers(int anim, unsigned int mood, unsigned int from, unsigned int to);
    void updateFootTriggers(ClMatrix* poses, const ClMatrix& world);

    // The pose, once a frame: begin, compute, end.
    void BeginSkeletonComputation() {}
    void ComputeSkeletalHierarchy(ClMatrix* world, SkeletonType type);
    void EndSkeletonComputation() {}
    ClMatrix* GetSkeletalHierarchyLOD0();
    ClMatrix* GetSkeletalHierarchyLOD0NoXfer() const { return mpSkeletalHierarchy; }
    void SetBoneArray(ClTransformNode* node);
    // Bends each strand bone toward its simulated strand point.
    void ComputeSkeletalHierarchyProcessSimulations(const ClMatrix* world);
    void ComputeSkeletalHierarchyProcessHeadTracking(const ClMatrix* world, const ClHierNode* bones,
                                                     unsigned int headSegmentMask);

    unsigned int getNumOBBInfo() const;
    const ClOBBInfo* getOBBInfo(unsigned int i) const;
    const ClMatrix* getOBBToWorldMatrix(unsigned int i) const;
    const ClMatrix* getWorldToOBBMatrix(unsigned int i) const;
    void calculateOrientedBBoxes(ClMatrix* poses, const ClMatrix& world) const;
    bool getAnimBBox(ClVector3d& min, ClVector3d& max) const;
    void getVisibilityExtents(const ClMatrix& m, ClVector3d& min, ClVector3d& max, float);
    void resetIK();
    void setIKBlend(bool on, float seconds);

    // The segment of a bone (-1 for none) and the one-bit mask of a segment.
    int segmentOfBone(int bone) const;
    // The data an animation id plays from: custom with bit 15, else the animation data.
    const ClAnimBin* dataFor(int anim) const;

    ClVector3d mCurrentAnimShadowBBoxMin;
    ClVector3d mCurrentAnimShadowBBoxMax;
    IRuvoTriggerCallback* mpTriggerCallback = nullptr;
    ClRuvoActor* mpRuvoActor = nullptr;
    ClVector3d mRelativePosition;
    uint32_t mNumBones = 0;
    uint16_t mNumBonesLOD0 = 0;
    uint16_t mNumBonesLOD1 = 0;
    ClMatrix* mpSkeletalHierarchy = nullptr;
    ClMatrix* mpSkeletalHierarchyLOD0 = nullptr;
    ClMatrix* mpSkeletalHierarchyLOD1 = nullptr;
    float mDeltaSec = 0.0f;
    float mGlobalTimeFactor = 1.0f;
    float mSizeFactor = 1.0f;
    ClVector3d mBBoxMin;
    ClVector3d mBBoxMax;
    ClOBBInfo* mpOBBInfo = nullptr;
    ClMixer* mpMixer = nullptr;
    const ClAnimBin* mpAnimData = nullptr;
    const ClAnimBin* mpCustomAnimData = nullptr;
    float mLastLeftHeight = 0.0f;
    float mLastRightHeight = 0.0f;
    ClVector3d mCurSpineRotation;
    ClVector3d mTargetSpineRotation;
    float mIKHeightOffset = 0.0f;
    float mIKCurBlendTime = 0.0f;
    float mIKTotalBlendTime = 0.0f;
    float* mpIKHeightOffset = nullptr;
    int mSimulationCount = 0;
    int maSimulationIndex[scMaxSimulations];
    bool mbHierarchyValid = false;
    bool mbLeftFootDown = false;
    bool mbRightFootDown = false;
    bool mbIsInstancedAnim = false;
    bool mbIKBlendingIn = true;
    bool mbIgnoreSecondaryRootBoneTranslation = false;
    // Wide enough for every addressable segment (a byte held only the first 8).
    uint32_t mRootBoneSegmentMask = 0;
    uint8_t mRootBonePrimaryMixerInputID = 0;
    uint8_t mRootBoneSecondaryMixerInputID = 0;
    ClMixerInputKeyframe* mpRootBonePrimaryMixerInput = nullptr;
    ClMixerInputKeyframe* mpRootBoneSecondaryMixerInput = nullptr;
    ClTransformNode* mpTransformNode = nullptr;
    ClAnimRequest mLastAnimRequest;

private:
    void construct(int numBonesLOD0, int numBonesLOD1);
    void findRootSegment();
    void startHeadTracking(unsigned int segment, int anim, unsigned int mood, int blendTime);
    void packSkinning(const ClMatrix* poses);
};

// The pose array while a pose is computed, null otherwise.
extern ClMatrix* gpBoneMatrix;
