// The projectile's set-up and life: what it is fired with, its attributes and
// messages, its particles and sound, the frustum test, and its drawing. Its
// flight is in ClProjectileObjFlight.cpp, its strikes and collisions in
// ClProjectileObjStrike.cpp.
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

#include <cmath>
#include <cstring>

#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"

// Sets a projectile up from its database record, registers it with the engine, keeps its target,
// sound and particle in order, and draws it. setup has to come before initializeAttributes, which
// registers drawing only when the missile body is already there. The target is held through
// messages: it is told when it is aimed at and again when clearTargetObj drops it. Sound and
// particle are held as handles where zero means none, and destroy gives back what is still held.
const ClRTTI ClProjectileObj::msRTTI = {"ClProjectileObj", &ClAttributeObj::msRTTI};

namespace
{
// Every projectile carries this name; kept static, as projectiles never allocate.
char sProjectileName[] = "ProjectileObj";

// Radius of the sphere the frustum test asks about.
constexpr float scFrustumRadius = 0.3f;
} // namespace

// The object cannot fly yet after this: tick, startFlyParticle and the sound functions read
// mpProjectileRecord without a null test, so setup has to succeed first. The faction starts at -1
// and stays there when the firer offers none.
ClProjectileObj::ClProjectileObj()
    : mpDrawAttrib(nullptr), mTimeElapsed(0.0f), mMaxTravelTime(0.0f), mMaxLifeTime(0.0f), mTotalTimeElapsed(0.0f), mDone(false),
      mbHasDeflected(false), mbImpactPositionValid(false), mTimeToLiveOutsideFrustum(scFrustumGrace),
      mMissileAssetScale(0.0f), mNumSubobjs(0), mLastModulationColorPos{0.0f, 0.0f, 0.0f}, mSpeed(0.0f), mRange(0.0f),
      mpDecalAsset(nullptr), mDecalSize(0.0f), mDecalLiveTime(0.0f), mDecalFadeTime(0.0f),
      mapDontCollideWith{nullptr, nullptr}, mCollisionMask(0), mFactionId(-1), mDamageModifier(0.0f),
      mpProjectileRecord(nullptr), mpAttackRecord(nullptr), mAOERadius(10.0f), mAOEDamage(0), mpFirer(nullptr),
      mbFirerIsDynamicChar(false), mpSpawnerForFirer(nullptr), mParticleHandle(0), mImpactPosition{0.0f, 0.0f, 0.0f},
      mState(STATE_FLYING), mpTargetObj(nullptr), mpTickAttrib(nullptr), mTimer(0.0f), mDamageTimer(0.0f),
      mSoundHandle(0), mpMissileAsset(nullptr), mStartPos{0.0f, 0.0f, 0.0f}, mDestPos{0.0f, 0.0f, 0.0f},
      mLastPos{0.0f, 0.0f, 0.0f}, mInitialVelocity{0.0f, 0.0f, 0.0f}, mVelocity{0.0f, 0.0f, 0.0f}
{
    mpRTTI = &msRTTI;
    mpObjName = sProjectileName;
    mObjHashName = QzMakeSymbol(sProjectileName);
}

