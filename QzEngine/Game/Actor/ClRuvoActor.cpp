/*
 * Turns an owner's location and a set of animation and model assets into a posed, textured figure.
 * Much of the code depends on the skeleton and this frame's figure, which initialize sets together
 * or leaves both null, and the methods that need them test for them first. The camera stored by
 * draw is the one the next tick measures from, so until the first draw the distance counts as 0.
 * Animation and mood meet in setRuvoAnim, which picks the variant for the current mood and is
 * called again when a mood change selects a different one. Around this core are queries for bones
 * and oriented boxes, collision spheres for simulations, and a timed rotation of palette data.
 */
#include "QzEngine/Game/Actor/ClRuvoActor.h"

#include <new>

#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Assets/ClModelAsset.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/QzIntersection.h"
#include "QzEngine/Game/Physics/BoundingInfo.h"
#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClSimulationHeader.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Ruvo/Morpher/ClMorpher.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "QzMath/QzMathFunc.h"

// The figure actor: one object's skeleton, its figures (one per model level of
// detail), its morph-target player, its copies of the models' shader instances
// with the actor's texture sets, and the collision spheres its animation's
// simulations ask for. initialize builds all of it from the main heap
// (ClMemory) in the caller's memory frame (the morph player in the morph memory
// the allocator lends); nothing is freed one by one, release only gives back
// the shader system's pass references. Main thread only.
// Start reading at initialize, then the frame: updatePosition (the skeleton and
// morph player advance, the root motion moves the owner), tick (the level of
// detail by camera distance, with hysteresis), buildActor (the pose) and draw
// (each shader instance queued with this frame's figure). handleAnimTrigger
// hands the skeleton's triggers to the owner as "RuvoTrigger" messages.

const float ClRuvoActor::saModelLODIntervals[8][2] = {{60.0f, 40.0f},   {70.0f, 50.0f},  {80.0f, 60.0f},
                                                      {90.0f, 70.0f},   {100.0f, 80.0f}, {110.0f, 90.0f},
                                                      {120.0f, 100.0f}, {130.0f, 110.0f}};

namespace
{
// Takes 16-byte aligned memory and constructs the object in place. The result is null when the
// allocation fails, so callers have to test it. The object must not be passed to delete, since its
// memory did not come from new.
template <typename T, typename... Args> T* allocateObject(Args&&... args)
{
    void* memory = ClMemory::allocate(sizeof(T), 16);
    return memory ? new (memory) T(static_cast<Args&&>(args)...) : nullptr;
}

// The skeleton has to exist before this is called, because its pointer is copied into the figure.
// All figures share that one skeleton, so a change of model level keeps the pose and the animation
// state.
ClRuvoFigure* createFigure(ClRuvoActor* actor, const ClModelAsset* model)
{
    ClRuvoFigureWii* figure = allocateObject<ClRuvoFigureWii>(actor, const_cast<ClModelAsset*>(model), false);
    if (figure)
    {
        figure->mpSkeleton = actor->mpSkeleton;
    }
    return figure;
}

// Accepts null, so a texture set can be filled when only one of its two textures exists.
ClImageWii* imageOf(const ClTextureAsset* texture)
{
    return texture ? texture->getImage() : nullptr;
}

// Tells every object hanging below a node that it jumped.
class ClTeleportVisitor final : public ClTransformGraphVisitor
{
public:
    using ClTransformGraphVisitor::visit;
    // Leaves without an object are passed over, and the walk goes on after each leaf so that the
    // whole subtree is told.
    int visit(ClTransformLeaf* leaf) override
    {
        if (leaf->mpAttributeObj)
        {
            leaf->mpAttributeObj->teleported();
        }
        return eVisitContinue;
    }
};
} // namespace

// The zero counts and null pointers matter before initialize runs: the loops in draw and release
// go by the counts, and initializeModel leaves its count and array untouched for a model without
// instances, so they must already be empty.
ClRuvoActor::ClRuvoActor()
    : mDynamicLightMask(0), mpDamageMesh(nullptr), mpBurnTexture(nullptr), mpFireTexture(nullptr),
      mLastRefUpdate(QzRandf()), mpRefPatch(nullptr), mPatchIndex(0), mRefHeight(0.0f), mPaletteAnimationSpeed(0.0f),
      mPaletteAnimationTimer(0.0f), mPaletteCycleIndex(0), mAnimPaletteData{}, mHChange(0.0f), mSChange(0.0f),
      mLChange(0.0f), mbRecalcPalette(false), mReConstitutionTimer(0.0f), mReConstitutionDelay(0.0f),
      mWaterInteract(false), mpAnimAsset(nullptr), mpMeshAsset(nullptr), mpDiffuseTexture(nullptr),
      mpGlossTexture(nullptr), mpHeadDiffuseTexture(nullptr), mpHeadGlossTexture(nullptr), mpExtra1Texture(nullptr),
      mpExtra2Texture(nullptr), mDamageSpritePositions{},
      mpDamageZoneList(nullptr), mpDamageTexture{}, mTotalDamageSprites{}, mDamageSpriteCyclicIndex{},
      mNumModelLODAssets(0), mapModelLODAssets{}, mpSkeleton(nullptr), mpMorpher(nullptr), mapLODRuvoFigures{},
      mLastDistanceToCam(0.0f), mNumModelLODs(0), mCurrentModelLOD(0), mCurrentSkeletalLOD(0),
      mpThisFramesRuvoFigure(nullptr), mpCamera(nullptr), maConstraintSphereTable{}, mNumConstraintSpheres(0),
      mHeadTargetPos(0.0f, 0.0f, 0.0f), mHeadInterp(0.0f), mLinkedData{}, mHeadingAdjustment(0.0f), mSurfaceType(0),
      mNumShaderInstances(0), mpShaderInstances(nullptr), mNumDamageShaderInstances(0),
      mpDamageShaderInstances(nullptr), mNumLODShaderInstances{}, mapLODShaderInstances{},
      mNumTextures(0), mShaderTexture{}, mbHeadTrackingSet(false), mbLegIKEnabled(true), mbHeadActive(false),
      mbIsUICharacter(false), mIsAnimEndOfBlend(false), mIsAnimProxy(false), mbForceInvisible(false),
      mForceHighResHead(false), mAnimId(0), mMoodStack{}, mMoodStackIndex(0), mOverrideFootstepBankID(0),
      mOverrideFootstepCueID(0), mShadowExtrusionPlane(-1.0f)
{
}

