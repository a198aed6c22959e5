#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

#include <initializer_list>

#include <algorithm>
#include <new>

#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzMathFunc.h"
#include "QzMath/QzString.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/ClPlayerTargetableObj.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"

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
      mpLinkedMovePartner(nullptr), mCurBehaviorType(0), mLoopTimes(0), mCurVelocity(0.0f, 0.0f, 0.0f),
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
        if (musicThreat)
        {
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
        if (musicThreat)
        {
            ClAdaptiveMusicDB::removeAlert(this);
        }
    }
    mOldOneShotScriptFlags |= mNewOneShotScriptFlags;
    mNewOneShotScriptFlags = 0;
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
ClAiConstantId saInpImmobilized[3] = {{ClAiConstants::eInputs, "INP_IMMOBILIZED1"},
                                      {ClAiConstants::eInputs, "INP_IMMOBILIZED2"},
                                      {ClAiConstants::eInputs, "INP_IMMOBILIZED3"}};
ClAiConstantId sInpInvulnerable(ClAiConstants::eInputs, "INP_INVULNERABLE");
ClAiConstantId sInpOnGround(ClAiConstants::eInputs, "INP_ONGROUND");
ClAiConstantId sInpOnGroundBack(ClAiConstants::eInputs, "INP_ONGROUND_BACK");
ClAiConstantId sInpLosToTarget(ClAiConstants::eInputs, "INP_LOS_TO_TARGET");
ClAiConstantId sInpDotApplied(ClAiConstants::eInputs, "INP_DOT_APPLIED");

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
}

void ClCharacterObj::startUsingMorpherMemory()
{
    ClCharacterManager::startUsingMorpherMemory();
}

void ClCharacterObj::stopUsingMorpherMemory()
{
    ClCharacterManager::stopUsingMorpherMemory();
}

int ClCharacterObj::getCurActionType() const
{
    const ClStateData* state = mpCurActionStateMachine ? mpCurActionStateMachine->mpCurState : nullptr;
    return state ? static_cast<int>(state->mType.get()) : 0;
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

ClAttributeObj* ClCharacterObj::getTarget()
{
    return mpTargeting ? mpTargeting->mpCurTarget : nullptr;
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
            spritePart ? static_cast<const ClSpriteSubObj*>(obj)->mpOwner : static_cast<const ClCharacterObj*>(obj);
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
    return mCharacterStats.mHP > 0;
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
    createTransforms();
    mRudiAnimationChange = false;
    mLastValidPosition = mLocation.mPosition;
}

void ClCharacterObj::updateVisibility()
{
    if (!mpDrawAttrib)
    {
        return;
    }
    mpDrawAttrib->mSectorIndex = mSectorIndex;
    if (mpActor)
    {
        ClVector3d minimum;
        ClVector3d maximum;
        mpActor->getVisibilityExtents(mLocation.mMatrix, minimum, maximum);
        mpDrawAttrib->setVisibilityAabb(minimum, maximum);
    }
    else
    {
        mpDrawAttrib->setVisibilitySphere(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f);
        mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
    }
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
        mpWalkableObject = nullptr;
        mpCarriedObject = nullptr;
        mpZLockTarget = nullptr;
    }
    stopSloshCue();
}

void ClCharacterObj::stopSloshCue()
{
    if (mWaterSloshSfxHandle)
    {
        ClAudio::keyOffCue(mWaterSloshSfxHandle);
        ClAudio::freeCue(mWaterSloshSfxHandle);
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
    // The steering runs only for face and navigation actions that ask for it;
    // there are none until the action machines join.
    const bool steer = false;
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
            // The damage itself joins with combat.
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
    if (mOnGround)
    {
        setInput(sInpOnGround.get());
        if (mOnGroundBack)
        {
            setInput(sInpOnGroundBack.get());
        }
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
        // The linked moves join with the link animations; the queue empties every frame.
        mNumQueuedLinkedMoves = 0;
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
    case MSG_STRUCK:
    case MSG_STRUCK_BY_WEAPON:
    case MSG_STRUCK_BY_PROJECTILE:
    case MSG_STRUCK_BY_SPLASH_DAMAGE:
    case MSG_STRUCK_BY_SHOULDER_CHARGE:
    case MSG_STRUCK_BY_COCKROACH:
    case MSG_STRUCK_BY_DEVICE:
    case MSG_STRUCK_BY_LINK_ATTACK:
    case MSG_HEALTH_BY_OBJ:
    case MSG_PROJECTILE_SHOT_AT:
    case MSG_WEAPON_SWUNG_AT:
    case MSG_ON_ENTER_ACTION:
    case MSG_ON_EXIT_ACTION:
        // Their handlers join with combat; each of these kinds counts as handled.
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
            // Voice banks go through the voice logic, which joins with the AI work.
            playFigureCue(msg, true);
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
        if (const ClPlayer* player = QzPlayerManagement::findPlayer(mEngineAdapter))
        {
            params.mPlayOnRemoteOverride = player->getIndex() >= 1 ? 1 << (player->getIndex() - 1) : 0;
        }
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
        {"sauSetPosition", &ClCharacterObj::sauSetPosition},
        {"sauSetRotation", &ClCharacterObj::sauSetRotation},
        {"sauSetSector", &ClCharacterObj::sauSetSector},
        {"sauGetPosition", &ClCharacterObj::sauGetPosition},
        {"sauGetRotation", &ClCharacterObj::sauGetRotation},
        {"sauGetSector", &ClCharacterObj::sauGetSector},
        {"sauGetHitPoints", &ClCharacterObj::sauGetHitPoints},
        {"sauGetMaxHitPoints", &ClCharacterObj::sauGetMaxHitPoints},
        {"sauSetDefaultCharacterLOD", &ClCharacterObj::sauSetDefaultCharacterLOD},
        {"sauRemoveObjectCollisionAttrib", &ClCharacterObj::sauRemoveObjectCollisionAttrib},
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
