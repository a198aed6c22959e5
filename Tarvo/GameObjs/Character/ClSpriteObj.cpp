/*
 * Ties an AI body to the visible sub-object that stands in for it in the world. Scripts choose the
 * record and motion types with sauInitTypeFromRecord() and build the sub-object with
 * sauInitSubObj(); activate() then uses both, so they have to run first. Each tickAction() picks a
 * motion and flies it, unless the sprite is dying or its mini game is running. miniGameResult()
 * turns the outcome into voice lines, hints and health. die() and prepForDestroy() take the sprite
 * out of the inventory and the powers before its sub-object is destroyed.
 */
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

#include <algorithm>
#include <new>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpriteMotionDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

const ClRTTI ClSpriteObj::msRTTI = {"ClSpriteObj", &ClCapturableObj::msRTTI};

namespace
{
ClAiConstantId sAnimWalkA(ClAiConstants::eAnimations, "ANIM_WALKA");
ClAiConstantId sInpForceIdle(ClAiConstants::eInputs, "INP_FORCE_IDLE");
ClAiConstantId sVlRecordingSuccess(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_RECORDING_SUCCESS");
ClAiConstantId sVlRecordingFail(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_RECORDING_FAIL");
ClAiConstantId sVlIncreaseHealth(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_INCREASE_HEALTH");
// By power id 0 to 6: the line said on a capture without a game.
ClAiConstantId saVlGotPower[] = {{ClAiConstants::eVoiceLogicLines, "VL_SPRITE_GOT_POWER_HEALTH"},
                                 {ClAiConstants::eVoiceLogicLines, "VL_SPRITE_GOT_POWER_DASH"},
                                 {ClAiConstants::eVoiceLogicLines, "VL_SPRITE_GOT_POWER_BARRIER"},
                                 {ClAiConstants::eVoiceLogicLines, "VL_SPRITE_GOT_POWER_WHIRLWIND"},
                                 {ClAiConstants::eVoiceLogicLines, "VL_SPRITE_GOT_POWER_DISTRACT"},
                                 {ClAiConstants::eVoiceLogicLines, "VL_SPRITE_GOT_POWER_DAMAGE"}};
// By power id 1 to 8: the hint of a type's first capture.
const char* const scaFirstCaptureHints[] = {"XU_21_026", "XU_21_030", "XU_21_027", "XU_21_028",
                                            "XU_21_031", "XU_21_029", "XU_21_032", "XU_21_033"};

void say(const ClCharacterObj* speaker, ClAiConstantId& line)
{
    if (speaker && line.isHeld())
    {
        ClVoiceLogic::say(speaker, line.get());
    }
}

// Takes the pointer by reference and clears it, so a second call on the same effect does nothing.
void softKill(ClParticleObj*& pfx)
{
    if (pfx)
    {
        ClParticleManager::destroyParticle(pfx, true);
        pfx = nullptr;
    }
}
} // namespace

// The base constructors have already run here, so this class's record is the one that stays.
ClSpriteObj::ClSpriteObj()
{
    mpRTTI = &msRTTI;
}

void ClSpriteObj::resetStatics()
{
    ClSpriteSubObj::resetStatics();
}

void ClSpriteObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClSpriteObj> scaMethods[] = {
        {"sauCharacterInit", &ClSpriteObj::sauCharacterInit},
        {"sauInitSubObj", &ClSpriteObj::sauInitSubObj},
        {"sauSetPosition", &ClSpriteObj::sauSetPosition},
        {"sauSetRotation", &ClSpriteObj::sauSetRotation},
        {"sauSetSector", &ClSpriteObj::sauSetSector},
        {"sauInitTypeFromRecord", &ClSpriteObj::sauInitTypeFromRecord},
        {"sauDrawCapturePFX", &ClSpriteObj::sauDrawCapturePFX},
        {"sauSetCaptureRecord", &ClSpriteObj::sauSetCaptureRecord},
        {"sauGetPosition", &ClSpriteObj::sauGetPosition},
        {"sauGetRotation", &ClSpriteObj::sauGetRotation},
        {"sauGetSector", &ClSpriteObj::sauGetSector},
        {"sauSpriteGetSubObjPosition", &ClSpriteObj::sauSpriteGetSubObjPosition},
        {"sauSpriteSetSubObjPosition", &ClSpriteObj::sauSpriteSetSubObjPosition},
        {"sauSpriteDeactivatePFX", &ClSpriteObj::sauSpriteDeactivatePFX},
        {"sauSetNettable", &ClSpriteObj::sauSetNettable},
    };
    QzBindScriptMethods("ClSpriteObj", scaMethods);
}

// The container type is ignored. The object is built in place in 16-byte aligned memory; when the
// allocation fails the sprite goes on without a visible body, which is why the other methods test
// mpSubObj.
void ClSpriteObj::initSubObj(const char*, const char* containerId)
{
    void* memory = ClMemory::allocate(sizeof(ClSpriteSubObj), 16);
    if (!memory)
    {
        return;
    }
    mpSubObj = new (memory) ClSpriteSubObj(this);
    mpSubObj->initialize(QzMakeSymbol(containerId));
    mpSubObj->setNameWithAlloc("mountedOperator");
    if (mpSubObj->mpRuvoActor)
    {
        mpSubObj->mpRuvoActor->setRuvoAnim(sAnimWalkA.get(), 0, 0, 1.0f, true, 0xFFFFFFFFu, 0);
    }
    mpSubObj->setSectorIndex(mSectorIndex);
}

// Collision and targeting meet the visible body: each attribute leaves its
// manager (and its owner) at once and joins it again owned by the sub-object.
// Queued, the addition would be dropped while the removal still waits.
void ClSpriteObj::moveAttributesToSubObj()
{
    // The collision attribute is optional, the targetable one is a member and always moves. The
    // caller has to make sure that mpSubObj is set.
    if (mpCollisionAttrib)
    {
        ClCollisionManager::smManager.removeAttribute(mpCollisionAttrib, false);
        ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, mpSubObj, false);
    }
    ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, mpSubObj, false);
}

