#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"
#include "Tarvo/AI/ClGroupAiScriptObj.h"
#include "Tarvo/AI/ClVoiceLogic.h"

#include <initializer_list>

#include <algorithm>
#include <new>

#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "Tarvo/StateMachine/ClAiInputs.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzMathFunc.h"
#include "QzMath/QzString.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "Tarvo/AI/Actions/ClActionFace.h"
#include "Tarvo/AI/Actions/ClActionNav.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDifficultyDB.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "QzEngine/Rudi/ClRudi.h"
#include <cmath>
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameObjs/Character/ClWeaponCollisionVisitor.h"
#include "Tarvo/GameObjs/Character/ClWeaponTrailVisitor.h"
#include "Tarvo/GameObjs/Character/ClKillAttachedParticlesVisitor.h"
#include "Tarvo/GameObjs/Character/ClKillAttachedProjectilesVisitor.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/ClHeldProjectileObj.h"
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "Tarvo/GameObjs/Misc/ClPlayerTargetableObj.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"

const ClRTTI ClCharacterObj::msRTTI = {"ClCharacterObj", &ClScriptObj::msRTTI};

namespace
{
constexpr int scaGroundMaterials[] = {5,  6,  0,  9,  16, 4,  11, 4,  2,  17, 6,  19, 9,
                                      13, 14, 12, 11, 21, 18, 22, 23, 24, 25, 26, 27};
constexpr int scSurfaceCount = static_cast<int>(sizeof(scaGroundMaterials) / sizeof(scaGroundMaterials[0]));
} // namespace

int QzGetAudioGroundMaterial(int surface)
{
    return scaGroundMaterials[surface >= 0 && surface < scSurfaceCount ? surface : 0];
}

namespace
{
constexpr int scMusicThreatFaction = 2;
// Who hears that a character was alerted.
constexpr float scAlertNearbyRadius = 20.0f;
constexpr float scAlertNearbyHeight = 5.0f;

ClCharacterObj* asCharacter(ClAttributeObj* object)
{
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
}

// Axes along the direction (y), level to the side (x = y cross up) and up
// (z = x cross y), all of unit length; no translation.
ClMatrix uprightFrame(const ClVector3d& direction)
{
    ClVector3d y = direction;
    normalize3d(y);
    ClVector3d x = crossProduct3d(y, ClVector3d(0.0f, 0.0f, 1.0f));
    normalize3d(x);
    ClVector3d z = crossProduct3d(x, y);
    normalize3d(z);
    ClMatrix frame;
    frame.loadIdentity();
    frame.setAxes(x, y, z);
    return frame;
}

// The character behind a blow: the attacker itself, or the character that owns
// the projectile that struck.
ClCharacterObj* strikingCharacter(ClAttributeObj* attacker)
{
    if (attacker && attacker->isKindOf(&ClProjectileObj::msRTTI))
    {
        return asCharacter(attacker->getOwner());
    }
    return asCharacter(attacker);
}

// A whole number of the current store; 0 for a key it lacks.
int storeInt(const char* key)
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
    const int* value = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    return value ? *value : 0;
}

// An id or source that does not fit its field would alias another input.
bool fitsEntry(int type, int input)
{
    if (input < 0 || input > ClCharacterObj::scMaxInputId || type < 0 || type > ClCharacterObj::scMaxInputSource)
    {
        ClDevConsole::printf("ClCharacterObj: {rERROR}: persistent input %d of source %d does not fit its field\n",
                             input, type);
        return false;
    }
    return true;
}
} // namespace

ClCharacterObj::ClCharacterObj()
    : mpAI(nullptr), mpSpawner(nullptr), mpCreator(nullptr), mpEnemyRecord(nullptr), mpWeapon{},
      mCurBehaviorType(0), mpLinkedMovePartner(nullptr), mLoopTimes(0), mCurVelocity(0.0f, 0.0f, 0.0f),
      mTimeInAir(0.0f), mbPossessed(false), mbPureRudiCharacter(false), mEngineAdapter(this), mIsDynamic(false),
      mCharacterManagerHandle(0), mpNextActiveCharacter(nullptr), mpNextDeadCharacter(nullptr),
      mbIsInActiveCharacterList(false), mbIsInDeadCharacterList(false), maPersistentInputs{}, mNumPersistentInputs(0),
      mNewOneShotScriptFlags(0), mOldOneShotScriptFlags(scUnalertedFlag)
{
    mpRTTI = &msRTTI;
}

bool ClCharacterObj::smBreathEnabled = true;
ClMatrix ClCharacterObj::getHeadTarget() const
{
    ClMatrix target = mLocation.mMatrix;
    target._43 += mpEnemyRecord ? float(mpEnemyRecord->mTargetingVerticalOffset) : 0.0f;
    return target;
}

ClMatrix ClCharacterObj::getHeadTrackingMatrix() const
{
    const ClRuvoActor* const actor = getRuvoActor();
    const int bone =
        actor && actor->getNumBonesInEnum(scHeadBoneEnum) > 0 ? actor->getBoneIndex(scHeadBoneEnum, 0) : -1;
    const ClMatrix* const boneToModel = bone >= 0 ? actor->getBoneToModelMatrix(bone) : nullptr;
    if (!boneToModel)
    {
        return mLocation.mMatrix;
    }
    ClMatrix head = *boneToModel;
    head.multMatrix(mLocation.mMatrix);
    return head;
}

bool ClCharacterObj::getHeadTargetPos(ClVector3d& targetPos)
{
    constexpr float scNone = 3.4028234663852886e+38f;
    float best = scNone;
    if (mpTargeting && mpTargeting->getHeadTargetPos(targetPos))
    {
        best = 0.5f * (targetPos - mLocation.mPosition).magnitude3d();
    }
    if (isHumanControlled())
    {
        // A visible trackable thing nearer than half the way to the AI's target wins.
        if (const ClAttributeObj* const obj = ClHeadTrackableManager::smManager.getNearest(mLocation.mPosition))
        {
            const ClMatrix tracking = getHeadTrackingMatrix();
            const ClVector3d head(tracking._41, tracking._42, tracking._43);
            const float d = (obj->mLocation.mPosition - head).magnitude3d();
            if (d < best)
            {
                ClCollisionArg arg;
                arg.setSegment(head, obj->mLocation.mPosition + ClVector3d(0.0f, 0.0f, 1.0f));
                arg.mObjectInclusionMask = 8;
                arg.mObjectExclusionMask = 0x00100000;
                arg.mExclusionFlagMask = 4;
                arg.mInclusionFlagMask = 0xFFFFFFFFu;
                if (!ClCollisionManager::smManager.isPointCollisionAll(arg))
                {
                    targetPos = obj->mLocation.mPosition;
                    best = d;
                }
            }
        }
    }
    return best < scNone;
}

ClCharacterObj* ClCharacterObj::dynamicCast(const InCharacter& character)
{
    if (!character.isPlayable())
    {
        return nullptr;
    }
    const auto* adapter = dynamic_cast<const ClGameCharacter*>(&character);
    return adapter ? adapter->getPointer() : nullptr;
}

void ClCharacterObj::setInput(int id)
{
    if (mpAI && mpAI->mpInputs && id >= 0)
    {
        mpAI->mpInputs->setInput(static_cast<unsigned int>(id), true);
    }
}

void ClCharacterObj::clearInput(int id)
{
    if (mpAI && mpAI->mpInputs && id >= 0)
    {
        mpAI->mpInputs->setInput(static_cast<unsigned int>(id), false);
    }
}

bool ClCharacterObj::isInputSet(int id) const
{
    return mpAI && mpAI->mpInputs && id >= 0 && mpAI->mpInputs->testInput(static_cast<unsigned int>(id));
}

void ClCharacterObj::clearInputs()
{
    if (mpAI)
    {
        mpAI->clearInputs(nullptr);
    }
}

void ClCharacterObj::updateControlInputs(const ClControlState& state)
{
    if (!mpControlTranslator || mbPossessed || !state.mAllowCharacterControl)
    {
        return;
    }
    mpControlTranslator->translate(&state, mpAI ? mpAI->mpInputs : nullptr);
}

void ClCharacterObj::startPersistentInput(int type, int input)
{
    if (type == eSourceTimed || !fitsEntry(type, input) || isPersistentInputStarted(type, input) ||
        mNumPersistentInputs >= scMaxPersistentInputs)
    {
        return;
    }
    maPersistentInputs[mNumPersistentInputs++] =
        ClPersistentInput{static_cast<uint16_t>((type << scInputIdBits) | input), 0};
    setInput(input);
}

void ClCharacterObj::startPersistentTimedInput(int input, float seconds)
{
    if (!(seconds > 0.0f && seconds < 65.0f) || !fitsEntry(eSourceTimed, input))
    {
        return;
    }
    const int ms = static_cast<int>(1000.0f * seconds);
    for (int i = 0; i < mNumPersistentInputs; ++i)
    {
        ClPersistentInput& entry = maPersistentInputs[i];
        if (entry.getType() == eSourceTimed && entry.getInput() == input)
        {
            if (ms > entry.mData)
            {
                entry.mData = static_cast<uint16_t>(ms);
            }
            return;
        }
    }
    if (mNumPersistentInputs < scMaxPersistentInputs)
    {
        maPersistentInputs[mNumPersistentInputs++] = ClPersistentInput{
            static_cast<uint16_t>((eSourceTimed << scInputIdBits) | input), static_cast<uint16_t>(ms)};
        setInput(input);
    }
}

namespace
{
// Removes the entries the test picks, in table order, moving the later ones down.
template <typename Pick> int removeEntries(ClCharacterObj::ClPersistentInput* entries, int count, Pick pick)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!pick(entries[i]))
        {
            entries[kept++] = entries[i];
        }
    }
    return kept;
}
} // namespace

void ClCharacterObj::stopPersistentInput(int type, int input)
{
    const int before = mNumPersistentInputs;
    mNumPersistentInputs =
        removeEntries(maPersistentInputs, mNumPersistentInputs,
                      [&](const ClPersistentInput& e) { return e.getType() == type && e.getInput() == input; });
    if (mNumPersistentInputs != before)
    {
        clearInput(input);
    }
}

void ClCharacterObj::stopAllPersistentInputs(int type)
{
    mNumPersistentInputs = removeEntries(maPersistentInputs, mNumPersistentInputs,
                                         [&](const ClPersistentInput& e)
                                         {
                                             if (e.getType() != type)
                                             {
                                                 return false;
                                             }
                                             clearInput(e.getInput());
                                             return true;
                                         });
}

void ClCharacterObj::stopAllNonPermanentPersistentInputs()
{
    mNumPersistentInputs = removeEntries(maPersistentInputs, mNumPersistentInputs,
                                         [&](const ClPersistentInput& e)
                                         {
                                             if (e.getType() == eSourcePermanent)
                                             {
                                                 return false;
                                             }
                                             clearInput(e.getInput());
                                             return true;
                                         });
}

void ClCharacterObj::setPersistentInputs()
{
    for (int i = 0; i < mNumPersistentInputs; ++i)
    {
        setInput(maPersistentInputs[i].getInput());
    }
}

void ClCharacterObj::updatePersistentInputs(float deltaSec)
{
    stopAllPersistentInputs(eSourceActionResult);
    const int frameMs = static_cast<int>(1000.0f * deltaSec);
    // A used-up timed input was already set for this frame: it is dropped, not cleared.
    mNumPersistentInputs = removeEntries(maPersistentInputs, mNumPersistentInputs,
                                         [&](ClPersistentInput& e)
                                         {
                                             if (e.getType() != eSourceTimed)
                                             {
                                                 return false;
                                             }
                                             if (frameMs >= e.mData)
                                             {
                                                 return true;
                                             }
                                             e.mData = static_cast<uint16_t>(e.mData - frameMs);
                                             return false;
                                         });
}

bool ClCharacterObj::isPersistentInputStarted(int type, int input) const
{
    for (int i = 0; i < mNumPersistentInputs; ++i)
    {
        if (maPersistentInputs[i].getType() == type && maPersistentInputs[i].getInput() == input)
        {
            return true;
        }
    }
    return false;
}

void ClCharacterObj::raiseAlerted()
{
    mNewOneShotScriptFlags |= scAlertedFlag;
    mOldOneShotScriptFlags &= ~scUnalertedFlag;
}

void ClCharacterObj::raiseUnalerted()
{
    mNewOneShotScriptFlags |= scUnalertedFlag;
    mOldOneShotScriptFlags &= ~scAlertedFlag;
}

void ClCharacterObj::processOneShotScriptFlags()
{
    mNewOneShotScriptFlags &= ~mOldOneShotScriptFlags;
    if (mNewOneShotScriptFlags == 0)
    {
        return;
    }
    const auto tell = [this](const char* event)
    {
        for (ClScriptObj* to : {static_cast<ClScriptObj*>(this), mpCreator})
        {
            if (to && to->mpObjHeader)
            {
                ClScript::handleEvent(to->mpObjHeader, event);
            }
        }
    };
    ClAiScriptObj* const aiScript = mpAI ? mpAI->mpScriptObj : nullptr;
    // Living goblin-faction characters make up the adaptive music's alert table.
    const bool musicThreat = getFactionID() == scMusicThreatFaction && mCharacterStats.mHP > 0;
    if (mNewOneShotScriptFlags & scAlertedFlag)
    {
        tell("OnAlerted");
        if (aiScript)
        {
            aiScript->handleAiEvent("OnAiAlerted");
        }
        ClAI::sendAiEvent(this, scAlertNearbyRadius, scAlertNearbyHeight, "OnAiAlertedNearby", false, nullptr,
                          false);
        if (const ClCharacterObj* const target = asCharacter(getTarget()))
        {
            sayOnEnemySighted(target);
        }
        if (musicThreat && !mbInMusicAlertTable)
        {
            mbInMusicAlertTable = true;
            ClAdaptiveMusicDB::addAlert(this);
        }
    }
    if (mNewOneShotScriptFlags & scUnalertedFlag)
    {
        tell("OnUnalerted");
        if (aiScript)
        {
            aiScript->handleAiEvent("OnAiUnalerted");
        }
        leaveMusicAlertTable();
    }
    mOldOneShotScriptFlags |= mNewOneShotScriptFlags;
    mNewOneShotScriptFlags = 0;
}

void ClCharacterObj::leaveMusicAlertTable()
{
    if (mbInMusicAlertTable)
    {
        mbInMusicAlertTable = false;
        ClAdaptiveMusicDB::removeAlert(this);
    }
}

void ClCharacterObj::possess(bool pureRudiCharacter)
{
    if (!pureRudiCharacter)
    {
        if (isInLinkedMove())
        {
            abortLink();
        }
        if (!isInPlayerBehavior())
        {
            resetBehaviorStackMachine();
        }
    }
    stopAllWeaponCollision();
    stopAllWeaponTrails();
    stopAllNonPermanentPersistentInputs();
    stopDamageOverTime();
    holdProjectiles(false, -1);
    if (mpActor)
    {
        mpActor->possess();
    }
    mpWalkableObject = nullptr;
    mpCarriedObject = nullptr;
    mpZLockTarget = nullptr;
    holdProjectiles(false, -1);
    mbPossessed = true;
    mbPureRudiCharacter = pureRudiCharacter;
    mbMakeTargetableOnDispossess = mTargetableAttrib.mpAttributeManager != nullptr;
    if (mbMakeTargetableOnDispossess)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mState.setAlphaModulation(1.0f);
        mpDrawAttrib->mState.setAlpha(1.0f);
        mpDrawAttrib->enableAlphaAdjust(false);
    }
    mTimeInAir = 0.0f;
    mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}

void ClCharacterObj::dispossess()
{
    const bool cinematicOnly = mbPureRudiCharacter;
    mbPureRudiCharacter = false;
    mbPossessed = false;
    mTimeInAir = 0.0f;
    mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    if (isActive())
    {
        activateWeapons(true);
    }
    if (mpActor)
    {
        mpActor->dispossess();
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mState.setAlphaModulation(1.0f);
        mpDrawAttrib->mState.setAlpha(1.0f);
        mpDrawAttrib->enableAlphaAdjust(true);
    }
    if (mbMakeTargetableOnDispossess)
    {
        mbMakeTargetableOnDispossess = false;
        ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
    }
    clampToGround();
    if (!cinematicOnly)
    {
        sendEventToMe("OnDispossessed");
    }
}

bool ClCharacterObj::sendEventToMe(const char* event)
{
    if (mbPossessed || !mpObjHeader)
    {
        return false;
    }
    return ClScript::handleEvent(mpObjHeader, event);
}