// Speed, range, target, matrix and sector are in place before calculateTrajectory, and the firer's
// details before the first collision test. A false return comes either from a missing attack
// record, before the target has been told anything, or from a refused trajectory.
bool ClProjectileObj::setup(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
                            const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset, float missileAssetScale,
                            float overrideSpeed, float overrideRange, int overrideFactionId,
                            ClTextureAsset* pDecalTexture, float fDecalSize, float fDecalLiveTime,
                            float fDecalFadeTime)
{
    mpProjectileRecord = pProjRecord;
    mpAttackRecord = ClAttackDB::instance().getRecord(static_cast<unsigned int>(pProjRecord->mAttackID));
    if (!mpAttackRecord)
    {
        return false;
    }
    if (pTargetObj)
    {
        ClMsgTarget msg;
        msg.mpObj = this;
        msg.mType = TARGET_ADD;
        // The target is kept only if it accepts the message. A refusal does not stop the shot,
        // which goes on with mpTargetObj still null.
        if (pTargetObj->handleMessage(&msg))
        {
            mpTargetObj = pTargetObj;
        }
    }
    // Exactly -1 means no override: a record speed of 25 stays 25 with -1 and becomes 40 with an
    // override of 40. A record speed below zero passes through and selects the angle mode in
    // launchTowardsDestination.
    mSpeed = overrideSpeed == -1.0f ? pProjRecord->mSpeed : overrideSpeed;
    mRange = overrideRange == -1.0f ? pProjRecord->mRange : overrideRange;
    if (pDecalTexture)
    {
        mpDecalAsset = pDecalTexture;
        mDecalSize = fDecalSize;
        mDecalLiveTime = fDecalLiveTime;
        mDecalFadeTime = fDecalFadeTime;
    }
    mMaxLifeTime = pProjRecord->mMaxLifeTime;
    setMatrix(startMat);
    teleported();
    if (pFirer)
    {
        setSectorIndex(pFirer->mSectorIndex);
    }
    else if (pTargetObj)
    {
        setSectorIndex(pTargetObj->mSectorIndex);
    }
    if (!calculateTrajectory())
    {
        // A target told of the shot hears it is off again.
        clearTargetObj();
        return false;
    }
    mTimeElapsed = 0.0f;
    mDone = false;
    mbHasDeflected = false;
    // The missile comes after the trajectory because placeSubobjects poses its parts from
    // mLocation, which the launch may still turn.
    setMissileAsset(pMissileAsset);
    mMissileAssetScale = missileAssetScale;
    mTotalTimeElapsed = 0.0f;
    mCollisionMask = pProjRecord->mbCollideCharacters ? 0x4C0C : 0x4808;
    mDamageModifier = 1.0f;
    mbFirerIsDynamicChar = false;
    mpSpawnerForFirer = nullptr;
    if (pFirer)
    {
        if (pFirer->isKindOf(&ClCharacterObj::msRTTI))
        {
            auto* const character = static_cast<ClCharacterObj*>(pFirer);
            mapDontCollideWith[0] = character->mpCollisionAttrib;
            mapDontCollideWith[1] = character->mpWeapon[0] ? character->mpCollisionAttrib : nullptr;
            mFactionId = character->getFactionID();
            mDamageModifier = character->getRangedDamageModifier();
            if (character->mIsDynamic)
            {
                // The flag makes getFirer check the pointer before handing it out, as a dynamic
                // character may be gone while its shot is still in the air.
                mbFirerIsDynamicChar = true;
                mpSpawnerForFirer = reinterpret_cast<ClSpawnerObj*>(character->mpSpawner);
            }
        }
        else if (pFirer->isKindOf(&ClPropObj::msRTTI))
        {
            const auto* const prop = static_cast<ClPropObj*>(pFirer);
            mapDontCollideWith[0] = prop->mpCollisionAttrib;
            if (prop->mpRecord)
            {
                mFactionId = prop->mpRecord->mFactionID;
            }
        }
        // The override is applied before the mask is chosen, so it decides that too. A character
        // of faction 2 with an override of 0 keeps the mask set above, while a prop without a
        // record stays at -1 and takes the one below.
        if (overrideFactionId != -1)
        {
            mFactionId = overrideFactionId;
        }
        if (mFactionId != 0)
        {
            mCollisionMask = pProjRecord->mbCollideCharacters ? 15 : 8;
        }
    }
    mpFirer = pFirer;
    // mpFirer is stored before this step so that code reached from a hit on it can already ask for
    // the firer.
    updatePosition(scFirstStep);
    checkCollision(scFirstStep);
    mState = STATE_FLYING;
    // With the listener trigger set, updateAudio starts the cue instead, once the listener is near
    // enough.
    if (!pProjRecord->mListenerSphereTrigger)
    {
        startFlightSound();
    }
    // Sent once the projectile is complete, because the receiver gets a pointer to it and may use
    // it at once. The member is tested rather than the argument, as the target may have refused
    // the shot.
    if (mpTargetObj)
    {
        ClMsgProjectileShotAt msg;
        msg.mpFirer = mpFirer;
        msg.mpProjectile = this;
        mpTargetObj->handleMessage(&msg);
    }
    if (pFirer && pFirer->isKindOf(&ClCharacterObj::msRTTI))
    {
        const ClAIObj* const ai = static_cast<ClCharacterObj*>(pFirer)->mpAI;
        if (ai && ai->mpScriptObj)
        {
            ai->mpScriptObj->handleAiEvent("OnAiDoAttack");
        }
    }
    return true;
}

