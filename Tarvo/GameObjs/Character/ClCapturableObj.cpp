/*
 * Turns a net strike on a creature into a capture, and shows or hides the creature by its distance
 * from the camera. handleMessage filters the strike, then either reports a capture at once for a
 * creature the inventory already knows or hands it to the capture widget's game. miniGameResult
 * closes both paths: it stores a new capture and restarts the animation that was cut off. While
 * the game runs, mbMiniGameActiveForThisCapturable makes the tick force idling and makes the
 * distance checks hide the model and stop its effects.
 */
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

#include <cstring>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

const ClRTTI ClCapturableObj::msRTTI = {"ClCapturableObj", &ClCharacterObj::msRTTI};

namespace
{
ClAiConstantId sInpForceIdle(ClAiConstants::eInputs, "INP_FORCE_IDLE");
ClAiConstantId sAnimIdle(ClAiConstants::eAnimations, "ANIM_IDLE");
ClAiConstantId sAnimStunned(ClAiConstants::eAnimations, "ANIM_STUNNEDA");
constexpr int scStunnedSpriteType = 8;

bool isMultiplayerLevel()
{
    // A level without a database row counts as not multiplayer.
    const ClLevelRecord* row = ClLevelDB::instance().getLevel(ClPersistentStore::sCurrentStore.maLevelName);
    return row && row->getIsMultiplayer();
}

void playLooping(ClRuvoActor* actor, int anim)
{
    if (actor)
    {
        actor->setRuvoAnim(anim, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0);
    }
}
} // namespace

ClCapturableObj::ClCapturableObj()
{
    mpRTTI = &msRTTI;
}

int ClCapturableObj::spriteDbId() const
{
    // 0 stands for a creature without a record.
    return mpSpriteRecord ? mpSpriteRecord->mDBID : 0;
}

void ClCapturableObj::readIdentity()
{
    const ClSpriteInventory& inventory = *ClSpriteInventory::smpClSpriteInventoryInstance;
    mUniqueSpriteID = inventory.generateUniqueSpriteID(this);
    // Must follow the line above, since the flag is looked up under the new id.
    mbHasBeenCaptured = inventory.hasBeenCaptured(mUniqueSpriteID);
}

void ClCapturableObj::activate()
{
    ClCharacterObj::activate();
    // The base call returns early for a character that is already active, but the identity and the
    // count key are read on every call.
    readIdentity();
    // The key is taken from the sprite record held now, so the record has to be in place before
    // activation.
    mTypeCountPersistSymbol = ClSpriteCaptureList::getTypeCountHash(spriteDbId());
}

void ClCapturableObj::setTransientName(const char* name)
{
    // A null or empty name keeps the earlier transient id instead of clearing it.
    if (name && name[0] != '\0')
    {
        mTransientID = QzMakeSymbol(name);
    }
    readIdentity();
}

void ClCapturableObj::tickAction(float dT)
{
    ClCharacterObj::tickAction(dT);
    // Repeated on each tick of the game, until miniGameResult clears the flag.
    if (mbMiniGameActiveForThisCapturable && sInpForceIdle.isHeld())
    {
        setInput(sInpForceIdle.get());
    }
    manageLOD(dT);
}

bool ClCapturableObj::beckon(const ClVector3d& target)
{
    mBeckonTargetLocation = target;
    mbBeckoned = true;
    // The lingering time is only read here, so calling this does not advance it. The comparison is
    // strict: with 5 seconds in the record, exactly 5.0 still gives false, and so does a missing
    // record.
    return mpSpriteRecord && mBeckonedTotalTime > mpSpriteRecord->mEatsFruitInSecs;
}

ClRuvoActor* ClCapturableObj::getCapturableRuvoActor()
{
    return getRuvoActor();
}

unsigned int ClCapturableObj::attachParticleToCapturableBone(int effectId, int boneId)
{
    return attachParticleToBone(effectId, boneId, -1.0f);
}

ClPlayerObj* ClCapturableObj::acceptNetStrike(const ClMsgStruckByWeapon& strike, float& lastNetTime,
                                              const ClSpriteRecord* record, const ClAttributeObj& where)
{
    // Only a player's net catches: the capture fills a player's inventory.
    if (!strike.mpAttacker || !strike.mpAttacker->isKindOf(&ClPlayerObj::msRTTI))
    {
        return nullptr;
    }
    // A sweep that touches on consecutive samples counts once.
    const float now = ClClock::getAbsoluteSec();
    // A rejected touch does not move the stamp. With strikes at 10.00, 10.05 and 10.12 seconds the
    // second is dropped, and the third is measured from 10.00, so it counts.
    if (now - lastNetTime <= scNetDebounceSeconds)
    {
        return nullptr;
    }
    lastNetTime = now;
    // Without a record the strike still counts; it just has no effect to show.
    if (record)
    {
        ClParticleManager::generateParticle(record->mEffectOnCaptureID, where.mLocation.mPosition,
                                            where.mLocation.getRotation(), where.mSectorIndex, 2.0f, true);
    }
    // The kind test at the top is what makes this downcast valid.
    return static_cast<ClPlayerObj*>(strike.mpAttacker);
}