namespace
{
// Input and action ids, looked up once by name.
ClAiConstantId sInpEndOfBlend(ClAiConstants::eInputs, "INP_END_OF_BLEND");
ClAiConstantId sInpLooped(ClAiConstants::eInputs, "INP_LOOPED");
ClAiConstantId sInpLoopedSoon(ClAiConstants::eInputs, "INP_LOOPED_SOON");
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
ClAiConstantId sBehaviorLink(ClAiConstants::eBehaviorTypes, "BEHAVIOR_LINK");
ClAiConstantId saInpImmobilized[3] = {{ClAiConstants::eInputs, "INP_IMMOBILIZED1"},
                                      {ClAiConstants::eInputs, "INP_IMMOBILIZED2"},
                                      {ClAiConstants::eInputs, "INP_IMMOBILIZED3"}};
ClAiConstantId sInpInvulnerable(ClAiConstants::eInputs, "INP_INVULNERABLE");
ClAiConstantId sInpOnGround(ClAiConstants::eInputs, "INP_ONGROUND");
ClAiConstantId sInpOnGroundBack(ClAiConstants::eInputs, "INP_ONGROUND_BACK");
ClAiConstantId sInpLosToTarget(ClAiConstants::eInputs, "INP_LOS_TO_TARGET");
ClAiConstantId sInpDotApplied(ClAiConstants::eInputs, "INP_DOT_APPLIED");
ClAiConstantId sInpHoldingMeleeWeapon(ClAiConstants::eInputs, "INP_HOLDING_MELEE_WEAPON");
ClAiConstantId sInpHoldingProjectile(ClAiConstants::eInputs, "INP_HOLDING_PROJECTILE");
ClAiConstantId sActionDead(ClAiConstants::eActionTypes, "ACTION_DEAD");
ClAiConstantId sActionDying(ClAiConstants::eActionTypes, "ACTION_DYING");
ClAiConstantId sInpLinkAttack(ClAiConstants::eInputs, "INP_LINK_ATTACK");
ClAiConstantId sActionHang(ClAiConstants::eActionTypes, "ACTION_HANG");
ClAiConstantId sInpProjectileShotAt(ClAiConstants::eInputs, "INP_PROJECTILE_SHOT_AT");
ClAiConstantId sInpWeaponSwungAt(ClAiConstants::eInputs, "INP_WEAPON_SWUNG_AT");
ClAiConstantId sInpBlock(ClAiConstants::eInputs, "INP_BLOCK");
ClAiConstantId sInpEvade(ClAiConstants::eInputs, "INP_EVADE");
ClAiConstantId sInpEvadeLeft(ClAiConstants::eInputs, "INP_EVADE_LEFT");
ClAiConstantId sInpEvadeRight(ClAiConstants::eInputs, "INP_EVADE_RIGHT");
ClAiConstantId sInpEvadeFront(ClAiConstants::eInputs, "INP_EVADE_FRONT");
ClAiConstantId sInpEvadeBack(ClAiConstants::eInputs, "INP_EVADE_BACK");
ClAiConstantId sVlFriendlyFire(ClAiConstants::eVoiceLogicLines, "VL_FRIENDLY_FIRE");

// The burning sound of a damage over time.
constexpr int scDotBank = 10;
constexpr int scDotCue = 4025;
// Damage-over-time particles sit on the bones of this enumeration.
constexpr int scDotBoneEnum = 7;
constexpr int scMaxDotHandles = 5;
ClSphereFindArg sLinkSearch;
ClAiConstantId sActionFace(ClAiConstants::eActionTypes, "ACTION_FACE");
ClAiConstantId sActionNav(ClAiConstants::eActionTypes, "ACTION_NAV");

// What a machine's evaluate answers when its state changed.
constexpr int scStateChanged = 3;
constexpr int scStunStandMask = 0x2000;
constexpr int scStunKneelMask = 0x4000;
constexpr int scStunWalkMask = 0x8000;

template <typename T> T* allocateInPlace()
{
    void* memory = ClMemory::allocate(sizeof(T), 16);
    return memory ? new (memory) T() : nullptr;
}
} // namespace

void ClCharacterObj::releaseActor()
{
    if (mpActor)
    {
        mpActor->release();
        mpActor = nullptr;
    }
}

ClRuvoActor* ClCharacterObj::getRuvoActor() const
{
    return mpActor && mpActor->getType() == ACTOR_TYPE_RUVO ? static_cast<ClRuvoActor*>(mpActor) : nullptr;
}

void ClCharacterObj::initializeBySymbol(ClActorType type, SYMBOL, SYMBOL containerId, const char* pEnemyDBName)
{
    // Flags take their play values.
    mbEnableAI = true;
    mbCharacterAsWeaponOn = false;
    mCharacterSeparationEnabled = true;
    mCharacterSeparationNever = false;
    mImmovable = false;
    mOnGround = false;
    mOnGroundBack = false;
    mbPickupEnabled = true;
    mbIgnorePlayers = false;
    mbIgnoreEnemies = false;
    mCrashMovement = false;
    mbDotActive = false;
    mbIsTargetable = true;
    mbSauceInvulnerable = false;
    mbVulnerableAiPlayer = false;
    mbSpritePowerInvulnerable = false;
    mbNotetrackInvulnerable = false;
    mbDeflectAttack = false;
    mbCounterProjectile = false;
    mbDeflectForceRecoil = false;
    mbUnstrikeable = false;
    mbUnmagickable = false;
    mbTeamAttackCharge = false;
    mbTargetableByPlayers = true;
    mbDamageModifierEnabled = true;
    mGravityEnabled = true;
    mCollideWithCliffs = true;
    mDieWhenCrossingCliffs = false;
    mFastCollisionEnabled = false;
    mAirborne = true;
    mIgnoreMaxAttackers = false;
    mHasJumpTarget = false;
    mHasJumpNavTarget = false;
    mWorldCollisionEnabled = true;
    mbGiveUpAttackCookie = false;
    mbActionTicked = false;
    mbDyingMessageSent = false;
    mbUseSavedCamHeading = false;
    mbIgnoreSprites = false;
    mbHasDied = false;

    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    mCollectionName = SYMBOL_NULL;
    mpAI = nullptr;
    mpSpawner = nullptr;
    mpCreator = nullptr;
    mpAttackRecord = nullptr;
    mpEnemyRecord = nullptr;
    mLoopTimes = 0;
    mImmobilizedType = 0;
    mDamageShield = 0;
    mExtraCollisionInclusionMask = mExtraCollisionExclusionMask = 0;
    mExtraCollisionObjectInclusionMask = mExtraCollisionObjectExclusionMask = 0;
    mCounterProjectileBoneIndex = 0;
    mCounterProjectileOverride = 0;
    mInvulExcludeAttackMask = mInvulIncludeAttackMask = 0;
    mDeflectExcludeAttackMask = mDeflectIncludeAttackMask = 0;
    mCounterProjectileExcludeMask = mCounterProjectileIncludeMask = 0;
    mUnstrikeableExcludeAttackMask = mUnstrikeableIncludeAttackMask = 0;
    mReactToAttackMask = 0;
    myStruckAttackMask = 0;
    mpCarriedObject = nullptr;
    mpWalkableObject = nullptr;
    mpZLockTarget = nullptr;
    mpTargetOnObject = nullptr;
    mpOverridenTargetObj = nullptr;
    mRepeatedKillCount = 0;
    mRepeatedKillTimer = 0.0f;
    mCurVelocity = zero;
    mWorldVelocity = zero;
    mPrevWorldVelocity = zero;
    mNewOneShotScriptFlags = 0;
    mpController = nullptr;
    for (int& handle : maDotHandles)
    {
        handle = 0;
    }
    mfHealthRegenTimer = 0.0f;
    mpEncounterTarget = nullptr;
    mTimeInAir = 0.0f;
    mNumQueuedLinkedMoves = 0;
    mStunMask = 0;
    mStunTimer = 0.0f;
    mBlockLevel = 0;
    mProjectileTimer = 0.0f;
    mpRider = nullptr;
    mpMount = nullptr;
    mLastValidPosition = zero;
    mDeathDelayTime = 0.0f;
    mOldOneShotScriptFlags = scUnalertedFlag;
    mMountBoneId = 30;

    setGravity(scGlobalGravity);

    // A character set up again gives its old figure back first.
    releaseActor();
    mpActor = ClActor::createActor(type, this);
    mpCurActionStateMachine = nullptr;

    mpTargeting = allocateInPlace<ClTargeting>();
    if (mpTargeting)
    {
        mpTargeting->initialize(this);
        mpTargeting->setTargetingType(0);
    }
    else
    {
        ClDevConsole::printf("ClCharacterObj: {rERROR}: no memory for the targeting\n");
    }
    mTargetableAttrib.mTargetMeList.initialize(this);
    mTargetableAttrib.mTargetMeList.clear();
    mPerceptions.initialize(this);

    stopAllPersistentInputs();
    reset();

    setEnemyDBName(pEnemyDBName);
    setAssetCollection(containerId);
    ClRuvoActor* const actor = getRuvoActor();
    if (mpEnemyRecord && actor)
    {
        actor->setHSLAdjustment(mpEnemyRecord->mColorAdjustH, mpEnemyRecord->mColorAdjustS,
                                mpEnemyRecord->mColorAdjustL);
    }
    if (mbPossessed && mpActor)
    {
        mpActor->possess();
    }
    if (createTransforms() && actor && actor->getSkeleton())
    {
        actor->getSkeleton()->SetBoneArray(mpTransformNode);
    }
    if (actor)
    {
        actor->createCollisionSpheres();
    }

    if (!mbPossessed)
    {
        void* memory = ClMemory::allocate(sizeof(ClAIObj), 16);
        mpAI = memory ? new (memory) ClAIObj(this) : nullptr;
        if (!mpAI)
        {
            ClDevConsole::printf("ClCharacterObj: {rERROR}: no memory for the AI controller\n");
        }
        mSteering.initialize(this, mpEnemyRecord && mpEnemyRecord->mFlight == 1 ? STEER_FLYING : STEER_WALKING);
    }
}

void ClCharacterObj::setEnemyDBName(const char* name)
{
    if (mbPossessed)
    {
        return;
    }
    mpEnemyRecord = name && name[0] ? ClEnemyDB::instance().getEnemyRecord(name) : nullptr;
    if (!mpEnemyRecord)
    {
        if (name && name[0])
        {
            ClDevConsole::printf("ClCharacterObj: {rERROR}: no enemy \"%s\" in the database\n", name);
        }
        return;
    }
    const ClEnemyRecord& r = *mpEnemyRecord;
    // The faction it had until now; activation registers the new one.
    mTargetableAttrib.mFactionID = getFactionID();
    mCharacterStats.mMaxHP = r.mMaxHitPoints;
    mCharacterStats.mHP = r.mMaxHitPoints;
    if (isPlayable())
    {
        char key[256];
        QzSnprintf(key, sizeof(key), "/Player/%s/Health", name);
        mCharacterStats.mHP = storeInt(key);
        mCharacterStats.mMaxHP = storeInt("/Player/MaxHealth");
        if (mCharacterStats.mMaxHP < 1)
        {
            mCharacterStats.mMaxHP = r.mMaxHitPoints;
        }
        if (mCharacterStats.mHP < 1)
        {
            mCharacterStats.mHP = mCharacterStats.mMaxHP;
        }
    }
    mCharacterStats.setSpellImmunities(static_cast<int>(r.mSpellImmunityMask));
    mCharacterStats.mCloseFollowRange = r.mCloseFollowRange;
    mCharacterStats.mFarFollowRange = r.mFarFollowRange;
    mCharacterStats.mExtremeFollowRange = r.mExtremeFollowRange;
    mCharacterStats.mVisionRange = r.mVisionRange;
    mCharacterStats.mVisionCone = r.mVisionCone;
    mCharacterStats.mProjectileRange = r.mProjectileRange;
    mCharacterStats.mFaction = r.mFactionID;
    mMaxLoops = r.mMaxLoopTimes;
}

void ClCharacterObj::setAssetCollection(SYMBOL containerId)
{
    mCollectionName = containerId;
    if (mpActor)
    {
        mpActor->initialize(ClActorInitData(containerId), false, mIsDynamic ? this : nullptr);
    }
    setAnim(0, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0);
}

void ClCharacterObj::setAnim(int animId, int transitionTime, char cycleType, float timeFactor, bool looping,
                             unsigned int startTime, int segment)
{
    ClRuvoActor* const actor = getRuvoActor();
    if (actor && actor->hasFigure() && animId >= 0)
    {
        actor->setRuvoAnim(animId, transitionTime, cycleType, timeFactor, looping, startTime, segment);
    }
    // The mounted figures follow from their own start, whatever the id.
    for (int i = 0; i < mNumMountedOperators && i < scMaxMountedOperators; ++i)
    {
        if (ClRuvoActor* const figure = mapMountedOperators[i] ? mapMountedOperators[i]->mpRuvoActor : nullptr)
        {
            figure->setRuvoAnim(animId, transitionTime, cycleType, timeFactor, looping, 0xFFFFFFFFu, segment);
        }
    }
}

void ClCharacterObj::startUsingMorpherMemory()
{
    ClCharacterManager::startUsingMorpherMemory();
}

void ClCharacterObj::stopUsingMorpherMemory()
{
    ClCharacterManager::stopUsingMorpherMemory();
}

namespace
{
ClAiConstantId sBehaviorPlayerUnarmed{ClAiConstants::eBehaviorTypes, "BEHAVIOR_PLAYER_UNARMED"};
ClAiConstantId sBehaviorPrimaryWeapon{ClAiConstants::eBehaviorTypes, "BEHAVIOR_PRIMARY_WEAPON"};
ClAiConstantId sBehaviorNetType{ClAiConstants::eBehaviorTypes, "BEHAVIOR_NET"};

// A table without the name matches no behavior.
bool behaviorIs(int type, ClAiConstantId& id)
{
    return id.isHeld() && type == id.get();
}
} // namespace

bool ClCharacterObj::isInPlayerBehavior() const
{
    return behaviorIs(mCurBehaviorType, sBehaviorPlayerUnarmed) ||
           behaviorIs(mCurBehaviorType, sBehaviorPrimaryWeapon) || behaviorIs(mCurBehaviorType, sBehaviorNetType);
}

void ClCharacterObj::resetBehaviorStackMachine()
{
    if (!mpAI)
    {
        return;
    }
    ClBehaviorStackMachine& machine = mpAI->mBehaviorStackMachine;
    ClStateMachineData* data = machine.mpStateMachineData;
    machine.handleStateExit(data && data->mNumStates > 0 ? data->getState(0) : nullptr);
    machine.reset(nullptr);
}

void ClCharacterObj::abortLink()
{
    if (!isInLinkedMove())
    {
        return;
    }
    ClCharacterObj* partner = getLinkPartner();
    resetBehaviorStackMachine();
    mpLinkedMovePartner = nullptr;
    if (partner)
    {
        partner->resetBehaviorStackMachine();
        partner->mpLinkedMovePartner = nullptr;
    }
}

bool ClCharacterObj::isInLinkedMove() const
{
    if (mpLinkedMovePartner)
    {
        return true;
    }
    const ClStateData* behavior = mpAI ? mpAI->mBehaviorStackMachine.getTop() : nullptr;
    return behavior && sBehaviorLink.isHeld() && behavior->mType.get() == sBehaviorLink.get();
}

int ClCharacterObj::getCurActionType() const
{
    const ClStateData* state = mpCurActionStateMachine ? mpCurActionStateMachine->mpCurState : nullptr;
    return state ? static_cast<int>(state->mType.get()) : 0;
}

float ClCharacterObj::getTurnRate() const
{
    if (!mpEnemyRecord)
    {
        return 0.0f;
    }
    const int type = getCurActionType();
    return sActionNav.isHeld() && type == sActionNav.get() ? mpEnemyRecord->mNavTurnRate
                                                             : mpEnemyRecord->mStandardTurnRate;
}

int ClCharacterObj::getCurActionAnimId() const
{
    if (!mpCurActionStateMachine)
    {
        return -1;
    }
    const auto* data = static_cast<const ClActionStateInstanceData*>(mpCurActionStateMachine->getCurInstanceData());
    return data ? data->mAnimId : -1;
}

bool ClCharacterObj::isDead() const
{
    if (mbResurrectOnDeath)
    {
        return false;
    }
    if (mpCurActionStateMachine)
    {
        return mpCurActionStateMachine->mpCurState && sActionDead.isHeld() && getCurActionType() == sActionDead.get() &&
               mCharacterStats.mHP < 1;
    }
    return mCharacterStats.mHP <= 0;
}

ClAttributeObj* ClCharacterObj::getTarget()
{
    if (!mpTargeting)
    {
        return nullptr;
    }
    return mpTargeting->isSuspended() ? getOverridenTargetObj() : mpTargeting->mpCurTarget;
}

bool ClCharacterObj::isTargetable(const ClCharacterObj* by) const
{
    if (mbPossessed || !mbIsTargetable)
    {
        return false;
    }
    return !by || !by->isPlayable() || mbTargetableByPlayers;
}

ClAttributeObj* ClCharacterObj::getEncounterTarget()
{
    ClAttributeObj* const target = mpEncounterTarget;
    if (target && mpEnemyRecord && mpEnemyRecord->mBoss && target->isKindOf(&ClCharacterObj::msRTTI) &&
        static_cast<const ClCharacterObj*>(target)->mOnGround)
    {
        return nullptr;
    }
    return target;
}

