#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

#include <cmath>
#include <cstring>

#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"

const ClRTTI ClProjectileObj::msRTTI = {"ClProjectileObj", &ClAttributeObj::msRTTI};

namespace
{
// Every projectile carries this name; kept static, as projectiles never allocate.
char sProjectileName[] = "ProjectileObj";

constexpr float scPi = 3.14159265358979f;
// Radius of the sphere the frustum test asks about.
constexpr float scFrustumRadius = 0.3f;
// Seconds the pieces of a broken missile live on.
constexpr float scPiecesTime = 5.0f;
constexpr float scPieceGravity = 32.7f;
constexpr int scDeflectMaterial = 3;

bool isWaterSurface(int surface)
{
    return surface == 6 || surface == 15 || surface == 16;
}

// A one-shot 3D cue at `position`; nothing unless bank and cue both name one.
void playCueAt(const ClVector3d& position, int material, int bank, int cue)
{
    if (bank <= 0 || cue <= 0)
    {
        return;
    }
    ClAudio::ClCueParameters params;
    params.mPosition = position;
    params.mMaterial = material;
    params.mBankID = bank;
    params.mCueID = cue;
    params.mIs3D = true;
    ClAudio::playCue(params);
}

ClVector3d cross(const ClVector3d& a, const ClVector3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
} // namespace

ClProjectileObj::ClProjectileObj()
    : mpDrawAttrib(nullptr), mTimeElapsed(0.0f), mMaxTravelTime(0.0f), mMaxLifeTime(0.0f), mTotalTimeElapsed(0.0f), mDone(false),
      mbHasDeflected(false), mbImpactPositionValid(false), mTimeToLiveOutsideFrustum(scFrustumGrace),
      mMissileAssetScale(0.0f), mNumSubobjs(0), mLastModulationColorPos{0.0f, 0.0f, 0.0f}, mSpeed(0.0f), mRange(0.0f),
      mpDecalAsset(nullptr), mDecalSize(0.0f), mDecalLiveTime(0.0f), mDecalFadeTime(0.0f),
      mapDontCollideWith{nullptr, nullptr}, mCollisionMask(0), mFactionId(-1), mDamageModifier(0.0f),
      mpProjectileRecord(nullptr), mpAttackRecord(nullptr), mAOERadius(10.0f), mAOEDamage(0), mpFirer(nullptr),
      mbFirerIsDynamicChar(false), mpSpawnerForFirer(nullptr), mParticleHandle(0), mImpactPosition{0.0f, 0.0f, 0.0f},
      mState(STATE_FLYING), mpTargetObj(nullptr), mpTickAttrib(nullptr), mTimer(0.0f), mDamageTimer(0.0f),
      mSoundHandle(0), mpMissileAsset(nullptr)
{
    mpRTTI = &msRTTI;
    mpObjName = sProjectileName;
    mObjHashName = QzMakeSymbol(sProjectileName);
}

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
        if (pTargetObj->handleMessage(&msg))
        {
            mpTargetObj = pTargetObj;
        }
    }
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
    updatePosition(scFirstStep);
    checkCollision(scFirstStep);
    mState = STATE_FLYING;
    if (!pProjRecord->mListenerSphereTrigger)
    {
        startFlightSound();
    }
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

ClAttributeObj* ClProjectileObj::getTargetObj() const
{
    return mpProjectileRecord && mpProjectileRecord->mbIgnoreTarget ? nullptr : mpTargetObj;
}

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
        return mTargetableAttrib.mTargetMeList.addToTargetMeList(target->mpObj);
    }
    return true;
}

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

void ClProjectileObj::startFlyParticle()
{
    if (mpProjectileRecord->mFlyParticleID != -1)
    {
        mParticleHandle = static_cast<int>(startParticle(mpProjectileRecord->mFlyParticleID));
    }
}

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