// The order of the steps is fixed by what each one reads: the texture sets come before the shader
// copies that use them, the skeleton before the figures that point to it, and the figures before
// the morph player that is handed to them. The unnamed flag is ignored.
void ClRuvoActor::initialize(const ClActorInitData& data, bool, ClMorpherAllocator* allocator)
{
    mpAnimAsset = data.mpAnimAsset;
    mpMeshAsset = data.mpModelAsset;
    mpDiffuseTexture = data.mpDiffuseTextureAsset;
    mpGlossTexture = data.mpGlossTextureAsset;
    mpHeadDiffuseTexture = data.mpHeadDiffuseTextureAsset;
    mpHeadGlossTexture = data.mpHeadGlossTextureAsset;
    mpExtra1Texture = data.mpExtraTextureAsset1;
    mpExtra2Texture = data.mpExtraTextureAsset2;
    mpBurnTexture = data.mpBurnTexture;
    mpFireTexture = data.mpFireTexture;
    mpDamageMesh = data.mpDamageModelAsset;
    mpDamageZoneList = data.mpDamageZoneListAsset;
    mpDamageTexture[0] = data.mpDamageTexture1;
    mpDamageTexture[1] = data.mpDamageTexture2;
    mpDamageTexture[2] = data.mpDamageTexture3;

    int headSet = 0;
    createShaderTextures(headSet);

    ClModelAsset* const lods[scMaxModelLODs] = {data.mpLOD1, data.mpLOD2, data.mpLOD3, data.mpLOD4,
                                                data.mpLOD5, data.mpLOD6, data.mpLOD7};
    mNumModelLODAssets = 0;
    for (int i = 0; i < scMaxModelLODs; ++i)
    {
        mapModelLODAssets[i] = lods[i];
    }
    mapModelLODAssets[scMaxModelLODs] = nullptr;
    // Counting stops at the first missing level, so the levels in use are contiguous. Later assets
    // stay in the table but are not counted.
    while (mNumModelLODAssets < scMaxModelLODs && mapModelLODAssets[mNumModelLODAssets])
    {
        ++mNumModelLODAssets;
    }
    // Needs both the texture sets and the level count from above. The body always uses set 0.
    createModelShaders(0, headSet);

    // An animation list that failed its checks counts as missing.
    if (mpAnimAsset && mpAnimAsset->getData() && mpMeshAsset && mpDiffuseTexture)
    {
        // Without a usable animation list, a mesh and a diffuse texture no skeleton is made, and
        // the actor stays without a figure.
        mpSkeleton =
            allocateObject<ClRuvoSkeleton>(mpAnimAsset, mpMeshAsset->getNumBonesLOD(0), mpMeshAsset->getNumBonesLOD(1));
        if (mpSkeleton)
        {
            // The skeleton keeps pointers back to this actor, so the actor must stay at its
            // address for as long as the skeleton is used.
            mpSkeleton->mpRuvoActor = this;
            mpSkeleton->mpTriggerCallback = this;
            mapLODRuvoFigures[0] = createFigure(this, mpMeshAsset);
            mpThisFramesRuvoFigure = mapLODRuvoFigures[0];
        }
        if (!mpThisFramesRuvoFigure)
        {
            // A skeleton without a figure is dropped, so that the two are either both set or both
            // null.
            mpSkeleton = nullptr;
        }
    }

    // Level 0 is the main mesh, hence the extra one. With two level assets there are three levels,
    // and level 2 takes asset index 1.
    mNumModelLODs = mNumModelLODAssets + 1;
    mCurrentModelLOD = 0;
    for (int level = 1; hasFigure() && level < mNumModelLODs; ++level)
    {
        mapLODRuvoFigures[level] = createFigure(this, mapModelLODAssets[level - 1]);
        if (!mapLODRuvoFigures[level])
        {
            // The levels built so far stay usable.
            mNumModelLODs = level;
            break;
        }
    }

    if (hasFigure() && mpMeshAsset->requiresMorpher())
    {
        if (allocator)
        {
            // The start and stop calls must stay paired around this one allocation. Otherwise
            // later allocations would also go to the morph memory.
            allocator->startUsingMorpherMemory();
        }
        mpMorpher = allocateObject<ClMorpher>(mpAnimAsset, mpMeshAsset);
        if (allocator)
        {
            allocator->stopUsingMorpherMemory();
        }
    }
    // The figures share one morph player, so its state carries over when the level changes. The
    // pointer is null when the mesh needs none or the allocation failed.
    for (int level = 0; level < mNumModelLODs; ++level)
    {
        if (mapLODRuvoFigures[level])
        {
            mapLODRuvoFigures[level]->mpMorpher = mpMorpher;
        }
    }

    mNumConstraintSpheres = 0;
    mOverrideFootstepBankID = 0;
    mOverrideFootstepCueID = 0;
    // Comes last because it reads the texture sets and passes the setting on to the current
    // figure. The head starts switched off unless mForceHighResHead is set.
    activateHighResHead(false);
}