bool ClCharacterObj::canTargetThisObj(const ClAttributeObj* obj)
{
    if (!obj)
    {
        return false;
    }
    if (mpAI && !isHumanControlled() && !mpAI->canTargetThisObj(obj))
    {
        return false;
    }
    if (mpTargetOnObject && (!obj->isKindOf(&ClCharacterObj::msRTTI) ||
                             static_cast<const ClCharacterObj*>(obj)->mpWalkableObject != mpTargetOnObject))
    {
        return false;
    }
    // A sprite's body part stands for its sprite.
    const bool spritePart = obj->isKindOf(&ClSpriteSubObj::msRTTI);
    if (spritePart || obj->isKindOf(&ClCharacterObj::msRTTI))
    {
        const ClCharacterObj* other =
            spritePart ? static_cast<const ClSpriteSubObj*>(obj)->mpSpriteOwner : static_cast<const ClCharacterObj*>(obj);
        if (!other || (mbIgnoreSprites && (spritePart || obj->isKindOf(&ClCapturableObj::msRTTI))))
        {
            return false;
        }
        if (!other->isAlive() || ClAI::areFriends(this, other))
        {
            return false;
        }
        if ((!other->isPlayable() && mbIgnoreEnemies) || (other->isPlayable() && mbIgnorePlayers))
        {
            return false;
        }
        if (!other->isTargetable(this))
        {
            return false;
        }
        return !(other->getFactionID() != 0 && getFactionID() != 0 && !ClTargeting::mEnemiesOnNPCs);
    }
    if (obj->isKindOf(&ClPropObj::msRTTI))
    {
        if (ClAI::areFriends(this, obj) || mbIgnoreEnemies)
        {
            return false;
        }
        return static_cast<const ClPropObj*>(obj)->mIsTargetable;
    }
    if (obj->isKindOf(&ClTargetObj::msRTTI))
    {
        return !ClAI::areFriends(this, obj) && !mbIgnoreEnemies;
    }
    if (obj->isKindOf(&ClPlayerTargetableObj::msRTTI))
    {
        return isHumanControlled();
    }
    return false;
}

bool ClCharacterObj::isAlive() const
{
    if (mCharacterStats.mHP <= 0)
    {
        return false;
    }
    const int type = mpCurActionStateMachine ? getCurActionType() : 0;
    return !(sActionDying.isHeld() && type == sActionDying.get()) &&
           !(sActionDead.isHeld() && type == sActionDead.get());
}

void ClCharacterObj::initializeCollisionAttrib(const ClEnemyRecord* record)
{
    if (!record)
    {
        return;
    }
    mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
    if (!mpCollisionAttrib)
    {
        ClDevConsole::printf("ClCharacterObj: {yWARNING}: no free collision attribute\n");
        return;
    }
    const float radiusXY = std::max({record->mSeparationCollisionRadiusXY, record->mMovementCollisionRadiusXY,
                                     record->mWeaponCollisionRadiusXY});
    mpCollisionAttrib->setEllipsoid(radiusXY, std::max(radiusXY, record->mWeaponCollisionRadiusZ));
    mpCollisionAttrib->mLocalOffset = ClVector3d(0.0f, 0.0f, record->mMovementCollisionRadiusZ);
    mpCollisionAttrib->mMask = record->mFactionID == 0 ? 1u : record->mFactionID == 1 ? 2u : 4u;
    mpCollisionAttrib->mStationary = 1;
    ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
}

void ClCharacterObj::initializeAttributes()
{
    ClExplodeAttribManager::smManager.addAttribute(&mExplodeAttrib, this, false);
    mCharacterSeparationEnabled = true;
    mCharacterSeparationNever = false;
    mWorldCollisionEnabled = true;
    mImmobilizedType = 0;
}

namespace
{
template <typename Manager, typename Attrib> void releaseToPool(Manager& manager, Attrib*& attribute)
{
    if (attribute)
    {
        if (attribute->mpAttributeManager)
        {
            manager.removeAttribute(attribute, false);
        }
        manager.releaseToPool(attribute, false);
        attribute = nullptr;
    }
}
} // namespace

void ClCharacterObj::removeAllAttributesAndServices()
{
    ClScriptObj::removeAllAttributesAndServices();
    if (mExplodeAttrib.mpAttributeManager)
    {
        ClExplodeAttribManager::smManager.removeAttribute(&mExplodeAttrib, false);
    }
    releaseToPool(ClTickManager::smManager, mpTickAttrib);
    releaseToPool(ClDrawManager::smManager, mpDrawAttrib);
    releaseToPool(ClCollisionManager::smManager, mpCollisionAttrib);
    ClCharacterManager::removeFromActiveList(this);
}

void ClCharacterObj::reset()
{
    ClMatrix identity;
    identity.loadIdentity();
    setMatrix(identity);
    teleported();
    mStruckByHistory.reset();
    mpLastCharacterToStrikeMe = nullptr;
    mLastCharacterToStrikeMeTime = 0.0f;
    mLastCharacterToStrikeMeIsDynamic = false;
}

void ClCharacterObj::teleport(const ClMatrix& matrix)
{
    setMatrix(matrix);
    teleported();
}

void ClCharacterObj::teleported()
{
    if (mpActor)
    {
        mpActor->setLastMatrix(mLocation.mMatrix);
    }
    for (int i = 0; i < mNumSimulations; ++i)
    {
        ClSimulationManager::teleportSimulation(mSimulationIds[i], mLocation.mMatrix, mLocation.mMatrix,
                                                mRudiAnimationChange);
    }
    createTransforms();
    mRudiAnimationChange = false;
    mLastValidPosition = mLocation.mPosition;
}

void ClCharacterObj::initializeSimulation()
{
    ClRuvoActor* const actor = getRuvoActor();
    const ClAnimBin* const data = actor ? actor->getAnimData() : nullptr;
    if (!data)
    {
        return;
    }
    ClMatrix identity;
    identity.loadIdentity();
    const int count = static_cast<int>(data->getCharacterSimulationDataCount());
    for (int n = 0; n < count && mNumSimulations < scMaxSimulations; ++n)
    {
        uint32_t size = 0;
        const ClSimulationHeader* const record = data->getDataForNthSimulation(n, &size);
        if (!record)
        {
            continue;
        }
        const int id = ClSimulationManager::addSimulation(ClSimulationManager::eCharacter, record, size, actor);
        if (id < 0)
        {
            break; // no free slot
        }
        if (ClRuvoSkeleton* const skeleton = actor->getSkeleton())
        {
            skeleton->addSimulation(id);
        }
        mSimulationIds[mNumSimulations++] = id;
        ClSimulationManager::teleportSimulation(id, identity, mLocation.mMatrix, true);
    }
}

void ClCharacterObj::destroySimulations()
{
    ClRuvoActor* const actor = getRuvoActor();
    if (!actor || !actor->getAnimData())
    {
        return;
    }
    for (int i = 0; i < mNumSimulations; ++i)
    {
        ClSimulationManager::removeSimulation(mSimulationIds[i]);
        mSimulationIds[i] = -1;
    }
    mNumSimulations = 0;
    actor->clearAllCollisionSpheres();
}

void ClCharacterObj::updateVisibility()
{
    if (!mpDrawAttrib)
    {
        return;
    }
    mpDrawAttrib->mSectorIndex = mSectorIndex;
    mpDrawAttrib->setVisibilityFromActor(mpActor, mLocation.mMatrix);
}

void ClCharacterObj::activate()
{
    if (isActive())
    {
        return;
    }
    mbActionTicked = false;
    ClScriptObj::activate();
    ClCharacterManager::addToActiveList(this);

    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (mpTickAttrib)
    {
        mpTickAttrib->setPhasedTick(eTickAction, static_cast<ClTickFunc>(&ClCharacterObj::tickAction));
        mpTickAttrib->setPhasedTick(eTickCollision, static_cast<ClTickFunc>(&ClCharacterObj::tickCollision));
        mpTickAttrib->setPhasedTick(eTickActionMachine,
                                    static_cast<ClTickFunc>(&ClCharacterObj::tickActionMachine));
        mpTickAttrib->setPhasedTick(eTickBuild, static_cast<ClTickFunc>(&ClCharacterObj::tickBuild));
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClCharacterObj::draw);
        mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClCharacterObj::updateNearLights);
        if (mpEnemyRecord && mpEnemyRecord->mbSelfIllum)
        {
            mpDrawAttrib->mState.mSelfIllum = true;
        }
        updateVisibility();
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
        if (isHumanControlled())
        {
            mpDrawAttrib->mState.setAlphaModulation(1.0f);
        }
        mpDrawAttrib->mState.setLODEnabled(mbDefaultCharacterLOD);
    }
    if (!mpTickAttrib || !mpDrawAttrib)
    {
        ClDevConsole::printf("ClCharacterObj: {yWARNING}: no free %s attribute: the character does not take part\n",
                             mpTickAttrib ? "draw" : "tick");
    }

    if (!mbPureRudiCharacter)
    {
        initializeCollisionAttrib(mpEnemyRecord);
        mFrameInitAttrib.mpFunc = static_cast<ClFrameInitFunc>(&ClCharacterObj::frameInit);
        ClFrameInitManager::smManager.addAttribute(&mFrameInitAttrib, this, false);
        mTargetableAttrib.mpTargeting = mpTargeting;
        mTargetableAttrib.mFactionID = getFactionID();
        ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
        activateWeapons(true);
        mCharacterSeparationEnabled = true;
        mCharacterSeparationNever = false;
        mImmovable = false;
        mOnGround = false;
        mOnGroundBack = false;
        mbIgnorePlayers = false;
        mbIgnoreEnemies = false;
        mbIgnoreSprites = false;
        mWorldCollisionEnabled = true;
        mImmobilizedType = 0;
        if (mpTargeting)
        {
            mpTargeting->mTargetingUpdateTimer = 0.0f;
        }
    }
    activateMountedOperators(true);
}

void ClCharacterObj::deactivate()
{
    if (!isActive() || mbPossessed)
    {
        return;
    }
    if (isInLinkedMove())
    {
        abortLink();
    }
    ClScriptObj::deactivate();
    ClCharacterManager::removeFromActiveList(this);
    releaseToPool(ClTickManager::smManager, mpTickAttrib);
    releaseToPool(ClDrawManager::smManager, mpDrawAttrib);
    if (mTargetableAttrib.mpAttributeManager)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    }
    if (!mbPureRudiCharacter)
    {
        releaseToPool(ClCollisionManager::smManager, mpCollisionAttrib);
        if (mFrameInitAttrib.mpAttributeManager)
        {
            ClFrameInitManager::smManager.removeAttribute(&mFrameInitAttrib, false);
        }
        stopAllWeaponCollision();
        stopAllWeaponTrails();
        stopAllNonPermanentPersistentInputs();
        activateWeapons(false);
        holdProjectiles(false, -1);
        mpWalkableObject = nullptr;
        mpCarriedObject = nullptr;
        mpZLockTarget = nullptr;
    }
    stopSloshCue();
    destroyWaterParticle();
    activateMountedOperators(false);
}

void ClCharacterObj::activateMountedOperators(bool on)
{
    for (int i = 0; i < mNumMountedOperators && i < scMaxMountedOperators; ++i)
    {
        if (ClMountedOperatorObj* const mounted = mapMountedOperators[i])
        {
            if (on)
            {
                mounted->activate();
            }
            else
            {
                mounted->deactivate();
            }
        }
    }
}

void ClCharacterObj::stopSloshCue()
{
    if (mWaterSloshSfxHandle)
    {
        ClAudio::keyOffCue(mWaterSloshSfxHandle);
        ClAudio::freeCue(mWaterSloshSfxHandle);
        mWaterSloshSfxHandle = 0; // a new splash takes a new cue
    }
}

void ClCharacterObj::activateWeapons(bool on)
{
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon && on)
        {
            weapon->activate();
        }
        else if (weapon)
        {
            weapon->deactivate();
        }
    }
}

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

void ClCharacterObj::tickMovement(float deltaSec)
{
    const bool steer = isSteeringChosen();
    if (mpEnemyRecord && mpEnemyRecord->mFlight == 1)
    {
        if (steer)
        {
            mSteering.tick(deltaSec);
        }
        if (mpActor)
        {
            mpActor->updatePosition(deltaSec, ClActor::eKeepOwner);
        }
    }
    else
    {
        if (mpActor)
        {
            mpActor->updatePosition(deltaSec, ClActor::eMoveOwner);
        }
        if (steer)
        {
            mSteering.tick(deltaSec);
        }
        else
        {
            mSteering.reset();
        }
    }

    if (mpCurActionStateMachine)
    {
        mpCurActionStateMachine->tick(deltaSec);
    }
    if (ClRuvoActor* const actor = getRuvoActor())
    {
        ClVector3d head;
        actor->setHeadTargetPos(getHeadTargetPos(head) ? &head : nullptr, -1.0f);
    }

    if (mbDotActive)
    {
        mfDotTimer += deltaSec;
        if (mfDotTimer >= mfDotInterval)
        {
            applyDamage(mpDotAttacker, nullptr, miDotAmount, 0, 0);
            setInput(sInpDotApplied.get());
            --miDotCount;
            mfDotTimer = 0.0f;
            mfDotInterval += mfDotInterval * mfDotRnd * (QzRandf() - 0.5f);
            if (miDotCount <= 0)
            {
                stopDamageOverTime();
            }
        }
    }

    mfHealthRegenTimer += deltaSec;
    if (mfHealthRegenTimer >= 1.0f)
    {
        const int rate = getHealthRegenRate() + (mpEnemyRecord ? mpEnemyRecord->mHealthRegenRate : 0);
        if (rate > 0)
        {
            giveHealth(nullptr, rate);
        }
        mfHealthRegenTimer = 0.0f;
    }

    tickWater();
    tickBreath(deltaSec);
}

bool ClCharacterObj::isSteeringChosen()
{
    if (!mpCurActionStateMachine)
    {
        return false;
    }
    const int type = getCurActionType();
    const void* data = mpCurActionStateMachine->getCurInstanceData();
    if (!data || type <= 0)
    {
        return false;
    }
    if (sActionFace.isHeld() && type == sActionFace.get())
    {
        return static_cast<const ClActionFaceInstanceData*>(data)->mbSteer;
    }
    if (sActionNav.isHeld() && type == sActionNav.get())
    {
        return static_cast<const ClActionNavInstanceData*>(data)->mbSteer;
    }
    return false;
}

void ClCharacterObj::tickBreath(float deltaSec)
{
    ClRuvoActor* const actor = getRuvoActor();
    const int bone =
        actor && actor->getNumBonesInEnum(scHeadBoneEnum) > 0 ? actor->getBoneIndex(scHeadBoneEnum, 0) : -1;
    if (!smBreathEnabled || !mpEnemyRecord || mpEnemyRecord->mBreathParticleId == 0 || bone < 0)
    {
        return;
    }
    mBreathCounter += deltaSec;
    // A frequency of 0 or less breathes never, not every frame.
    if (mpEnemyRecord->mBreathFrequency > 0.0f && mBreathCounter > 1.0f / mpEnemyRecord->mBreathFrequency)
    {
        const unsigned int handle = ClParticleManager::generateParticle(
            mpEnemyRecord->mBreathParticleId, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f, false);
        if (ClParticleObj* const breath = ClParticleManager::getParticleObject(handle))
        {
            breath->attachToBone(this, static_cast<unsigned int>(bone));
        }
        mBreathCounter = 0.0f;
    }
}

void ClCharacterObj::destroyWaterParticle()
{
    if (mWaterPfxHandle)
    {
        ClParticleManager::destroyParticle(static_cast<unsigned int>(mWaterPfxHandle), false);
        mWaterPfxHandle = 0;
    }
}

void ClCharacterObj::tickWaterParticle()
{
    const float height = mpEnemyRecord ? 2.0f * mpEnemyRecord->mMovementCollisionRadiusZ : 0.0f;
    ClCollisionArg arg;
    arg.setSegment(mLocation.mPosition + ClVector3d(0.0f, 0.0f, height), mLocation.mPosition);
    arg.mInclusionFlagMask = scWaterFlag;
    arg.mExclusionFlagMask = ~scWaterFlag;
    if (!ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        destroyWaterParticle();
        return;
    }
    const ClVector3d at = arg.mPosition + arg.mDelta * arg.mDeltaRatio;
    if (mWaterPfxHandle)
    {
        if (ClParticleObj* const splash = ClParticleManager::getParticleObject(unsigned(mWaterPfxHandle)))
        {
            splash->setPosition(at);
        }
        else
        {
            mWaterPfxHandle = 0;
        }
    }
    else if (mpEnemyRecord && mpEnemyRecord->mWaterSloshPfxId != 0)
    {
        mWaterPfxHandle = static_cast<int>(ClParticleManager::generateParticle(
            mpEnemyRecord->mWaterSloshPfxId, at, mLocation.getRotation(), mSectorIndex, -1.0f, false));
    }
}

