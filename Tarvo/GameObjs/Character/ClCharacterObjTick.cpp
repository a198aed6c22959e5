// A character's frame: the action and its machines, status inputs, collision,
// queued linked moves and the figure's build. Leans on Control for inputs,
// Movement for the ground and water, and Links for the linked moves.
#include <algorithm>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"

namespace
{
ClAiConstantId sInpStun(ClAiConstants::eInputs, "INP_STUN");
ClAiConstantId sInpStunStand(ClAiConstants::eInputs, "INP_STUN_STAND");
ClAiConstantId sInpStunKneel(ClAiConstants::eInputs, "INP_STUN_KNEEL");
ClAiConstantId sInpStunWalk(ClAiConstants::eInputs, "INP_STUN_WALK");
ClAiConstantId sInpTargetStunned(ClAiConstants::eInputs, "INP_TARGET_STUNNED");
ClAiConstantId sInpNoProjectile(ClAiConstants::eInputs, "INP_NO_PROJECTILE");
ClAiConstantId sInpHasJumpTarget(ClAiConstants::eInputs, "INP_HAS_JUMP_TARGET");
ClAiConstantId sInpHasJumpNavTarget(ClAiConstants::eInputs, "INP_HAS_JUMP_NAV_TARGET");
ClAiConstantId sInpZoo(ClAiConstants::eInputs, "INP_ZOO");
ClAiConstantId sInpDie(ClAiConstants::eInputs, "INP_DIE");

ClAiConstantId saInpImmobilized[3] = {{ClAiConstants::eInputs, "INP_IMMOBILIZED1"},
                                      {ClAiConstants::eInputs, "INP_IMMOBILIZED2"},
                                      {ClAiConstants::eInputs, "INP_IMMOBILIZED3"}};
ClAiConstantId sInpInvulnerable(ClAiConstants::eInputs, "INP_INVULNERABLE");
ClAiConstantId sInpOnGround(ClAiConstants::eInputs, "INP_ONGROUND");
ClAiConstantId sInpOnGroundBack(ClAiConstants::eInputs, "INP_ONGROUND_BACK");
ClAiConstantId sInpLosToTarget(ClAiConstants::eInputs, "INP_LOS_TO_TARGET");

ClAiConstantId sInpHoldingMeleeWeapon(ClAiConstants::eInputs, "INP_HOLDING_MELEE_WEAPON");
ClAiConstantId sInpHoldingProjectile(ClAiConstants::eInputs, "INP_HOLDING_PROJECTILE");

ClAiConstantId sInpLinkAttack(ClAiConstants::eInputs, "INP_LINK_ATTACK");

ClSphereFindArg sLinkSearch;

// What a machine's evaluate answers when its state changed.
constexpr int scStateChanged = 3;
constexpr int scStunStandMask = 0x2000;
constexpr int scStunKneelMask = 0x4000;
constexpr int scStunWalkMask = 0x8000;
} // namespace

void ClCharacterObj::frameInit(float deltaSec)
{
    if (mbPossessed)
    {
        return;
    }
    clearInputs();
    setPersistentInputs();
    updatePersistentInputs(deltaSec);
    if (mpAI)
    {
        mpAI->frameInit(deltaSec);
    }
    if (mpCurActionStateMachine)
    {
        mpCurActionStateMachine->handleStateEnter();
    }
}

void ClCharacterObj::tickAction(float deltaSec)
{
    ClRuvoActor* const actor = getRuvoActor();
    if (actor)
    {
        actor->tick(deltaSec);
    }
    if (deltaSec <= 0.0f || mbPossessed)
    {
        if (mpActor)
        {
            mpActor->updatePosition(deltaSec, ClActor::eMoveOwner);
        }
    }
    else
    {
        tickMovement(deltaSec);
    }
    tickStatus(deltaSec);
}