// Packs the texture pairs into consecutive sets and reports the index where the head pair goes.
// With a body pair in set 0, headSet is 1.
void ClRuvoActor::createShaderTextures(int& headSet)
{
    mNumTextures = 0;
    auto addSet = [this](const ClTextureAsset* a, const ClTextureAsset* b)
    {
        // A pair with no texture at all takes no slot, so the pairs after it move down by one.
        if (!a && !b)
        {
            return;
        }
        ClShaderTex& set = mShaderTexture[mNumTextures++];
        set.tex0.set(imageOf(a));
        set.tex1.set(imageOf(b));
        set.tex2.set(nullptr);
    };
    addSet(mpDiffuseTexture, mpGlossTexture);
    headSet = mNumTextures;
    addSet(mpHeadDiffuseTexture, mpHeadGlossTexture);
    // The second extra texture only joins the first.
    if (mpExtra1Texture)
    {
        addSet(mpExtra1Texture, mpExtra2Texture);
    }
}

// The main, damage and level models all use the same two set indices, so a texture set chosen for
// the actor applies to each of them.
void ClRuvoActor::createModelShaders(int bodySet, int headSet)
{
    initializeModel(mpMeshAsset, bodySet, headSet, mNumShaderInstances, mpShaderInstances);
    if (mpDamageMesh)
    {
        initializeModel(mpDamageMesh, bodySet, headSet, mNumDamageShaderInstances, mpDamageShaderInstances);
    }
    for (int i = 0; i < mNumModelLODAssets; ++i)
    {
        initializeModel(mapModelLODAssets[i], bodySet, headSet, mNumLODShaderInstances[i], mapLODShaderInstances[i]);
    }
}

// Gives this actor its own copy of the model's shader instances. The textures are written into the
// copies, so other actors built from the same model keep theirs. A missing model or one without
// instances leaves count and instances as they were.
void ClRuvoActor::initializeModel(const ClModelAsset* model, int bodySet, int headSet, int& count,
                                  ClShaderInstance*& instances)
{
    const ClModelBin* bin = model ? model->getModel() : nullptr;
    if (!bin || bin->mNumShaderInstances.get() == 0)
    {
        return;
    }
    ClShaderInstance::CloneShaderInstances(bin->mNumShaderInstances.get(), bin->instances(), &count, &instances);
    for (int i = 0; i < count; ++i)
    {
        ClShaderInstance& instance = instances[i];
        // A tag in the model data marks the head instances; all others get the body set.
        const int set = instance.mExtraData.get() == ClModelBin::scHeadInstance ? headSet : bodySet;
        ClShaderPass* passes = instance.mpPasses.get();
        for (int p = 0; passes && p < instance.mNumPasses.get(); ++p)
        {
            ClShaderTex& texture = passes[p].mTexture;
            // Each pass is cleared first, so textures copied from the model's data do not remain
            // in passes of other phases.
            texture = ClShaderTex{};
            const uint16_t phase = passes[p].mPhaseId.get();
            if (phase == ClModelBin::scPhaseRuvoShadow || phase == ClModelBin::scPhaseRuvoDiffuseOnly)
            {
                texture = mShaderTexture[set];
            }
        }
        ClShaderSystem::RegisterShader(&instance, nullptr);
    }
}

// Setting the count to 0 at the end also stops draw from queueing the main model's instances,
// while the skeleton and figures stay set.
void ClRuvoActor::release()
{
    for (int i = 0; i < mNumShaderInstances; ++i)
    {
        ClShaderPass* passes = mpShaderInstances[i].mpPasses.get();
        for (int p = 0; passes && p < mpShaderInstances[i].mNumPasses.get(); ++p)
        {
            ClShaderSystem::unregisterPass(&passes[p]);
        }
    }
    // A second release must not take the shared pass infos' references again.
    mNumShaderInstances = 0;
}

// Advances the animation and takes the root motion it produced, in the owner's space, as the step
// of this call. mVelocity is therefore a displacement per call and not a speed per second. With
// eKeepOwner the owner stays where it is and mVelocity alone carries the motion.
void ClRuvoActor::updatePosition(float seconds, PositionUpdateMethod method)
{
    if (!hasFigure())
    {
        return;
    }
    if (mpOwner)
    {
        // Must come before the owner is moved, so that the last position is where this step began.
        setLastPosition(mpOwner->mLocation.mPosition);
    }
    updateAnimation(seconds);
    mVelocity = mpSkeleton->mRelativePosition;
    // The motion is taken exactly once. Left in place, it could be applied again by a later call,
    // for instance while updateAnimation returns early for a hidden actor.
    mpSkeleton->mRelativePosition = ClVector3d(0.0f, 0.0f, 0.0f);
    if (method == eMoveOwner && mpOwner && !(mVelocity.x == 0.0f && mVelocity.y == 0.0f && mVelocity.z == 0.0f))
    {
        // The owner's matrix turns the step to the owner's heading and adds its position. For an
        // unrotated owner at (10, 0, 0), a step of (0, 2, 0) ends at (10, 2, 0).
        mpOwner->setPosition(mpOwner->mLocation.mMatrix.transform4x3(mVelocity));
    }
}

void ClRuvoActor::updateAnimation(float seconds)
{
    if (!mpSkeleton || mbForceInvisible)
    {
        return;
    }
    // Time goes on in whole milliseconds with the fraction dropped: 1/60 of a second gives 16
    // ticks. The seconds must not be negative, as the result is unsigned. Skeleton and morph
    // player get the same count and so stay in step.
    const unsigned int ticks = static_cast<unsigned int>(1000.0 * seconds);
    mpSkeleton->Update(ticks);
    if (mpMorpher)
    {
        mpMorpher->update(ticks);
    }
}