bool ClCapturableObj::handleMessage(const ClMsg* msg)
{
    if (msg->mType != MSG_STRUCK_BY_WEAPON)
    {
        return ClCharacterObj::handleMessage(msg);
    }
    const ClMsgStruckByWeapon& strike = *static_cast<const ClMsgStruckByWeapon*>(msg);
    const ClWeaponRecord* weapon = strike.mpWeapon ? strike.mpWeapon->getRecord() : nullptr;
    // A strike that fails here is still reported as handled, so no weapon strike sent as this
    // message reaches the character's own blow handling. The null test on the weapon has to stay
    // ahead of the name comparison.
    if (mbDyingMessageSent || !weapon || std::strcmp(weapon->mName, "Butterfly Net") != 0 ||
        ClSpriteCaptureWidget::isGameActive() || !mbNettable)
    {
        return true;
    }
    // Comes after the other conditions because it stamps the debounce time and starts the effect;
    // a strike refused above must do neither.
    ClPlayerObj* const player = acceptNetStrike(strike, mTimeOfLastNetCollision, mpSpriteRecord, *this);
    if (!player)
    {
        return true;
    }
    mpAttackingPlayer = player;
    // No game for a creature already in the inventory. miniGameResult finds it there as well, so
    // it gives no pickups and counts nothing a second time.
    if (ClSpriteInventory::smpClSpriteInventoryInstance->hasBeenCaptured(mUniqueSpriteID))
    {
        miniGameResult(true, true);
        return true;
    }
    ClRuvoActor* actor = getCapturableRuvoActor();
    // Saved before the idle loop below replaces it; -1 means there is nothing to restore.
    mAnimIDInterruptedByMiniGame = actor ? actor->mAnimId : -1;
    playLooping(actor, spriteDbId() == scStunnedSpriteType ? sAnimStunned.get() : sAnimIdle.get());
    // Raised before the widget receives the creature, so that a result can only arrive after it
    // and clear it again.
    mbMiniGameActiveForThisCapturable = true;
    ClSpriteCaptureWidget::startSpriteCaptureGame(this);
    return true;
}

void ClCapturableObj::miniGameResult(bool, bool captured)
{
    // Cleared for a lost game too, otherwise the creature would stay hidden and idle.
    mbMiniGameActiveForThisCapturable = false;
    if (captured)
    {
        // Set even where nothing is stored, as in a multiplayer level; checkUncapturedPFX ends its
        // effect on this flag.
        mbHasBeenCaptured = true;
        ClSpriteInventory& inventory = *ClSpriteInventory::smpClSpriteInventoryInstance;
        const char* level = ClPersistentStore::sCurrentStore.maLevelName;
        // The inventory is asked here because the member flag was set just above and can no longer
        // tell a first capture from a repeat.
        if (!isMultiplayerLevel() && !inventory.hasBeenCaptured(mUniqueSpriteID))
        {
            createPickups();
            inventory.getCaptureList().add(static_cast<unsigned int>(mUniqueSpriteID));
            // A level whose name starts with these eight characters, such as MnAttack_02, records
            // the capture but leaves the count by type alone.
            if (std::strncmp(level, "MnAttack", 8) != 0)
            {
                ClSpriteCaptureList::typeIncrement(mTypeCountPersistSymbol, spriteDbId());
            }
        }
    }
    restoreInterruptedAnim();
}

void ClCapturableObj::manageLOD(float dT)
{
    manageLODAt(dT, mLocation.mPosition);
}

void ClCapturableObj::manageLODAt(float dT, const ClVector3d& where)
{
    // Without a game camera the last position seen is used, which is the origin until a camera has
    // been seen.
    if (const ClGameCamera* const camera = ClCameraMgr::getGameCamera())
    {
        mLastGoodCameraPos = camera->getCameraMatrix().getTranslation();
    }
    // Hidden, it keeps animating all the same.
    ClRuvoActor* const actor = getCapturableRuvoActor();
    if (actor && actor->mbForceInvisible && actor->getSkeleton())
    {
        // Seconds become whole milliseconds with the fraction cut off: a frame of 1/60 second
        // passes 16.
        actor->getSkeleton()->Update(static_cast<unsigned int>(1000.0f * dT));
    }
    const ClVector3d offset = where - mLastGoodCameraPos;
    const float dist = offset.magnitude3d();
    checkTrailPFX_LOD(dist);
    checkWingPFX_LOD(dist);
    checkUncapturedPFX(dist);
    checkModel_LOD(dist);
}