void ClSpriteObj::activate()
{
    if (mActive)
    {
        return;
    }
    ClCapturableObj::activate();
    if (mpSubObj)
    {
        mpSubObj->activate();
        moveAttributesToSubObj();
    }
    if (mpLeisurelyConvictionRecord)
    {
        // Comes before the middle values below are worked out, because the motion record supplies
        // the flight's parameters. Without a record the present ones stay.
        setConviction(mpLeisurelyConvictionRecord);
    }
    mpCurrentConvictionRecord = mpLeisurelyConvictionRecord;
    mDesiredWander = ClVector3d(0.0f, 0.0f, 0.0f);
    mCurrentWander = ClVector3d(0.0f, 1.0f, 0.0f);
    mClimbing = true;
    // Starts in the middle of the turn range: limits of 0.5 and 4.0 give 2.25.
    mCurrentDeltaTheta = (mMinDeltaTheta + mMaxDeltaTheta) * 0.5f;
    mSwarmTargetTimer = mFlyAwayTimer = mFlyAwayAltitudeBoost = 0.0f;
    mLastGoodCameraPos = ClVector3d(0.0f, 0.0f, 0.0f);
    mbMiniGameActiveForThisCapturable = false;
    // Id 0 means that no id was given, so the inventory is not asked.
    if (mUniqueSpriteID != 0)
    {
        mbHasBeenCaptured = ClSpriteInventory::smpClSpriteInventoryInstance->hasBeenCaptured(mUniqueSpriteID);
    }
    const ClVector3d p = mLocation.mPosition;
    // The visible body starts above the AI body by the middle of the height range: offsets of 1
    // and 3 put it 2 units up. Destinations and last destinations start equal, so the first tick
    // sees no jump.
    const ClVector3d vis = p + ClVector3d(0.0f, 0.0f, (mMinZOffset + mMaxZOffset) * 0.5f);
    mLastAiDestination = mAiDestination = p;
    mLastVisDestination = mVisDestination = mVisPosition = vis;
    mTypeCountPersistSymbol = ClSpriteCaptureList::getTypeCountHash(spriteDbId());
}

void ClSpriteObj::deactivate()
{
    if (!mActive)
    {
        return;
    }
    // activate() may have joined this attribute with the sub-object as its owner, so it leaves the
    // manager before that object is deactivated.
    ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    if (mpSubObj)
    {
        mpSubObj->deactivate();
    }
    ClCapturableObj::deactivate();
}

// Leaves mpSubObj set. die() clears it afterwards, so that a later prepForDestroy() finds no
// sub-object to destroy again.
void ClSpriteObj::destroySubObj()
{
    if (mpSubObj)
    {
        mpSubObj->deactivate();
        mpSubObj->destroy();
    }
}

void ClSpriteObj::releaseSubObjActor()
{
    if (mpSubObj)
    {
        mpSubObj->releaseActor();
    }
}