// Run this after updatePosition, so that the pose is built at the owner's new location.
void ClRuvoActor::buildActor()
{
    if (!hasFigure() || mbForceInvisible || !mpOwner)
    {
        return;
    }
    // A copy, so the computation cannot alter the owner's own matrix.
    ClMatrix world = mpOwner->mLocation.mMatrix;
    mpSkeleton->BeginSkeletonComputation();
    mpSkeleton->ComputeSkeletalHierarchy(&world, ClRuvoSkeleton::eBoneToModelFromRest);
    mpSkeleton->EndSkeletonComputation();
}

void ClRuvoActor::draw(ClCamera& camera, int lightMask, int flags)
{
    if (!hasFigure() || mbForceInvisible)
    {
        return;
    }
    // Only the pointer is kept and tickLOD reads through it, so the camera must still exist at the
    // next tick.
    mpCamera = &camera;
    mDynamicLightMask = lightMask;
    ClShaderSystem::SetCamera(camera, false);
    for (int i = 0; i < mNumShaderInstances; ++i)
    {
        // Head instances are left out while the high resolution head is off.
        if (mbHeadActive || mpShaderInstances[i].mExtraData.get() != ClModelBin::scHeadInstance)
        {
            // The instances come from the main model at every level; the change of level reaches
            // the renderer through the figure passed here.
            ClShaderSystem::QueueShader(&mpShaderInstances[i], flags, mpThisFramesRuvoFigure, lightMask);
        }
    }
    // The damage model is drawn over the same figure, and only once there is at least one damage
    // sprite.
    if (totalDamageSprites() >= 1)
    {
        for (int i = 0; i < mNumDamageShaderInstances; ++i)
        {
            ClShaderSystem::QueueShader(&mpDamageShaderInstances[i], flags, mpThisFramesRuvoFigure, lightMask);
        }
    }
}

// Without a skeleton the two outputs are left unchanged, so the caller should give them values
// beforehand.
void ClRuvoActor::getVisibilityExtents(const ClMatrix& matrix, ClVector3d& minimum, ClVector3d& maximum) const
{
    if (mpSkeleton)
    {
        mpSkeleton->getVisibilityExtents(matrix, minimum, maximum, mShadowExtrusionPlane);
    }
}

bool ClRuvoActor::animExists(int anim) const
{
    const ClAnimBin* data = getAnimData();
    // The sign is tested before the cast, since -1 would otherwise turn into a huge index.
    return data && anim >= 0 && data->animExistsForModel(static_cast<unsigned int>(anim));
}

void ClRuvoActor::setGlobalSpeed(float speed)
{
    if (mpSkeleton)
    {
        mpSkeleton->mGlobalTimeFactor = speed;
    }
}

float ClRuvoActor::getGlobalSpeed()
{
    // Without a skeleton the neutral factor 1 is reported, and setGlobalSpeed drops its value.
    return mpSkeleton ? mpSkeleton->mGlobalTimeFactor : 1.0f;
}

// While possessed, leg IK is off and moodChanged does not restart animations. The base call has to
// stay, as this override does not set the possessed state itself.
void ClRuvoActor::possess()
{
    ClActor::possess();
    mbLegIKEnabled = false;
}

// The base method is pure virtual, so the flag is cleared here directly.
void ClRuvoActor::dispossess()
{
    mbPossessed = false;
    mbLegIKEnabled = true;
    if (mpSkeleton)
    {
        mpSkeleton->resetIK();
    }
}

// The factor is set for this animation together with the current mood, not for its variants in
// other moods.
void ClRuvoActor::setAnimSpeed(int anim, float speed)
{
    if (mpSkeleton)
    {
        mpSkeleton->SetAnimTimeFactor(anim, getMoodIndex(), speed);
    }
}

void ClRuvoActor::tick(float seconds)
{
    tickLOD();
    tickReconstitution(seconds);
}

// Chooses the model level and, separately, the skeletal level from the distance to the camera. The
// model level moves by at most one step per call, and only when the distance has changed in that
// direction since the last call.
void ClRuvoActor::tickLOD()
{
    if (!hasFigure())
    {
        return;
    }
    // A missing owner or camera counts as distance 0.
    const float d =
        mpOwner && mpCamera ? (mpOwner->mLocation.mPosition - mpCamera->getCamPosition()).magnitude3d() : 0.0f;
    // Each row holds the distance to leave a level outwards and the shorter one to leave it
    // inwards. Level 0 goes to level 1 at 60, but level 1 returns only at 50 or less, so an actor
    // moving around 55 does not flicker between them. The eight rows cover level 0 and the seven
    // extra levels.
    const float up = saModelLODIntervals[mCurrentModelLOD][0];
    const float down = saModelLODIntervals[mCurrentModelLOD][1];
    int level = mCurrentModelLOD;
    if (mLastDistanceToCam > d && level > 0 && d <= down)
    {
        --level;
    }
    else if (mLastDistanceToCam < d && level < mNumModelLODs - 1 && d >= up)
    {
        ++level;
    }
    mLastDistanceToCam = d;
    if (level != mCurrentModelLOD)
    {
        mCurrentModelLOD = level;
        mpThisFramesRuvoFigure = mapLODRuvoFigures[level];
    }
    mpThisFramesRuvoFigure->setDistanceToCam(d);
    if (mpOwner)
    {
        if (const ClAttribute* attribute = mpOwner->findAttribute(eAttribDraw))
        {
            // The flag is read again on each tick, so a change in the draw attribute takes effect
            // without any other call.
            mpThisFramesRuvoFigure->enableSkinningLOD(static_cast<const ClDrawAttrib*>(attribute)->mState.mEnableLOD);
        }
    }
    const ClAnimBin* data = mpSkeleton->mpAnimData;
    const unsigned int levels = data ? data->getNumLevelsOfDetail() : 0;
    unsigned int i = 1;
    // Expects the distances to rise with the level, as the search stops at the first one beyond d.
    // With 30 for level 1 and 80 for level 2, a distance of 50 stops at i = 2 and gives level 1.
    // Without animation data the result is 0.
    while (i < levels && data->getLODInfo(i)->mDistance.get() <= d)
    {
        ++i;
    }
    const int skeletal = static_cast<int>(i) - 1;
    if (skeletal != mCurrentSkeletalLOD)
    {
        if (mpSkeleton->mpMixer)
        {
            mpSkeleton->mpMixer->SetLevelOfDetail(static_cast<unsigned int>(skeletal));
        }
        mCurrentSkeletalLOD = skeletal;
    }
}

