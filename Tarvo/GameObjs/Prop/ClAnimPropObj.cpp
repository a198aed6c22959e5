/*
 * Plays skeletal animation on a prop and carries its sub-objects along with the bones. Loading a
 * collection creates the draw instance, one matrix per sub-object and, if there is an animation
 * list, the skeleton. On each frame tickAction starts a parked request and advances the skeleton,
 * then tickBuild turns the pose into the matrices that draw hands on. mDeferAnimStarts links the
 * two ticks: while it is set, setAnim stores a request instead of touching the skeleton. Skeleton
 * triggers return through handleAnimTrigger, which wraps them in a message for handleMessage,
 * where an ending animation also wakes a waiting script.
 */
#include "Tarvo/GameObjs/Prop/ClAnimPropObj.h"

#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameObjs/Prop/QzPropNoteTracks.h"

const ClRTTI ClAnimPropObj::msRTTI = {"ClAnimPropObj", &ClPropObj::msRTTI};

ClAnimPropObj::ClAnimPropObj()
    : mIsPlayingAnim(false), mScriptWaitingOnAnim(false), mFixedModulationColor(-1), mpPropInstance(nullptr),
      mpRuvoSkeleton(nullptr), mNumSubObjs(0), mpSubObjMatrices(nullptr), mDeferAnimStarts(false),
      mDeferredAnimParams()
{
    mpRTTI = &msRTTI;
}

void ClAnimPropObj::initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType)
{
    ClPropObj::initializeBySymbol(name, collection, collisionType);
    // A valid record box wins, because the base call has already filled the extents from it.
    // Otherwise they are measured from the prop data, and without an instance they keep their
    // earlier values.
    if (mpPropInstance && mpPropInstance->mpDrawData && !(mpRecord && mpRecord->mBBoxValid))
    {
        mpPropInstance->mpDrawData->getExtentInfo(mLocalOffset, mExtents, mRadius);
    }
}

void ClAnimPropObj::setAssetCollection(SYMBOL collection)
{
    mCollectionName = collection;
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    const ClPropAsset* propAsset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    ClAnimationListAsset* animAsset = assets ? assets->getAsset<ClAnimationListAsset>("anim") : nullptr;
    ClProp* prop = propAsset ? static_cast<ClProp*>(propAsset->getData()) : nullptr;
    if (!prop)
    {
        return;
    }
    mpPropInstance = newPropInstance(prop);
    mIsMultiProp = true;
    const int objects = prop->mNumObjects;
    mpSubObjMatrices =
        objects > 0 ? static_cast<ClMatrix*>(ClMemory::allocate(uint32_t(objects) * sizeof(ClMatrix), 16)) : nullptr;
    // The count follows the allocation, not the asset: if no memory was available it is 0, so the
    // loops here and in tickBuild never index a null array.
    mNumSubObjs = mpSubObjMatrices ? objects : 0;
    for (int i = 0; i < mNumSubObjs; ++i)
    {
        const ClProp::ClObject* object = prop->getSubObject(i);
        mpSubObjMatrices[i].loadIdentity();
        if (object)
        {
            mpSubObjMatrices[i] = object->mMatrix.get();
        }
        // Object matrix first, then world, the same order as tickBuild uses for an object without
        // a bone. This gives draw usable matrices before the first build tick.
        mpSubObjMatrices[i].multMatrix(mLocation.mMatrix);
    }
    const ClAnimBin* bin = animAsset ? animAsset->getData() : nullptr;
    // Without animation data the prop still draws. It has no skeleton, and setAnim then returns
    // without doing anything.
    if (!bin)
    {
        return;
    }
    const int bones = int(bin->getNumBones());
    void* memory = ClMemory::allocate(sizeof(ClRuvoSkeleton), 16);
    if (!memory)
    {
        ClDevConsole::printf("ClAnimPropObj: {rERROR}: no memory for the skeleton of \"%s\"\n",
                             mpObjName ? mpObjName : "");
        return;
    }
    mpRuvoSkeleton = new (memory) ClRuvoSkeleton(animAsset, bones, bones);
    // The end of an animation arrives through this callback. Without it mIsPlayingAnim would stay
    // true and a script waiting on the animation would not be resumed.
    mpRuvoSkeleton->mpTriggerCallback = this;
}

// Besides the base state this drops the skeleton and any parked request, so an animation asked for
// before the reset cannot start on the skeleton that is loaded next.
void ClAnimPropObj::reset()
{
    ClPropObj::reset();
    mpRuvoSkeleton = nullptr;
    mIsPlayingAnim = false;
    mScriptWaitingOnAnim = false;
    mDeferAnimStarts = false;
    mDeferredAnimParams = ClDeferredAnimParams{};
}