void ClSpriteObj::die()
{
    // Only the base class's death is guarded by the flag; the clean-up below runs on every call
    // and finds no sub-object the second time.
    if (!mbDyingMessageSent)
    {
        ClCharacterObj::die();
    }
    ClSpriteInventory::smpClSpriteInventoryInstance->unregisterSpriteInUse(this);
    QzSpritePowers::forgetSprite(this);
    destroySubObj();
    mpSubObj = nullptr;
}

void ClSpriteObj::prepForDestroy()
{
    ClCapturableObj::prepForDestroy();
    ClSpriteInventory::smpClSpriteInventoryInstance->unregisterSpriteInUse(this);
    QzSpritePowers::forgetSprite(this);
    destroySubObj();
}

void ClSpriteObj::tickAction(float dT)
{
    ClCapturableObj::tickAction(dT);
    if (mbDyingMessageSent || mbMiniGameActiveForThisCapturable)
    {
        return;
    }
    // A sprite whose id the inventory no longer allows dies here, and the return keeps the motion
    // below from running after die() has dropped the sub-object.
    if (mUniqueSpriteID != 0 && !ClSpriteInventory::smpClSpriteInventoryInstance->isAllowedToLive(mUniqueSpriteID))
    {
        die();
        return;
    }
    if (mbConfined && sInpForceIdle.isHeld())
    {
        setInput(sInpForceIdle.get());
    }
    if (dT > 0.0f)
    {
        // Selected before the motion so that doMotion() already flies with this tick's choice. A
        // zero time step skips both.
        selectMotionConviction(dT);
        doMotion(dT);
    }
}

// Returns 0 without a sub-object. When the actor or the bone is missing the effect is still made
// and its handle returned, but it stays where it was generated instead of following the body.
unsigned int ClSpriteObj::attachParticleToCapturableBone(int effectId, int boneId)
{
    if (!mpSubObj)
    {
        return 0;
    }
    const ClLocation& at = mpSubObj->mLocation;
    const unsigned int handle =
        ClParticleManager::generateParticle(effectId, at.mPosition, at.getRotation(), mpSubObj->mSectorIndex, -1.0f, true);
    ClParticleObj* const particle = ClParticleManager::getParticleObject(handle);
    const int bone = mpSubObj->mpRuvoActor ? mpSubObj->mpRuvoActor->getBoneIndex(boneId, 0) : -1;
    if (particle && bone >= 0)
    {
        particle->attachToBone(mpSubObj, static_cast<unsigned int>(bone));
    }
    return handle;
}

void ClSpriteObj::manageLOD(float dT)
{
    if (mpSubObj)
    {
        manageLODAt(dT, mpSubObj->mLocation.mPosition);
    }
}

void ClSpriteObj::tickBuild(float dT)
{
    ClCapturableObj::tickBuild(dT);
    if (mpSubObj)
    {
        mpSubObj->tickBuild(dT);
    }
}

ClRuvoActor* ClSpriteObj::getCapturableRuvoActor()
{
    return mpSubObj ? mpSubObj->mpRuvoActor : nullptr;
}

// The player is the one the sub-object names as attacking, so without a sub-object there are no
// lines, hints or health. A skipped game says only the power's line, and only on a capture; a
// played one says success or failure. The type counts are read before the base class handles the
// result and are taken as not yet including this capture.
void ClSpriteObj::miniGameResult(bool skipped, bool captured)
{
    ClPlayerObj* player = mpSubObj ? mpSubObj->mpAttackingPlayer : nullptr;
    const int power = mpSpriteRecord ? mpSpriteRecord->mPowerID : 0;
    if (skipped)
    {
        // Powers 1 to 6 use entries 0 to 5. Power 0, which also stands for a missing record, has
        // no line.
        if (captured && power >= 1 && power <= 6)
        {
            say(player, saVlGotPower[power - 1]);
        }
    }
    else if (player)
    {
        if (captured)
        {
            say(player, sVlRecordingSuccess);
            // A stored count of 0 means the first capture of this type. Power 3, for example,
            // shows entry 2 of the hints.
            if (QzStore::readInt(mTypeCountPersistSymbol) == 0 && power >= 1 && power <= 8)
            {
                ClHintWidget::activateHintMessageBox(scaFirstCaptureHints[power - 1]);
            }
        }
        else
        {
            say(player, sVlRecordingFail);
        }
    }
    // Every second health sprite of a type raises the maximum health.
    if (captured && player && power == QzSpritePowers::eHealth &&
        ClSpriteCaptureList::typeCount(mpSpriteRecord->mpSpriteName) % 2 == 1)
    {
        static const SYMBOL scMaxHealthKey = QzMakeSymbol("/Player/MaxHealth");
        // An earlier count of 1 makes this the second capture, so the maximum rises: 125 becomes
        // 150, while 190 stops at 200. The step starts from the stored maximum, not from the
        // player's current one.
        const int health = std::min(QzStore::readInt(scMaxHealthKey) + scHealthStep, scMaxHealth);
        QzStore::writeInt(scMaxHealthKey, health);
        // The raise also refills health, except for a player who used the combat cheat, whose
        // current health is kept. The maximum changes either way.
        if (!player->mbUsedCombatCheat)
        {
            player->mCharacterStats.mHP = health;
        }
        player->mCharacterStats.mMaxHP = health;
        say(player, sVlIncreaseHealth);
    }
    ClCapturableObj::miniGameResult(skipped, captured);
    if (mpSubObj)
    {
        mpSubObj->miniGameResult(captured);
    }
    // Lets tickAction() resume the flight, whatever the result was.
    mbMiniGameActiveForThisCapturable = false;
}