void ClCharacterObj::tickWater()
{
    const unsigned int surface = mpActor ? mpActor->getSurfaceType() : 0;
    const float speedSquared = dotProduct3d(mWorldVelocity, mWorldVelocity);
    if (surface == scSloshSurface)
    {
        if (speedSquared > 1.0f)
        {
            if (mWaterSloshSfxHandle)
            {
                ClAudio::setCuePosition(mWaterSloshSfxHandle, getVisiblePosition());
            }
            else if (mpEnemyRecord && mpEnemyRecord->mWaterSloshBankID > 0 && mpEnemyRecord->mWaterSloshCueID > 0)
            {
                ClAudio::ClCueParameters params = cueParameters(static_cast<int>(surface),
                                                                mpEnemyRecord->mWaterSloshBankID,
                                                                mpEnemyRecord->mWaterSloshCueID);
                mWaterSloshSfxHandle = ClAudio::allocateCue(params);
                if (mWaterSloshSfxHandle)
                {
                    ClAudio::keyOnCue(mWaterSloshSfxHandle);
                }
            }
        }
        else
        {
            stopSloshCue();
        }
    }
    else if (surface != scStillWaterSurface)
    {
        stopSloshCue();
    }
    if (surface == scSloshSurface || surface == scStillWaterSurface)
    {
        tickWaterParticle();
    }
}

ClAudio::ClCueParameters ClCharacterObj::cueParameters(int surface, int bank, int cue) const
{
    const ClVector3d position = getVisiblePosition();
    ClAudio::ClCueParameters params{};
    params.mPosition = position;
    params.mMaterial = QzGetAudioGroundMaterial(surface);
    params.mVolumeLeft = 0.0f;
    params.mVolumeRight = 0.0f;
    params.mBankID = bank;
    params.mCueID = cue;
    params.mIs3D = true;
    params.mPlayOnRemoteOverride = 0;
    return params;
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

void ClCharacterObj::draw(ClCamera& camera, int planeFlags)
{
    if (!mbActionTicked)
    {
        return;
    }
    ClRuvoActor* const actor = getRuvoActor();
    if (!mbPossessed && actor && mpDrawAttrib)
    {
        const ClVector3d at = actor->mLastLocationMatrix.getTranslation();
        const ClVector3d moved = at - mLastModulationColorPos;
        if (dotProduct3d(moved, moved) > 0.0001f)
        {
            mLastModulationColorPos = at;
            // The actor samples the world into its owner's draw state, which is this one.
            actor->setModulationColorFromWorld();
        }
    }
    if (mpActor)
    {
        mpActor->draw(camera, mDrawLightMask, planeFlags);
    }
    for (int i = 0; i < mNumArmorPieces && i < scMaxArmorPieces; ++i)
    {
        if (mapArmorPieces[i])
        {
            mapArmorPieces[i]->draw(camera, mDrawLightMask, planeFlags, mLocation.mPosition);
        }
    }
    for (int i = 0; i < mNumHeldProjectiles && i < scMaxHeldProjectiles; ++i)
    {
        if (mapHeldProjectiles[i])
        {
            mapHeldProjectiles[i]->draw(camera, mDrawLightMask, planeFlags, mLocation.mPosition);
        }
    }
    debugDraw(camera, planeFlags);
}

void ClCharacterObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    mDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}

void ClCharacterObj::clampToGround()
{
    ClCollisionArg arg;
    arg.setSegment(mLocation.mPosition + ClVector3d(0.0f, 0.0f, 1.0f),
                   mLocation.mPosition - ClVector3d(0.0f, 0.0f, 1.0f));
    arg.mpSelfCollObj = mpCollisionAttrib;
    arg.mObjectInclusionMask = 8;
    arg.mInclusionFlagMask = 1;
    arg.mExclusionFlagMask = 8;
    if (ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        setPosition(arg.mPosition + arg.mDelta * arg.mDeltaRatio);
    }
}

void ClCharacterObj::fellOutOfWorld()
{
    death();
}

void ClCharacterObj::die()
{
    if (!mbDyingMessageSent)
    {
        if (mpObjHeader)
        {
            ClScript::handleEvent(mpObjHeader, "Dying");
        }
        if (mpCreator && mpCreator->mpObjHeader)
        {
            ClScript::handleEvent(mpCreator->mpObjHeader, "OnDie");
        }
        if (mpAI && mpAI->mpScriptObj)
        {
            mpAI->mpScriptObj->handleAiEvent("OnAiDie");
        }
        if (mpSpawner && mpSpawner->mpObjHeader)
        {
            ClScript::handleEvent(mpSpawner->mpObjHeader, "OnDie");
        }
        mbDyingMessageSent = true;
    }
    mCharacterStats.mHP = 0;
    mKilledThisFrame = true;
    if (mpEnemyRecord)
    {
        char key[96];
        QzSnprintf(key, sizeof(key), "/Game/KillCounts/%s", mpEnemyRecord->mName);
        const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
        if (int* kills = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr)
        {
            ++*kills;
            ClPersistentStore::triggerWatchers(index);
        }
    }
    if (mTargetableAttrib.mpAttributeManager)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    }
    if (mbTurnOffCollisionsOnDeath)
    {
        mWorldCollisionEnabled = false;
        mCharacterSeparationEnabled = false;
        mCharacterSeparationNever = true;
    }
    leaveMusicAlertTable();
}

void ClCharacterObj::death()
{
    mCharacterStats.mHP = 0;
    if (!mbDyingMessageSent)
    {
        die();
    }
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "Death");
    }
    if (mpAI && mpAI->mpScriptObj)
    {
        mpAI->mpScriptObj->handleAiEvent("OnAiDead");
    }
    if (mbResurrectOnDeath)
    {
        resurrect();
    }
    else
    {
        prepForDestroy();
    }
}

void ClCharacterObj::resurrect()
{
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "Resurrected");
    }
    mCharacterStats.mHP = mCharacterStats.mMaxHP;
    mbDyingMessageSent = false;
    mbHasDied = false;
    mCliffTimer = 0.0f; // a new life may die by a cliff again
    resetBehaviorStackMachine();
    if (mpCurActionStateMachine)
    {
        mpCurActionStateMachine->reset(nullptr);
    }
    if (!mTargetableAttrib.mpAttributeManager)
    {
        ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
    }
    if (mbTurnOffCollisionsOnDeath)
    {
        mWorldCollisionEnabled = true;
        mCharacterSeparationEnabled = true;
        mCharacterSeparationNever = false;
    }
}

void ClCharacterObj::fadeOut(float fadeOutTime, float invisibleTime)
{
    if (ClFadeService* const fade = QzConstructService<ClFadeService>())
    {
        fade->mDeathFade = true;
        fade->mStartFadeTime = mDeathDelayTime;
        fade->mEndFadeTime = mDeathDelayTime + fadeOutTime;
        fade->mAlphaStart = 1.0f;
        fade->mAlphaFinal = 0.0f;
        fade->mLifeSpan = mDeathDelayTime + fadeOutTime + invisibleTime;
        fade->initialize();
        ClServiceManager::addService(fade, this);
    }
    createPickups();
    ClCharacterManager::addToDeadList(this);
}

void ClCharacterObj::createPickups()
{
    if (!mbPickupEnabled || mPickupCount <= 0)
    {
        return;
    }
    const int count = mPickupCount;
    if (count == 1)
    {
        ClPickupManager::createPickup(this, mPickupType);
        return;
    }
    // An even ring from +X, counter-clockwise; a refused one leaves a gap.
    const float radius = mpEnemyRecord ? mpEnemyRecord->mMovementCollisionRadiusXY : 0.0f;
    const ClVector3d at = mLocation.mPosition;
    for (int i = 0; i < count; ++i)
    {
        if (ClPickupObj* const pickup = ClPickupManager::createPickup(this, mPickupType))
        {
            const float a = 6.2831854820251465f * float(i) / float(count);
            pickup->setPosition(at + ClVector3d(std::cos(a), std::sin(a), 0.0f) * radius);
        }
    }
}

void ClCharacterObj::prepForDestroy()
{
    if (mpAI)
    {
        mpAI->prepForDestroy();
    }
    destroyProjectiles();
    destroySimulations();
    deactivate();
    killAttachedParticles();
    killAttachedProjectiles();
    leaveMusicAlertTable();
    // Cinematics that use the character by name stop.
    if (mpObjName)
    {
        ClRudi::stopCinematicWithOverrideName(QzMakeSymbol(mpObjName));
    }
    ClCharacterManager::removeFromDeadList(this);
    for (int i = 0; i < mNumMountedOperators; ++i)
    {
        mapMountedOperators[i]->attachToNode(nullptr);
        mapMountedOperators[i]->destroy();
        mapMountedOperators[i] = nullptr;
    }
    mNumMountedOperators = 0;
    // Armour still worn goes with the character; fallen pieces stay where they lie.
    for (int i = 0; i < mNumArmorPieces; ++i)
    {
        if (mapArmorPieces[i]->mState == ClArmorPieceObj::WORN)
        {
            mapArmorPieces[i]->destroy();
        }
        mapArmorPieces[i] = nullptr;
    }
    mNumArmorPieces = 0;
    releaseActor();
    if (mpTargeting)
    {
        mpTargeting->prepForDestroy();
    }
    ClServiceManager::removeMyServices(this);
    removeAllAttributesAndServices();
    ClObjHeader* const header = mpObjHeader;
    if (!header)
    {
        return; // torn down already
    }
    for (ClScriptObj* const to : {mpSpawner, mpCreator})
    {
        if (to && to->mpObjHeader)
        {
            ClScript::handleEvent(to->mpObjHeader, "ObjectDestroyed", 1, ClScriptParam(header));
        }
    }
    ClScript::handleEvent(header, "DestroyInternal");
    header->mpNativeObj = 0;
    mpObjHeader = nullptr;
}

bool ClCharacterObj::handleMessage(const ClMsg* msg)
{
    if (!msg)
    {
        return false;
    }
    if (msg->mType == MSG_TARGET)
    {
        const auto* target = static_cast<const ClMsgTarget*>(msg);
        switch (target->mType)
        {
        case TARGET_DESTROYED:
            if (mpTargeting)
            {
                mpTargeting->setBestTarget(nullptr, true);
                mpTargeting->mTargetingUpdateTimer = 0.0f;
            }
            return true;
        case TARGET_ADD:
            return mTargetableAttrib.mTargetMeList.addToTargetMeList(target->mpObj);
        case TARGET_REMOVE:
            return mTargetableAttrib.mTargetMeList.removeFromTargetMeList(target->mpObj);
        case TARGET_RESET:
            if (mpTargeting)
            {
                mpTargeting->mTargetingUpdateTimer = 0.0f;
            }
            return true;
        default:
            break;
        }
    }
    if (mbPossessed)
    {
        if (msg->mType == ClMsg::MSG_RUDI_RUVO)
        {
            const auto* rudi = static_cast<const ClMsgRudiRuvoClient*>(msg);
            handleAnimTrigger(rudi->mpTriggerData, rudi->mBoneIndex, rudi->mAnimId);
        }
        return false;
    }
    switch (msg->mType)
    {
    case ClMsg::MSG_RUVO:
        return handleFigureEvent(*static_cast<const ClMsgRuvoClient*>(msg));
    case ClMsg::MSG_SERVICE:
        if (msg->getName() && strcmp(msg->getName(), "DeathFade") == 0)
        {
            death();
        }
        return true;
    case ClMsg::MSG_EXPLOSION:
        handleExplosion(*static_cast<const ClMsgExplosion*>(msg));
        return true;
    case MSG_STRUCK_BY_WEAPON:
        handleStruckByWeapon(*static_cast<const ClMsgStruckByWeapon*>(msg));
        return true;
    case MSG_STRUCK:
        handleStruck(*static_cast<const ClMsgStruck*>(msg));
        return true;
    case MSG_STRUCK_BY_SPLASH_DAMAGE:
        handleStruckBySplashDamage(*static_cast<const ClMsgStruckBySplashDamage*>(msg));
        return true;
    case MSG_STRUCK_BY_SHOULDER_CHARGE:
    {
        const auto& charge = *static_cast<const ClMsgStruckByShoulderCharge*>(msg);
        if (passesGate(charge.mFactionId, charge.mpAttackRecord))
        {
            bodyBlow(charge.mpAttacker, charge.mDamage, charge.mpAttackRecord, charge.mAttackMask);
        }
        return true;
    }
    case MSG_STRUCK_BY_COCKROACH:
    {
        const auto& bite = *static_cast<const ClMsgStruckByCockroach*>(msg);
        if (bite.mpAttackRecord)
        {
            bodyBlow(bite.mpAttacker, bite.mpAttackRecord->mDamage, bite.mpAttackRecord,
                     static_cast<int>(bite.mpAttackRecord->mAttackMask));
        }
        return true;
    }
    case MSG_STRUCK_BY_DEVICE:
        handleStruckByDevice(*static_cast<const ClMsgStruckByDevice*>(msg));
        return true;
    case MSG_STRUCK_BY_LINK_ATTACK:
        handleStruckByLinkAttack(*static_cast<const ClMsgStruckByLinkAttack*>(msg));
        return true;
    case MSG_HEALTH_BY_OBJ:
    {
        const auto& health = *static_cast<const ClMsgHealthByObj*>(msg);
        giveHealth(health.mpInstigator, health.mHealth);
        return true;
    }
    case MSG_PROJECTILE_SHOT_AT:
        handleProjectileShotAt(*static_cast<const ClMsgProjectileShotAt*>(msg));
        return true;
    case MSG_WEAPON_SWUNG_AT:
        handleWeaponSwungAt(*static_cast<const ClMsgWeaponSwungAt*>(msg));
        return true;
    case MSG_ON_ENTER_ACTION:
        handleActionChange(static_cast<const ClMsgOnEnterAction*>(msg)->mpStateName, true);
        return true;
    case MSG_ON_EXIT_ACTION:
        handleActionChange(static_cast<const ClMsgOnExitAction*>(msg)->mpStateName, false);
        return true;
    case MSG_STRUCK_BY_PROJECTILE:
        handleStruckByProjectile(*static_cast<const ClMsgStruckByProjectile*>(msg));
        return true;
    default:
        return ClScriptObj::handleMessage(msg);
    }
}

bool ClCharacterObj::handleFigureEvent(const ClMsgRuvoClient& msg)
{
    ClRuvoActor* const actor = getRuvoActor();
    const int actionAnim = getCurActionAnimId();
    switch (msg.mTrigType)
    {
    case IRuvoTriggerCallback::eEndOfBlend:
        if (msg.mAnimId == actionAnim)
        {
            setInput(sInpEndOfBlend.get());
        }
        if (actor && msg.mAnimId == actor->mAnimId)
        {
            actor->mIsAnimEndOfBlend = true;
        }
        break;
    case IRuvoTriggerCallback::eEndOfAnimation:
        if (actionAnim == msg.mAnimId || actionAnim == -1)
        {
            setInput(sInpLooped.get());
        }
        mCrashMovement = false;
        break;
    case IRuvoTriggerCallback::eEndOfAnimationSoon:
        if (actionAnim == msg.mAnimId || actionAnim == -1)
        {
            setInput(sInpLoopedSoon.get());
        }
        break;
    case IRuvoTriggerCallback::eStartOfAnimation:
        if (msg.mAnimId == actionAnim)
        {
            stopAllWeaponCollisionPending();
            stopAllWeaponTrailsPending();
            stopAllPersistentInputs(eSourceAnimTrigger);
            holdProjectiles(false, -1);
            mReactToAttackMask = 0;
            mbNotetrackInvulnerable = false;
            mbDeflectAttack = false;
            mbCounterProjectile = false;
            mbUnstrikeable = false;
            mCollideWithCliffs = true;
            mDieWhenCrossingCliffs = false;
            mLocation.mbHeadingLocked = false;
            mOnGround = false;
            mCharacterSeparationEnabled = !getCharacterSeparationNever();
        }
        break;
    case IRuvoTriggerCallback::eAnimationTrigger:
        return handleAnimTrigger(msg.mpTriggerData, msg.mBoneIndex, msg.mAnimId);
    case IRuvoTriggerCallback::eSoundTrigger:
        if ((msg.soundParams.mEnemyId == -1 || !mpEnemyRecord || mpEnemyRecord->mSoundID == msg.soundParams.mEnemyId) &&
            mCliffTimer == 0.0f)
        {
            // Voices are heard one at a time: the voice logic queues them.
            if (ClVoiceLogic::isVoiceBank(msg.soundParams.mBankId))
            {
                ClVoiceLogic::queueSound(nullptr, this, msg.soundParams.mBankId, msg.soundParams.mCueId, true);
            }
            else
            {
                playFigureCue(msg, true);
            }
        }
        break;
    case IRuvoTriggerCallback::eFootstep:
        playFigureCue(msg, false);
        break;
    default:
        break;
    }
    return true;
}

void ClCharacterObj::playFigureCue(const ClMsgRuvoClient& msg, bool routeToPlayer)
{
    ClAudio::ClCueParameters params = cueParameters(msg.soundParams.mMaterial, msg.soundParams.mBankId,
                                                    msg.soundParams.mCueId);
    if (routeToPlayer)
    {
        params.mPlayOnRemoteOverride = speakerMask(this);
    }
    ClAudio::playCue(params);
}

