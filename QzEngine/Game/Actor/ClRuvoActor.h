#pragma once
#include <cstdint>

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzMath/ClVector3d.h"

class ClAnimBin;
class ClAnimationListAsset;
class ClCollisionConstraint;
class ClConstraintSphere;
class ClDamageZoneListAsset;
class ClModelAsset;
class ClMorpher;
class ClRuvoFigure;
class ClRuvoSkeleton;
struct ClShaderInstance;
class ClTextureAsset;
struct ClSimulationHeader;

// The figure actor: binds a game object to a skeleton, one figure per level of
// detail and, when the model needs one, a morph-target player. Each frame it
// advances the animation, moves its owner by the root motion, picks the level of
// detail by camera distance, poses the skeleton and queues its figure.
class ClRuvoActor : public ClActor, public IRuvoTriggerCallback
{
public:
    static constexpr int scMaxModelLODs = 7;
    static constexpr int scMaxConstraintSpheres = 64;
    static constexpr int scMoodStackSize = 4;
    // Per model level: the distance at which to step to the next coarser level,
    // and the one at which to step back.
    static const float saModelLODIntervals[8][2];

    // The state of a paired animation, kept for the owning character.
    struct ClLinkedData
    {
        ClVector3d mStartPosition;
        ClVector3d mFinalPosition;
        float mFacing;
        void* mpPartner;
        bool mbPartnerIsDynamic;
        bool mbVictim;
        const void* mpRecord;
    };

    struct damageSpriteType
    {
        int mTopLeftXy[2];
        int mBotRightXy[2];
    };

    ClRuvoActor();

    // The actor interface.
    void initialize(const ClActorInitData& data, bool figureFlag, ClMorpherAllocator* allocator) override;
    void release() override;
    void updatePosition(float seconds, PositionUpdateMethod method) override;
    void buildActor() override;
    void draw(ClCamera& camera, int lightMask, int flags) override;
    void setSurfaceType(unsigned int type) override { mSurfaceType = type; }
    unsigned int getSurfaceType() override { return mSurfaceType; }
    void getVisibilityExtents(const ClMatrix& matrix, ClVector3d& minimum, ClVector3d& maximum) const override;
    bool animExists(int anim) const override;
    void setGlobalSpeed(float speed) override;
    float getGlobalSpeed() override;
    void possess() override;
    void dispossess() override;

    // The frame's step in milliseconds to the skeleton and the morpher; the root
    // motion stays in the skeleton. Nothing while forced invisible.
    void updateAnimation(float seconds);
    void setAnimSpeed(int anim, float speed);
    bool isLegIKEnabled() const { return mbLegIKEnabled; }
    void enableLegIK(bool on) { mbLegIKEnabled = on; }
    void handleAnimTrigger(unsigned int anim, unsigned int segmentMask, TriggerType type, const ClAnimTriggerData* data,
                           unsigned int bone, ClVector3d position, int a, int b, int c) override;

    bool hasFigure() const { return mpSkeleton && mpThisFramesRuvoFigure; }
    void tick(float seconds);
    void tickLOD();
    // False when the figure has no such animation.
    bool setRuvoAnim(int anim, int blend, char option, float speed, bool loop, unsigned int value6, int value7);
    bool setRudiAnim(int anim, int mood, int transition, char option, float speed, unsigned int startTime,
                     unsigned int segmentMask, bool looping);
    unsigned int animTime(int anim) const;
    int getCurrentTime(unsigned int channel) const;
    bool isCustomAnimPlaying() const;
    void setCustomAnimData(const ClAnimBin* data);
    const ClAnimBin* getAnimData() const;

    void pushMood(unsigned int mood);
    void popMood();
    unsigned int getMoodIndex() const { return mMoodStack[mMoodStackIndex]; }
    bool moodyAnimsDiffer(int anim, unsigned int a, unsigned int b) const;

    ClRuvoSkeleton* getSkeleton() { return mpSkeleton; }
    const ClRuvoSkeleton* getSkeleton() const { return mpSkeleton; }
    const ClMatrix* getBoneToModelMatrix(int bone) const;
    int getNumOBBs() const;
    const ClMatrix* getOBBToWorldMatrix(int box) const;
    const ClMatrix* getWorldToOBBMatrix(int box) const;
    int getNumBonesInEnum(int list) const;
    int getBoneIndex(int list, int n) const;
    int getBoneIndexByOBBIndex(int box) const;

    void setHeadTargetPos(const ClVector3d* target, float weight);
    // True when a head target is set: the point and its weight (0 or more blends
    // the turn with the animation, negative asks for a speed-limited turn).
    bool getHeadTargetPos(ClVector3d& target, float& weight) const
    {
        target = mHeadTargetPos;
        weight = mHeadInterp;
        return mbHeadTrackingSet;
    }
    void activateHighResHead(bool on);
    bool hasHighResHead() const;
    void ignoreSecondaryRootBoneTranslation(bool on);
    int totalDamageSprites() const { return mTotalDamageSprites[0] + mTotalDamageSprites[1] + mTotalDamageSprites[2]; }
    void setInvisible(bool on) { mbForceInvisible = on; }
    void setHSLAdjustment(float, float, float) {}