// mbIgnoreTarget hides the target from aiming without dropping it: mpTargetObj stays set, so the
// target still gets its removal message later. launchTowardsDestination then sees null and fires
// straight ahead.
ClAttributeObj* ClProjectileObj::getTargetObj() const
{
    return mpProjectileRecord && mpProjectileRecord->mbIgnoreTarget ? nullptr : mpTargetObj;
}

// Use this rather than mpFirer wherever the firer is about to be dereferenced. The check runs only
// for dynamic characters, and once it fails the pointer stays null, so callers must expect null.
ClAttributeObj* ClProjectileObj::getFirer()
{
    if (mbFirerIsDynamicChar && mpFirer &&
        !ClCharacterManager::isValidCharacter(static_cast<const ClCharacterObj*>(mpFirer)))
    {
        mpFirer = nullptr;
    }
    return mpFirer;
}

float ClProjectileObj::getLength() const
{
    return mpProjectileRecord ? mpProjectileRecord->mLength : 0.0f;
}

bool ClProjectileObj::isSticky() const
{
    return mpProjectileRecord && mpProjectileRecord->mbStickOnStrike;
}

// The member is cleared before the message goes out, so a handler that leads back here finds
// nothing left to drop. Repeated calls do nothing.
void ClProjectileObj::clearTargetObj()
{
    if (mpTargetObj)
    {
        ClMsgTarget msg;
        msg.mpObj = this;
        msg.mType = TARGET_REMOVE;
        ClAttributeObj* const target = mpTargetObj;
        mpTargetObj = nullptr;
        target->handleMessage(&msg);
    }
}

bool ClProjectileObj::handleMessage(const ClMsg* msg)
{
    if (msg->mType != MSG_TARGET)
    {
        return true;
    }
    const auto* const target = static_cast<const ClMsgTarget*>(msg);
    if (target->mType == TARGET_DESTROYED)
    {
        clearTargetObj();
    }
    else if (target->mType == TARGET_ADD)
    {
        // The answer matters to the sender: another projectile aiming at this one keeps it as its
        // target only if the list took the entry.
        return mTargetableAttrib.mTargetMeList.addToTargetMeList(target->mpObj);
    }
    return true;
}

// Ticking is registered first and does not depend on the missile, so a projectile without draw
// data still flies unseen. If the tick pool is empty, drawing is not set up either.
void ClProjectileObj::initializeAttributes()
{
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (!mpTickAttrib)
    {
        ClDevConsole::printf("ClProjectileObj: {yWARNING}: no free tick attribute\n");
        return;
    }
    mpTickAttrib->setPhasedTick(scTickPhase, static_cast<ClTickFunc>(&ClProjectileObj::tick));
    ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    ClProp* const prop = mMissileBody.mpDrawData;
    if (!prop)
    {
        return;
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (!mpDrawAttrib)
    {
        ClDevConsole::printf("ClProjectileObj: {yWARNING}: no free draw attribute\n");
        return;
    }
    ClVector3d centre;
    ClVector3d extents;
    float radius = 0.0f;
    prop->getExtentInfo(centre, extents, radius);
    mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClProjectileObj::draw);
    mpDrawAttrib->setVisibilitySphere(centre, radius);
    mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
    ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    // This copy of the sector and the visibility matrix above go stale as the projectile moves, so
    // tick refreshes both.
    mpDrawAttrib->mSectorIndex = mSectorIndex;
}

void ClProjectileObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
}