void ClCharacterObj::sauCharacterInit()
{
    const char* containerType = nullptr;
    const char* containerId = nullptr;
    const char* enemyName = nullptr;
    ClScript::getParam(containerType);
    ClScript::getParam(containerId);
    ClScript::getParam(enemyName);
    initializeBySymbol(ACTOR_TYPE_RUVO, containerType ? QzMakeSymbol(containerType) : SYMBOL_NULL,
                       containerId ? QzMakeSymbol(containerId) : SYMBOL_NULL, enemyName);
}

void ClCharacterObj::sauGetHitPoints()
{
    ClScript::returnValue(mCharacterStats.mHP);
}

void ClCharacterObj::sauGetMaxHitPoints()
{
    ClScript::returnValue(mCharacterStats.mMaxHP);
}

void ClCharacterObj::sauSetDefaultCharacterLOD()
{
    bool on = true;
    ClScript::getParam(on);
    mbDefaultCharacterLOD = on;
}

void ClCharacterObj::sauRemoveObjectCollisionAttrib()
{
    releaseToPool(ClCollisionManager::smManager, mpCollisionAttrib);
}

void ClCharacterObj::sauSetResurrectOnDeath()
{
    bool on = false;
    ClScript::getParam(on);
    mbResurrectOnDeath = on;
}

void ClCharacterObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClCharacterObj> scaMethods[] = {
        {"sauCharacterInit", &ClCharacterObj::sauCharacterInit},
        {"sauTeleported", &ClCharacterObj::sauTeleported},
        {"sauAddArmorPiece", &ClCharacterObj::sauAddArmorPiece},
        {"sauShowArmorPiece", &ClCharacterObj::sauShowArmorPiece},
        {"sauAddHeldProjectile", &ClCharacterObj::sauAddHeldProjectile},
        {"sauAddMountedOperator", &ClCharacterObj::sauAddMountedOperator},
        {"sauSetPosition", &ClCharacterObj::sauSetPosition},
        {"sauSetRotation", &ClCharacterObj::sauSetRotation},
        {"sauSetSector", &ClCharacterObj::sauSetSector},
        {"sauGetPosition", &ClCharacterObj::sauGetPosition},
        {"sauGetRotation", &ClCharacterObj::sauGetRotation},
        {"sauGetSector", &ClCharacterObj::sauGetSector},
        {"sauSetWeapon", &ClCharacterObj::sauSetWeapon},
        {"sauGetHitPoints", &ClCharacterObj::sauGetHitPoints},
        {"sauGetMaxHitPoints", &ClCharacterObj::sauGetMaxHitPoints},
        {"sauInitializeSimulation", &ClCharacterObj::sauInitializeSimulation},
        {"sauSetDefaultCharacterLOD", &ClCharacterObj::sauSetDefaultCharacterLOD},
        {"sauRemoveObjectCollisionAttrib", &ClCharacterObj::sauRemoveObjectCollisionAttrib},
        {"sauStopAllWeaponCollision", &ClCharacterObj::sauStopAllWeaponCollision},
        {"sauSetResurrectOnDeath", &ClCharacterObj::sauSetResurrectOnDeath},
    };
    QzBindScriptMethods("ClCharacterObj", scaMethods);
}

int ClCharacterObj::getWeaponSlot(const ClWeaponObj* weapon) const
{
    for (int i = 0; weapon && i < scWeaponCount; ++i)
    {
        if (mpWeapon[i] == weapon)
        {
            return i;
        }
    }
    return -1;
}

namespace
{
// The blow's bits this code reads.
constexpr int scHitKnockback = 0x2;
constexpr int scHitKnockdown = 0x4;
constexpr int scHitAirborne = 0x8;
constexpr int scHitKillMove = 0x10;
constexpr int scStrengthStrong = 0x40;
constexpr int scStrengthFierce = 0x80;
constexpr int scStrengthHuge = 0x100;
constexpr int scStunKinds[] = {0x2000, 0x4000, 0x8000};
constexpr int scProjectileBlow = 0x00100000;
constexpr int scShieldBlow = 0x00200000;
constexpr int scPiercingBlow = 0x00400000;
constexpr int scStrikesUnstrikeable = 0x00800000;
constexpr int scNoTakeDamage = 0x01000000;
constexpr int scBackRecoil = 0x02000000;
constexpr int scIgnoresArmor = 0x04000000;
constexpr int scFlinchBits = scNoTakeDamage | scBackRecoil;
constexpr int scMetaUnstrikeableApplies = 0x1;
constexpr int scMetaHeadshot = 0x8;
constexpr int scMetaEnvironment = 0x80;
constexpr int scMetaMagic = 0x100;
constexpr int scMetaSalamanderBurn = 0x00200000;
constexpr float scPi = 3.1415927410125732f;
constexpr float scRadToDeg = 57.2957763671875f;

// Of a blow travelling along the direction, against the heading: 0 from
// behind, +-180 from the front.
float hitHeadingDegrees(const ClVector3d& dir, float heading)
{
    float h = std::atan2(dir.x, -dir.y) - heading;
    if (h >= scPi)
    {
        h -= 2.0f * scPi;
    }
    if (h <= -scPi)
    {
        h += 2.0f * scPi;
    }
    return h * scRadToDeg;
}

// The side a hit heading comes from: 0 right, 1 left, 2 behind, 3 the front.
int hitSide(float hitHeading)
{
    if (hitHeading > 45.0f && hitHeading < 135.0f)
    {
        return 0;
    }
    if (hitHeading > -135.0f && hitHeading < -45.0f)
    {
        return 1;
    }
    return hitHeading >= -45.0f && hitHeading <= 45.0f ? 2 : 3;
}

ClAiConstantId sInpRecoil(ClAiConstants::eInputs, "INP_RECOIL");
ClAiConstantId sInpTakeHit(ClAiConstants::eInputs, "INP_TAKEHIT");
ClAiConstantId sInpTakeDamage(ClAiConstants::eInputs, "INP_TAKEDAMAGE");
ClAiConstantId sInpHitTypeKillMove(ClAiConstants::eInputs, "INP_HITTYPE_KILLMOVE");
ClAiConstantId sInpHitTypeAirborne(ClAiConstants::eInputs, "INP_HITTYPE_AIRBORNE");
ClAiConstantId sInpHitTypeKnockdown(ClAiConstants::eInputs, "INP_HITTYPE_KNOCKDOWN");
ClAiConstantId sInpHitTypeKnockback(ClAiConstants::eInputs, "INP_HITTYPE_KNOCKBACK");
ClAiConstantId sInpHitTypeStandard(ClAiConstants::eInputs, "INP_HITTYPE_STANDARD");
ClAiConstantId sInpHitStrengthHuge(ClAiConstants::eInputs, "INP_HITSTRENGTH_HUGE");
ClAiConstantId sInpHitStrengthFierce(ClAiConstants::eInputs, "INP_HITSTRENGTH_FIERCE");
ClAiConstantId sInpHitStrengthStrong(ClAiConstants::eInputs, "INP_HITSTRENGTH_STRONG");
ClAiConstantId sInpHitStrengthWeak(ClAiConstants::eInputs, "INP_HITSTRENGTH_WEAK");
ClAiConstantId sInpProjectile(ClAiConstants::eInputs, "INP_PROJECTILE");
ClAiConstantId sInpHitWithMagic(ClAiConstants::eInputs, "INP_HITWITH_MAGIC");
ClAiConstantId sInpShield(ClAiConstants::eInputs, "INP_SHIELD");
ClAiConstantId sInpHitRight(ClAiConstants::eInputs, "INP_HIT_RIGHT");
ClAiConstantId sInpHitLeft(ClAiConstants::eInputs, "INP_HIT_LEFT");
ClAiConstantId sInpHitBack(ClAiConstants::eInputs, "INP_HIT_BACK");
ClAiConstantId sBehaviorDistracted(ClAiConstants::eBehaviorTypes, "BEHAVIOR_DISTRACTED");

// Include bits all present; else no exclude bits, or not all of them present.
bool includeExclude(int include, int exclude, int mask)
{
    if (include != 0)
    {
        return (mask & include) == include;
    }
    return exclude == 0 || (mask & exclude) != exclude;
}

// Toward zero, in single precision.
int scaled(int value, float factor)
{
    return static_cast<int>(static_cast<float>(value) * factor);
}

// The store integer under the key, plus one step; a key the store lacks is not written.
void addToStoreInt(const char* key, int amount)
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
    if (int* value = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr)
    {
        *value += amount;
        ClPersistentStore::triggerWatchers(index);
    }
}
} // namespace

bool ClCharacterObj::isInvulnerable(int mask) const
{
    // The cheat only counts for a player's own character: ask that first.
    if (isHumanControlled() && QzCheats::isEnabled(QzCheats::INVULNERABLE))
    {
        return true;
    }
    if (mbSpritePowerInvulnerable || mbSauceInvulnerable)
    {
        return true;
    }
    if (isPlayable() && !isHumanControlled() && !mbVulnerableAiPlayer)
    {
        return true;
    }
    if ((mask & scPiercingBlow) || !mbNotetrackInvulnerable)
    {
        return false;
    }
    return includeExclude(mInvulIncludeAttackMask, mInvulExcludeAttackMask, mask);
}

bool ClCharacterObj::isUnstrikeable(int mask) const
{
    if ((mask & scStrikesUnstrikeable) || !mbUnstrikeable)
    {
        return false;
    }
    return includeExclude(mUnstrikeableIncludeAttackMask, mUnstrikeableExcludeAttackMask, mask);
}

bool ClCharacterObj::isDeflecting(int mask)
{
    if ((mask & scPiercingBlow) || !mbDeflectAttack)
    {
        return false;
    }
    return includeExclude(mDeflectIncludeAttackMask, mDeflectExcludeAttackMask, mask);
}

bool ClCharacterObj::isUnstrikeableFromMetaAttackMask(int metaAttackMask) const
{
    if (!mpEnemyRecord)
    {
        return false;
    }
    const unsigned int vulnerable = mpEnemyRecord->mMetaAttackVulnerabilityMask;
    if (metaAttackMask == 0 && vulnerable == 0xFFFFFFFFu)
    {
        return false;
    }
    return (static_cast<unsigned int>(metaAttackMask) & vulnerable) == 0;
}

bool ClCharacterObj::isNPCDeflecting(ClAttributeObj* pAttacker) const
{
    if (getFactionID() > 1 || !pAttacker)
    {
        return false;
    }
    const ClCharacterObj* const attacker = asCharacter(pAttacker);
    return attacker && (attacker->getFactionID() == 0 || attacker->getFactionID() == 1);
}

bool ClCharacterObj::isHoldingMeleeWeapon() const
{
    for (const ClWeaponObj* weapon : mpWeapon)
    {
        const ClWeaponRecord* const record = weapon ? weapon->getRecord() : nullptr;
        if (record && weapon->isActive() && weapon->getState() == ClWeaponObj::HELD && record->mIsMeleeWeapon)
        {
            return true;
        }
    }
    return false;
}

bool ClCharacterObj::doFlinch(int attackMask, int metaAttackMask) const
{
    if (mReactToAttackMask != 0 && (mReactToAttackMask & attackMask) == 0)
    {
        return true;
    }
    return getArmorValue() > 0.0f && !(metaAttackMask & scMetaMagic);
}

ClCharacterObj* ClCharacterObj::getLastCharacterToStrikeMe()
{
    if (mLastCharacterToStrikeMeIsDynamic && !ClCharacterManager::isValidCharacter(mpLastCharacterToStrikeMe))
    {
        mpLastCharacterToStrikeMe = nullptr;
    }
    return mpLastCharacterToStrikeMe;
}

ClCharacterObj::STRUCK_RESULT ClCharacterObj::struck(ClAttributeObj* pAttacker, const ClAttributeObj* pImplement,
                                                     int damage, const ClAttackRecord* pAttackRecord, int attackMask,
                                                     int metaAttackMask)
{
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    return struck(pAttacker, pImplement, damage, pAttackRecord, attackMask, metaAttackMask, false, zero, zero);
}

ClCharacterObj::STRUCK_RESULT ClCharacterObj::struck(ClAttributeObj* pAttacker, const ClAttributeObj* pImplement,
                                                     int damage, const ClAttackRecord* pAttackRecord, int attackMask,
                                                     int metaAttackMask, bool posAndDirValid, const ClVector3d&,
                                                     const ClVector3d& struckDir)
{
    const ClAttackRecord* const record = pAttackRecord;
    myStruckAttackMask = static_cast<int>(QzGetMetaAttackMask(record));
    const bool wasAlive = isAlive();
    mKilledThisFrame = false;
    if (!mStruckByHistory.canBeStruckBy(pImplement))
    {
        return SR_NOTSTRUCK;
    }
    ClCharacterObj* const attacker = asCharacter(pAttacker);
    if (record && (isUnstrikeableFromMetaAttackMask(metaAttackMask) ||
                   ((metaAttackMask & scMetaUnstrikeableApplies) && isUnstrikeable(attackMask)) ||
                   ((metaAttackMask & scMetaEnvironment) && mImmuneToEnviroDamage) ||
                   ((metaAttackMask & scMetaMagic) && isUnmagickable())))
    {
        return SR_NOTSTRUCK;
    }
    mStruckByHistory.isStruckBy(pImplement);
    mpLastCharacterToStrikeMe = attacker;
    mLastCharacterToStrikeMeTime = mStruckByHistory.mCurTime;
    mLastCharacterToStrikeMeIsDynamic = attacker && attacker->mIsDynamic;

    STRUCK_RESULT result = SR_STRUCK_DAMAGE;
    if (record)
    {
        mBlockLevel += record->mBlockLevelIncrement;
    }
    const float hitHeading = posAndDirValid ? hitHeadingDegrees(struckDir, mLocation.getRotation().z) : 180.0f;
    if (doFlinch(attackMask, record ? metaAttackMask : 0))
    {
        attackMask |= scFlinchBits;
    }
    const float cone = mpEnemyRecord ? mpEnemyRecord->mBlockingCone : 0.0f;
    const bool deflected =
        (180.0f - std::fabs(hitHeading) < 0.5f * cone && isDeflecting(attackMask)) || mbSpritePowerInvulnerable;
    const bool npcDeflected = isNPCDeflecting(attacker);
    if (deflected || npcDeflected)
    {
        if (attacker && mbDeflectForceRecoil)
        {
            attacker->setInput(sInpRecoil.get());
            setInput(sInpRecoil.get());
        }
        result = SR_DEFLECTED;
    }
    const bool invulnerable = isInvulnerable(attackMask);
    if (invulnerable)
    {
        result = SR_STRUCK_NODAMAGE;
    }
    int dealt = 0;
    if (deflected || npcDeflected)
    {
        setInput(sInpTakeHit.get());
    }
    else
    {
        dealt = invulnerable ? 0 : applyDamage(pAttacker, pAttackRecord, damage, attackMask, metaAttackMask);
        if (dealt <= 0)
        {
            result = SR_STRUCK_NODAMAGE;
        }
        ClRuvoActor* const actor = getRuvoActor();
        ClRuvoSkeleton* const skeleton = actor ? actor->getSkeleton() : nullptr;
        if ((attackMask & scBackRecoil) && posAndDirValid && skeleton && skeleton->canDoBackRecoil())
        {
            ClMatrix toModel = mLocation.mMatrix;
            toModel.inverse();
            ClVector3d v = struckDir * -1.0f;
            if (v.magnitude3d() > 0.0f)
            {
                v = v * (1.0f / v.magnitude3d());
            }
            v = toModel.transform3x3(v);
            const ClVector3d up = toModel.transform3x3(ClVector3d(0.0f, 0.0f, 1.0f));
            ClVector3d axis = crossProduct3d(v, up);
            if (axis.magnitude3d() > 0.0f)
            {
                axis = axis * (1.0f / axis.magnitude3d());
            }
            ClMatrix turn;
            turn.loadIdentity();
            turn.rotateAxis(&axis, 0.7853981852531433f);
            skeleton->setSpineRotation(turn.getEulerAngles());
        }
        else if (!(attackMask & scNoTakeDamage))
        {
            setInput(sInpTakeDamage.get());
            const float stun = record ? record->mStunTime : 1.5f;
            for (const int kind : scStunKinds)
            {
                if (attackMask & kind)
                {
                    mStunMask = kind;
                    mStunTimer = stun;
                    break;
                }
            }
        }
    }
    setInput(attackMask & scHitKillMove    ? sInpHitTypeKillMove.get()
             : attackMask & scHitAirborne  ? sInpHitTypeAirborne.get()
             : attackMask & scHitKnockdown ? sInpHitTypeKnockdown.get()
             : attackMask & scHitKnockback ? sInpHitTypeKnockback.get()
                                           : sInpHitTypeStandard.get());
    setInput(attackMask & scStrengthHuge     ? sInpHitStrengthHuge.get()
             : attackMask & scStrengthFierce ? sInpHitStrengthFierce.get()
             : attackMask & scStrengthStrong ? sInpHitStrengthStrong.get()
                                             : sInpHitStrengthWeak.get());
    if (attackMask & scProjectileBlow)
    {
        setInput(sInpProjectile.get());
    }
    if (record && (metaAttackMask & scMetaMagic))
    {
        setInput(sInpHitWithMagic.get());
    }
    if (attackMask & scShieldBlow)
    {
        setInput(sInpShield.get());
    }
    // A blow from the front sets no direction.
    ClAiConstantId* const sides[] = {&sInpHitRight, &sInpHitLeft, &sInpHitBack};
    if (const int side = hitSide(hitHeading); side < 3)
    {
        setInput(sides[side]->get());
    }
    if (record)
    {
        const int inputs = std::clamp(record->mNumInputs, 0, ClAttackRecord::scMaxInputs);
        for (int i = 0; i < inputs; ++i)
        {
            setInput(record->mInputs[i]);
        }
    }
    const bool armorDropped = dropArmor(attackMask);
    if (attacker)
    {
        attacker->handleRumble(0.4f, 0.21f);
    }
    handleRumble(0.4f, 0.21f);
    if (wasAlive)
    {
        struckAudio(attacker, pAttackRecord, mKilledThisFrame, dealt == 0, armorDropped);
    }

    if (ClAiScriptObj* const ai = mpAI ? mpAI->mpScriptObj : nullptr)
    {
        ai->handleAiEvent("OnAiTakeHit");
        if (record && (metaAttackMask & scMetaHeadshot))
        {
            ai->handleAiEvent("OnAiTakeHitHeadshot");
        }
        if (dealt > 0)
        {
            ai->handleAiEvent("OnAiTakeDamage");
        }
    }
    if (attacker)
    {
        if (attacker->mpObjHeader)
        {
            ClScript::handleEvent(attacker->mpObjHeader, "OnDoHit");
            if (dealt > 0)
            {
                ClScript::handleEvent(attacker->mpObjHeader, "OnDoDamage");
            }
        }
        if (ClAiScriptObj* const ai = attacker->mpAI ? attacker->mpAI->mpScriptObj : nullptr)
        {
            ai->handleAiEvent("OnAiDoHit");
            if (dealt > 0)
            {
                ai->handleAiEvent("OnAiDoDamage");
            }
        }
    }
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "OnHit");
    }
    if (mpCreator && mpCreator->mpObjHeader)
    {
        ClScript::handleEvent(mpCreator->mpObjHeader, "OnHit");
    }
    if (record && attacker && attacker->mpObjHeader)
    {
        ClScript::handleEvent(attacker->mpObjHeader, "OnHitSuccess", 2, ClScriptParam(mpObjHeader),
                              ClScriptParam(metaAttackMask));
    }
    if (record)
    {
        // Those around hear of a headshot or of magic.
        if ((record->mAttackMask & scProjectileBlow) && (metaAttackMask & scMetaMagic))
        {
            ClAI::sendAiEvent(this, 50.0f, 10.0f, "OnAiMagicHeadshotNearby", false, nullptr, false);
        }
        else if (metaAttackMask & scMetaHeadshot)
        {
            ClAI::sendAiEvent(this, 50.0f, 10.0f, "OnAiHeadshotNearby", false, pAttacker, false);
        }
        else if (metaAttackMask & scMetaMagic)
        {
            ClAI::sendAiEvent(this, 50.0f, 10.0f, "OnAiMagicNearby", false, nullptr, false);
        }
    }
    return result;
}