// Starts or blends to an animation in its variant for the current mood. An unknown animation
// returns false and leaves the current one playing.
bool ClRuvoActor::setRuvoAnim(int anim, int blend, char option, float speed, bool loop, unsigned int value6, int value7)
{
    if (!animExists(anim) || !mpSkeleton)
    {
        return false;
    }
    const unsigned int mood = getMoodIndex();
    const ClAnimSetHeader* header = getAnimData()->getAnimSetHeader(static_cast<unsigned int>(anim), mood);
    // Speed 1 asks for the set's own length; a length of 0 keeps speed 1 (it
    // would divide by zero).
    if (header && speed == 1.0f && header->mAnimLength.get() != 0xFFFF && header->mAnimLength.get() != 0)
    {
        const ClAnimDataHeader* animData = ClAnimBin::getAnimData(header);
        const float end = animData ? static_cast<float>(animData->mEndTime.get()) : 0.0f;
        // With an end time of 2000 and a set length of 1000 the speed becomes 2, so the animation
        // plays in half its time.
        speed = end / static_cast<float>(header->mAnimLength.get());
    }
    // A blend of -1 asks for the set's own transition time. This is settled before the next test
    // because that time may be 0, which means a plain start.
    if (blend == -1 && header)
    {
        blend = header->mTransTime.get();
    }
    // A pending heading adjustment also forces a plain start, since the owner is turned at once
    // further down.
    if (blend == 0 || mHeadingAdjustment != 0.0f)
    {
        mpSkeleton->StartAnimation(anim, mood, speed, loop, static_cast<unsigned int>(value7), value6);
    }
    else
    {
        mpSkeleton->BlendAnimation(anim, mood, blend, option, speed, loop, static_cast<unsigned int>(value7), value6);
    }
    if (mHeadingAdjustment != 0.0f && mpOwner)
    {
        ClVector3d rotation = mpOwner->mLocation.getRotation();
        rotation.z += mHeadingAdjustment;
        mpOwner->setRotation(rotation);
        // The turn is a jump and not a movement, so the owner is told after its new rotation is
        // set.
        mpOwner->teleported();
    }
    // The adjustment serves one animation change only. Left set, it would turn the owner again at
    // the next one.
    mHeadingAdjustment = 0.0f;
    mAnimId = anim;
    mIsAnimEndOfBlend = false;
    mIsAnimProxy = header && (header->mFlags.get() & 4u);
    return true;
}

// Unlike setRuvoAnim, this takes the mood from the caller and not from the mood stack, and it does
// not look the animation up first.
bool ClRuvoActor::setRudiAnim(int anim, int mood, int transition, char option, float speed, unsigned int startTime,
                              unsigned int segmentMask, bool looping)
{
    if (mpSkeleton)
    {
        mpSkeleton->BlendRudiAnimation(anim, static_cast<unsigned int>(mood), transition, option, speed, startTime,
                                       segmentMask, looping);
    }
    // Tells the objects below the owner's transform node that they jumped, so the change of pose
    // is not taken for a movement.
    setSimulationTeleportFlags();
    mAnimId = anim;
    mIsAnimEndOfBlend = false;
    mIsAnimProxy = false;
    return true;
}

// Looks for the animation in both root bone inputs. If both play it, the secondary input's time
// wins. A result of 0 can mean either that it is not playing or that it is at its start.
unsigned int ClRuvoActor::animTime(int anim) const
{
    unsigned int time = 0;
    if (!mpSkeleton)
    {
        return time;
    }
    if (const ClMixerInputKeyframe* primary = mpSkeleton->mpRootBonePrimaryMixerInput)
    {
        if (primary->mUnresolvedIndex == anim)
        {
            time = static_cast<unsigned int>(primary->mTime);
        }
    }
    if (const ClMixerInputKeyframe* secondary = mpSkeleton->mpRootBoneSecondaryMixerInput)
    {
        if (secondary->mUnresolvedIndex == anim)
        {
            time = static_cast<unsigned int>(secondary->mTime);
        }
    }
    return time;
}

int ClRuvoActor::getCurrentTime(unsigned int channel) const
{
    return mpSkeleton ? mpSkeleton->getCurrentTime(static_cast<int>(channel)) : 0;
}

bool ClRuvoActor::isCustomAnimPlaying() const
{
    return mpSkeleton && mpSkeleton->isCustomAnimPlaying();
}

// Only the pointer is stored, so the caller has to keep the data alive while the skeleton may use
// it.
void ClRuvoActor::setCustomAnimData(const ClAnimBin* data)
{
    if (mpSkeleton)
    {
        mpSkeleton->mpCustomAnimData = data;
    }
}

const ClAnimBin* ClRuvoActor::getAnimData() const
{
    return mpSkeleton ? mpSkeleton->mpAnimData : nullptr;
}

// Slot 0 holds the base mood, so the first push goes to slot 1. On a full stack the top entry is
// overwritten; the next pop then returns to the entry below it and not to the mood that was
// overwritten.
void ClRuvoActor::pushMood(unsigned int mood)
{
    // Has to be read before the stack changes, as moodChanged compares it with the new mood.
    const unsigned int previous = getMoodIndex();
    if (mMoodStackIndex < scMoodStackSize - 1)
    {
        ++mMoodStackIndex;
    }
    mMoodStack[mMoodStackIndex] = mood;
    moodChanged(previous);
}