void ClProjectileObj::destroy()
{
    ClScriptObj::releaseTickAttrib(mpTickAttrib);
    ClScriptObj::releaseDrawAttrib(mpDrawAttrib);
    // Being targetable is optional, so the attribute is removed only if registerTargetableAttrib
    // added it to a manager.
    if (mTargetableAttrib.mpAttributeManager)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    }
    ClAttributeObj::destroy();
    clearTargetObj();
    ClPropPieceManager::releasePieces(mPieceList);
    if (mSoundHandle)
    {
        ClAudio::keyOffCue(mSoundHandle);
        ClAudio::releaseCue(mSoundHandle);
    }
    endParticle(true);
}

// The early return keeps a second call from clearing the list while others are already targeting
// the projectile.
void ClProjectileObj::registerTargetableAttrib()
{
    if (hasAttribute(eAttribTargetable))
    {
        return;
    }
    mTargetableAttrib.mTargetMeList.initialize(this);
    mTargetableAttrib.mTargetMeList.clear();
    mTargetableAttrib.mFactionID = -1;
    ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
}

unsigned int ClProjectileObj::startParticle(int systemId) const
{
    return ClParticleManager::generateParticle(systemId, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f,
                                               false);
}

// The handle is overwritten without ending what it held, so call this only while no particle is
// held. A record id of -1 means no particle.
void ClProjectileObj::startFlyParticle()
{
    if (mpProjectileRecord->mFlyParticleID != -1)
    {
        mParticleHandle = static_cast<int>(startParticle(mpProjectileRecord->mFlyParticleID));
    }
}

// Clearing the handle makes later calls harmless, which lets both the done state and destroy call
// this.
void ClProjectileObj::endParticle(bool soft)
{
    if (mParticleHandle)
    {
        ClParticleManager::destroyParticle(static_cast<unsigned int>(mParticleHandle), soft);
        mParticleHandle = 0;
    }
}

void ClProjectileObj::startFlightSound()
{
    const ClProjectileRecord& record = *mpProjectileRecord;
    // Bank and cue must both be above zero; otherwise the projectile is silent and the handle
    // stays as it was.
    if (record.mBankID <= 0 || record.mCueID <= 0)
    {
        return;
    }
    ClAudio::ClCueParameters params;
    params.mPosition = mLocation.mPosition;
    params.mBankID = record.mBankID;
    params.mCueID = record.mCueID;
    params.mIs3D = true;
    mSoundHandle = ClAudio::allocateCue(params);
    if (mSoundHandle)
    {
        ClAudio::keyOnCue(mSoundHandle);
    }
}

// A triggered cue starts on coming within reach and is let go on leaving it. If allocation fails,
// the handle stays zero and the next tick in range tries again.
void ClProjectileObj::updateAudio()
{
    if (mpProjectileRecord->mListenerSphereTrigger)
    {
        ClVector3d listener;
        ClMatrix orientation;
        ClAudio::getListener(listener, orientation);
        const ClVector3d d = mLocation.mPosition - listener;
        const float reach = ClProjectileManager::smListenerDistance;
        // Squared lengths avoid a root. With a reach of 20, an offset of (12, 9, 0) gives 225
        // against 400 and counts as near; a distance of exactly 20 does not.
        if (dotProduct3d(d, d) < reach * reach)
        {
            if (!mSoundHandle)
            {
                startFlightSound();
            }
        }
        else if (mSoundHandle)
        {
            ClAudio::keyOffCue(mSoundHandle);
            ClAudio::releaseCue(mSoundHandle);
        }
    }
    if (mSoundHandle)
    {
        ClAudio::setCuePosition(mSoundHandle, mLocation.mPosition);
    }
}

// One visible step restores the full grace time. Out of view with steps of 0.1, the 0.25 runs down
// to 0.15, 0.05 and -0.05, so the third step returns false. Having no camera counts as out of
// view.
bool ClProjectileObj::checkFrustumVisibility(float dt)
{
    const ClGameCamera* const camera = ClCameraMgr::getGameCamera();
    if (camera && camera->mCamera.mFrustum.isSphereVisible(mLocation.mMatrix.getTranslation(), scFrustumRadius))
    {
        mTimeToLiveOutsideFrustum = scFrustumGrace;
        return true;
    }
    mTimeToLiveOutsideFrustum -= dt;
    return mTimeToLiveOutsideFrustum > 0.0f;
}