int ClCharacterObj::applyDamage(ClAttributeObj* pAttacker, const ClAttackRecord* pAttackRecord, int damage,
                                int attackMask, int metaAttackMask)
{
    const int floor = damage > 0 ? 1 : 0;
    const int currHP = mCharacterStats.mHP;
    if (isInvulnerable(0))
    {
        if (mCharacterStats.mHP <= 0)
        {
            mCharacterStats.mHP = 1;
        }
        return 0;
    }
    if (isPlayable() && ClRudi::isIGC())
    {
        return 0;
    }
    ClCharacterObj* const attacker = strikingCharacter(pAttacker);
    // Ratios in float; without a maximum the ratio steps are skipped, not divided by zero.
    const int maxHP = mCharacterStats.mMaxHP;
    const auto ratio = [maxHP](int hp) { return float(hp) / float(maxHP); };
    const bool aiAlly = isPlayable() && !isHumanControlled();
    if (aiAlly && mbDamageModifierEnabled && mpEnemyRecord && maxHP != 0)
    {
        const float f = ratio(mCharacterStats.mHP);
        damage = scaled(damage, f > 0.5f    ? mpEnemyRecord->mAllyTakeDamageMultiplier_50_100
                                : f > 0.25f ? mpEnemyRecord->mAllyTakeDamageMultiplier_25_50
                                            : mpEnemyRecord->mAllyTakeDamageMultiplier_0_25);
    }
    if (attacker && attacker->mpEnemyRecord && aiAlly)
    {
        damage = scaled(damage, attacker->mpEnemyRecord->mAllyDamageMultiplier);
    }
    if (isPlayable() && pAttackRecord)
    {
        damage = static_cast<int>(float(damage) * pAttackRecord->mPlayerDamageMultiplier + 0.5f);
    }
    float difficulty = 1.0f;
    if (const ClDifficultyRecord* const level = ClDifficultyDB::instance().getDifficultyRecord())
    {
        if (isPlayable())
        {
            difficulty = level->fEnemyAttackPercent;
        }
        else if (attacker && attacker->isPlayable())
        {
            difficulty = level->fPlayerAttackPercent;
        }
    }
    int d = scaled(damage, difficulty);
    if ((attackMask & scProjectileBlow) && mpEnemyRecord)
    {
        d = scaled(d, mpEnemyRecord->mProjectileDamageMultiplier);
    }
    if (!(attackMask & scIgnoresArmor))
    {
        d = std::max(0, static_cast<int>(float(d) * (1.0f - getArmorValue()) + 0.5f));
    }
    d = scaled(d, mDamageFactor);
    if (pAttacker && pAttacker->isKindOf(&ClPlayerObj::msRTTI))
    {
        const QzSpritePowers::ClPowerData* const powers = static_cast<ClPlayerObj*>(pAttacker)->mpSpritePowerData;
        const ClSpritePowerRecord* const boost =
            powers && powers->mActivePowers[QzSpritePowers::eDamageBoost]
                ? ClSpritePowerDB::instance().getRecordByID(QzSpritePowers::eDamageBoost)
                : nullptr;
        if (boost)
        {
            d *= static_cast<int>(boost->mMultiplier);
        }
    }
    if (pAttackRecord && mpEnemyRecord && mpEnemyRecord->mDamageOnlyFromChargedProjectile &&
        !(pAttackRecord->mMetaAttackMask & scMetaHeadshot))
    {
        d = 0;
    }
    d = std::max(d, floor);

    const int before = mCharacterStats.mHP;
    mCharacterStats.mHP -= d;
    if (maxHP != 0)
    {
        const float from = ratio(before);
        const float to = ratio(mCharacterStats.mHP);
        if (ClAiScriptObj* const ai = mpAI ? mpAI->mpScriptObj : nullptr)
        {
            for (const auto& [threshold, event] :
                 {std::pair{0.75f, "OnAiBelow75pcHealth"}, std::pair{0.5f, "OnAiBelow50pcHealth"},
                  std::pair{0.25f, "OnAiBelow25pcHealth"}})
            {
                if (from >= threshold && to < threshold)
                {
                    ai->handleAiEvent(event);
                }
            }
        }
        if (to > 0.0f)
        {
            sayOnHurt(metaAttackMask, from, to);
        }
    }
    if ((metaAttackMask & scMetaSalamanderBurn) && sBehaviorDistracted.isHeld() &&
        getCurBehaviorType() == sBehaviorDistracted.get() && mpEnemyRecord && mpEnemyRecord->mbIsGoblin)
    {
        const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/Achievements/GobBurn"));
        if (bool* burnt = index >= 0 ? ClPersistentStore::sCurrentStore.getBoolData(index) : nullptr)
        {
            *burnt = true;
            ClPersistentStore::triggerWatchers(index);
        }
    }
    if (mCharacterStats.mHP <= 0 && getRestoreLifeItem())
    {
        useRestoreLifeItem();
        mCharacterStats.mHP = mCharacterStats.mMaxHP;
    }
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "OnDamage", 3, ClScriptParam(d), ClScriptParam(mCharacterStats.mHP),
                              ClScriptParam(mCharacterStats.mMaxHP));
    }
    const bool killed = currHP > 0 && mCharacterStats.mHP <= 0;
    if (attacker)
    {
        if (killed)
        {
            attacker->sayOnEnemyKilled(metaAttackMask, this, pAttackRecord);
        }
        attacker->sayOnEnemyHurt(metaAttackMask, this, pAttackRecord);
    }
    if (killed)
    {
        mbHasDied = true;
        setInput(sInpDie.get());
        if (!isPlayable())
        {
            die();
            // A sprite's kills count for the player it follows.
            ClPlayerObj* scorer = nullptr;
            if (attacker && attacker->isKindOf(&ClSpritePowerObj::msRTTI))
            {
                scorer = static_cast<ClSpritePowerObj*>(attacker)->mpPlayerToFollow;
            }
            else if (attacker && attacker->isKindOf(&ClPlayerObj::msRTTI))
            {
                scorer = static_cast<ClPlayerObj*>(attacker);
            }
            if (scorer && mpEnemyRecord)
            {
                for (unsigned int n : {1u, 2u})
                {
                    const ClPlayer* const player = QzPlayerManagement::findPlayer(n);
                    if (player && &player->getCharacter() == scorer->getEngineCharacter())
                    {
                        char key[64];
                        QzSnprintf(key, sizeof(key), "/Player/Player%uScore", n);
                        addToStoreInt(key, mpEnemyRecord->mScoreValue);
                        QzSnprintf(key, sizeof(key), "/Player/Player%uGoblinsKilledArena", n);
                        addToStoreInt(key, 1);
                    }
                }
            }
        }
    }
    if (attacker)
    {
        ClMsgAttacked attacked;
        attacked.mpStruck = this;
        attacked.mDamage = d;
        attacker->handleMessage(&attacked);
    }
    return d;
}

void ClCharacterObj::stopAllWeaponCollision()
{
    stopWeaponCollision();
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->stopWeaponCollision();
        }
    }
}

void ClCharacterObj::stopAllWeaponCollisionPending()
{
    stopWeaponCollision();
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->stopWeaponCollisionPending();
        }
    }
}

void ClCharacterObj::stopAllWeaponTrails()
{
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->stopWeaponTrail();
        }
    }
}

void ClCharacterObj::stopAllWeaponTrailsPending()
{
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->stopWeaponTrailPending();
        }
    }
}

int ClCharacterObj::sampleWeaponCollision(const ClMatrix& matrix, const ClMatrix& prevMatrix,
                                          const ClVector3d& minExtent, const ClVector3d& maxExtent, int numSamples,
                                          ClVector3d& collisionPoint) const
{
    const ClRuvoActor* const actor = getRuvoActor();
    if (!actor)
    {
        return -1;
    }
    // A count below 2 would divide by zero; hits past the tenth are not kept.
    constexpr int scMaxHits = 10;
    const int samples = std::max(numSamples, 2);
    ClVector3d hitPoints[scMaxHits];
    int hitBoxes[scMaxHits];
    int hits = 0;
    for (int i = 0; i < samples && hits < scMaxHits; ++i)
    {
        const float t = float(i) / float(samples - 1);
        const ClVector3d point = maxExtent * (1.0f - t) + minExtent * t;
        const ClVector3d now = matrix.transform4x3(point);
        const ClVector3d before = prevMatrix.transform4x3(point);
        const ClVector3d delta = now - before;
        if (delta.magnitude3d() < 0.01f)
        {
            continue;
        }
        ClVector3d normal(0.0f, 0.0f, 0.0f);
        float ratio = 1.0f;
        float radius = 0.0f;
        const int box = actor->handleOBBCollision(before, delta, normal, ratio, radius);
        if (box != -1)
        {
            hitPoints[hits] = before + delta * ratio;
            hitBoxes[hits] = box;
            ++hits;
        }
    }
    if (hits == 0)
    {
        return -1;
    }
    collisionPoint = hitPoints[hits / 2];
    return hitBoxes[hits / 2];
}

bool ClCharacterObj::handleStruckByWeapon(const ClMsgStruckByWeapon& msg)
{
    ClCharacterObj* const attacker = msg.mpAttacker;
    if (!attacker)
    {
        return false;
    }
    if (ClAI::areFriends(this, attacker))
    {
        ClVoiceLogic::say(this, sVlFriendlyFire.get());
    }
    // The attacker's current attack says whom it may hurt.
    if (!passesGate(attacker->getFactionID(), attacker->mpAttackRecord))
    {
        return false;
    }
    const ClVector3d struckDir = mLocation.mPosition - attacker->mLocation.mPosition;
    const int meta = static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord));
    ClVector3d struckPos = msg.mCollisionPoint;
    const int obbIndex = msg.mSkipObbTest ? -1
                                          : sampleWeaponCollision(msg.mMatrix, msg.mPrevMatrix, msg.mMinExtent,
                                                                  msg.mMaxExtent, msg.mNumSamples, struckPos);
    if (!msg.mSkipObbTest && obbIndex == -1)
    {
        return false; // the sweep missed every box
    }
    const STRUCK_RESULT result = struck(attacker, msg.mpWeapon, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask, meta,
                                        true, struckPos, struckDir);
    if (result == SR_NOTSTRUCK)
    {
        return false;
    }
    handleFaceAttacker(attacker, msg.mAttackMask);
    if (!msg.mSkipObbTest)
    {
        impactAfterWeaponHit(msg, result, obbIndex);
    }
    return true;
}

void ClCharacterObj::visitWeaponsAtBone(bool collision, bool start, int bone)
{
    if (!createTransforms() || !mpTransformNode)
    {
        return;
    }
    if (collision)
    {
        ClWeaponCollisionVisitor visitor(start, bone);
        mpTransformNode->accept(&visitor);
    }
    else
    {
        ClWeaponTrailVisitor visitor(start, bone);
        mpTransformNode->accept(&visitor);
    }
}

int ClCharacterObj::getAttackTypeFromWeaponAtBone(int boneIndex, int weaponAttackSlot)
{
    const ClWeaponObj* const weapon = getWeaponObjAttachedToBone(boneIndex);
    const ClWeaponRecord* const record = weapon ? weapon->getRecord() : nullptr;
    // A slot from animation data outside the six gives attack type 0.
    if (!record || weaponAttackSlot < 0 || weaponAttackSlot >= ClWeaponRecord::scAttackSlots)
    {
        return 0;
    }
    return record->mWeaponAttackSlots[weaponAttackSlot];
}

ClWeaponObj* ClCharacterObj::getWeaponObjAttachedToBone(int boneIndex) const
{
    const ClRuvoActor* const actor = getRuvoActor();
    if (!actor)
    {
        return nullptr;
    }
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon && actor->getBoneIndex(weapon->getBoneId(), 0) == boneIndex)
        {
            return weapon;
        }
    }
    return nullptr;
}

template <typename Visitor> void ClCharacterObj::killAttached(const char* what)
{
    if (!createTransforms())
    {
        return;
    }
    ClTransformNode* const above =
        mpTransformLeaf && mpTransformLeaf->mpParent ? mpTransformLeaf->mpParent : mpTransformNode;
    if (!above)
    {
        return;
    }
    if (QzKillAttached<Visitor>(above))
    {
        return;
    }
    ClDevConsole::printf("ClCharacterObj: {yWARNING}: %s: an attached %s would not detach\n",
                         mpObjName ? mpObjName : "", what);
}

void ClCharacterObj::killAttachedParticles()
{
    killAttached<ClKillAttachedParticlesVisitor>("particle");
}

void ClCharacterObj::killAttachedProjectiles()
{
    killAttached<ClKillAttachedProjectilesVisitor>("projectile");
}

void ClCharacterObj::destroyProjectiles()
{
    for (int i = 0; i < mNumHeldProjectiles; ++i)
    {
        mapHeldProjectiles[i]->destroy();
        mapHeldProjectiles[i] = nullptr;
    }
    mNumHeldProjectiles = 0;
}

// ---- Struck-by handlers and what follows a blow

int ClCharacterObj::speakerMask(const ClCharacterObj* character)
{
    const ClPlayer* player = character ? QzPlayerManagement::findPlayer(character->mEngineAdapter) : nullptr;
    const int index = player ? int(player->getIndex()) : 0;
    return index >= 1 && index <= 32 ? int(1u << (index - 1)) : 0;
}

bool ClCharacterObj::passesGate(int faction, const ClAttackRecord* record) const
{
    return record &&
           (ClAI::areFriends(getFactionID(), faction) ? record->mDamagesFriends : record->mDamagesEnemies) != 0;
}

void ClCharacterObj::handleFaceAttacker(ClAttributeObj* pAttacker, int attackMask)
{
    if (!pAttacker || isInvulnerable(attackMask) || isUnstrikeable(attackMask) || mImmobilizedType > 0 ||
        isInLinkedMove() || mOnGround || isNPCDeflecting(pAttacker) || mbOnLedge ||
        (mpCurActionStateMachine && sActionHang.get() > 0 && getCurActionType() == sActionHang.get()))
    {
        return;
    }
    setHeading(ClMathUtil::computeHeading(mLocation.mPosition, pAttacker->mLocation.mPosition));
}

