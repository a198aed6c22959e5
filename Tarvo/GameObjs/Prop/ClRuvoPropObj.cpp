/*
 * Runs a prop through a figure actor: setAssetCollection makes the actor and the collision
 * instance, tickAction updates the actor and tickBuild builds it. Between those two ticks setAnim
 * only stores a request, which the next tickAction plays. Trigger messages arrive in
 * handleMessage, where the end of an animation clears mIsPlayingAnim and resumes a script that
 * waits for it.
 */
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"

#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Prop/QzPropNoteTracks.h"

const ClRTTI ClRuvoPropObj::msRTTI = {"ClRuvoPropObj", &ClPropObj::msRTTI};

ClRuvoPropObj::ClRuvoPropObj()
    : mIsPlayingAnim(false), mScriptWaitingOnAnim(false), mpRuvoActor(nullptr), mpCollisionInstance(nullptr),
      mDeferAnimStarts(false), mDeferredAnimParams{}
{
    mpRTTI = &msRTTI;
}

// mpCollisionInstance is left alone, which is what lets a later setAssetCollection initialise it
// again instead of making another.
void ClRuvoPropObj::reset()
{
    ClPropObj::reset();
    mIsPlayingAnim = false;
    mScriptWaitingOnAnim = false;
    releaseActor();
    mDeferAnimStarts = false;
    mDeferredAnimParams = ClDeferredAnimParams{};
}

// The old actor is released before the new one is made, so the prop holds one at most. When no
// actor can be made the method ends there, and the collision mesh is not looked up either.
void ClRuvoPropObj::setAssetCollection(SYMBOL collection)
{
    mCollectionName = collection;
    releaseActor();
    mpRuvoActor = static_cast<ClRuvoActor*>(ClActor::createActor(ACTOR_TYPE_RUVO, this));
    if (!mpRuvoActor)
    {
        return;
    }
    mpRuvoActor->initialize(ClActorInitData(collection), false, nullptr);
    if (createTransforms() && mpRuvoActor->getSkeleton())
    {
        mpRuvoActor->getSkeleton()->SetBoneArray(mpTransformNode);
    }
    const ClAssetCollection* const assets = QzAssetRepository::getAssetCollection(collection);
    const ClPropAsset* const asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    if (ClProp* const prop = asset ? static_cast<ClProp*>(asset->getData()) : nullptr)
    {
        // A second collection reuses the instance it made.
        if (mpCollisionInstance)
        {
            mpCollisionInstance->initialize(prop);
        }
        else
        {
            mpCollisionInstance = newPropInstance(prop);
        }
    }
}

void ClRuvoPropObj::releaseActor()
{
    if (mpRuvoActor)
    {
        mpRuvoActor->release();
        mpRuvoActor = nullptr;
    }
}

void ClRuvoPropObj::activate()
{
    // Keeps a second call on an active prop from setting up its collision volume again.
    if (isActive())
    {
        return;
    }
    ClPropObj::activate();
    updateVisibility();
    setUpCollision();
}

void ClRuvoPropObj::setUpCollision()
{
    setUpCollisionVolume(mpCollisionInstance ? mpCollisionInstance->mpDrawData : nullptr);
}

// Called on activation and again in each action tick, because the figure's box changes with its
// pose and place. Without a draw attribute or an actor there is nothing to update.
void ClRuvoPropObj::updateVisibility()
{
    if (mpDrawAttrib && mpRuvoActor)
    {
        ClVector3d minimum;
        ClVector3d maximum;
        mpRuvoActor->getVisibilityExtents(mLocation.mMatrix, minimum, maximum);
        mpDrawAttrib->setVisibilityAabb(minimum, maximum);
    }
}

void ClRuvoPropObj::setAnim(int anim, int transitionTime, char cycleType, float timeFactor, bool looping,
                            unsigned int segmentMask)
{
    if (!mpRuvoActor || !mpRuvoActor->hasFigure() || anim < 0)
    {
        return;
    }
    // There is room for one request, so the last one wins: with ids 3 and then 5 asked for before
    // the next action tick, only 5 is played. mIsPlayingAnim is not touched until the actor really
    // gets the animation.
    if (mDeferAnimStarts)
    {
        mDeferredAnimParams = {true, anim, transitionTime, cycleType, timeFactor, looping, segmentMask};
        return;
    }
    mpRuvoActor->setRuvoAnim(anim, transitionTime, cycleType, timeFactor, looping, segmentMask, 0);
    mIsPlayingAnim = true;
}