// Replaces the sphere set by the base's activate with a box around the current pose, since moving
// bones can carry parts outside the rest shape. A prop without a skeleton keeps the sphere.
void ClAnimPropObj::updateVisibility()
{
    if (mpDrawAttrib && mpRuvoSkeleton)
    {
        ClVector3d minimum, maximum;
        mpRuvoSkeleton->getVisibilityExtents(mLocation.mMatrix, minimum, maximum, -1.0f);
        mpDrawAttrib->setVisibilityAabb(minimum, maximum);
    }
}

void ClAnimPropObj::activate()
{
    if (isActive())
    {
        return;
    }
    // The base must run first: it allocates mpDrawAttrib, which updateVisibility writes to and
    // skips when null.
    ClPropObj::activate();
    updateVisibility();
    // No mesh: type 2 becomes a box.
    setUpCollisionVolume(nullptr);
}

void ClAnimPropObj::setIlluminationTargets(float ceiling, float floor, float speed)
{
    if (mpPropInstance)
    {
        mpPropInstance->setIlluminationTargets(ceiling, floor, speed);
    }
}

void ClAnimPropObj::setFixedModulationColor(int colour)
{
    // Stored as well as applied, because draw tests this value: anything but -1 stops the ground
    // sampling that would overwrite the fixed colour.
    mFixedModulationColor = colour;
    applyFixedModulationColor(colour);
}

// Parks the request or works out the final time factor and transition, then starts or blends. It
// has no effect without a skeleton and its animation data.
void ClAnimPropObj::setAnim(int anim, int transitionTime, char cycleType, float timeFactor, bool looping,
                            unsigned int segmentMask)
{
    const ClAnimBin* bin = mpRuvoSkeleton ? mpRuvoSkeleton->mpAnimData : nullptr;
    if (!bin)
    {
        return;
    }
    if (mDeferAnimStarts)
    {
        // There is one slot, so a later request in the same frame replaces the earlier one. The
        // playing flag is raised already here, or tickAction would take the parked animation for a
        // finished one and resume a waiting script too early.
        mDeferredAnimParams = {true, anim, transitionTime, cycleType, timeFactor, looping, segmentMask};
        mIsPlayingAnim = true;
        return;
    }
    // A negative animation number has no set header, so its time factor and transition time are
    // passed on unchanged.
    const ClAnimSetHeader* set = anim >= 0 ? bin->getAnimSetHeader(unsigned(anim), 0) : nullptr;
    // A set length of 0 (or the 0xFFFF marker) leaves the factor as it is.
    if (set && set->mAnimLength != 0xFFFFu && set->mAnimLength != 0 && (timeFactor == 1.0f || timeFactor == -1.0f))
    {
        const ClAnimDataHeader* data = ClAnimBin::getAnimData(set);
        // With an end time of 2000 and a set length of 1000 the ratio is 2, so 1.0 becomes 2.0 and
        // -1.0 becomes -2.0. Other factors, such as 0.5, are taken as given.
        const float ratio = float(data ? data->mEndTime.get() : 0u) / float(set->mAnimLength.get());
        timeFactor = timeFactor == 1.0f ? ratio : -ratio;
    }
    // Resolved before the test for zero below, so a set whose own transition time is 0 starts
    // directly instead of blending.
    if (transitionTime == -1 && set)
    {
        transitionTime = set->mTransTime;
    }
    if (transitionTime == 0)
    {
        mpRuvoSkeleton->StartAnimation(anim, 0, timeFactor, looping, 0, segmentMask);
    }
    else
    {
        mpRuvoSkeleton->BlendAnimation(anim, 0, transitionTime, cycleType, timeFactor, looping, 0, segmentMask);
    }
    mIsPlayingAnim = true;
}

// Turns a skeleton callback into a message, so triggers take the same route as other messages. The
// message lives on the stack and is handled before this returns; a handler must not keep its
// address.
void ClAnimPropObj::handleAnimTrigger(unsigned int anim, unsigned int segmentMask, TriggerType type,
                                      const ClAnimTriggerData* data, unsigned int bone, ClVector3d footPosition,
                                      int bank, int cue, int)
{
    // Relies on the order of the enum: trigger types after eSoundTrigger are dropped.
    if (int(type) > eSoundTrigger)
    {
        return;
    }
    ClMsgRuvoClient msg;
    msg.setName("RuvoTrigger");
    msg.mAnimId = int(anim);
    msg.mSegmentMask = segmentMask;
    msg.mTrigType = int(type);
    msg.mBoneIndex = int(bone);
    msg.mFootPos = footPosition;
    // The trigger data is filled in only for animation triggers, and the bank, cue and surface
    // only for footsteps and sounds. The surface is the one found by the last ground probe in
    // updateModulationColor.
    if (type == eAnimationTrigger)
    {
        msg.mpTriggerData = data;
    }
    else if (type == eFootstep || type == eSoundTrigger)
    {
        msg.soundParams.mBankId = bank;
        msg.soundParams.mCueId = cue;
        msg.soundParams.mMaterial = mSurfaceType;
    }
    handleMessage(&msg);
}