void ClProjectileObj::updateAudio()
{
    if (mpProjectileRecord->mListenerSphereTrigger)
    {
        ClVector3d listener;
        ClMatrix orientation;
        ClAudio::getListener(listener, orientation);
        const ClVector3d d = mLocation.mPosition - listener;
        const float reach = ClProjectileManager::smListenerDistance;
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

void ClProjectileObj::goToPieces()
{
    if (mNumSubobjs < 2)
    {
        return;
    }
    const ClProp* const prop = mMissileBody.mpDrawData;
    const int count = mNumSubobjs < scMaxSubobjs ? mNumSubobjs : scMaxSubobjs;
    for (int i = 0; prop && i < count; ++i)
    {
        ClPropPiece* const piece = ClPropPieceManager::allocatePropPiece();
        if (!piece)
        {
            break;
        }
        mPieceList.addAtTail(piece);
        ClVector3d offset;
        ClVector3d extents;
        float radius = 0.0f;
        const ClProp::ClObject* const object = prop->getSubObject(i);
        if (object)
        {
            object->getExtentInfo(offset, extents, radius);
        }
        piece->initialize(offset, extents, radius, maSubobjMatrices[i]);
    }
    mState = STATE_EXPLODED;
}

void ClProjectileObj::blowUp(const ClVector3d& dir)
{
    goToPieces();
    const ClVector3d centre = mLocation.mPosition - ClVector3d(0.0f, 0.0f, 5.0f);
    for (ClListElement* e = mPieceList.getFirstElement(); e; e = e->mpNext)
    {
        auto* const piece = static_cast<ClPropPiece*>(e);
        if (!piece->mpBody)
        {
            continue;
        }
        const ClVector3d p = piece->mpBody->getPosition() - piece->mLocalOffset;
        const float r1 = ClMathUtil::randf();
        const float r2 = ClMathUtil::randf();
        const float r3 = ClMathUtil::randf();
        const ClVector3d toCentre = centre - p;
        const ClVector3d v = unitOf({toCentre.x * r3, toCentre.y * r2, toCentre.z * r1});
        const ClVector3d point = p + v * piece->mRadius;
        const ClVector3d d = unitOf({dir.x * r3, dir.y * r2, dir.z * r1});
        const float strength = mpProjectileRecord->mExplosionScale * (1.0f + ClMathUtil::randf());
        piece->mpBody->applyImpulse(d * strength, point);
    }
}

void ClProjectileObj::onDeflect() const
{
    playCueAt(mLocation.mPosition, scDeflectMaterial, mpProjectileRecord->mDeflectBankID,
              mpProjectileRecord->mDeflectCueID);
}

ClProjectileObj* ClProjectileObj::switchTargetOnDeflect(ClCharacterObj* pDeflectingChar, const ClMatrix& startMat,
                                                        int projectileType)
{
    const ClProjectileRecord* record =
        projectileType != 0 ? ClProjectileDB::instance().getRecordFromType(projectileType) : nullptr;
    if (!record)
    {
        record = mpProjectileRecord;
    }
    ClProjectileObj* const sent =
        ClProjectileManager::fireProjectile(pDeflectingChar, startMat, getFirer(), record, mpMissileAsset, 1.0f,
                                            -1.0f, -1.0f, -1, nullptr, 0.0f, 0.0f, 0.0f);
    onDeflect();
    setDone();
    return sent;
}

void ClProjectileObj::strike(ClAttributeObj* pStruckObj, int bone, const ClMatrix& relativeMatrix)
{
    attachToBone(pStruckObj, static_cast<unsigned int>(bone));
    // The object's own node carries the pose relative to the bone.
    if (mpTransformNode)
    {
        mpTransformNode->setLocalSpaceMatrix(relativeMatrix);
    }
    strike(pStruckObj, 2);
    mState = STATE_ATTACHED;
    mDone = false;
    endParticle(true);
}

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
        m.multMatrix(mLocation.mMatrix);
        maSubobjMatrices[i] = m;
    }
}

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
    if (dotProduct3d(moved, moved) > 0.0001f)
    {
        mLastModulationColorPos = mLocation.mPosition;
        const ClVector3d start = mLocation.mPosition + ClVector3d(0.0f, 0.0f, 1.0f);
        ClCollisionArg arg;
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
    drawn.scale(mMissileAssetScale, mMissileAssetScale, mMissileAssetScale);
    drawn.multMatrix(m);
    ClPropObj::drawInstance(mMissileBody, *mpDrawAttrib, camera, drawn, m.getTranslation(), 0, planeFlags,
                            hasPieces() ? maSubobjMatrices : nullptr);
}

void ClProjectileObj::orientMissileBody(ClMatrix& orientationMat)
{
    orientationMat = mLocation.mMatrix;
    orientationMat.rotateLocal(scPi / 2.0f, 0.0f, 0.0f);
}