void ClCharacterObj::startDamageOverTime(ClAttributeObj* pAttacker, const ClAttackRecord* pAttackRecord)
{
    if (pAttackRecord && pAttackRecord->mDotCount != 0)
    {
        startDamageOverTime(pAttacker, pAttackRecord->mDotCount, pAttackRecord->mDotInterval,
                            pAttackRecord->mDotAmount, pAttackRecord->mDotPfx, pAttackRecord->mDotRnd);
    }
}

void ClCharacterObj::startDamageOverTime(ClAttributeObj* pAttacker, int iCount, float fInterval, int iAmount,
                                         int iPfxID, int iRnd)
{
    if (mbDotActive)
    {
        // A weaker one is dropped; a stronger one of another look starts afresh.
        if (iCount * iAmount < miDotCount * miDotAmount)
        {
            return;
        }
        if (iPfxID != miDotPfxID)
        {
            stopDamageOverTime();
        }
    }
    if (!mbDotActive)
    {
        if (ClRuvoActor* const actor = getRuvoActor())
        {
            const int bones = std::min(scMaxDotHandles, actor->getNumBonesInEnum(scDotBoneEnum));
            for (int i = 0; i < bones; ++i)
            {
                const int bone = actor->getBoneIndex(scDotBoneEnum, i);
                if (bone < 0)
                {
                    continue;
                }
                const unsigned int handle = ClParticleManager::generateParticle(
                    iPfxID, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f, false);
                if (ClParticleObj* const flame = ClParticleManager::getParticleObject(handle))
                {
                    flame->attachToBone(this, static_cast<unsigned int>(bone));
                    maDotHandles[i] = static_cast<int>(handle);
                }
            }
        }
        ClAudio::ClCueParameters params = cueParameters(0, scDotBank, scDotCue);
        params.mMaterial = 0;
        ClAudio::playCue(params);
    }
    mbDotActive = true;
    miDotCount = iCount;
    mfDotRnd = float(iRnd) / 100.0f;
    mfDotInterval = fInterval + fInterval * mfDotRnd * (QzRandf() - 0.5f);
    mfDotTimer = 0.0f;
    miDotAmount = iAmount;
    miDotPfxID = iPfxID;
    const ClCharacterObj* const attacker = asCharacter(pAttacker);
    mpDotAttacker = attacker && attacker->isPlayable() ? pAttacker : nullptr;
}

void ClCharacterObj::stopDamageOverTime()
{
    if (mbDotActive && getRuvoActor())
    {
        for (int& handle : maDotHandles)
        {
            if (handle == 0)
            {
                continue;
            }
            if (ClParticleObj* const flame = ClParticleManager::getParticleObject(static_cast<unsigned int>(handle)))
            {
                flame->attachToNode(nullptr);
                flame->softKill();
            }
            handle = 0;
        }
    }
    mbDotActive = false;
}

void ClCharacterObj::emitImpactPfx(int iParticleId, int iObbIndex, const ClVector3d& collisionDelta)
{
    ClRuvoActor* const actor = getRuvoActor();
    const ClMatrix* const box = actor && iObbIndex >= 0 ? actor->getOBBToWorldMatrix(iObbIndex) : nullptr;
    if (iObbIndex == -1 || iParticleId == 0 || !box)
    {
        return;
    }
    ClMatrix orient = uprightFrame(collisionDelta);
    const unsigned int handle = ClParticleManager::generateParticle(
        iParticleId, ClVector3d(box->_41, box->_42, box->_43), orient.getEulerAngles(), mSectorIndex, -1.0f, false);
    ClParticleObj* const particle = ClParticleManager::getParticleObject(handle);
    const ClMatrix* const toBox = actor->getWorldToOBBMatrix(iObbIndex);
    const int bone = actor->getBoneIndexByOBBIndex(iObbIndex);
    if (!particle || !toBox || bone < 0)
    {
        return;
    }
    // It follows the struck body part.
    orient.multMatrix3x3(*toBox);
    particle->createTransforms();
    particle->attachToBone(this, static_cast<unsigned int>(bone));
    if (particle->mpTransformNode)
    {
        particle->mpTransformNode->setLocalSpaceMatrix(orient);
    }
}

void ClCharacterObj::emitImpactPfxNoAttach(int iParticleId)
{
    if (iParticleId != 0)
    {
        ClParticleManager::generateParticle(iParticleId, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f,
                                            false);
    }
}

void ClCharacterObj::struckAudio(ClCharacterObj* pAttacker, const ClAttackRecord* pAttackRecord, bool isKilled,
                                 bool noDamage, bool armorDropped)
{
    const ClSoundEffectMap* const map =
        mpEnemyRecord && pAttackRecord ? pAttackRecord->getSoundEffectMapForCharacter(mpEnemyRecord->mHashedName)
                                       : nullptr;
    if (!map)
    {
        return;
    }
    int bank = map->mBankID;
    int cue = map->mCueID;
    if (isKilled)
    {
        bank = map->mKilledBankID;
        cue = map->mKilledCueID;
    }
    else if (armorDropped || hasAnyArmor())
    {
        bank = map->mArmorAbsorbedBankID;
        cue = map->mArmorAbsorbedCueID;
    }
    else if (noDamage)
    {
        bank = map->mNoDamageBankID;
        cue = map->mNoDamageCueID;
    }
    if (bank == -1 || cue == -1)
    {
        return;
    }
    ClAudio::ClCueParameters params = cueParameters(0, bank, cue);
    params.mMaterial = 0;
    params.mPlayOnRemoteOverride = speakerMask(pAttacker);
    ClAudio::playCue(params);
}

void ClCharacterObj::impactAfterWeaponHit(const ClMsgStruckByWeapon& msg, STRUCK_RESULT result, int obbIndex)
{
    int particle = 0;
    if (mpEnemyRecord)
    {
        particle = result == SR_STRUCK_DAMAGE ? mpEnemyRecord->mBloodSlashParticleId
                                              : mpEnemyRecord->mDeflectParticleId;
    }
    emitImpactPfx(particle, obbIndex, msg.mCollisionDelta);
    if (msg.mpAttackRecord)
    {
        emitImpactPfx(msg.mpAttackRecord->mImpactPfx, obbIndex, msg.mCollisionDelta);
    }
    if (msg.mpAttacker && result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(msg.mpAttacker, msg.mpAttackRecord);
        startEnchantment(msg.mpAttacker, msg.mpWeapon);
    }
}

void ClCharacterObj::startEnchantment(ClCharacterObj* attacker, const ClWeaponObj* weapon)
{
    const ClWeaponRecord* const record = weapon ? weapon->getRecord() : nullptr;
    if (!attacker || !record || record->mEnchantmentsEnabled == 0)
    {
        return;
    }
    const int slot = attacker->getWeaponSlot(weapon);
    if (slot >= 0 && attacker->getDamageOverTimeCount(slot) > 0)
    {
        startDamageOverTime(attacker, attacker->getDamageOverTimeCount(slot), 1.0f,
                            attacker->getDamageOverTimeAmount(slot), attacker->getDamageOverTimeVictimPfxID(slot), 0);
    }
}

void ClCharacterObj::handleExplosion(const ClMsgExplosion& msg)
{
    if (!mpCollisionAttrib)
    {
        return;
    }
    const ClVector3d d = mLocation.mPosition - msg.mPosition;
    const float reach = msg.mRadius + mpCollisionAttrib->mBoundingRadius;
    if (dotProduct3d(d, d) > reach * reach || !passesGate(msg.mFactionID, msg.mpAttackRecord))
    {
        return;
    }
    struck(msg.mpAttacker, msg.mpAttacker, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask,
           static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord)));
}

void ClCharacterObj::handleStruck(const ClMsgStruck& msg)
{
    if (ClAI::areFriends(getFactionID(), msg.mFactionId))
    {
        return;
    }
    const STRUCK_RESULT result = struck(msg.mpInstigator, msg.mpInstigator, msg.mDamage, msg.mpAttackRecord,
                                        msg.mAttackMask, static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord)));
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(msg.mpInstigator, msg.mpAttackRecord);
    }
}

void ClCharacterObj::handleStruckBySplashDamage(const ClMsgStruckBySplashDamage& msg)
{
    // Capturable creatures ignore splash.
    if (isKindOf(&ClCapturableObj::msRTTI) || !passesGate(msg.mFactionId, msg.mpAttackRecord))
    {
        return;
    }
    const ClAttributeObj* const from = msg.mpImplement ? msg.mpImplement : msg.mpAttacker;
    const ClVector3d pos = from ? from->mLocation.mPosition : mLocation.mPosition;
    ClVector3d dir = mLocation.mPosition - pos;
    normalize3d(dir);
    const STRUCK_RESULT result = struck(msg.mpAttacker, msg.mpImplement, msg.mDamage, msg.mpAttackRecord,
                                        msg.mAttackMask, msg.mMetaAttackMask, true, pos, dir);
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(msg.mpAttacker, msg.mpAttackRecord);
        emitImpactPfxNoAttach(msg.mpAttackRecord->mImpactPfx);
    }
    if (result != SR_NOTSTRUCK)
    {
        handleFaceAttacker(msg.mpAttacker, msg.mAttackMask);
    }
}

void ClCharacterObj::bodyBlow(ClAttributeObj* attacker, int damage, const ClAttackRecord* record, int attackMask)
{
    const ClVector3d dir = attacker ? mLocation.mPosition - attacker->mLocation.mPosition : ClVector3d(0, 0, 0);
    const STRUCK_RESULT result = struck(attacker, attacker, damage, record, attackMask,
                                        static_cast<int>(QzGetMetaAttackMask(record)), true, mLocation.mPosition, dir);
    if (result != SR_NOTSTRUCK)
    {
        handleFaceAttacker(attacker, attackMask);
    }
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(attacker, record);
    }
}

void ClCharacterObj::handleStruckByDevice(const ClMsgStruckByDevice& msg)
{
    const STRUCK_RESULT result = struck(nullptr, msg.mpInstigator, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask,
                                        static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord)));
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(nullptr, msg.mpAttackRecord);
    }
    if (result != SR_NOTSTRUCK)
    {
        if (msg.mpAttackRecord)
        {
            emitImpactPfxNoAttach(msg.mpAttackRecord->mImpactPfx);
        }
        handleFaceAttacker(msg.mpInstigator, msg.mAttackMask);
    }
}

void ClCharacterObj::handleStruckByLinkAttack(const ClMsgStruckByLinkAttack& msg)
{
    applyDamage(msg.mpAttacker, msg.mpAttackRecord, msg.mDamage, msg.mAttackMask, msg.mMetaAttackMask);
    startDamageOverTime(msg.mpAttacker, msg.mpAttackRecord);
    startEnchantment(msg.mpAttacker, msg.mpWeapon);
}

void ClCharacterObj::warnedOfBlow(const ClVector3d& from, const ClAttackRecord& record, bool coneInclusive)
{
    if (isHumanControlled())
    {
        return;
    }
    const float h = hitHeadingDegrees(mLocation.mPosition - from, mLocation.getRotation().z);
    const float halfCone = mpEnemyRecord ? 0.5f * mpEnemyRecord->mBlockingCone : 0.0f;
    const float off = 180.0f - std::fabs(h);
    if ((coneInclusive ? off <= halfCone : off < halfCone) && mpAI && mpAI->checkBlockTable(record.mBlockType))
    {
        setInput(sInpBlock.get());
    }
    if (mpAI && mpAI->checkEvadeTable(record.mEvadeType))
    {
        setInput(sInpEvade.get());
        ClAiConstantId* const ways[] = {&sInpEvadeLeft, &sInpEvadeRight, &sInpEvadeFront, &sInpEvadeBack};
        setInput(ways[hitSide(h)]->get());
    }
}

void ClCharacterObj::handleWeaponSwungAt(const ClMsgWeaponSwungAt& msg)
{
    setInput(sInpWeaponSwungAt.get());
    const ClCharacterObj* const swinger = msg.mpSwinger;
    if (!swinger || !msg.mpAttackRecord || !mpEnemyRecord || !swinger->mpEnemyRecord)
    {
        return;
    }
    const float gap = (mLocation.mPosition - swinger->mLocation.mPosition).magnitude3d() -
                      mpEnemyRecord->mSeparationCollisionRadiusXY -
                      swinger->mpEnemyRecord->mSeparationCollisionRadiusXY;
    if (gap > swinger->mpEnemyRecord->mFarMeleeRange)
    {
        return;
    }
    warnedOfBlow(swinger->mLocation.mPosition, *msg.mpAttackRecord, true);
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, "OnWeaponSwungAt", 1, ClScriptParam(swinger->mpObjHeader));
    }
}

void ClCharacterObj::handleActionChange(const char* stateName, bool entered)
{
    char event[128];
    QzSnprintf(event, sizeof(event), entered ? "OnEnterAction%s" : "OnExitAction%s", stateName ? stateName : "");
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, event);
    }
    if (!mpAI)
    {
        return;
    }
    if (mpAI->mpScriptObj)
    {
        mpAI->mpScriptObj->handleAiEvent(event);
    }
    if (ClGroupAiScriptObj* const group = mpAI->mpGroupScriptObj; group && group->mpObjHeader)
    {
        QzSnprintf(event, sizeof(event), entered ? "OnMemberEnterAction%s" : "OnMemberExitAction%s",
                   stateName ? stateName : "");
        ClScript::handleEvent(group->mpObjHeader, event, 1, ClScriptParam(group->getMemberIndex(this)));
    }
    if (entered)
    {
        mbGiveUpAttackCookie = mpAI->checkCombatTable(0, mbGiveUpAttackCookie);
    }
}

void ClCharacterObj::handleProjectileShotAt(const ClMsgProjectileShotAt& msg)
{
    setInput(sInpProjectileShotAt.get());
    const ClProjectileObj* const projectile = msg.mpProjectile;
    if (!projectile || !projectile->mpAttackRecord)
    {
        return;
    }
    warnedOfBlow(projectile->mLocation.mPosition, *projectile->mpAttackRecord, false);
    warnHeadshotGroup();
}

void ClCharacterObj::warnHeadshotGroup()
{
    ClScriptObj* members[ClAIObj::scMaxHeadshotGroupMembers];
    const int count = mpAI ? mpAI->getHeadshotGroupMembers(members) : 0;
    for (int i = 0; i < count; ++i)
    {
        ClCharacterObj* const member = asCharacter(members[i]);
        if (!member || (member->mIsDynamic && !ClCharacterManager::isValidCharacter(member)))
        {
            continue;
        }
        for (const ClTarget* t = member->mTargetableAttrib.mTargetMeList.getFirst(); t; t = t->getNext())
        {
            const ClCharacterObj* const watcher = asCharacter(t->mpTargetObj);
            if (ClAiScriptObj* const ai = watcher && watcher->mpAI ? watcher->mpAI->mpScriptObj : nullptr)
            {
                ai->handleAiEvent("OnAiSignalHeadshot");
            }
        }
    }
}

void ClCharacterObj::tickWeaponCollision(float)
{
    const ClAttackRecord* const record = mpAttackRecord;
    if (!record)
    {
        return;
    }
    const float radius = mpEnemyRecord ? mpEnemyRecord->mSeparationCollisionRadiusXY : 0.0f;
    const ClVector3d forward(-mLocation.mMatrix._21, -mLocation.mMatrix._22, -mLocation.mMatrix._23);
    const ClVector3d start =
        mLocation.mPosition + ClVector3d(0.0f, 0.0f, mpEnemyRecord ? mpEnemyRecord->mMovementCollisionRadiusZ : 0.0f);
    ClCollisionIntersectionArg arg;
    arg.setSegment(start, start + forward * (0.5f * radius));
    arg.mRadius = radius;
    arg.mRadiusXY = radius;
    arg.mRadiusZ = radius;
    arg.mpSelfCollObj = mpCollisionAttrib;
    arg.mObjectInclusionMask = 0x50F;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    arg.mCollObjCount = 0;
    ClCollisionManager::smManager.isSphereIntersectionObject(arg);
    const int count = std::min(arg.mCollObjCount, int(ClCollisionIntersectionArg::scMaxCollObjs));
    for (int i = 0; i < count; ++i)
    {
        ClAttributeObj* const owner = arg.mapCollObj[i] ? arg.mapCollObj[i]->mpOwner : nullptr;
        if (!owner)
        {
            continue;
        }
        const int behind = behindBit(owner);
        if (record->mDamage != 0)
        {
            ClMsgStruckByShoulderCharge charge;
            charge.mpAttacker = this;
            charge.mFactionId = getFactionID();
            charge.mDamage = record->mDamage;
            charge.mpAttackRecord = record;
            charge.mAttackMask = static_cast<int>(record->mAttackMask) | behind;
            owner->handleMessage(&charge);
        }
        if (record->mAOEDamage != 0)
        {
            sendSplash(owner, *record, record->mAOEDamage, static_cast<int>(record->mAttackMask) | behind);
        }
    }
}