void ClAnimPropObj::resumeWaitingScript()
{
    resumeScriptIfWaiting(mScriptWaitingOnAnim);
}

bool ClAnimPropObj::handleMessage(const ClMsg* msg)
{
    // Ruvo messages are finished here and do not reach the base, so its mbPossessed test does not
    // hold them back: a possessed prop still ends its animations and plays its sounds.
    if (!msg || msg->mType != ClMsg::MSG_RUVO)
    {
        return ClPropObj::handleMessage(msg);
    }
    const auto* const ruvo = static_cast<const ClMsgRuvoClient*>(msg);
    switch (ruvo->mTrigType)
    {
    case eEndOfAnimation:
        // Cleared before the script is resumed. In the other order, an animation started by the
        // resumed script would have its flag wiped.
        mIsPlayingAnim = false;
        resumeWaitingScript();
        break;
    case eAnimationTrigger:
        handleRuvoMsg(ruvo);
        break;
    case eSoundTrigger:
    {
        ClAudio::ClCueParameters params;
        params.mPosition = mLocation.mPosition;
        params.mBankID = ruvo->soundParams.mBankId;
        params.mCueID = ruvo->soundParams.mCueId;
        params.mIs3D = true;
        ClAudio::playCue(params);
        break;
    }
    default:
        break;
    }
    return true;
}

// Finds the world matrix of the bone that fired the trigger and passes it to the shared note-track
// handler. A missing skeleton or an index outside its bones gives a null matrix instead of a read
// past the array.
bool ClAnimPropObj::handleRuvoMsg(const ClMsgRuvoClient* msg)
{
    const ClMatrix* bones = mpRuvoSkeleton ? mpRuvoSkeleton->GetSkeletalHierarchyLOD0NoXfer() : nullptr;
    const bool known = bones && msg->mBoneIndex >= 0 && uint32_t(msg->mBoneIndex) < mpRuvoSkeleton->mNumBones;
    ClMatrix boneToWorld;
    if (known)
    {
        boneToWorld = bones[msg->mBoneIndex];
        // The bone matrices are relative to the prop, so the prop's own matrix is applied last.
        boneToWorld.multMatrix(mLocation.mMatrix);
    }
    QzHandlePropNoteTrack(*this, msg->mpTriggerData, msg->mBoneIndex, known ? &boneToWorld : nullptr);
    return true;
}

void ClAnimPropObj::draw(ClCamera& camera, int flags)
{
    if (!mpPropInstance || !mpDrawAttrib)
    {
        return;
    }
    if (mFixedModulationColor == -1)
    {
        updateModulationColor();
    }
    // Several sub-objects need the whole matrix array. A single one is drawn with its matrix as
    // the main matrix and no array, and with none the prop's own matrix is used.
    if (mNumSubObjs > 1)
    {
        drawInstance(*mpPropInstance, *mpDrawAttrib, camera, mLocation.mMatrix, mLocation.mPosition,
                     mFrameDrawLightMask, flags, mpSubObjMatrices);
    }
    else
    {
        drawInstance(*mpPropInstance, *mpDrawAttrib, camera, mNumSubObjs == 1 ? mpSubObjMatrices[0] : mLocation.mMatrix,
                     mLocation.mPosition, mFrameDrawLightMask, flags, nullptr);
    }
}

void ClAnimPropObj::tickAction(float dt)
{
    ClPropObj::tickAction(dt);
    if (mDeferredAnimParams.mAnimRequested)
    {
        // Copied and cleared first, because setAnim may write to the same slot. This has to come
        // before mDeferAnimStarts is set, or setAnim would park the request again on every tick.
        const ClDeferredAnimParams p = mDeferredAnimParams;
        mDeferredAnimParams.mAnimRequested = false;
        setAnim(p.mAnimId, p.mTransitionTime, p.mCycleType, p.mTimeFactor, p.mLooping, p.mSegmentMask);
    }
    // Set before Update, so that a trigger fired during the update can lead to setAnim without
    // changing the skeleton in the middle of its own step.
    mDeferAnimStarts = true;
    if (mpRuvoSkeleton)
    {
        // Seconds become whole milliseconds, cut off rather than rounded: a dt of 0.0333 gives 33.
        mpRuvoSkeleton->Update(unsigned(int(1000.0f * dt)));
    }
    updateVisibility();
    // Covers a script that began to wait when nothing was playing. No end trigger would come for
    // it, so it is resumed here.
    if (mScriptWaitingOnAnim && !mIsPlayingAnim)
    {
        resumeWaitingScript();
    }
}