void ClProjectileObj::orientLongMissile(ClMatrix& orientationMat)
{
    if (mpProjectileRecord && mpProjectileRecord->mRotationSpeed != 0.0f)
    {
        orientSpinning(orientationMat, mbHasDeflected);
        return;
    }
    ClProjectileObj::orientMissileBody(orientationMat);
    if (mState == STATE_ATTACHED)
    {
        orientationMat.translateLocal(0.0f, 0.0f, -0.5f * getLength());
    }
}

void ClProjectileObj::orientSpinning(ClMatrix& orientationMat, bool deflected) const
{
    orientationMat = mLocation.mMatrix;
    if (mState == STATE_ATTACHED)
    {
        orientationMat.translateLocal(0.0f, 0.5f, 0.0f);
        orientationMat.rotateLocal(-3.0f * scPi / 4.0f, 0.0f, 0.0f);
    }
    else if (deflected)
    {
        orientationMat.rotateLocal(scPi, scPi, 0.0f);
    }
    else
    {
        float angle = scPi / 2.0f - mTimeElapsed * mpProjectileRecord->mRotationSpeed;
        if (angle > scPi)
        {
            angle -= 2.0f * scPi;
        }
        else if (angle <= -scPi)
        {
            angle += 2.0f * scPi;
        }
        orientationMat.rotateLocal(angle, 0.0f, scPi);
        orientationMat.translateLocal(0.0f, 0.0f, 0.5f);
    }
}

void ClProjectileObj::tick(float dt)
{
    mTimeElapsed += dt;
    mTotalTimeElapsed += dt;
    if (mTotalTimeElapsed > mMaxLifeTime)
    {
        setDone();
    }
    if (mpProjectileRecord->mbDestroyOnFrustumExit && !checkFrustumVisibility(dt))
    {
        setDone();
    }
    switch (mState)
    {
    case STATE_FLYING:
        updatePosition(dt);
        updateAudio();
        if (checkCollision(dt))
        {
            if (ClAttributeObj* const firer = getFirer())
            {
                ClMsgProjectileStrike msg;
                msg.setReceiver(firer);
                msg.mStrikePosition = mLocation.mPosition;
                firer->handleMessage(&msg);
            }
        }
        break;
    case STATE_SECONDARY_DELAY:
        mTimer -= dt;
        if (mTimer <= 0.0f)
        {
            endParticle(true);
            if (mpProjectileRecord->mSecondaryDurationParticleId != 0)
            {
                mParticleHandle = static_cast<int>(startParticle(mpProjectileRecord->mSecondaryDurationParticleId));
            }
            mState = STATE_SECONDARY_ENDURE;
            mTimer = mpProjectileRecord->mSecondaryDuration;
            mDamageTimer = 0.0f;
        }
        break;
    case STATE_SECONDARY_ENDURE:
        mDamageTimer -= dt;
        mTimer -= dt;
        if (mDamageTimer <= 0.0f)
        {
            const ClAttackRecord* const attack =
                ClAttackDB::instance().getRecord(static_cast<unsigned int>(mpProjectileRecord->mSecondaryAttackId));
            if (attack)
            {
                ClSphereFindArg arg;
                arg.mPosition = mLocation.mPosition;
                arg.mRadius = attack->mAOERadius;
                arg.mMask = 15;
                ClCollisionManager::smManager.findObjectsSphere(arg);
                for (int i = 0; i < arg.mNumObjects; ++i)
                {
                    ClMsgStruckByDevice msg;
                    msg.mpInstigator = this;
                    msg.mDamage = attack->mAOEDamage;
                    msg.mpAttackRecord = attack;
                    msg.mAttackMask = static_cast<int>(attack->mAttackMask);
                    arg.mapObjects[i]->handleMessage(&msg);
                }
            }
            mDamageTimer = scSecondaryPulse;
        }
        if (mTimer <= 0.0f)
        {
            endParticle(true);
            mState = STATE_DONE;
        }
        break;
    case STATE_EXPLODED:
    {
        int k = 0;
        for (ClListElement* e = mPieceList.getFirstElement(); e; e = e->mpNext, ++k)
        {
            auto* const piece = static_cast<ClPropPiece*>(e);
            ClRigidBody* const body = piece->mpBody;
            if (!body)
            {
                continue;
            }
            body->addForce(ClVector3d(0.0f, 0.0f, -scPieceGravity * body->mMass), body->getPosition());
            body->simulate(dt);
            body->clearForces();
            if (k < scMaxSubobjs)
            {
                ClMatrix m = body->getMatrix();
                m.translateLocal(-piece->mLocalOffset.x, -piece->mLocalOffset.y, -piece->mLocalOffset.z);
                maSubobjMatrices[k] = m;
            }
        }
        break;
    }
    case STATE_DONE:
    {
        endParticle(mpProjectileRecord->mbDoSoftKillPFXOnDestroy);
        if (std::strcmp(mpProjectileRecord->mName, "FaerieFruit") == 0)
        {
            static const SYMBOL scFaerieFruit = QzMakeSymbol("Faerie Fruit Attracting Sprites");
            if (mbImpactPositionValid)
            {
                setPosition(mImpactPosition);
            }
            ClPickupManager::createPickup(this, scFaerieFruit);
        }
        mDone = true;
        break;
    }
    case STATE_ATTACHED:
    case STATE_STUCK:
        break;
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
        mpDrawAttrib->mSectorIndex = mSectorIndex;
    }
    // The particle rides with the projectile.
    if (ClParticleObj* const particle =
            mParticleHandle ? ClParticleManager::getParticleObject(static_cast<unsigned int>(mParticleHandle)) : nullptr)
    {
        particle->setSectorIndex(mSectorIndex);
        particle->setMatrix(mLocation.mMatrix);
    }
}