void ClCharacterObj::tickStatus(float deltaSec)
{
    updateVisibility();
    if (mpCollisionAttrib)
    {
        mpCollisionAttrib->mSectorIndex = mSectorIndex;
    }
    if (mStunTimer > 0.0f)
    {
        setInput(sInpStun.get());
        if (mStunMask & scStunStandMask)
        {
            setInput(sInpStunStand.get());
        }
        else if (mStunMask & scStunKneelMask)
        {
            setInput(sInpStunKneel.get());
        }
        else if (mStunMask & scStunWalkMask)
        {
            setInput(sInpStunWalk.get());
        }
        mStunTimer -= deltaSec;
        for (const ClTarget* node = mTargetableAttrib.mTargetMeList.getFirst(); node; node = node->getNext())
        {
            if (node->mpTargetObj && node->mpTargetObj->isKindOf(&ClCharacterObj::msRTTI))
            {
                static_cast<ClCharacterObj*>(node->mpTargetObj)->setInput(sInpTargetStunned.get());
            }
        }
    }
    if (mProjectileTimer > 0.0f)
    {
        setInput(sInpNoProjectile.get());
        mProjectileTimer -= deltaSec;
    }
    if (mHasJumpTarget)
    {
        setInput(sInpHasJumpTarget.get());
    }
    if (mHasJumpNavTarget)
    {
        setInput(sInpHasJumpNavTarget.get());
    }
    if (mbCharacterAsWeaponOn || mbTeamAttackCharge)
    {
        tickWeaponCollision(deltaSec);
    }
    if (mZooFlag)
    {
        setInput(sInpZoo.get());
    }
    if (mCharacterStats.mHP <= 0 && !mbSpritePowerInvulnerable)
    {
        setInput(sInpDie.get());
    }
    if (mImmobilizedType >= 1 && mImmobilizedType <= 3)
    {
        setInput(saInpImmobilized[mImmobilizedType - 1].get());
    }
    if (isInvulnerable(0))
    {
        setInput(sInpInvulnerable.get());
    }
    mStruckByHistory.advance(deltaSec);
    for (int i = 0; i < mNumArmorPieces && i < scMaxArmorPieces; ++i)
    {
        if (mapArmorPieces[i])
        {
            mapArmorPieces[i]->tick(deltaSec);
        }
    }
    if (mOnGround)
    {
        setInput(sInpOnGround.get());
        if (mOnGroundBack)
        {
            setInput(sInpOnGroundBack.get());
        }
    }
    if (isHoldingProjectile())
    {
        setInput(sInpHoldingProjectile.get());
    }
    if (!isDead() && isHoldingMeleeWeapon())
    {
        setInput(sInpHoldingMeleeWeapon.get());
    }
    if (mpTargeting && mpTargeting->mbDoLineOfSightTesting && mpTargeting->mpCurTarget)
    {
        setInput(sInpLosToTarget.get());
    }
    mRepeatedKillTimer += deltaSec;
    mbActionTicked = true;
}

void ClCharacterObj::tickCollision(float deltaSec)
{
    if (!mbActionTicked || mbPossessed || !ClWorld::isSectorLoaded(mSectorIndex))
    {
        return;
    }
    mCliffableCollisionFlags = 0;
    if (mpCurActionStateMachine)
    {
        mpCurActionStateMachine->tickCollision(deltaSec);
    }
    updateCliffing(deltaSec);
    if (mLocation.mPosition.z < scFallOutHeight && mCharacterStats.mHP > 0)
    {
        fellOutOfWorld();
    }
}

void ClCharacterObj::tickActionMachine(float deltaSec)
{
    if (!mbActionTicked)
    {
        return;
    }
    if (deltaSec > 0.0f && !mbPossessed)
    {
        mPerceptions.tick(deltaSec);
        tryQueuedLinkedMoves();
        mNumQueuedLinkedMoves = 0; // emptied whether or not a move started
        processOneShotScriptFlags();
        if (mpAI && mbEnableAI)
        {
            mpAI->tick(deltaSec);
        }
        if (mpCurActionStateMachine && mpCurActionStateMachine->evaluate() == scStateChanged)
        {
            onActionStateChanged();
        }
    }
    if (mpAI)
    {
        mpAI->drawDebugText();
    }
}