    // Collision, triggers and effects.
    int handleOBBCollision(const ClVector3d& position, const ClVector3d& delta, ClVector3d& normal, float& t,
                           float& radius) const;
    void createCollisionSpheres();
    void attachSimulationCollisionSpheres(const ClSimulationHeader* header);
    bool isNewSphere(int simulation, const ClVector3d& offset, float radius, int bone) const;
    void clearAllCollisionSpheres();
    void linkToSphere(ClCollisionConstraint* constraint, int simulation, int k);
    bool hasMatchingCollisionSpheres(int simulation) const;
    void setSimulationTeleportFlags();
    void setModulationColorFromWorld();
    void startReconstitution(float delay, float rate, float lead);
    void tickReconstitution(float seconds);

    ClTextureAsset* getDiffuseTextureAsset() const { return mpDiffuseTexture; }
    ClTextureAsset* getGlossTextureAsset() const { return mpGlossTexture; }
    ClTextureAsset* getHeadDiffuseTextureAsset() const { return mpHeadDiffuseTexture; }
    ClTextureAsset* getHeadGlossTextureAsset() const { return mpHeadGlossTexture; }
    ClTextureAsset* getExtra1TextureAsset() const { return mpExtra1Texture; }
    ClTextureAsset* getExtra2TextureAsset() const { return mpExtra2Texture; }
    ClTextureAsset* getBurnTextureAsset() const { return mpBurnTexture; }
    ClTextureAsset* getFireTextureAsset() const { return mpFireTexture; }

    int mDynamicLightMask;
    ClModelAsset* mpDamageMesh;
    ClTextureAsset* mpBurnTexture;
    ClTextureAsset* mpFireTexture;
    float mLastRefUpdate;
    void* mpRefPatch;
    int mPatchIndex;
    float mRefHeight;
    float mPaletteAnimationSpeed;
    float mPaletteAnimationTimer;
    int mPaletteCycleIndex;
    uint32_t mAnimPaletteData[256];
    float mHChange;
    float mSChange;
    float mLChange;
    bool mbRecalcPalette;
    float mReConstitutionTimer;
    float mReConstitutionDelay;
    bool mWaterInteract;
    ClAnimationListAsset* mpAnimAsset;
    ClModelAsset* mpMeshAsset;
    ClTextureAsset* mpDiffuseTexture;
    ClTextureAsset* mpGlossTexture;
    ClTextureAsset* mpHeadDiffuseTexture;
    ClTextureAsset* mpHeadGlossTexture;
    ClTextureAsset* mpExtra1Texture;
    ClTextureAsset* mpExtra2Texture;
    damageSpriteType mDamageSpritePositions[10][3];
    ClDamageZoneListAsset* mpDamageZoneList;
    ClTextureAsset* mpDamageTexture[3];
    int mTotalDamageSprites[3];
    int mDamageSpriteCyclicIndex[3];
    int mNumModelLODAssets;
    ClModelAsset* mapModelLODAssets[scMaxModelLODs + 1];
    ClRuvoSkeleton* mpSkeleton;
    ClMorpher* mpMorpher;
    ClRuvoFigure* mapLODRuvoFigures[scMaxModelLODs + 1];
    float mLastDistanceToCam;
    int mNumModelLODs;
    int mCurrentModelLOD;
    int mCurrentSkeletalLOD;
    ClRuvoFigure* mpThisFramesRuvoFigure;
    ClCamera* mpCamera;
    ClConstraintSphere* maConstraintSphereTable[scMaxConstraintSpheres];
    int mNumConstraintSpheres;
    ClVector3d mHeadTargetPos;
    float mHeadInterp;
    ClLinkedData mLinkedData;
    float mHeadingAdjustment;
    uint32_t mSurfaceType;
    // The actor's own copies of each model's shader instances, registered with
    // the render queue.
    int mNumShaderInstances;
    ClShaderInstance* mpShaderInstances;
    int mNumDamageShaderInstances;
    ClShaderInstance* mpDamageShaderInstances;
    int mNumLODShaderInstances[scMaxModelLODs];
    ClShaderInstance* mapLODShaderInstances[scMaxModelLODs];
    int mNumTextures;
    ClShaderTex mShaderTexture[4];
    bool mbHeadTrackingSet;
    bool mbLegIKEnabled;
    bool mbHeadActive;
    bool mbIsUICharacter;
    bool mIsAnimEndOfBlend;
    bool mIsAnimProxy;
    bool mbForceInvisible;
    bool mForceHighResHead;
    int mAnimId;
    uint32_t mMoodStack[scMoodStackSize];
    int mMoodStackIndex;
    int mOverrideFootstepBankID;
    int mOverrideFootstepCueID;
    float mShadowExtrusionPlane;

private:
    // Builds the texture sets; the head set's index goes to headSet.
    void createShaderTextures(int& headSet);
    void createModelShaders(int bodySet, int headSet);
    // Clones a model's shader instances, binds the figure passes to a texture
    // set (the head set for head instances) and registers the clones.
    void initializeModel(const ClModelAsset* model, int bodySet, int headSet, int& count, ClShaderInstance*& instances);
    // Re-issues the current animation after the mood changed.
    void moodChanged(unsigned int previous);
};