void ClProjectileObj::getInaccuracy(float& heightError, float& rangeError) const
{
    if (!mpProjectileRecord)
    {
        heightError = 0.0f;
        rangeError = 0.0f;
        return;
    }
    const ClProjectileRecord& r = *mpProjectileRecord;
    // Height first: the draws keep their order.
    const float heightDraw = QzRandf();
    heightError = r.mHeightInaccuracyMin + (r.mHeightInaccuracyMax - r.mHeightInaccuracyMin) * heightDraw;
    const float rangeDraw = QzRandf();
    rangeError = r.mRangeInaccuracyMin + (r.mRangeInaccuracyMax - r.mRangeInaccuracyMin) * rangeDraw;
}

void ClProjectileObj::getInaccurateDest(const ClVector3d& start, const ClVector3d& dest,
                                        ClVector3d& inaccurateDest) const
{
    float heightError = 0.0f;
    float rangeError = 0.0f;
    getInaccuracy(heightError, rangeError);
    const ClVector3d delta = dest - start;
    const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    const ClVector3d u = unitOf(delta);
    const float z = dest.z + heightError;
    inaccurateDest = start + (d + rangeError) * u;
    inaccurateDest.z = z;
}

bool ClProjectileObj::getPredictedPosition(const ClVector3d& targetPosition, const ClVector3d& sourcePosition,
                                           const ClVector3d& targetVelocity, float speed, ClVector3d& out)
{
    const float dx = targetPosition.x - sourcePosition.x;
    const float dy = targetPosition.y - sourcePosition.y;
    const float a = targetVelocity.x * targetVelocity.x + targetVelocity.y * targetVelocity.y - speed * speed;
    const float b = 2.0f * (dx * targetVelocity.x + dy * targetVelocity.y);
    const float c = dx * dx + dy * dy;
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f || std::fabs(a) <= 0.00001f)
    {
        return false;
    }
    const float root = std::sqrt(disc);
    const float t1 = (-b + root) / (2.0f * a);
    const float t2 = (-b - root) / (2.0f * a);
    float t = t1 > 0.0f ? t1 : 0.0f;
    if (t2 > 0.0f && (t == 0.0f || t2 < t1))
    {
        t = t2;
    }
    if (t <= 0.0f)
    {
        return false;
    }
    out = {targetPosition.x + targetVelocity.x * t, targetPosition.y + targetVelocity.y * t,
           targetPosition.z + targetVelocity.z * t};
    return true;
}