void ClRuvoActor::popMood()
{
    const unsigned int previous = getMoodIndex();
    // The base mood in slot 0 is not popped, so surplus pops have no effect.
    if (mMoodStackIndex > 0)
    {
        --mMoodStackIndex;
    }
    moodChanged(previous);
}

void ClRuvoActor::moodChanged(unsigned int previous)
{
    if (!mbPossessed && moodyAnimsDiffer(mAnimId, previous, getMoodIndex()))
    {
        // The blend of -1 takes the new variant's own transition time, and speed 1 its own length.
        setRuvoAnim(mAnimId, -1, 1, 1.0f, true, 0xFFFFFFFFu, 0);
    }
}

bool ClRuvoActor::moodyAnimsDiffer(int anim, unsigned int a, unsigned int b) const
{
    const ClAnimBin* data = getAnimData();
    if (a == b || !data || anim < 0)
    {
        return false;
    }
    // Compares the addresses of the headers. Two moods that share one animation set get the same
    // address, and the animation is then not restarted.
    return data->getAnimSetHeader(static_cast<unsigned int>(anim), a) !=
           data->getAnimSetHeader(static_cast<unsigned int>(anim), b);
}

// The result points into the skeleton's own array, so copy the matrix if its value is needed after
// the next pose is computed.
const ClMatrix* ClRuvoActor::getBoneToModelMatrix(int bone) const
{
    // The hierarchy, not the packed skinning block: skinning skips and reorders bones.
    if (!mpSkeleton || !mpSkeleton->mpSkeletalHierarchy || bone < 0 ||
        static_cast<uint32_t>(bone) >= mpSkeleton->mNumBones)
    {
        return nullptr;
    }
    return &mpSkeleton->mpSkeletalHierarchy[bone];
}

int ClRuvoActor::getNumOBBs() const
{
    return mpSkeleton ? static_cast<int>(mpSkeleton->getNumOBBInfo()) : 0;
}

const ClMatrix* ClRuvoActor::getOBBToWorldMatrix(int box) const
{
    // Only the sign is tested here, because a negative index would become a huge one in the cast.
    return mpSkeleton && box >= 0 ? mpSkeleton->getOBBToWorldMatrix(static_cast<unsigned int>(box)) : nullptr;
}

const ClMatrix* ClRuvoActor::getWorldToOBBMatrix(int box) const
{
    return mpSkeleton && box >= 0 ? mpSkeleton->getWorldToOBBMatrix(static_cast<unsigned int>(box)) : nullptr;
}

int ClRuvoActor::getNumBonesInEnum(int list) const
{
    const ClAnimBin* data = getAnimData();
    unsigned int count = 0;
    // The call reports the list's length through count, which is used only when a list was found.
    if (!data || list < 0 || !data->getBoneIndex(static_cast<unsigned int>(list), count))
    {
        return 0;
    }
    return static_cast<int>(count);
}

// Gives the n-th bone of a bone list, or -1 for a missing list or an n outside it. The entries are
// stored big-endian and converted as they are read.
int ClRuvoActor::getBoneIndex(int list, int n) const
{
    const ClAnimBin* data = getAnimData();
    unsigned int count = 0;
    const QzBE<uint32_t>* bones =
        data && list >= 0 ? data->getBoneIndex(static_cast<unsigned int>(list), count) : nullptr;
    if (!bones || n < 0 || static_cast<unsigned int>(n) >= count)
    {
        return -1;
    }
    return static_cast<int>(bones[n].get());
}

int ClRuvoActor::getBoneIndexByOBBIndex(int box) const
{
    const ClAnimBin* data = getAnimData();
    unsigned short count = 0;
    const ClOrientedBBox* boxes = data ? data->getOrientedBBoxArray(count) : nullptr;
    if (!boxes || box < 0 || box >= count)
    {
        return -1;
    }
    return static_cast<int>(boxes[box].mBoneIndex.get());
}

// A target turns head tracking on once, for the current animation and mood; further calls only
// update the position and weight. Null turns it off. The position is copied, so the caller's
// vector need not live on.
void ClRuvoActor::setHeadTargetPos(const ClVector3d* target, float weight)
{
    if (target)
    {
        if (!mbHeadTrackingSet)
        {
            if (mpSkeleton)
            {
                mpSkeleton->EnableHeadTracking(true, static_cast<unsigned int>(mAnimId), getMoodIndex());
            }
            mbHeadTrackingSet = true;
        }
        mHeadTargetPos = *target;
        mHeadInterp = weight;
    }
    else if (mbHeadTrackingSet)
    {
        if (mpSkeleton)
        {
            mpSkeleton->EnableHeadTracking(false, 0, 0);
        }
        mbHeadTrackingSet = false;
    }
}

void ClRuvoActor::activateHighResHead(bool on)
{
    // The force flag wins over a request to switch the head off.
    if (mForceHighResHead)
    {
        on = true;
    }
    // Without an image in set 1 there is nothing to show on the head, so the request is dropped
    // and the present state kept.
    if (on && !mShaderTexture[1].tex0.get())
    {
        return;
    }
    mbHeadActive = on;
    if (mpThisFramesRuvoFigure)
    {
        mpThisFramesRuvoFigure->activateHighResHead(on);
    }
}

bool ClRuvoActor::hasHighResHead() const
{
    return mNumTextures >= 2 && mShaderTexture[1].tex0.get();
}

void ClRuvoActor::ignoreSecondaryRootBoneTranslation(bool on)
{
    if (mpSkeleton)
    {
        mpSkeleton->mbIgnoreSecondaryRootBoneTranslation = on;
    }
}