// Both layers' destinations and the visible position are set to the same point, so the flight does
// not pull the sprite back to where it was. Unlike in activate(), no height offset is added.
void ClSpriteObj::setSubObjPosition(ClVector3d& pos)
{
    setPosition(pos);
    mLastVisDestination = mVisDestination = mVisPosition = pos;
    mLastAiDestination = mAiDestination = pos;
    if (mpSubObj)
    {
        mpSubObj->setPosition(pos);
        mpSubObj->teleported();
    }
    teleported();
}

void ClSpriteObj::sauInitSubObj()
{
    const char* type = nullptr;
    const char* id = nullptr;
    ClScript::getParam(type);
    ClScript::getParam(id);
    initSubObj(type, id);
}

// A null name changes nothing; an unknown one falls back to the default record. If there is no
// default either, the sprite still gets an id but keeps its former motion records.
void ClSpriteObj::sauInitTypeFromRecord()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    if (!name)
    {
        return;
    }
    const ClSpriteDB& db = ClSpriteDB::instance();
    mpSpriteRecord = db.getRecordByName(name);
    if (!mpSpriteRecord)
    {
        mpSpriteRecord = db.getDefaultRecord();
    }
    // The generator is handed the sprite itself, so the record is put in place first.
    mUniqueSpriteID = ClSpriteInventory::smpClSpriteInventoryInstance->generateUniqueSpriteID(this);
    mWingPFX = mTrailPFX = mUncapturedPFX = nullptr;
    if (!mpSpriteRecord)
    {
        return;
    }
    const ClSpriteMotionDB& motions = ClSpriteMotionDB::instance();
    mpLeisurelyConvictionRecord = motions.getRecordByName(mpSpriteRecord->mpLeisurelyConvictionMotionType);
    mpAggressiveConvictionRecord = motions.getRecordByName(mpSpriteRecord->mpAggressiveConvictionMotionType);
    mpFlyAwayConvictionRecord = motions.getRecordByName(mpSpriteRecord->mpFlyAwayConvictionMotionType);
    mpActivatedConvictionRecord = motions.getRecordByName(mpSpriteRecord->mpActivatedConvictionMotionType);
    mpConfinedConvictionRecord = motions.getRecordByName(mpSpriteRecord->mpConfinedConvictionMotionType);
}

void ClSpriteObj::sauSetNettable()
{
    bool nettable = true;
    ClScript::getParam(nettable);
    mbNettable = nettable;
}

// Draws nothing: it ends the uncaptured effect, if there is one.
void ClSpriteObj::sauDrawCapturePFX()
{
    softKill(mUncapturedPFX);
}

void ClSpriteObj::sauSpriteDeactivatePFX()
{
    softKill(mUncapturedPFX);
    softKill(mWingPFX);
    softKill(mTrailPFX);
    mbUncapturedPFXActive = mbWingPFXActive = mbTrailPFXActive = false;
}

// The sub-object keeps a sector index of its own, so both have to be set to stay together.
void ClSpriteObj::sauSetSectorIndex()
{
    int sector = 0;
    ClScript::getParam(sector);
    setSectorIndex(sector);
    if (mpSubObj)
    {
        mpSubObj->setSectorIndex(sector);
    }
}

// Falls back to the AI body's position when there is no visible one.
void ClSpriteObj::sauSpriteGetSubObjPosition()
{
    ClScript::returnValue(mpSubObj ? mpSubObj->mLocation.mPosition : mLocation.mPosition);
}

void ClSpriteObj::sauSpriteSetSubObjPosition()
{
    ClVector3d position(0.0f, 0.0f, 0.0f);
    ClScript::getParam(position);
    setSubObjPosition(position);
}