// Takes only MSG_RUVO itself; a null message or one of another type goes to the base. Every
// MSG_RUVO counts as handled, even with a trigger type that has no case here.
bool ClRuvoPropObj::handleMessage(const ClMsg* msg)
{
    if (!msg || msg->mType != ClMsg::MSG_RUVO)
    {
        return ClPropObj::handleMessage(msg);
    }
    const auto* const ruvo = static_cast<const ClMsgRuvoClient*>(msg);
    switch (ruvo->mTrigType)
    {
    case IRuvoTriggerCallback::eEndOfAnimation:
        // Cleared before the script is resumed: an animation which the script then starts sets the
        // flag again, and clearing it afterwards would lose that.
        mIsPlayingAnim = false;
        resumeWaitingScript();
        break;
    case IRuvoTriggerCallback::eAnimationTrigger:
        return handleAnimTrigger(ruvo->mpTriggerData, ruvo->mBoneIndex, ruvo->mAnimId);
    case IRuvoTriggerCallback::eSoundTrigger:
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

bool ClRuvoPropObj::handleAnimTrigger(const ClAnimTriggerData* trigger, int boneIndex, int)
{
    // The bone's matrix is relative to the model, so it is multiplied by the prop's matrix to
    // reach the world. Without an actor or such a bone the trigger is still passed on, with a null
    // matrix.
    const ClMatrix* const bone = mpRuvoActor ? mpRuvoActor->getBoneToModelMatrix(boneIndex) : nullptr;
    ClMatrix boneToWorld;
    if (bone)
    {
        boneToWorld = *bone;
        boneToWorld.multMatrix(mLocation.mMatrix);
    }
    QzHandlePropNoteTrack(*this, trigger, boneIndex, bone ? &boneToWorld : nullptr);
    return true;
}

void ClRuvoPropObj::resumeWaitingScript()
{
    resumeScriptIfWaiting(mScriptWaitingOnAnim);
}

void ClRuvoPropObj::draw(ClCamera& camera, int clipFlags)
{
    updateModulationColor();
    if (mpRuvoActor)
    {
        mpRuvoActor->draw(camera, mFrameDrawLightMask, clipFlags);
    }
}

void ClRuvoPropObj::tickAction(float dt)
{
    ClPropObj::tickAction(dt);
    // Copied and cleared before setAnim runs. If tickBuild has not run since the last action tick,
    // setAnim stores the request anew, and clearing it afterwards would throw it away.
    if (mDeferredAnimParams.mAnimRequested)
    {
        const ClDeferredAnimParams p = mDeferredAnimParams;
        mDeferredAnimParams = ClDeferredAnimParams{};
        setAnim(p.mAnimId, p.mTransitionTime, p.mCycleType, p.mTimeFactor, p.mLooping, p.mSegmentMask);
    }
    // From here until tickBuild new animations are stored, including those asked for while
    // updatePosition runs, so the actor is not given another one between its update and its build.
    mDeferAnimStarts = true;
    if (mpRuvoActor)
    {
        mpRuvoActor->updatePosition(dt, ClActor::eMoveOwner);
    }
    updateVisibility();
    // Frees a script that began to wait when nothing was playing: no end of animation would come
    // to resume it.
    if (!mIsPlayingAnim)
    {
        resumeWaitingScript();
    }
}

void ClRuvoPropObj::tickBuild(float)
{
    if (mpRuvoActor)
    {
        mpRuvoActor->buildActor();
    }
    // Cleared even without an actor, so that a request made after this tick goes straight through
    // setAnim.
    mDeferAnimStarts = false;
}

void ClRuvoPropObj::sauRuvoPropInit()
{
    const ClPropInitParams p = readScriptInitParams();
    // Drops the previous actor and any stored animation request before the new collection is
    // applied.
    reset();
    initializeBySymbol(p.mName, p.mCollection, p.mCollisionType);
}

void ClRuvoPropObj::sauSetAnim()
{
    const ClDeferredAnimParams p = readScriptAnimParams();
    setAnim(p.mAnimId, p.mTransitionTime, p.mCycleType, p.mTimeFactor, p.mLooping, p.mSegmentMask);
}

void ClRuvoPropObj::sauIsPlayingAnim()
{
    ClScript::returnValue(mIsPlayingAnim);
}

void ClRuvoPropObj::handleStruckAndDestroyedProp(const ClVector3d&, float)
{
    if (mIsDestructible && isActive())
    {
        handleDestroyedProp();
    }
}

void ClRuvoPropObj::registerScriptMethods()
{
    // Entries such as sauSetPosition are inherited from the base; a pointer to a base method
    // converts to one of this class, so they can share the table.
    static const ClScriptMethodEntry<ClRuvoPropObj> scaMethods[] = {
        {"sauRuvoPropInit", &ClRuvoPropObj::sauRuvoPropInit},
        {"sauSetPosition", &ClRuvoPropObj::sauSetPosition},
        {"sauSetRotation", &ClRuvoPropObj::sauSetRotation},
        {"sauSetSector", &ClRuvoPropObj::sauSetSector},
        {"sauSetPropStats", &ClRuvoPropObj::sauSetPropStats},
        {"sauSetAnim", &ClRuvoPropObj::sauSetAnim},
        {"sauFinishAnim", &ClRuvoPropObj::sauFinishAnim},
        {"sauIsPlayingAnim", &ClRuvoPropObj::sauIsPlayingAnim},
        {"sauFade", &ClRuvoPropObj::sauFade},
        {"sauDisableCollision", &ClRuvoPropObj::sauDisableCollision},
        {"sauSetCrashable", &ClRuvoPropObj::sauSetCrashable},
        {"sauSetPlayerOnlyStrikable", &ClRuvoPropObj::sauSetPlayerOnlyStrikable},
        {"sauManuallyDestroy", &ClRuvoPropObj::sauManuallyDestroy},
    };
    QzBindScriptMethods("ClRuvoPropObj", scaMethods);
}