// Callers must have checked mpSpriteRecord, because starting an effect reads its bone id.
void ClCapturableObj::checkPFXBand(ClParticleObj*& pfx, bool& active, int effectId, float minDist, float maxDist,
                                   float dist, bool stop)
{
    stop = stop || mbMiniGameActiveForThisCapturable;
    if (active)
    {
        // For a band of 10 to 50, a running effect stops below 7 or above 53 and a stopped one
        // starts only between 13 and 47. In the gaps nothing changes, which prevents flicker at
        // the edge. A band no wider than 6 never starts its effect.
        if (stop || dist > maxDist + scLODHysteresis || dist < minDist - scLODHysteresis)
        {
            if (pfx)
            {
                ClParticleManager::destroyParticle(pfx, true);
            }
            pfx = nullptr;
            active = false;
        }
    }
    else if (!stop && dist < maxDist - scLODHysteresis && dist > minDist + scLODHysteresis)
    {
        const unsigned int handle = attachParticleToCapturableBone(effectId, mpSpriteRecord->mBoneID);
        pfx = ClParticleManager::getParticleObject(handle);
        // Set whether or not a particle object came back, so a failed attachment is not tried
        // again on every tick.
        active = true;
    }
}

void ClCapturableObj::checkTrailPFX_LOD(float dist)
{
    if (mpSpriteRecord)
    {
        checkPFXBand(mTrailPFX, mbTrailPFXActive, mpSpriteRecord->mEffectTrailID, mpSpriteRecord->mTrailMinDist,
                     mpSpriteRecord->mTrailMaxDist, dist, false);
    }
}

void ClCapturableObj::checkWingPFX_LOD(float dist)
{
    if (mpSpriteRecord)
    {
        checkPFXBand(mWingPFX, mbWingPFXActive, mpSpriteRecord->mEffectWingID, mpSpriteRecord->mWingMinDist,
                     mpSpriteRecord->mWingMaxDist, dist, false);
    }
}

void ClCapturableObj::checkUncapturedPFX(float dist)
{
    if (!mpSpriteRecord)
    {
        return;
    }
    // These cases end the effect at any distance. The pointer is cleared along with it, since this
    // branch is taken again on each later tick.
    if (mbHasBeenCaptured || isMultiplayerLevel() || isKindOf(&ClSpritePowerObj::msRTTI))
    {
        if (mUncapturedPFX)
        {
            ClParticleManager::destroyParticle(mUncapturedPFX, false);
        }
        mUncapturedPFX = nullptr;
        mbUncapturedPFXActive = false;
        return;
    }
    checkPFXBand(mUncapturedPFX, mbUncapturedPFXActive, mpSpriteRecord->mEffectUncapturedID,
                 mpSpriteRecord->mUncapturedMinDist, mpSpriteRecord->mUncapturedMaxDist, dist, mbHasBeenCaptured);
}

void ClCapturableObj::checkModel_LOD(float dist)
{
    ClRuvoActor* const own = getRuvoActor();
    ClRuvoActor* const capturable = getCapturableRuvoActor();
    // One figure's hidden state decides for both: the capturable one if there is one, else the
    // character's own. Both are then switched together.
    ClRuvoActor* const shown = capturable ? capturable : own;
    if (!mpSpriteRecord || !shown)
    {
        return;
    }
    const float minDist = mpSpriteRecord->mModelMinDist;
    const float maxDist = mpSpriteRecord->mModelMaxDist;
    bool invisible;
    // With a model band of 10 to 50, a hidden model returns only between 13 and 47, and a shown
    // one goes below 7 or above 53. During the capture game a shown model is hidden and a hidden
    // one stays so.
    if (shown->mbForceInvisible)
    {
        if (mbMiniGameActiveForThisCapturable || dist >= maxDist - scLODHysteresis || dist <= minDist + scLODHysteresis)
        {
            return;
        }
        invisible = false;
    }
    else
    {
        if (!mbMiniGameActiveForThisCapturable && dist <= maxDist + scLODHysteresis &&
            dist >= minDist - scLODHysteresis)
        {
            return;
        }
        invisible = true;
    }
    if (own)
    {
        own->setInvisible(invisible);
    }
    if (capturable)
    {
        capturable->setInvisible(invisible);
    }
}

void ClCapturableObj::restoreInterruptedAnim()
{
    // 0 is a valid animation id, so only negative values mean none. Resetting to -1 keeps a second
    // result from replaying it.
    if (mAnimIDInterruptedByMiniGame >= 0)
    {
        playLooping(getCapturableRuvoActor(), mAnimIDInterruptedByMiniGame);
        mAnimIDInterruptedByMiniGame = -1;
    }
}

void ClCapturableObj::sauSetCaptureRecord()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    if (name)
    {
        mpCaptureRecord = ClSpriteCaptureDB::instance().getRecord(name);
    }
}

void ClCapturableObj::showHintOnce(const char* flagKey, const char* hint)
{
    const SYMBOL key = QzMakeSymbol(flagKey);
    if (!QzStore::readBool(key))
    {
        ClHintWidget::activateHintMessageBox(hint);
        QzStore::writeBool(key, true);
    }
}