void ClProjectileObj::calculateDeflectedVelocity(const ClVector3d& velocity, const ClVector3d& collisionNormal,
                                                 ClVector3d& unitResult)
{
    const ClVector3d u = unitOf({-velocity.x, -velocity.y, -velocity.z});
    const float k = 2.0f * (collisionNormal.x * u.x + collisionNormal.y * u.y + collisionNormal.z * u.z);
    unitResult = unitOf(
        {collisionNormal.x * k - u.x, collisionNormal.y * k - u.y, collisionNormal.z * k - u.z});
}

void ClProjectileObj::setOrientationFromVelocity(const ClVector3d& position, const ClVector3d& velocity)
{
    const ClVector3d f = unitOf(velocity);
    const ClVector3d s = unitOf(cross(f, {0.0f, 0.0f, 1.0f}));
    const ClVector3d w = unitOf(cross(s, f));
    ClMatrix m;
    m.loadIdentity();
    m._11 = s.x;
    m._12 = s.y;
    m._13 = s.z;
    m._21 = -f.x;
    m._22 = -f.y;
    m._23 = -f.z;
    m._31 = w.x;
    m._32 = w.y;
    m._33 = w.z;
    m._41 = position.x;
    m._42 = position.y;
    m._43 = position.z;
    setMatrix(m);
}

int ClProjectileObj::behindBit(const ClAttributeObj* object) const
{
    const float h = object->mLocation.getRotation().z;
    const ClVector3d& from = object->mLocation.mPosition;
    const ClVector3d& to = mLocation.mPosition;
    const float dot = std::sin(h) * (to.x - from.x) - std::cos(h) * (to.y - from.y);
    return dot < 0.0f ? 0x400 : 0;
}