void ClCharacterObj::tryQueuedLinkedMoves()
{
    const int queued = std::min(mNumQueuedLinkedMoves, scMaxLinkedMoves);
    for (int i = 0; i < queued; ++i)
    {
        const ClLinkAttemptParams& attempt = maLinkedMoveQueue[i];
        // The fixed result record: no allocation per frame.
        ClSphereFindArg& found = sLinkSearch;
        found = ClSphereFindArg{};
        if (attempt.mRadius > 0.0f)
        {
            found.mPosition = mLocation.mPosition;
            found.mRadius = attempt.mRadius;
            found.mMask = 7;
            found.mpIgnoreObject = this;
            ClCollisionManager::smManager.findObjectsSphere(found);
        }
        else if (ClAttributeObj* const target = getTarget())
        {
            found.mapObjects[0] = target;
            found.mNumObjects = 1;
        }
        const int count = std::min(found.mNumObjects, int(ClFindArg::scMaxObjects));
        for (int n = 0; n < count; ++n)
        {
            ClAttributeObj* const candidate = found.mapObjects[n];
            if (candidate && candidate->isKindOf(&ClCharacterObj::msRTTI) &&
                canPlayLinkedAnim(static_cast<ClCharacterObj*>(candidate), attempt.mLinkType))
            {
                setInput(sInpLinkAttack.get());
                setLinkRecordInputs(candidate);
                return;
            }
        }
    }
}

void ClCharacterObj::setLinkRecordInputs(const ClAttributeObj* victim)
{
    const ClRuvoActor* const actor = getRuvoActor();
    if (!actor || actor->mLinkedData.mpPartner != victim || !actor->mLinkedData.mpRecord)
    {
        return;
    }
    const auto* record = static_cast<const ClLinkedAnimRecord*>(actor->mLinkedData.mpRecord);
    for (int i = 0; i < std::clamp(record->mNumInputs, 0, ClLinkedAnimRecord::scMaxIds); ++i)
    {
        setInput(record->mInputs[i]);
    }
}

void ClCharacterObj::tickBuild(float deltaSec)
{
    if (!mbActionTicked)
    {
        return;
    }
    if (mpActor)
    {
        mpActor->buildActor();
        mPrevWorldVelocity = mWorldVelocity;
        mWorldVelocity = mLocation.mPosition - mpActor->mLastLocationMatrix.getTranslation();
        if (deltaSec > 0.0f)
        {
            mWorldVelocity = mWorldVelocity * (1.0f / deltaSec);
        }
    }
    if (mpDrawAttrib && !isHumanControlled() && !mbPossessed && !isInLinkedMove() && mpEnemyRecord)
    {
        if (mpEnemyRecord->mbAffectedBySightMode)
        {
            ClSightManager::QzObjectStateParams params{};
            params.mInputCurrentAlpha = mpDrawAttrib->mState.mAlpha * mpDrawAttrib->mState.mAlphaModulation;
            ClSightManager::updateObjectState(mLocation.mPosition, mSightModeState, params);
            mpDrawAttrib->mState.setAlpha(params.mOutputTargetAlpha);
        }
        ClGameCamera* const camera = ClCameraMgr::getGameCamera();
        if (camera && !mpEnemyRecord->mDoNotAdjustAlphaForCamera && !QzDebugCamera::isActive())
        {
            mpDrawAttrib->adjustAlphaForCamera(camera->mCamera, deltaSec);
        }
    }
    if (mpDrawAttrib && isHumanControlled())
    {
        mpDrawAttrib->mState.setAlphaModulation(1.0f);
    }
}