int ClCharacterObj::behindBit(const ClAttributeObj* object) const
{
    // From behind when the object faces away from this character.
    const float h = object->mLocation.getRotation().z;
    const ClVector3d toMe = mLocation.mPosition - object->mLocation.mPosition;
    return std::sin(h) * toMe.x - std::cos(h) * toMe.y < 0.0f ? 0x400 : 0;
}

void ClCharacterObj::sendSplash(ClAttributeObj* to, const ClAttackRecord& record, int damage, int attackMask)
{
    ClMsgStruckBySplashDamage splash;
    splash.mpAttacker = this;
    splash.mpImplement = this;
    splash.mFactionId = getFactionID();
    splash.mDamage = damage;
    splash.mpAttackRecord = &record;
    splash.mAttackMask = attackMask;
    splash.mMetaAttackMask = static_cast<int>(record.mMetaAttackMask);
    to->handleMessage(&splash);
}

void ClCharacterObj::handleAoeDamage(const ClAttackRecord* pAttackRecord, bool bNotify)
{
    static ClAiConstantId sActionJumpAttack(ClAiConstants::eActionTypes, "ACTION_JUMP_ATTACK");
    if (!pAttackRecord || pAttackRecord->mAOERadius <= 0.0f)
    {
        return;
    }
    int damage = pAttackRecord->mAOEDamage;
    int attackMask = static_cast<int>(pAttackRecord->mAOEAttackMask);
    // The weapons swinging now add their bits and multipliers, in slot order.
    for (int slot = 0; slot < scWeaponCount; ++slot)
    {
        const ClWeaponObj* const weapon = mpWeapon[slot];
        if (!weapon || !weapon->isWeaponCollisionOn())
        {
            continue;
        }
        if (const ClWeaponRecord* const record = weapon->getRecord())
        {
            attackMask |= static_cast<int>(record->mAttackMaskModifier);
            damage = static_cast<int>(float(damage) * record->mDamageMultiplier + 0.5f);
        }
        damage = static_cast<int>(float(damage) * getWeaponDamageModifier(slot) + 0.5f);
    }
    if (mpCurActionStateMachine && sActionJumpAttack.isHeld() && getCurActionType() == sActionJumpAttack.get())
    {
        damage = static_cast<int>(float(damage) * getJumpDamageModifier() + 0.5f);
    }
    ClWedgeFindArg arg;
    arg.mPosition = mLocation.mPosition;
    arg.mMask = 0x190F;
    arg.mpIgnoreObject = this;
    arg.mHeading = mLocation.getRotation().z + pAttackRecord->mAOEDirection * 0.01745329238474369f;
    arg.mRadius = pAttackRecord->mAOERadius;
    arg.mMinHeight = 0.0f;
    arg.mMaxHeight = 5.0f;
    arg.mFOV = pAttackRecord->mAOEFOV * 0.01745329238474369f;
    ClCollisionManager::smManager.findObjectsWedge(arg);
    const int found = std::min(arg.mNumObjects, ClFindArg::scMaxObjects);
    for (int i = 0; i < found; ++i)
    {
        ClAttributeObj* const object = arg.mapObjects[i];
        if (!object)
        {
            continue;
        }
        if (bNotify)
        {
            ClMsgWeaponSwungAt warning;
            warning.mpSwinger = this;
            warning.mpAttackRecord = pAttackRecord;
            object->handleMessage(&warning);
            continue;
        }
        const int behind = object->isKindOf(&ClScriptObj::msRTTI) ? behindBit(object) : 0;
        sendSplash(object, *pAttackRecord, damage, attackMask | behind);
    }
}

void ClCharacterObj::sayOnPropHurt(int metaAttackMask, const ClPropObj*, const ClAttackRecord*) const
{
    static ClAiConstantId sPropStruckRanged(ClAiConstants::eVoiceLogicLines, "VL_PROP_STRUCK_RANGED");
    if (metaAttackMask & 0x4)
    {
        ClVoiceLogic::say(this, sPropStruckRanged.get());
    }
}

void ClCharacterObj::resetBlockTimeout()
{
    mBlockTimeout = mpEnemyRecord ? mpEnemyRecord->mBlockTimeout : -1.0f;
}

void ClCharacterObj::setModulationColor(const ClVector3d& color, const ClVector3d& pos)
{
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mState.setModulationColor(color);
        mLastModulationColorPos = pos;
    }
}
namespace
{
constexpr float scBarkWindow = 5.0f;
} // namespace

void ClCharacterObj::sayOnEnemyKilled(int metaAttackMask, const ClCharacterObj*, const ClAttackRecord*)
{
    static ClAiConstantId sRepeated(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_KILLED_REPEATED");
    static ClAiConstantId sSlingshot(ClAiConstants::eVoiceLogicLines, "VL_SEE_ENEMY_KILLED_SLINGSHOT");
    static ClAiConstantId sSpecial(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_KILLED_SPECIAL");
    static ClAiConstantId sKilled(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_KILLED");
    if (mRepeatedKillTimer > scBarkWindow)
    {
        mRepeatedKillCount = 0;
    }
    // The window runs from the last kill.
    mRepeatedKillTimer = 0.0f;
    if (++mRepeatedKillCount >= 3)
    {
        ClVoiceLogic::say(this, sRepeated.get());
    }
    if (metaAttackMask & 0x04000000)
    {
        ClVoiceLogic::say(this, sSlingshot.get());
    }
    if (metaAttackMask & 0x00100000)
    {
        ClVoiceLogic::say(this, sSpecial.get());
    }
    ClVoiceLogic::say(this, sKilled.get());
}

void ClCharacterObj::sayOnEnemyHurt(int metaAttackMask, const ClCharacterObj*, const ClAttackRecord*) const
{
    static ClAiConstantId sCharge(ClAiConstants::eVoiceLogicLines, "VL_CHARGE_ATTACK_SUCCESS");
    static ClAiConstantId sCombo(ClAiConstants::eVoiceLogicLines, "VL_COMBO_ATTACK_SUCCESS");
    static ClAiConstantId sImpaled(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_IMPALED");
    static ClAiConstantId sRammed(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_SHOULDER_RAMMED");
    static ClAiConstantId sRanged(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_STRUCK_RANGED");
    static ClAiConstantId sStruck(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_STRUCK");
    static ClAiConstantId sBounce(ClAiConstants::eVoiceLogicLines, "VL_SEE_ENEMY_BOUNCE");
    for (const auto& [bit, line] : {std::pair{0x2, &sCharge}, std::pair{0x400, &sCombo},
                                    std::pair{0x08000000, &sImpaled}, std::pair{0x800, &sRammed}})
    {
        if (metaAttackMask & bit)
        {
            ClVoiceLogic::say(this, line->get());
        }
    }
    if (metaAttackMask & 0x4)
    {
        const bool orrin = mpEnemyRecord && ClCharacterManager::hashToPlayerNameID(mpEnemyRecord->mHashedName) ==
                                                ClCharacterManager::PLAYER_ORRIN;
        if (!orrin || (metaAttackMask & 0x40))
        {
            ClVoiceLogic::say(this, sRanged.get());
        }
    }
    ClVoiceLogic::say(this, sStruck.get());
    if (metaAttackMask & 0x00800000)
    {
        ClVoiceLogic::sayIfNear(mLocation.mPosition, 20.0f, sBounce.get(), -1, -1);
    }
}

void ClCharacterObj::sayOnHurt(int metaAttackMask, float fHealthBefore, float fHealthAfter) const
{
    static ClAiConstantId sBurn(ClAiConstants::eVoiceLogicLines, "VL_SALAMANDER_BURN");
    static ClAiConstantId sBite(ClAiConstants::eVoiceLogicLines, "VL_COCKROACH_BITE");
    static ClAiConstantId sZapped(ClAiConstants::eVoiceLogicLines, "VL_ZAPPED");
    static ClAiConstantId sVeryLow(ClAiConstants::eVoiceLogicLines, "VL_VERY_LOW_HEALTH");
    static ClAiConstantId sLow(ClAiConstants::eVoiceLogicLines, "VL_LOW_HEALTH");
    static ClAiConstantId sRepeated(ClAiConstants::eVoiceLogicLines, "VL_HURT_REPEATED");
    static ClAiConstantId sDire(ClAiConstants::eVoiceLogicLines, "VL_HURT_DIRE");
    static ClAiConstantId sSerious(ClAiConstants::eVoiceLogicLines, "VL_HURT_SERIOUS");
    static ClAiConstantId sMild(ClAiConstants::eVoiceLogicLines, "VL_HURT_MILD");
    for (const auto& [bit, line] :
         {std::pair{0x00200000, &sBurn}, std::pair{0x00400000, &sBite}, std::pair{0x01000000, &sZapped}})
    {
        if (metaAttackMask & bit)
        {
            ClVoiceLogic::say(this, line->get());
        }
    }
    if (fHealthBefore >= 0.25f && fHealthAfter < 0.25f)
    {
        ClVoiceLogic::say(this, sVeryLow.get());
    }
    if (fHealthBefore >= 0.5f && fHealthAfter < 0.5f)
    {
        ClVoiceLogic::say(this, sLow.get());
    }
    if (mStruckByHistory.numTimesSruck(scBarkWindow) >= 3)
    {
        ClVoiceLogic::say(this, sRepeated.get());
    }
    const float lost = fHealthBefore - fHealthAfter;
    if (lost > 0.3f)
    {
        ClVoiceLogic::say(this, sDire.get());
    }
    if (lost > 0.15f)
    {
        ClVoiceLogic::say(this, sSerious.get());
    }
    ClVoiceLogic::say(this, sMild.get());
}

bool ClCharacterObj::canCounterProjectile(const ClMsgStruckByProjectile* msg) const
{
    if (!msg || (msg->mAttackMask & scPiercingBlow) || !mbCounterProjectile)
    {
        return false;
    }
    if (mCounterProjectileIncludeMask != 0 || mCounterProjectileExcludeMask != 0)
    {
        return includeExclude(mCounterProjectileIncludeMask, mCounterProjectileExcludeMask, msg->mAttackMask);
    }
    if (!msg->mpProjectile)
    {
        return false;
    }
    ClVector3d flight = msg->mpProjectile->getVelocity();
    flight.z = 0.0f;
    normalize3d(flight);
    ClVector3d back = mLocation.mMatrix.getRow1();
    back.z = 0.0f;
    normalize3d(back);
    return dotProduct3d(flight, back) >= std::cos(0.7853981852531433f);
}

ClMatrix ClCharacterObj::getHeldProjectileMatrix(int boneIndex)
{
    ClVector3d start = mLocation.mPosition;
    if (ClRuvoActor* const actor = getRuvoActor())
    {
        if (const ClMatrix* const bone = actor->getBoneToModelMatrix(boneIndex))
        {
            start = mLocation.mMatrix.transform4x3(bone->getTranslation());
        }
    }
    ClAttributeObj* const target = getTarget();
    ClMatrix launch = uprightFrame(target ? ClActionUtils::getProjectileTarget(target) - start
                                          : mLocation.mMatrix.getRow1() * -1.0f);
    launch._41 = start.x;
    launch._42 = start.y;
    launch._43 = start.z;
    launch.translateLocal(0.0f, 2.0f, 0.0f);
    return launch;
}

void ClCharacterObj::handleStruckByProjectile(const ClMsgStruckByProjectile& msg)
{
    ClProjectileObj* const projectile = msg.mpProjectile;
    bool friends = getFactionID() == msg.mFactionId;
    ClAttributeObj* const firer = msg.mpFirer ? msg.mpFirer : projectile ? projectile->getFirer() : nullptr;
    if (const ClCharacterObj* const character = asCharacter(firer))
    {
        friends = friends || character->getFactionID() == getFactionID();
    }
    else if (firer && firer->isKindOf(&ClRuvoWeaponObj::msRTTI) && getFactionID() == 0)
    {
        friends = true;
    }
    ClCharacterObj* characterFirer = asCharacter(msg.mpFirer);
    if (!characterFirer && projectile)
    {
        characterFirer = asCharacter(projectile->getFirer());
    }
    // The projectile's own attack says whom it may hurt.
    const ClAttackRecord* const gate = projectile ? projectile->mpAttackRecord : nullptr;
    if (!gate || !(friends ? gate->mDamagesFriends != 0 : gate->mDamagesEnemies != 0))
    {
        return;
    }
    if (canCounterProjectile(&msg))
    {
        const ClMatrix mat = getHeldProjectileMatrix(mCounterProjectileBoneIndex);
        projectile->switchTargetOnDeflect(this, mat, mCounterProjectileOverride);
        struckAudio(characterFirer, msg.mpAttackRecord, false, true, false);
        return;
    }
    const bool skipBoxes = msg.mSkipObbTest || (mpEnemyRecord && mpEnemyRecord->mSkipProjectileObbTest);
    if (getRuvoActor() && !skipBoxes)
    {
        handleStruckByProjectile_Ruvo(msg);
    }
    else
    {
        handleStruckByProjectile_Default(msg);
    }
}

void ClCharacterObj::afterProjectileBlow(const ClMsgStruckByProjectile& msg, STRUCK_RESULT result)
{
    if (result == SR_STRUCK_DAMAGE)
    {
        startDamageOverTime(msg.mpFirer, msg.mpAttackRecord);
    }
    if (result != SR_NOTSTRUCK)
    {
        handleFaceAttacker(msg.mpFirer, msg.mAttackMask);
    }
}

void ClCharacterObj::handleStruckByProjectile_Ruvo(const ClMsgStruckByProjectile& msg)
{
    ClRuvoActor* const actor = getRuvoActor();
    if (!actor)
    {
        return;
    }
    const ClVector3d delta = msg.mPos - msg.mLastPos;
    ClVector3d deltaNorm = delta;
    normalize3d(deltaNorm);
    const float reach = mpEnemyRecord
                            ? std::max(mpEnemyRecord->mWeaponCollisionRadiusXY, mpEnemyRecord->mWeaponCollisionRadiusZ)
                            : 0.0f;
    const ClVector3d start = msg.mLastPos;
    const ClVector3d sweep = delta + deltaNorm * reach;
    ClVector3d normal(0.0f, 0.0f, 0.0f);
    float ratio = 1.0f;
    float radius = msg.mRadius;
    const int obbIndex = actor->handleOBBCollision(start, sweep, normal, ratio, radius);
    if (obbIndex == -1)
    {
        return;
    }
    const ClVector3d facing = deltaNorm * -1.0f;
    ClVector3d right = crossProduct3d(ClVector3d(0.0f, 0.0f, 1.0f), facing);
    normalize3d(right);
    ClVector3d up = crossProduct3d(right, facing);
    normalize3d(up);
    ClMatrix rotMat;
    rotMat.loadIdentity();
    rotMat.setAxes(right, facing, up);
    const int bone = actor->getBoneIndexByOBBIndex(obbIndex);
    const ClVector3d pos = start + sweep * ratio;
    const int meta = static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord));
    const STRUCK_RESULT result =
        struck(msg.mpFirer, msg.mpProjectile, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask, meta, true, pos, sweep);
    ClProjectileObj* const projectile = msg.mpProjectile;
    if (result == SR_DEFLECTED)
    {
        if (projectile)
        {
            projectile->deflect(normal, ratio);
        }
    }
    else if (result != SR_NOTSTRUCK)
    {
        ClMatrix relative = rotMat;
        relative._41 = pos.x;
        relative._42 = pos.y;
        relative._43 = pos.z;
        if (const ClMatrix* const toBox = actor->getWorldToOBBMatrix(obbIndex))
        {
            relative.multMatrix(*toBox);
        }
        if (projectile)
        {
            if (projectile->isSticky() && !isPlayable() && bone >= 0)
            {
                projectile->strike(this, bone, relative); // it sticks in the body part
            }
            else
            {
                projectile->strike(this, 2);
            }
        }
        if (mpEnemyRecord && mpEnemyRecord->mBloodPierceParticleId != 0 && bone >= 0)
        {
            const unsigned int handle = ClParticleManager::generateParticle(
                mpEnemyRecord->mBloodPierceParticleId, pos, rotMat.getEulerAngles(), mSectorIndex, -1.0f, false);
            if (ClParticleObj* const blood = ClParticleManager::getParticleObject(handle))
            {
                blood->attachToBone(this, static_cast<unsigned int>(bone));
            }
        }
    }
    afterProjectileBlow(msg, result);
}

void ClCharacterObj::handleStruckByProjectile_Default(const ClMsgStruckByProjectile& msg)
{
    const int meta = static_cast<int>(QzGetMetaAttackMask(msg.mpAttackRecord));
    const STRUCK_RESULT result = struck(msg.mpFirer, msg.mpProjectile, msg.mDamage, msg.mpAttackRecord, msg.mAttackMask,
                                        meta, true, msg.mPos, msg.mPos - msg.mLastPos);
    if (ClProjectileObj* const projectile = msg.mpProjectile)
    {
        if (result == SR_DEFLECTED)
        {
            projectile->deflect(msg.mCollisionNormal, 1.0f);
        }
        else if (result != SR_NOTSTRUCK)
        {
            projectile->strike(this, 2);
        }
    }
    afterProjectileBlow(msg, result);
}