bool ClProjectileObj::isFinite(const ClVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void ClProjectileObj::fillHitQuery(ClCollisionArg& arg, const ClVector3d& from, const ClVector3d& to,
                                   uint32_t mask) const
{
    arg.setSegment(from, to);
    arg.mpSelfCollObj = mapDontCollideWith[0];
    arg.mpOtherCollObj = mapDontCollideWith[1];
    arg.mObjectInclusionMask = mask;
    arg.mObjectExclusionMask = 0x100000;
    arg.mExclusionFlagMask = 4;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
}

bool ClProjectileObj::checkPointCollision(float dt, const ClVector3d& from, const ClVector3d& to, bool sphere,
                                          float radius)
{
    if (!mpProjectileRecord->mDoCollision)
    {
        return false;
    }
    ClCollisionArg arg;
    fillHitQuery(arg, from, to, static_cast<uint32_t>(mCollisionMask));
    arg.mRadius = radius;
    arg.mRadiusSquared = radius * radius;
    if (sphere)
    {
        ClCollisionManager::smManager.isSpherePenetratingAll(arg);
    }
    else
    {
        ClCollisionManager::smManager.isPointCollisionAll(arg);
    }
    if (!arg.mIsCollision)
    {
        return false;
    }
    mImpactPosition = arg.mPosition + arg.mDelta * arg.mDeltaRatio;
    mbImpactPositionValid = true;
    handleCollision(dt, arg);
    return true;
}

void ClProjectileObj::handleCollision(float, ClCollisionArg&)
{
}

void ClProjectileObj::handlePointCollision(ClCollisionArg& arg, bool withRadius)
{
    if (arg.mpCollAttrib)
    {
        ClAttributeObj* const owner = arg.mpCollAttrib->mpOwner;
        if (!owner)
        {
            return;
        }
        ClMsgStruckByProjectile msg;
        msg.mpFirer = getFirer();
        msg.mpProjectile = this;
        msg.mFactionId = mFactionId;
        msg.mDamage = static_cast<int>(float(mpAttackRecord->mDamage) * mDamageModifier + 0.5f);
        msg.mpAttackRecord = mpAttackRecord;
        msg.mAttackMask = static_cast<int>(mpAttackRecord->mAttackMask) | behindBit(owner);
        msg.mPos = mLocation.mPosition;
        msg.mLastPos = arg.mPosition;
        msg.mCollisionNormal = arg.mNormal;
        msg.mCollisionDeltaRatio = arg.mDeltaRatio;
        msg.mRadius = withRadius ? arg.mRadius : 0.0f;
        msg.mSkipObbTest = mpProjectileRecord->mbSkipOBBTest;
        if (!owner->handleMessage(&msg))
        {
            deflect(arg.mNormal, arg.mDeltaRatio);
        }
        return;
    }
    if (!mpProjectileRecord->mbDoneOnGeoImpact)
    {
        deflect(arg.mNormal, arg.mDeltaRatio);
        return;
    }
    const ClCollisionTriangle* const triangle = arg.mpCollisionTriangle;
    strike(nullptr, triangle ? triangle->mSurfaceType : 2);
    if (mpProjectileRecord->mbStickOnStrike && triangle && (triangle->mCollisionFlags & 1u))
    {
        // Back along its Y axis by its length from the impact point.
        const ClVector3d impact = arg.mPosition + arg.mDelta * arg.mDeltaRatio;
        const ClMatrix& m = mLocation.mMatrix;
        const float length = getLength();
        ClMatrix at = m;
        at._41 = impact.x - m._21 * length;
        at._42 = impact.y - m._22 * length;
        at._43 = impact.z - m._23 * length;
        setMatrix(at);
        stick();
    }
}

void ClProjectileObj::strike(ClAttributeObj* pStruckObj, int collisionSurfaceType)
{
    const ClAttackRecord& attack = *mpAttackRecord;
    strike_HandleAOE(pStruckObj, static_cast<int>(attack.mAOEAttackMask), attack.mAOERadius, float(attack.mAOEDamage),
                     static_cast<int>(attack.mAOEMetaAttackMask));
    if (attack.mAOEDamage_2 != 0)
    {
        strike_HandleAOE(pStruckObj, static_cast<int>(attack.mAOEAttackMask_2), attack.mAOERadius_2,
                         float(attack.mAOEDamage_2), static_cast<int>(attack.mAOEMetaAttackMask));
    }
    const ClProjectileRecord& record = *mpProjectileRecord;
    int particle = isWaterSurface(collisionSurfaceType) ? record.mWaterImpactParticleID : -1;
    if (particle == -1)
    {
        particle = record.mImpactParticleID;
    }
    if (particle != -1)
    {
        ClParticleManager::generateParticle(particle, mImpactPosition, mLocation.getRotation(), mSectorIndex, -1.0f, false);
    }
    playCueAt(mLocation.mPosition, QzGetAudioGroundMaterial(collisionSurfaceType), record.mImpactBankID,
              record.mImpactCueID);
    if (mpDecalAsset)
    {
        ClVector3d at = mLocation.mPosition;
        ClDecal::addDecal(&at, mDecalSize, mDecalLiveTime, mpDecalAsset, mDecalFadeTime);
    }
    if (hasPieces())
    {
        endParticle(true);
        blowUp(getVelocity());
        setTimeLeft(scPiecesTime);
    }
    else if (!pStruckObj && record.mHasSecondary)
    {
        endParticle(true);
        mState = STATE_SECONDARY_DELAY;
        mTimer = record.mSecondaryDelay;
        if (record.mSecondaryDelayParticleId != 0)
        {
            mParticleHandle = static_cast<int>(startParticle(record.mSecondaryDelayParticleId));
        }
    }
    else if (pStruckObj)
    {
        if (record.mbDoneOnImpact || pStruckObj->isKindOf(&ClPropObj::msRTTI))
        {
            mState = STATE_DONE;
        }
    }
    else if (record.mbDoneOnGeoImpact)
    {
        mState = STATE_DONE;
    }
    if (record.mStrikeNotifyDistance > 0.0f)
    {
        ClSphereFindArg arg;
        arg.mPosition = mLocation.mPosition;
        arg.mRadius = record.mStrikeNotifyDistance;
        arg.mMask = 7;
        ClCollisionManager::smManager.findObjectsSphere(arg);
        for (int i = 0; i < arg.mNumObjects; ++i)
        {
            ClMsgProjectileStruckNearby msg;
            msg.mpProjectile = this;
            arg.mapObjects[i]->handleMessage(&msg);
        }
    }
}

void ClProjectileObj::strike_HandleAOE(ClAttributeObj*, int attackMask, float radius, float damage,
                                       int metaAttackMask)
{
    if (damage <= 0.0f)
    {
        return;
    }
    ClCylinderFindArg arg;
    arg.mPosition = mLocation.mPosition;
    arg.mRadius = radius;
    arg.mHeight = radius;
    arg.mMask = static_cast<uint32_t>(mCollisionMask);
    ClCollisionManager::smManager.findObjectsCylinder(arg);
    for (int i = 0; i < arg.mNumObjects; ++i)
    {
        ClAttributeObj* const object = arg.mapObjects[i];
        ClMsgStruckBySplashDamage msg;
        msg.mpAttacker = getFirer();
        msg.mpImplement = this;
        msg.mFactionId = mFactionId;
        msg.mDamage = static_cast<int>(damage * mDamageModifier + 0.5f);
        msg.mpAttackRecord = mpAttackRecord;
        msg.mAttackMask = attackMask | behindBit(object);
        msg.mMetaAttackMask = metaAttackMask;
        object->handleMessage(&msg);
    }
}

void ClProjectileObj::detach()
{
    if (mState == STATE_ATTACHED)
    {
        attachToNode(nullptr);
        mState = STATE_DONE;
    }
}

void ClProjectileObj::deflect(const ClVector3d& collisionNormal, float)
{
    if (hasPieces())
    {
        ClVector3d reflected;
        calculateDeflectedVelocity(getVelocity(), collisionNormal, reflected);
        blowUp(reflected);
        mMaxLifeTime = mTotalTimeElapsed + scPiecesTime;
    }
    onDeflect();
    mbHasDeflected = true;
}

bool ClProjectileObj::launchTowardsDestination(bool predict, ClVector3d& destPos, ClVector3d& initialVelocity,
                                               ClVector3d& velocity)
{
    const ClVector3d start = mLocation.mPosition;
    const float g = mpProjectileRecord->mGravity;
    const float angle = mpProjectileRecord->mAngle * scPi / 180.0f;
    float heightError = 0.0f;
    float rangeError = 0.0f;
    getInaccuracy(heightError, rangeError);
    float d = mRange;
    ClVector3d dest{0.0f, 0.0f, 0.0f};
    if (ClAttributeObj* const target = getTargetObj())
    {
        ClVector3d aim = ClActionUtils::getProjectileTarget(target);
        if (predict && target->isKindOf(&ClCharacterObj::msRTTI))
        {
            if (mSpeed < 0.0f)
            {
                const float unclamped = (aim - start).magnitude3d();
                mSpeed = std::fabs(std::sqrt(unclamped * g / std::sin(2.0f * angle)) * std::cos(angle));
            }
            ClVector3d intercept{0.0f, 0.0f, 0.0f};
            if (getPredictedPosition(aim, start, static_cast<ClCharacterObj*>(target)->mWorldVelocity, mSpeed,
                                     intercept))
            {
                aim = intercept;
            }
        }
        const ClVector3d u = unitOf(aim - start);
        d = (aim - start).magnitude3d();
        if (d > mRange)
        {
            d = mRange;
        }
        dest = start + (d + rangeError) * u;
        dest.z += heightError;
    }
    else
    {
        dest = mLocation.mMatrix.transform4x3({0.0f, -(mRange + rangeError), heightError});
    }
    destPos = dest;
    const ClVector3d u = unitOf(dest - start);
    float heading = std::atan2(u.x, -u.y);
    if (heading >= scPi)
    {
        heading -= 2.0f * scPi;
    }
    else if (heading <= -scPi)
    {
        heading += 2.0f * scPi;
    }
    setHeading(heading);
    ClVector3d local{0.0f, 0.0f, 0.0f};
    if (mSpeed < 0.0f)
    {
        // Angle mode: the speed that carries the shot the distance at the record's angle.
        const float v = std::sqrt(d * g / std::sin(2.0f * angle));
        local = {0.0f, -v * std::cos(angle), v * std::sin(angle)};
        mSpeed = std::fabs(v * std::cos(angle));
        mMaxTravelTime = d / mSpeed;
    }
    else
    {
        const float t = d / mSpeed;
        mMaxTravelTime = t;
        local = {0.0f, -mSpeed, (dest.z - start.z + 0.5f * g * t * t) / t};
    }
    // A solution that is not finite (sin 2a of 0 or below, a negative
    // radicand, a speed or a distance of 0) refuses the shot.
    if (!isFinite(local) || !std::isfinite(mMaxTravelTime) || !std::isfinite(mSpeed))
    {
        return false;
    }
    initialVelocity = mLocation.mMatrix.transform3x3(local);
    velocity = initialVelocity;
    setOrientationFromVelocity(start, unitOf(initialVelocity));
    return true;
}