// Sweeps a sphere against each oriented box and returns the index of the nearest one hit, or -1.
// On entry t is the limit that a hit must beat; on success it holds the hit's own value. When
// nothing is hit, t and normal keep what the caller put there.
int ClRuvoActor::handleOBBCollision(const ClVector3d& position, const ClVector3d& delta, ClVector3d& normal, float& t,
                                    float& radius) const
{
    const ClAnimBin* data = getAnimData();
    unsigned short count = 0;
    const ClOrientedBBox* boxes = data ? data->getOrientedBBoxArray(count) : nullptr;
    if (!boxes)
    {
        return -1;
    }
    int best = -1;
    for (int i = 0; i < count; ++i)
    {
        const ClMatrix* toBox = getWorldToOBBMatrix(i);
        if (!toBox)
        {
            break;
        }
        ClVector3dPacked corners[8];
        ClVector3dPacked normals[6];
        for (int c = 0; c < 8; ++c)
        {
            // The stored values are big-endian floats, so they are converted before the test can
            // use them.
            corners[c] = ClVector3dPacked(boxes[i].maCorner[c][0].get(), boxes[i].maCorner[c][1].get(),
                                          boxes[i].maCorner[c][2].get());
        }
        for (int f = 0; f < 6; ++f)
        {
            normals[f] = ClVector3dPacked(boxes[i].maNormal[f][0].get(), boxes[i].maNormal[f][1].get(),
                                          boxes[i].maNormal[f][2].get());
        }
        BoundingInfo box;
        box.setObjectAligned(corners, normals);
        ClVector3d start = toBox->transform4x3(position);
        // The motion is a direction, so it is only rotated; adding the box's translation, as for
        // the start point, would distort it.
        ClVector3d motion = toBox->transform3x3(delta);
        ClVector3d hitNormal;
        float hit = 0.0f;
        // The comparison is strict, so of two equal hits the box with the lower index is kept.
        if (QzIsOBBCollision(start, motion, radius, box, hitNormal, hit) && hit < t)
        {
            t = hit;
            // The normal comes from a test made in the box's space and is not transformed here.
            // The returned index lets the caller fetch that box's matrix.
            normal = hitNormal;
            best = i;
        }
    }
    return best;
}

// Calling this again adds no duplicates, because isNewSphere filters out spheres already in the
// table.
void ClRuvoActor::createCollisionSpheres()
{
    const ClAnimBin* data = getAnimData();
    const unsigned int count = data ? data->getCharacterSimulationDataCount() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        attachSimulationCollisionSpheres(data->getDataForNthSimulation(static_cast<int>(i)));
    }
}

// Reads fixed-size big-endian records: the bone at byte 0, the radius at 4, the simulation at 12
// and the offset at 16, 20 and 24. Spheres beyond the table's capacity are ignored.
void ClRuvoActor::attachSimulationCollisionSpheres(const ClSimulationHeader* header)
{
    if (!header || !mpOwner)
    {
        return;
    }
    // The binary's checks keep every sphere record inside it.
    const uint8_t* records = reinterpret_cast<const uint8_t*>(header) + header->mSpheresOffset.get();
    const int spheres = header->mCollisionSphereCount.get();
    for (int i = 0; i < spheres && mNumConstraintSpheres < scMaxConstraintSpheres; ++i)
    {
        const uint8_t* record = records + i * ClSimulationHeader::scCollisionSphereSize;
        const int bone = static_cast<int>(QzReadBE32(record));
        const float radius = QzReadBEFloat(record + 4);
        const int simulation = static_cast<int>(QzReadBE32(record + 12));
        const ClVector3d offset(QzReadBEFloat(record + 16), QzReadBEFloat(record + 20), QzReadBEFloat(record + 24));
        // A sphere counts as known only if simulation, offset, radius and bone all match, so
        // different simulations can each have one at the same place.
        if (!isNewSphere(simulation, offset, radius, bone))
        {
            continue;
        }
        ClConstraintSphere* sphere = ClConstraintSphere::add(simulation, offset, radius, bone, mpOwner->mpObjName);
        if (!sphere)
        {
            // A failed creation ends this header's list; the spheres added so far stay in the
            // table.
            return;
        }
        maConstraintSphereTable[mNumConstraintSpheres++] = sphere;
        sphere->attachToBone(mpOwner, static_cast<unsigned int>(bone));
    }
}

bool ClRuvoActor::isNewSphere(int simulation, const ClVector3d& offset, float radius, int bone) const
{
    for (int i = 0; i < mNumConstraintSpheres; ++i)
    {
        if (maConstraintSphereTable[i]->isEquivalent(simulation, offset, radius, bone))
        {
            return false;
        }
    }
    return true;
}

// Each sphere is destroyed before its pointer is released, since destroy still needs the object.
// The count then goes to 0, so the table can be filled again.
void ClRuvoActor::clearAllCollisionSpheres()
{
    for (int i = 0; i < mNumConstraintSpheres; ++i)
    {
        maConstraintSphereTable[i]->destroy();
        ClConstraintSphere::release(maConstraintSphereTable[i]);
        maConstraintSphereTable[i] = nullptr;
    }
    mNumConstraintSpheres = 0;
}

// Works on the spheres already in the table, so these must be created first. A constraint receives
// every sphere of its simulation, and a null constraint is ignored.
void ClRuvoActor::linkToSphere(ClCollisionConstraint* constraint, int simulation, int k)
{
    for (int i = 0; constraint && i < mNumConstraintSpheres; ++i)
    {
        if (maConstraintSphereTable[i]->mSphereGroup == simulation)
        {
            constraint->setCollisionConstraintParams(maConstraintSphereTable[i], k);
        }
    }
}