void ClAnimPropObj::tickBuild(float)
{
    const ClProp* prop = mpPropInstance ? mpPropInstance->mpDrawData : nullptr;
    const ClMatrix* bones = nullptr;
    if (mpRuvoSkeleton)
    {
        ClMatrix world = mLocation.mMatrix;
        // The hierarchy is computed between the Begin and End calls, and the bone pointer is
        // fetched only afterwards.
        mpRuvoSkeleton->BeginSkeletonComputation();
        mpRuvoSkeleton->ComputeSkeletalHierarchy(&world, ClRuvoSkeleton::eBoneToModelFromRest);
        mpRuvoSkeleton->EndSkeletonComputation();
        bones = mpRuvoSkeleton->GetSkeletalHierarchyLOD0NoXfer();
    }
    for (int i = 0; prop && i < mNumSubObjs; ++i)
    {
        const ClProp::ClObject* object = prop->getSubObject(i);
        ClMatrix m;
        m.loadIdentity();
        if (object)
        {
            m = object->mMatrix.get();
            // A bone the skeleton lacks leaves the object where it is.
            const int bone = object->mBoneIndex;
            if (bone >= 0 && bones && uint32_t(bone) < mpRuvoSkeleton->mNumBones)
            {
                // The order matters: the object's own matrix, then the bone, then the prop's world
                // matrix below. Swapping them would turn the object about the wrong origin.
                m.multMatrix(bones[bone]);
            }
        }
        m.multMatrix(mLocation.mMatrix);
        mpSubObjMatrices[i] = m;
    }
    // From here until the next tickAction, setAnim acts on the skeleton at once.
    mDeferAnimStarts = false;
}

void ClAnimPropObj::handleStruckAndDestroyedProp(const ClVector3d&, float)
{
    // struck calls this only for a hit that uses up the remaining hit points. Further hits need
    // hit points above 0, so one death is handled once.
    if (mIsDestructible && isActive())
    {
        handleDestroyedProp();
    }
}

void ClAnimPropObj::sauAnimPropInit()
{
    const ClPropInitParams p = readScriptInitParams();
    // The reset must come between reading the parameters and initializing: afterwards it would
    // wipe the new record, collision type and skeleton.
    reset();
    initializeBySymbol(p.mName, p.mCollection, p.mCollisionType);
}

void ClAnimPropObj::sauSetAnim()
{
    const ClDeferredAnimParams p = readScriptAnimParams();
    // Script requests go through the same setAnim, so they are parked too when they arrive between
    // the two ticks.
    setAnim(p.mAnimId, p.mTransitionTime, p.mCycleType, p.mTimeFactor, p.mLooping, p.mSegmentMask);
}

void ClAnimPropObj::sauIsPlayingAnim()
{
    ClScript::returnValue(mIsPlayingAnim);
}

void ClAnimPropObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClAnimPropObj> scaMethods[] = {
        {"sauAnimPropInit", &ClAnimPropObj::sauAnimPropInit},
        {"sauSetPosition", &ClAnimPropObj::sauSetPosition},
        {"sauSetRotation", &ClAnimPropObj::sauSetRotation},
        {"sauSetSector", &ClAnimPropObj::sauSetSector},
        {"sauSetPropStats", &ClAnimPropObj::sauSetPropStats},
        {"sauSetAnim", &ClAnimPropObj::sauSetAnim},
        {"sauFinishAnim", &ClAnimPropObj::sauFinishAnim},
        {"sauIsPlayingAnim", &ClAnimPropObj::sauIsPlayingAnim},
        {"sauFade", &ClAnimPropObj::sauFade},
        {"sauDisableCollision", &ClAnimPropObj::sauDisableCollision},
        {"sauSetCrashable", &ClAnimPropObj::sauSetCrashable},
        {"sauSetPlayerOnlyStrikable", &ClAnimPropObj::sauSetPlayerOnlyStrikable},
        {"sauManuallyDestroy", &ClAnimPropObj::sauManuallyDestroy},
    };
    QzBindScriptMethods("ClAnimPropObj", scaMethods);
}