// A null asset, or one without data, leaves the body and the sub-object count untouched.
void ClProjectileObj::setMissileAsset(ClPropAsset* asset)
{
    mpMissileAsset = asset;
    ClProp* const prop = asset ? static_cast<ClProp*>(asset->getData()) : nullptr;
    if (!prop)
    {
        return;
    }
    mMissileBody.initialize(prop);
    mPieceList = ClLinkedList();
    if (prop->mNumObjects != 0)
    {
        mNumSubobjs = prop->mNumObjects;
        placeSubobjects();
    }
}

void ClProjectileObj::placeSubobjects()
{
    const ClProp* const prop = mMissileBody.mpDrawData;
    // The array holds eight matrices, so a prop of eleven sub-objects fills just the first eight.
    // hasPieces is false for such a prop, and draw then passes no matrices.
    const int count = mNumSubobjs < scMaxSubobjs ? mNumSubobjs : scMaxSubobjs;
    for (int i = 0; prop && i < count; ++i)
    {
        const ClProp::ClObject* const object = prop->getSubObject(i);
        ClMatrix m;
        m.loadIdentity();
        if (object)
        {
            m = object->mMatrix.get();
        }
        // The sub-object's own pose comes first and the world matrix is applied on top. A missing
        // sub-object keeps the identity and so sits at the projectile's origin.
        m.multMatrix(mLocation.mMatrix);
        maSubobjMatrices[i] = m;
    }
}

// The argument is ignored: placeSubobjects reads mLocation.mMatrix, which has to hold the new pose
// by then.
void ClProjectileObj::updateMatrix(const ClMatrix&)
{
    // Broken pieces are posed by their bodies, not by the object.
    if (hasPieces() && mState != STATE_EXPLODED)
    {
        placeSubobjects();
    }
}

void ClProjectileObj::draw(ClCamera& camera, int planeFlags)
{
    if (!mpDrawAttrib || !mMissileBody.mpDrawData)
    {
        return;
    }
    const ClVector3d moved = mLocation.mPosition - mLastModulationColorPos;
    // The ground is probed again only after a move of more than 0.01 units, which spares a world
    // query for a resting projectile. The position is stored even if the probe misses, and the old
    // tint then stays.
    if (dotProduct3d(moved, moved) > 0.0001f)
    {
        mLastModulationColorPos = mLocation.mPosition;
        const ClVector3d start = mLocation.mPosition + ClVector3d(0.0f, 0.0f, 1.0f);
        ClCollisionArg arg;
        // The segment runs from one unit above the projectile to 49 below it, so ground level with
        // the projectile is still found.
        arg.setSegment(start, start + ClVector3d(0.0f, 0.0f, -50.0f));
        arg.mObjectInclusionMask = 0xFFFFFFFFu;
        arg.mObjectExclusionMask = 0;
        arg.mExclusionFlagMask = 8;
        arg.mInclusionFlagMask = 0xFFFFFFFFu;
        ClWorld::isPointCollision(arg);
        if (arg.mIsCollision && arg.mpCollisionTriangle)
        {
            ClVector3d colour = mpDrawAttrib->mState.mModulationColor;
            arg.mpCollisionTriangle->modulationColor(start + arg.mDelta * arg.mDeltaRatio, colour, arg.mSectorIndex);
            mpDrawAttrib->mState.setModulationColor(colour);
        }
    }
    ClMatrix m;
    orientMissileBody(m);
    ClMatrix drawn;
    drawn.loadIdentity();
    // The scale is applied before the pose, so it works about the model's own origin and does not
    // stretch the world position.
    drawn.scale(mMissileAssetScale, mMissileAssetScale, mMissileAssetScale);
    drawn.multMatrix(m);
    ClPropObj::drawInstance(mMissileBody, *mpDrawAttrib, camera, drawn, m.getTranslation(), 0, planeFlags,
                            hasPieces() ? maSubobjMatrices : nullptr);
}