bool ClRuvoActor::hasMatchingCollisionSpheres(int simulation) const
{
    for (int i = 0; i < mNumConstraintSpheres; ++i)
    {
        if (maConstraintSphereTable[i]->mSphereGroup == simulation)
        {
            return true;
        }
    }
    return false;
}

void ClRuvoActor::setSimulationTeleportFlags()
{
    // createTransforms has to succeed first, as the node visited below depends on it.
    if (!mpOwner || !mpOwner->createTransforms())
    {
        return;
    }
    ClTeleportVisitor visitor;
    mpOwner->mpTransformNode->accept(&visitor);
}

void ClRuvoActor::handleAnimTrigger(unsigned int anim, unsigned int segmentMask, TriggerType type,
                                    const ClAnimTriggerData* data, unsigned int bone, ClVector3d position, int a, int b,
                                    int c)
{
    // The unsigned comparison rejects negative types along with those above the sound trigger.
    if (static_cast<unsigned int>(type) > eSoundTrigger)
    {
        return;
    }
    ClMsgRuvoClient message;
    message.setName("RuvoTrigger");
    message.mAnimId = static_cast<int>(anim);
    message.mSegmentMask = segmentMask;
    message.mTrigType = type;
    message.mBoneIndex = static_cast<int>(bone);
    message.mFootPos = position;
    switch (type)
    {
    case eAnimationTrigger:
        // Only this type passes the trigger data on.
        message.mpTriggerData = data;
        break;
    case eSoundTrigger:
        // A sound trigger sends its own values with the actor's surface type in third place, so
        // the owner can choose the sound by surface.
        message.soundParams = {a, b, static_cast<int>(mSurfaceType), c};
        break;
    case eFootstep:
        // A nonzero override bank replaces both the bank and the cue of a footstep; a cue override
        // without a bank has no effect.
        if (mOverrideFootstepBankID != 0)
        {
            message.soundParams = {mOverrideFootstepBankID, mOverrideFootstepCueID, static_cast<int>(mSurfaceType), 0};
        }
        else
        {
            message.soundParams = {a, b, static_cast<int>(mSurfaceType), 0};
        }
        break;
    default:
        break;
    }
    if (mpOwner)
    {
        // The message lives on this stack frame, so a receiver must not keep its address.
        mpOwner->handleMessage(&message);
    }
}

void ClRuvoActor::startReconstitution(float delay, float rate, float lead)
{
    mReConstitutionDelay = delay;
    // The palette runs for delay minus lead seconds. A delay of 5, a lead of 1 and a rate of 20
    // give 4 seconds with a step every 0.05 seconds. If lead is not less than delay,
    // tickReconstitution does nothing.
    mReConstitutionTimer = delay - lead;
    // A rate of 0 would make the step period infinite: the palette then holds.
    mPaletteAnimationSpeed = mPaletteAnimationTimer = rate != 0.0f ? 1.0f / rate : 0.0f;
}

void ClRuvoActor::tickReconstitution(float seconds)
{
    if (mReConstitutionTimer <= 0.0f)
    {
        return;
    }
    mReConstitutionTimer -= seconds;
    mPaletteAnimationTimer -= seconds;
    if (mPaletteAnimationTimer > 0.0f || mPaletteAnimationSpeed <= 0.0f)
    {
        return;
    }
    // The mask wraps the index from 255 back to 0.
    mPaletteCycleIndex = (mPaletteCycleIndex + 1) & 255;
    if (mpDiffuseTexture)
    {
        // Rotates the top byte of the 256 entries down by one place and leaves the lower 24 bits
        // alone: entry 5 takes the top byte of entry 6. The one from entry 0 is saved first, as
        // the loop overwrites it, and ends up in entry 255.
        const uint32_t first = mAnimPaletteData[0] & 0xFF000000u;
        for (int i = 0; i < 255; ++i)
        {
            mAnimPaletteData[i] = (mAnimPaletteData[i] & 0x00FFFFFFu) | (mAnimPaletteData[i + 1] & 0xFF000000u);
        }
        mAnimPaletteData[255] = (mAnimPaletteData[255] & 0x00FFFFFFu) | first;
    }
    // The full period starts anew, so a long frame still makes one step and does not catch up.
    mPaletteAnimationTimer = mPaletteAnimationSpeed;
}

// Takes the colour of the ground under the actor's last location and sets it as the owner's
// modulation colour. If no triangle is hit or the owner has no draw attribute, the previous colour
// stays.
void ClRuvoActor::setModulationColorFromWorld()
{
    if (!mpOwner)
    {
        return;
    }
    // The probe starts 1 unit above the location, so that ground level with the actor is still
    // crossed, and ends 49 units below it.
    const ClVector3d from = mLastLocationMatrix.getRow3() + ClVector3d(0.0f, 0.0f, 1.0f);
    ClCollisionArg arg;
    arg.setSegment(from, from - ClVector3d(0.0f, 0.0f, 50.0f));
    arg.mObjectInclusionMask = 0xFFFFFFFFu;
    arg.mObjectExclusionMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    arg.mExclusionFlagMask = 8;
    ClWorld::isPointCollision(arg);
    ClAttribute* draw = mpOwner->findAttribute(eAttribDraw);
    if (!arg.mIsCollision || !arg.mpCollisionTriangle || !draw)
    {
        return;
    }
    ClVector3d colour;
    // The hit point lies the fraction mDeltaRatio along the probe: for a ratio of 0.02, a downward
    // probe of 50 is hit 1 unit below its start.
    arg.mpCollisionTriangle->modulationColor(from + arg.mDelta * arg.mDeltaRatio, colour, arg.mSectorIndex);
    static_cast<ClDrawAttrib*>(draw)->mState.setModulationColor(colour);
}
