/*
 * Runs a character that a player can take over: it parses the control map, moves the human player
 * between characters, probes for ladders, drives weapons and voice lines each tick, and keeps
 * health, weapons and item counts in the persistent store. activate ends in loadState and
 * deactivate in saveState, so the store carries state from one activation to the next. Scripts
 * list weapon objects in an inventory first; giveItem puts one in its slot when the item's weapon
 * record matches. On multiplayer levels saveState writes nothing and loadState sets fixed health.
 */
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

#include <cmath>
#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/ClControlMapAsset.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Dev/ClMemoryDataStream.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Signals/Translation/ClSignalParser.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "QzMachine/Signals/Translation/QzFilterFactory.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/QzString.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClAudioDuckingDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/GameObjs/ClLadderObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/GameSignals/ClGameAdapterFactory.h"
#include "Tarvo/GameSignals/QzGameFilterFactory.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "Tarvo/StateMachine/ClAiInputs.h"

const ClRTTI ClPlayerObj::msRTTI = {"ClPlayerObj", &ClCharacterObj::msRTTI};

namespace
{
constexpr float scLadderBottomAngle = 0.785398f; // pi / 4
constexpr float scLadderTopAngle = 2.356194f;    // 3 pi / 4
constexpr float scLowHealthRatio = 0.25f;
constexpr float scVoiceLogicInterval = 1.0f;
constexpr int scSourcePermanent = ClCharacterObj::eSourcePermanent;

ClAiConstantId sInpMoving(ClAiConstants::eInputs, "INP_MOVING");
ClAiConstantId sInpLadderBottom(ClAiConstants::eInputs, "INP_LADDER_BOTTOM");
ClAiConstantId sInpLadderTop(ClAiConstants::eInputs, "INP_LADDER_TOP");
ClAiConstantId sInpLadderAvailable(ClAiConstants::eInputs, "INP_LADDER_AVAILABLE");
ClAiConstantId sInpVWireAvailable(ClAiConstants::eInputs, "INP_V_WIRE_AVAILABLE");
ClAiConstantId sInpHasPrimaryWeapon(ClAiConstants::eInputs, "INP_HAS_PRIMARY_WEAPON");
ClAiConstantId sInpHasButterflyNet(ClAiConstants::eInputs, "INP_HAS_BUTTERFLY_NET");
ClAiConstantId sInpHasRangedWeapon(ClAiConstants::eInputs, "INP_HAS_RANGED_WEAPON");
ClAiConstantId sInpCombatCheat(ClAiConstants::eInputs, "INP_COMBAT_CHEAT");
ClAiConstantId sInpMinigame(ClAiConstants::eInputs, "INP_MINIGAME");
ClAiConstantId sInpMinigameSpritesOnly(ClAiConstants::eInputs, "INP_MINIGAME_SPRITES_ONLY");
ClAiConstantId sAinpCameraHeading(ClAiConstants::eAnalogInputs, "AINP_CAMERA_HEADING");
ClAiConstantId sAinpControlHeading(ClAiConstants::eAnalogInputs, "AINP_CONTROL_HEADING");
ClAiConstantId sBehaviorPrimaryWeapon(ClAiConstants::eBehaviorTypes, "BEHAVIOR_PRIMARY_WEAPON");
ClAiConstantId sBehaviorNet(ClAiConstants::eBehaviorTypes, "BEHAVIOR_NET");
ClAiConstantId sBehaviorAimedWeapon(ClAiConstants::eBehaviorTypes, "BEHAVIOR_AIMED_WEAPON");
ClAiConstantId sBehaviorCombat(ClAiConstants::eBehaviorTypes, "BEHAVIOR_COMBAT");
ClAiConstantId sBehaviorObjective(ClAiConstants::eBehaviorTypes, "BEHAVIOR_OBJECTIVE");
ClAiConstantId sVlVeryLowHealth(ClAiConstants::eVoiceLogicLines, "VL_VERY_LOW_HEALTH");
ClAiConstantId sProjectileGobstone(ClAiConstants::eProjectileTypes, "PROJECTILE_GOBSTONE");
ClAiConstantId sProjectileGobstoneCharged(ClAiConstants::eProjectileTypes, "PROJECTILE_GOBSTONE_CHARGED");
ClAiConstantId sProjectileUpgradedGobstone(ClAiConstants::eProjectileTypes, "PROJECTILE_UPGRADED_GOBSTONE");
ClAiConstantId sProjectileUpgradedGobstoneCharged(ClAiConstants::eProjectileTypes,
                                                  "PROJECTILE_UPGRADED_GOBSTONE_CHARGED");

// Objectives whose behaviour draws the weapon.
constexpr int scObjectiveAlarm = 13;
constexpr int scObjectiveSalute = 15;

const ClHashedString& audioDuckingEventName()
{
    static const ClHashedString scName("proximity");
    return scName;
}

// Store access by key: a key the definition lacks reads 0 and is not written;
// every write fires the key's watchers.
int readInt(SYMBOL key)
{
    const int index = ClPersistentStore::getIndex(key);
    return index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : 0;
}

void writeInt(SYMBOL key, int value)
{
    const int index = ClPersistentStore::getIndex(key);
    if (index >= 0)
    {
        *ClPersistentStore::sCurrentStore.getIntData(index) = value;
        ClPersistentStore::triggerWatchers(index);
    }
}

bool readBool(SYMBOL key)
{
    const int index = ClPersistentStore::getIndex(key);
    return index >= 0 && *ClPersistentStore::sCurrentStore.getBoolData(index);
}

void writeBool(SYMBOL key, bool value)
{
    const int index = ClPersistentStore::getIndex(key);
    if (index >= 0)
    {
        *ClPersistentStore::sCurrentStore.getBoolData(index) = value;
        ClPersistentStore::triggerWatchers(index);
    }
}

// Every playable character with a draw attribute fully opaque again.
void restoreAllAlphas()
{
    for (ClCharacterObj* c = ClCharacterManager::getFirstPlayableCharacter(); c;
         c = ClCharacterManager::getNextPlayableCharacter(c))
    {
        if (c->mpDrawAttrib)
        {
            c->mpDrawAttrib->mState.setAlpha(1.0f);
            c->mpDrawAttrib->mState.setAlphaModulation(1.0f);
        }
    }
}

// Map text with no memory of its own.
void* allocateFromMemory(size_t size)
{
    return ClMemory::allocate(static_cast<uint32_t>(size), 16);
}
} // namespace

// The players that still use code in place of a control map.
ClSignalTranslator* QzLoadPlayerTranslationMap(const char* name, ClPlayerObj*)
{
    // The loop only reports the names it knows; the result is null for every name, which leaves
    // the caller without a translator. The compare ignores case, so Tavik matches tavik.
    for (const char* player : {"tavik", "brenna", "orrin", "nettlewisp"})
    {
        if (name && QzStricmp(name, player, 0xFFFFFFFFu) == 0)
        {
            ClDevConsole::printf("*** {rError:} %s is still using hard coded input. ***\n", name);
            break;
        }
    }
    return nullptr;
}

ClPlayerObj::ClPlayerObj()
{
    mpRTTI = &msRTTI;
}

const char* ClPlayerObj::getPlayerName() const
{
    return mpEnemyRecord ? mpEnemyRecord->mName : "";
}

SYMBOL ClPlayerObj::playerKey(const char* format) const
{
    char key[256];
    // The record's name fills the format: with the name Tavik, "/Player/%s/Health" becomes
    // "/Player/Tavik/Health".
    QzSnprintf(key, sizeof(key), format, getPlayerName());
    // Through the store, which keeps the name for a dump of it.
    return ClPersistentStore::getHash(key);
}

bool ClPlayerObj::isMultiplayerLevel() const
{
    const ClLevelRecord* level = ClLevelDB::instance().getLevel(ClPersistentStore::sCurrentStore.maLevelName);
    // A level name without a row counts as single player.
    return level && level->getIsMultiplayer();
}

void ClPlayerObj::initializeBySymbol(ClActorType type, SYMBOL containerType, SYMBOL containerId,
                                     const char* pEnemyDBName)
{
    ClCharacterObj::initializeBySymbol(type, containerType, containerId, pEnemyDBName);

    void* memory = ClMemory::allocate(sizeof(QzSpritePowers::ClPowerData), 16);
    // Built in place in engine memory. A failed allocation leaves the pointer null, which
    // activate, deactivate and tickAction each test for.
    mpSpritePowerData = memory ? new (memory) QzSpritePowers::ClPowerData() : nullptr;
    if (mpSpritePowerData)
    {
        mpSpritePowerData->reset(this);
    }

    if (mpEnemyRecord)
    {
        char key[64];
        QzSnprintf(key, sizeof(key), "/Game/Characters/%s/Sight", getPlayerName());
        // Looked up once, because getSightMode then reads the value by index. A key the store
        // lacks gives a negative index, and the sight mode reads as 0.
        mSightPStoreIndex = ClPersistentStore::getIndex(QzMakeSymbol(key));
    }

    parseControlMap(containerId, pEnemyDBName);

    if (mpEnemyRecord)
    {
        const int character = readInt(QzMakeSymbol("/Player/Character"));
        // Only the character whose number is in the store takes over the player here, and only
        // outside multiplayer. The control map has been parsed by then, so the translator is in
        // place if there is one.
        if (!isMultiplayerLevel() &&
            character == ClCharacterManager::hashToPlayerNameID(mpEnemyRecord->mHashedName.getSymbol()))
        {
            QzPlayerObjectManagement::setPlayerObject(this, 1);
            // Activated, and so loaded from the store, before setPlayerType, which may save the
            // player's current character; the activate call at the end of that method then returns
            // at once.
            activate();
            setPlayerType(1);
        }
    }
}

void ClPlayerObj::parseControlMap(SYMBOL containerId, const char* pEnemyDBName)
{
    const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(containerId);
    const ClControlMapAsset* map = collection ? collection->getAsset<ClControlMapAsset>("controlMap") : nullptr;
    if (!map || !map->getText())
    {
        // The fallback returns null, so a character without map text has no control translator.
        mpControlTranslator = QzLoadPlayerTranslationMap(pEnemyDBName, this);
        return;
    }
    InMemoryAllocator* allocator = ClMemory::getAllocator();
    void* memory = allocateFromMemory(sizeof(ClSignalTranslator));
    if (!memory)
    {
        ClDevConsole::printf("ClPlayerObj: {rERROR}: no memory for the control translator of %s\n", getPlayerName());
        mpControlTranslator = nullptr;
        return;
    }
    auto* translator = new (memory) ClSignalTranslator(allocator);
    if (!parseControlText(map->getText(), map->getLength(), *translator, allocator))
    {
        ClDevConsole::printf("ClPlayerObj: {rERROR}: the control map of %s runs past its %u bytes; no control map\n",
                             getPlayerName(), map->getLength());
        // The parser may have built part of the tree before it failed; the nodes are cleared so
        // that half a map is not kept.
        translator->clearNodes();
        mpControlTranslator = nullptr;
        return;
    }
    mpControlTranslator = translator;
}

bool ClPlayerObj::parseControlText(const char* text, unsigned int size, ClSignalTranslator& translator,
                                   InMemoryAllocator* allocator)
{
    // The factories hold the allocator and the player as shared state during the parse. Everything
    // set here is reset after exec, whether or not it succeeded, so a later parse does not pick up
    // this character.
    QzFilterFactory::setAllocator(allocator);
    QzGameFilterFactory::setAllocator(allocator);
    ClGameAdapterFactory& adapters = ClGameAdapterFactory::instance();
    adapters.mpPlayer = this;
    adapters.mpAllocator = allocator;
    // The stream ends where the text does: a map that runs on is refused.
    ClMemoryDataStream stream(text, size);
    ClSignalParser parser(&stream, &adapters, allocator, &translator);
    const int result = parser.exec();
    adapters.mpPlayer = nullptr;
    adapters.mpAllocator = nullptr;
    QzFilterFactory::setAllocator(nullptr);
    QzGameFilterFactory::setAllocator(nullptr);
    return result == 0;
}

void ClPlayerObj::activate()
{
    // Besides saving work, this keeps a repeated call from loading stored health over the current
    // health.
    if (isActive())
    {
        return;
    }
    ClCharacterObj::activate();
    if (mpSpritePowerData)
    {
        mpSpritePowerData->reset(this);
    }
    loadState();
}

void ClPlayerObj::deactivate()
{
    // A character that is not active does not write its state to the store from here.
    if (!isActive())
    {
        return;
    }
    ClCharacterObj::deactivate();
    if (mpSpritePowerData)
    {
        mpSpritePowerData->reset(this);
    }
    saveState();
}

bool ClPlayerObj::isHumanControlled() const
{
    // Asked of the player manager each time rather than remembered, so the answer follows a switch
    // of characters at once.
    const ClPlayer* player = QzPlayerManagement::findPlayer(*getEngineCharacter());
    return player && player->isHuman();
}

bool ClPlayerObj::isUnstrikeable(int mask) const
{
    // A lockout of the players protects them whatever the mask; the base rules apply otherwise.
    return ClRudi::arePlayersLockedOut() || ClCharacterObj::isUnstrikeable(mask);
}

bool ClPlayerObj::isInCombat()
{
    // Possession rules combat out even with an enemy targeted. After this the target must be a
    // character and an enemy, so a targeted object of another kind does not count.
    if (mbPossessed || !mpTargeting)
    {
        return false;
    }
    ClAttributeObj* target = mpTargeting->mpCurTarget;
    return target && target->isKindOf(&ClCharacterObj::msRTTI) && ClAI::areEnemies(this, target);
}

void ClPlayerObj::teleported()
{
    ClCharacterObj::teleported();
    ClCameraMgr::notifyOfSectorChange();
}

void ClPlayerObj::fellOutOfWorld()
{
    // The velocity is cleared along with the move, so the speed of the fall is not carried on from
    // the restored place; teleported then lets the camera know about the sector.
    setPosition(mLastValidPosition);
    mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    teleported();
}

void ClPlayerObj::onActionStateChanged()
{
    mActionStateChangeListeners.notify();
}

void ClPlayerObj::handleRumble(float intensity, float duration)
{
    const ClPlayer* player = QzPlayerManagement::findPlayer(*getEngineCharacter());
    if (player && player->isHuman())
    {
        player->getController().addVibrationRequest(ClInputController::REQUEST_RUMBLE, intensity, duration);
    }
}

ClVector3d ClPlayerObj::getProjectileSource()
{
    if (!mpActor)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    const ClRuvoActor* const actor = getRuvoActor();
    // An actor that is not a figure has no bone to ask for, and -1 is passed in its place.
    return getHeldProjectileMatrix(actor ? actor->getBoneIndex(scProjectileBoneEnum, 0) : -1).getTranslation();
}

int ClPlayerObj::getSightMode() const
{
    return mSightPStoreIndex < 0 ? 0 : *ClPersistentStore::sCurrentStore.getIntData(mSightPStoreIndex);
}

void ClPlayerObj::unlockAllCombatMoves()
{
    startPersistentInput(scSourcePermanent, sInpCombatCheat.get());
}

void ClPlayerObj::setPlayerType(unsigned int index)
{
    // Neither character may be in a linked move. This one is tested before anything changes; the
    // player's current one is tested below, before the player is touched but after the alphas are
    // restored.
    if (isInLinkedMove())
    {
        return;
    }
    restoreAllAlphas();
    if (ClPlayer* player = QzPlayerManagement::findPlayer(index))
    {
        ClCharacterObj* current = ClCharacterObj::dynamicCast(player->getCharacter());
        if (current && current->isInLinkedMove())
        {
            return;
        }
        if (current && current->isKindOf(&ClPlayerObj::msRTTI))
        {
            // The outgoing character is saved while the player still holds it, before setCharacter
            // replaces it. It is not deactivated here.
            static_cast<ClPlayerObj*>(current)->saveState();
        }
        player->setHuman(true);
        player->setCharacter(getEngineCharacter());
        ClCameraMgr::getGameCamera()->clearComponentStack(nullptr);
    }
    if (mpAI)
    {
        mpAI->mpConversationTarget = nullptr;
    }
    ClCameraMgr::getGameCamera()->notifyOfPlayerSwitch(this);
    QzPlayerObjectManagement::setPlayerObject(this, 1);
    if (mpEnemyRecord)
    {
        // initializeBySymbol compares this number with each new character's own to find the one
        // that takes over the player.
        writeInt(QzMakeSymbol("/Player/Character"),
                 ClCharacterManager::hashToPlayerNameID(mpEnemyRecord->mHashedName.getSymbol()));
    }
    activate();
}

void ClPlayerObj::sauSetPlayerType()
{
    unsigned int index = 0;
    ClScript::getParam(index);
    setPlayerType(index);
    // The activate call within setPlayerType loads only a character that was inactive; this brings
    // one that was already active up to the stored values too.
    loadState();
}

void ClPlayerObj::tickAction(float deltaSec)
{
    tickCheats();
    if (isHumanControlled())
    {
        updateSightCone();
    }
    ClCharacterObj::tickAction(deltaSec);

    // The tests below overwrite one another, so their order is a ranking from idle through combat
    // and defensive up to IGC. A character defending in combat is defensive, and a possessed one
    // is IGC whatever else it does.
    ClWeaponObj::WEAPON_MODE mode = ClWeaponObj::WM_IDLE;
    if (isInCombat())
    {
        mode = ClWeaponObj::WM_COMBAT;
    }
    if (isDefending())
    {
        mode = ClWeaponObj::WM_DEFENSIVE;
    }
    if (mbPossessed)
    {
        mode = ClWeaponObj::WM_IGC;
    }
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon)
        {
            weapon->setWeaponMode(mode);
        }
    }
    // During possession or a dialog the behaviour stack does not switch weapons, and the inputs
    // for owned weapons are not set from here.
    if (!mbPossessed && !QzDialogManagement::isActivated())
    {
        updateActiveWeapon();
    }
    // Placed items are checked by one character per tick, the first human-controlled one, so a
    // second human player does not check them again.
    if (!mbPossessed && ClCharacterManager::getFirstHumanControlledCharacter() == this)
    {
        ClPlacedItemObj::checkAll(this);
    }
    if (mpSpritePowerData)
    {
        QzSpritePowers::tick(*this, deltaSec);
    }
    tickProximityDucking();

    mVoiceLogicUpdateTimer -= deltaSec;
    if (mVoiceLogicUpdateTimer <= 0.0f)
    {
        mVoiceLogicUpdateTimer = scVoiceLogicInterval;
        const float maxHP = static_cast<float>(mCharacterStats.mMaxHP);
        // The maximum is tested first to avoid a division by zero. The ratio must be below a
        // quarter: of 100 points, 24 speaks and 25 does not. The timer restarts either way, so the
        // test comes about once a second.
        if (isHumanControlled() && maxHP > 0.0f && static_cast<float>(mCharacterStats.mHP) / maxHP < scLowHealthRatio)
        {
            ClVoiceLogic::say(this, sVlVeryLowHealth.get());
        }
    }
}

void ClPlayerObj::updateSightCone()
{
    const ClRuvoActor* const actor = getRuvoActor();
    const ClAnimBin* const data = actor ? actor->getAnimData() : nullptr;
    const ClHeadTrackingInfo* const info = data ? data->getHeadTrackingInfo() : nullptr;
    // A figure without head tracking data leaves the sight cone as it was.
    if (!info)
    {
        return;
    }
    const ClMatrix head = getHeadTrackingMatrix();
    const ClVector3d facing(-info->mFacingAxis[0].get(), -info->mFacingAxis[1].get(), -info->mFacingAxis[2].get());
    // The negated facing axis is only rotated by the head matrix. The head's position comes from
    // the matrix's fourth row and goes to the cone separately.
    const ClVector3d turned = head.transform3x3(facing);
    ClSightManager::setCone(ClVector3d(head._41, head._42, head._43), ClActionUtils::calcHeading(turned.x, turned.y));
}

void ClPlayerObj::tickProximityDucking()
{
    bool found = false;
    // One character in range is enough, so the loop stops at the first.
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c && !found;
         c = ClCharacterManager::getNextActiveCharacter(c))
    {
        if (c == this || !c->mpEnemyRecord || !c->mpEnemyRecord->mbProximityDuck)
        {
            continue;
        }
        const float range = c->mpEnemyRecord->mCharProximityDist;
        const ClVector3d d = c->getPosition() - getPosition();
        // Squared lengths are compared, which needs no square root. With a range of 5, a character
        // 3 away on one axis and 4 on another gives 25 against 25 and still counts.
        found = d.x * d.x + d.y * d.y + d.z * d.z <= range * range;
    }
    // Calls go out only when the state changes, so each duck is matched by one unduck however many
    // ticks the character stays near.
    if (found && !mInProximity)
    {
        mInProximity = true;
        ClAudioDuckingDB::instance().duck(audioDuckingEventName());
    }
    else if (!found && mInProximity)
    {
        mInProximity = false;
        ClAudioDuckingDB::instance().unduck(audioDuckingEventName());
    }
}

void ClPlayerObj::tickCheats()
{
    const ClPlayer* player = QzPlayerManagement::findPlayer(*getEngineCharacter());
    if (!player)
    {
        return;
    }
    const unsigned char index = player->getIndex();
    // Taking a cheat also switches it off, so a request acts once and not on every tick.
    auto take = [index](QzCheats::eValue value)
    {
        if (!QzCheats::isEnabled(index, value))
        {
            return false;
        }
        QzCheats::setEnabled(index, value, false);
        return true;
    };
    if (take(QzCheats::HEAL_PLAYER))
    {
        giveHealth(nullptr, 100000);
    }
    if (take(QzCheats::ALL_COMBAT))
    {
        const int* dev = static_cast<const int*>(ClDevConfiguration::get("ENABLE_DEV_CHEATS"));
        // The script event that gives weapons needs the developer setting; the combat moves and
        // the health below come without it.
        if (dev && *dev != 0 && mpObjHeader)
        {
            ClScript::handleEvent(mpObjHeader, "GiveWeaponsCheat");
        }
        unlockAllCombatMoves();
        // The sprite stays within its own maximum, while other players get scCheatMaxHP. The flag
        // set next makes saveState cut health above the maximum before storing it.
        mCharacterStats.mHP = isKindOf(&ClNettlewispObj::msRTTI) ? mCharacterStats.mMaxHP : scCheatMaxHP;
        mbUsedCombatCheat = true;
    }
    if (take(QzCheats::SPRITE_LOADOUT_A))
    {
        ClSpriteInventory::cheat(*this, 2, 4, 3);
    }
    if (take(QzCheats::SPRITE_LOADOUT_B))
    {
        ClSpriteInventory::cheat(*this, 6, 12, 11);
    }
    if (take(QzCheats::SPRITE_LOADOUT_C))
    {
        ClSpriteInventory::cheat(*this, 3, 5, 7);
    }
    static const SYMBOL scLorebookKey = QzMakeSymbol("/Cheats/LorebookUnlocked");
    // Copied rather than taken: the key follows the switch on every tick, on or off, and its
    // watchers fire each time when the key exists.
    writeBool(scLorebookKey, QzCheats::isEnabled(index, QzCheats::LOREBOOK_UNLOCKED));
    if (take(QzCheats::KILL_ALL_ENEMIES))
    {
        ClWedgeFindArg arg;
        ClTargeting::findObjectsInView(arg, this, false, false, true, false);
        // The count is also held to the array's size. Of the objects found, only living characters
        // whose record marks them as goblins die.
        for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
        {
            ClAttributeObj* object = arg.mapObjects[i];
            if (!object || !object->isKindOf(&ClCharacterObj::msRTTI))
            {
                continue;
            }
            auto* c = static_cast<ClCharacterObj*>(object);
            if (c->isAlive() && c->mpEnemyRecord && c->mpEnemyRecord->mbIsGoblin)
            {
                c->die();
            }
        }
    }
}

ClLadderObj* ClPlayerObj::getLadderObj() const
{
    // The pointer can hold an object that is not a ladder, so the kind is tested before the cast;
    // that case and an empty pointer both give null.
    return mpLadderObj && mpLadderObj->isKindOf(&ClLadderObj::msRTTI) ? static_cast<ClLadderObj*>(mpLadderObj)
                                                                      : nullptr;
}

// Serves both the ladder check and the sprite's wall check, which differ in the mask and the extra
// radius: 0.0833333 for ladders, 0.25 for walls. A movement radius of 0.5 thus probes for ladders
// with about 0.583.
ClLadderObj* ClPlayerObj::probeAhead(uint32_t mask, float extraRadius)
{
    if (!mpEnemyRecord)
    {
        return nullptr;
    }
    const ClVector3d forward = mLocation.mMatrix.getRow1();
    ClCollisionArg arg;
    // The segment starts ahead of the character and runs back to it, which is why mDelta is the
    // reversed forward direction.
    arg.setSegment(mLocation.mPosition + forward, mLocation.mPosition);
    arg.mDelta = forward * -1.0f;
    arg.mRadius = mpEnemyRecord->mMovementCollisionRadiusXY + extraRadius;
    arg.mpSelfCollObj = mpCollisionAttrib;
    arg.mObjectInclusionMask = mask;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    ClCollisionManager::smManager.isSpherePenetratingObject(arg);
    if (!arg.mIsCollision || !arg.mpCollAttrib || !arg.mpCollAttrib->mpOwner ||
        !arg.mpCollAttrib->mpOwner->isKindOf(&ClLadderObj::msRTTI))
    {
        return nullptr;
    }
    return static_cast<ClLadderObj*>(arg.mpCollAttrib->mpOwner);
}

bool ClPlayerObj::checkForLadder()
{
    ClLadderObj* const ladder = probeAhead(scLadderMask, 0.0833333f);
    return ladder && takeLadder(*ladder);
}

bool ClPlayerObj::takeLadder(ClLadderObj& ladderObj)
{
    ClLadderObj* ladder = &ladderObj;
    const ClVector3d bottom = ladder->mLocation.mPosition;
    // The foot is the object's position, and the top lies one ladder height along row 1 of its
    // matrix.
    const ClVector3d top = bottom + ladder->mLocation.mMatrix.getRow1() * ladder->mHeight;
    const float heading =
        ClMathUtil::computeHeading(ClVector3d(0.0f, 0.0f, 0.0f), ladder->mLocation.mMatrix.getRow2() * -1.0f);
    const ClAiInputs* inputs = mpAI ? mpAI->mpInputs : nullptr;
    float diff = 0.0f;
    if (inputs)
    {
        // The control heading is added to the camera's, so the result is compared with the ladder
        // in world terms. Without inputs it stays 0.
        diff = inputs->getAnalogInput(static_cast<unsigned int>(sAinpCameraHeading.get())) +
               inputs->getAnalogInput(static_cast<unsigned int>(sAinpControlHeading.get()));
    }
    diff -= heading;
    ClActionStateCode::clampHeading(diff);
    // Two headings added and a third taken off can be more than one turn out, which a single clamp
    // may not bring back into range.
    ClActionStateCode::clampHeading(diff);
    const ClVector3d toBottom = bottom - mLocation.mPosition;
    const ClVector3d toTop = top - mLocation.mPosition;
    // The nearer end decides which rules apply; at equal distance the top's rules do.
    if (dotProduct3d(toBottom, toBottom) < dotProduct3d(toTop, toTop))
    {
        // At the foot the character must be moving and headed within 45 degrees of the ladder: a
        // difference of 0.5 takes it, 1.0 does not.
        if (!isInputSet(sInpMoving.get()) || std::fabs(diff) > scLadderBottomAngle)
        {
            return false;
        }
        setInput(sInpLadderBottom.get());
    }
    else
    {
        // At the top the heading must be turned away by at least 135 degrees, as for climbing down
        // backwards: 3.0 takes the ladder, 2.0 does not. The moving input is not asked for here.
        if (std::fabs(diff) < scLadderTopAngle)
        {
            return false;
        }
        setInput(sInpLadderTop.get());
    }
    static const SYMBOL scWireVertical = QzMakeSymbol("WireVertical");
    // Vertical wires are ladder objects too and differ only in their type symbol, so one probe
    // finds both and the input tells the machines which it is.
    setInput(ladder->mType == scWireVertical ? sInpVWireAvailable.get() : sInpLadderAvailable.get());
    mpLadderObj = ladder;
    return true;
}

// Health and the store.

void ClPlayerObj::storeHealth()
{
    writeInt(playerKey("/Player/%s/Health"), mCharacterStats.mHP);
}

void ClPlayerObj::raiseStoredMaxHealth()
{
    static const SYMBOL scMaxHealth = QzMakeSymbol("/Player/MaxHealth");
    // The maximum is shared by the characters and only goes up here: a stored 120 stays when this
    // one has 100, while a stored 100 gives way to 120.
    if (readInt(scMaxHealth) < mCharacterStats.mMaxHP)
    {
        writeInt(scMaxHealth, mCharacterStats.mMaxHP);
    }
}

void ClPlayerObj::saveState()
{
    QzCallLog::record("ClPlayerObj::saveState");
    // loadState sets fixed health on such a level, so saving it here would put it over the
    // character's own.
    if (isMultiplayerLevel())
    {
        return;
    }
    // A weapon without a record is of no kind and is not saved.
    static const char* const scaKeys[] = {nullptr, "/Game/Characters/%s/MeleeWeapon",
                                          "/Game/Characters/%s/RangedWeapon", "/Game/Characters/%s/ButterflyNet"};
    for (const ClWeaponObj* weapon : mpWeapon)
    {
        // The kind indexes the table: 0 has no key, 1 is melee, 2 ranged, 3 the net. Empty slots
        // are passed along as well, so getWeaponKind has to give 0 for a null weapon.
        if (const char* key = scaKeys[getWeaponKind(weapon)])
        {
            // The weapon is stored as the symbol of its record's name, which loadState looks up in
            // the item database to give the weapon back.
            writeInt(playerKey(key), static_cast<int>(QzMakeSymbol(weapon->getRecord()->mName)));
        }
    }
    int hp = mCharacterStats.mHP;
    // The cheat can leave health above the maximum: 500 with a maximum of 100 is stored as 100.
    // The character itself keeps its 500.
    if (mbUsedCombatCheat && hp > mCharacterStats.mMaxHP)
    {
        hp = mCharacterStats.mMaxHP;
    }
    writeInt(playerKey("/Player/%s/Health"), hp);
    raiseStoredMaxHealth();
}

void ClPlayerObj::loadState()
{
    QzCallLog::record("ClPlayerObj::loadState");
    if (isMultiplayerLevel())
    {
        mCharacterStats.mHP = mCharacterStats.mMaxHP = scMultiplayerHP;
        startPersistentInput(scSourcePermanent, sInpMinigame.get());
        // Session type 1 adds the sprites-only input to the general minigame input; it does not
        // replace it.
        if (readInt(QzMakeSymbol("/Level/MGArenas/SessionType")) == 1)
        {
            startPersistentInput(scSourcePermanent, sInpMinigameSpritesOnly.get());
        }
    }
    else if (mpEnemyRecord)
    {
        // Without a row the character has no keys of its own.
        mCharacterStats.mHP = readInt(playerKey("/Player/%s/Health"));
        mCharacterStats.mMaxHP = readInt(QzMakeSymbol("/Player/MaxHealth"));
        // Keys never written would leave the player dying every frame: the
        // record's maximum, and full health, as the enemy row gives them.
        if (mCharacterStats.mMaxHP < 1)
        {
            mCharacterStats.mMaxHP = mpEnemyRecord->mMaxHitPoints;
        }
        // The maximum is settled first because missing health is taken from it: with both keys at
        // 0 and a record of 100, both end at 100.
        if (mCharacterStats.mHP < 1)
        {
            mCharacterStats.mHP = mCharacterStats.mMaxHP;
        }
    }
    // Runs after the health is read, because giveItem ends in saveState for a weapon and that
    // writes the health back. Giving first would put the old value over the stored one.
    for (const char* key :
         {"/Game/Characters/%s/MeleeWeapon", "/Game/Characters/%s/RangedWeapon", "/Game/Characters/%s/ButterflyNet"})
    {
        const int value = mpEnemyRecord ? readInt(playerKey(key)) : 0;
        if (value != 0)
        {
            giveItem(ClItemDB::instance().getItemRecord(static_cast<SYMBOL>(value)), false, false);
        }
    }
    mbUsedCombatCheat = false;
}

int ClPlayerObj::applyDamage(ClAttributeObj* pAttacker, const ClAttackRecord* pAttackRecord, int damage, int attackMask,
                             int metaAttackMask)
{
    const int result = ClCharacterObj::applyDamage(pAttacker, pAttackRecord, damage, attackMask, metaAttackMask);
    // Stored after every call, so the store keeps up with health between saves.
    storeHealth();
    return result;
}

void ClPlayerObj::die()
{
    ClCharacterObj::die();
    writeInt(QzMakeSymbol("/Player/Health"), mCharacterStats.mMaxHP);
}

bool ClPlayerObj::giveHealth(const ClAttributeObj* giver, int health)
{
    if (!ClCharacterObj::giveHealth(giver, health))
    {
        return false;
    }
    // Under the cheat any accepted healing tops health up to the cheat amount and leaves the store
    // alone. The sprite is left out, as its cheat stays within its own maximum.
    if (mbUsedCombatCheat && !isKindOf(&ClNettlewispObj::msRTTI))
    {
        mCharacterStats.mHP = scCheatMaxHP;
        return true;
    }
    storeHealth();
    raiseStoredMaxHealth();
    return true;
}

bool ClPlayerObj::extendHealth(const ClAttributeObj* giver, int health)
{
    if (!ClCharacterObj::extendHealth(giver, health))
    {
        return false;
    }
    // Health is not stored while the cheat is on, but the extended maximum still is.
    if (!mbUsedCombatCheat)
    {
        storeHealth();
    }
    raiseStoredMaxHealth();
    return true;
}

void ClPlayerObj::sauRestoreHealth()
{
    int maximum = readInt(QzMakeSymbol("/Player/MaxHealth"));
    // Without the shared maximum the record's, never 0 (which kills every frame).
    if (maximum < 1 && mpEnemyRecord)
    {
        // The record stands in only when the store has no usable maximum. Health and maximum are
        // then set to the same value, so the character comes back full.
        maximum = mpEnemyRecord->mMaxHitPoints;
    }
    mCharacterStats.mMaxHP = mCharacterStats.mHP = maximum;
    storeHealth();
}

// Weapons and items.

void ClPlayerObj::sauAddWeaponToInventory()
{
    int slot = 0;
    ClScriptObj* object = nullptr;
    int bone = 0;
    ClScript::getParam(slot);
    ClScript::getParam(object);
    ClScript::getParam(bone);
    addWeaponToInventory(slot, object, bone);
}

bool ClPlayerObj::addWeaponToInventory(int slot, ClScriptObj* object, int bone)
{
    if (!object || !object->isKindOf(&ClWeaponObj::msRTTI))
    {
        ClDevConsole::printf("ClPlayerObj: {yWARNING}: %s is no weapon; not in %s's inventory\n",
                             object && object->mpObjName ? object->mpObjName : "(null)", getPlayerName());
        return false;
    }
    // The slot later indexes the character's six.
    if (slot < 0 || slot >= scWeaponCount)
    {
        ClDevConsole::printf("ClPlayerObj: {yWARNING}: inventory slot %d is not 0 to %d\n", slot, scWeaponCount - 1);
        return false;
    }
    // Takes the first free entry, so an entry's place in the list says nothing about the slot:
    // mSlot is where giveItem puts the weapon later. A full list refuses the weapon.
    for (WeaponInventorySlot& entry : maWeaponInventory)
    {
        if (!entry.mpWeaponObj)
        {
            entry = {slot, bone, static_cast<ClWeaponObj*>(object)};
            return true;
        }
    }
    return false;
}

void ClPlayerObj::forgetWeapon(const ClWeaponObj* weapon)
{
    // The lists hold plain pointers that giveItem reads through, so a weapon has to be cleared
    // from every player's list before it is destroyed. All entries are looked at, as a weapon can
    // be listed more than once.
    for (ClAttributeObj* object = ClObjRepository::walkRepository(&msRTTI, nullptr); object;
         object = ClObjRepository::walkRepository(&msRTTI, object))
    {
        for (WeaponInventorySlot& entry : static_cast<ClPlayerObj*>(object)->maWeaponInventory)
        {
            if (entry.mpWeaponObj == weapon)
            {
                entry = {};
            }
        }
    }
}

void ClPlayerObj::updateActiveWeapon()
{
    int activeMode = 0;
    if (mpAI)
    {
        const ClBehaviorStackMachine& stack = mpAI->mBehaviorStackMachine;
        // The stack's own count is held to the array's size before it bounds the loops below.
        const int size = std::min(stack.mCurStackSize, ClBehaviorStackMachine::scMaxStackSize);
        if (isHumanControlled())
        {
            // There is no break, so the last match wins: a primary weapon behaviour at index 0 and
            // an aimed weapon behaviour at index 2 give mode 3.
            for (int i = 0; i < size; ++i)
            {
                const int type = stack.mapStateStack[i] ? stack.mapStateStack[i]->mType.get() : 0;
                if (type == sBehaviorPrimaryWeapon.get())
                {
                    activeMode = 1;
                }
                else if (type == sBehaviorNet.get())
                {
                    activeMode = 2;
                }
                else if (type == sBehaviorAimedWeapon.get())
                {
                    activeMode = 3;
                }
            }
        }
        else
        {
            // Here the first combat or objective entry decides and ends the loop. An objective
            // draws the weapon only for types 13 and 15; otherwise the mode stays 0, in which no
            // weapon of a known kind is active.
            for (int i = 0; i < size; ++i)
            {
                const int type = stack.mapStateStack[i] ? stack.mapStateStack[i]->mType.get() : 0;
                if (type == sBehaviorCombat.get())
                {
                    activeMode = 1;
                    break;
                }
                if (type == sBehaviorObjective.get())
                {
                    const ClObjectiveObj* objective = mpAI->mpObjective;
                    if (objective && (objective->mType == scObjectiveAlarm || objective->mType == scObjectiveSalute))
                    {
                        activeMode = 1;
                    }
                    break;
                }
            }
        }
    }
    if (isHumanControlled() && mpDrawAttrib)
    {
        // The shadow goes off only in the aimed weapon mode and is switched back on by the next
        // update in another mode.
        mpDrawAttrib->mState.setShadowEnabled(activeMode != 3);
    }
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (!weapon)
        {
            continue;
        }
        // A weapon without a record is of no kind: always active.
        static const int scaModes[] = {-1, 1, 3, 2}; // the mode each kind is active in
        // Kinds and modes are numbered differently: the ranged kind 2 belongs to mode 3 and the
        // net kind 3 to mode 2. The table maps one to the other, so a change to either numbering
        // has to be made here too.
        const int mode = scaModes[getWeaponKind(weapon)];
        const bool active = mode < 0 || mode == activeMode;
        if (active)
        {
            weapon->activate();
        }
        else
        {
            weapon->deactivate();
        }
    }
    // These inputs say what the character owns, whichever weapon is active, and are set anew on
    // each call.
    if (mHasMeleeWeapon)
    {
        setInput(sInpHasPrimaryWeapon.get());
    }
    if (mHasButterFlyNet)
    {
        setInput(sInpHasButterflyNet.get());
    }
    if (mHasRangedWeapon)
    {
        setInput(sInpHasRangedWeapon.get());
    }
}

void ClPlayerObj::giveItem(const ClItemRecord* pItemRecord, bool updateStore, bool showMsg)
{
    if (!pItemRecord)
    {
        return;
    }
    bool firstFind = false;
    int itemCount = 1;
    // Without a record there is no name for the count's key. The count is then neither read nor
    // written, and the pickup message gets 1.
    const SYMBOL countKey = mpEnemyRecord ? pItemRecord->getCountStoreName(getPlayerName()) : SYMBOL_NULL;
    if (countKey != SYMBOL_NULL && updateStore)
    {
        itemCount = readInt(countKey) + 1;
        writeInt(countKey, itemCount);
    }
    // The old value decides: 0 marks a first find, and the key goes up by one either way. It
    // serves both collected keys below, so a 0 in either makes this a first find.
    auto countFind = [&firstFind](SYMBOL key)
    {
        const int value = readInt(key);
        if (value == 0)
        {
            firstFind = true;
        }
        writeInt(key, value + 1);
    };
    if (pItemRecord->mCollectedStoreName != SYMBOL_NULL && updateStore)
    {
        countFind(pItemRecord->mCollectedStoreName);
    }
    // This second count is kept only when the item names a character of interest and this is that
    // character.
    if (pItemRecord->mCharOfInterest.getSymbol() != SYMBOL_NULL &&
        pItemRecord->mCharOfInterestCollectedStoreName.getSymbol() != SYMBOL_NULL && updateStore && mpEnemyRecord &&
        mpEnemyRecord->mHashedName.getSymbol() == pItemRecord->mCharOfInterest.getSymbol())
    {
        countFind(pItemRecord->mCharOfInterestCollectedStoreName.getSymbol());
    }
    // firstFind can be true only when the store is updated, so a weapon given back by loadState
    // uses the ordinary line. A first find without a line of its own falls back to that line too.
    if (firstFind && pItemRecord->mVoiceLogicFoundFirst >= 0)
    {
        ClVoiceLogic::say(this, pItemRecord->mVoiceLogicFoundFirst);
    }
    else if (pItemRecord->mVoiceLogicFound >= 0)
    {
        ClVoiceLogic::say(this, pItemRecord->mVoiceLogicFound);
    }

    if (const ClWeaponRecord* weaponRecord = ClWeaponDB::instance().getWeaponRecord(pItemRecord->maName))
    {
        static bool sbGivingToAll = false;
        // Each other character gets the item through its own giveItem, which would start giving to
        // all again. The flag is static so that it stops those nested calls on every character.
        if (weaponRecord->mGiveAllPlayers && !sbGivingToAll)
        {
            sbGivingToAll = true;
            for (ClCharacterObj* c = ClCharacterManager::getFirstPlayableCharacter(); c;
                 c = ClCharacterManager::getNextPlayableCharacter(c))
            {
                if (c != this)
                {
                    c->giveItem(pItemRecord, false, false);
                }
            }
            sbGivingToAll = false;
            const int name = static_cast<int>(QzMakeSymbol(weaponRecord->mName));
            // The keys are written by name, so these three have the net in the store for their
            // next loadState even if the loop above did not reach them.
            for (const char* key : {"/Game/Characters/Tavik/ButterflyNet", "/Game/Characters/Orrin/ButterflyNet",
                                    "/Game/Characters/Brenna/ButterflyNet"})
            {
                writeInt(QzMakeSymbol(key), name);
            }
        }
        for (const WeaponInventorySlot& entry : maWeaponInventory)
        {
            // An item alone puts no weapon in a slot: a script must have listed a weapon object
            // with this record. Records are compared by address, not by name.
            if (!entry.mpWeaponObj || entry.mpWeaponObj->getRecord() != weaponRecord)
            {
                continue;
            }
            // Another weapon in the slot is switched off and detached before setWeapon fills it;
            // the same weapon given again is left in place.
            if (ClWeaponObj* occupant = mpWeapon[entry.mSlot]; occupant && occupant != entry.mpWeaponObj)
            {
                occupant->deactivate();
                occupant->detach();
            }
            setWeapon(entry.mSlot, entry.mpWeaponObj, entry.mBone);
        }
        // loadState passes updateStore as false, so a weapon given back from the store does not
        // set off the input meant for a new one.
        if (updateStore && weaponRecord->mInputWhenGiven >= 0)
        {
            startPersistentTimedInput(weaponRecord->mInputWhenGiven, 0.1f);
        }
        saveState();
    }

    // A character under AI control picks items up without a message on the display.
    if (showMsg && isHumanControlled())
    {
        QzGameHudControl::notifyPickupItem(pItemRecord, itemCount, firstFind);
    }
    if (pItemRecord->mApplyPfxId != 0 && showMsg)
    {
        const unsigned int handle = ClParticleManager::generateParticle(
            pItemRecord->mApplyPfxId, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f, true);
        if (ClParticleObj* particle = ClParticleManager::getParticleObject(handle))
        {
            if (particle->createTransforms())
            {
                // The effect was generated at the character's world position. Its local matrix is
                // reset so that, once attached, it adds no offset of its own to the bone or
                // object.
                particle->mpTransformNode->mLocalMatrix.loadIdentity();
            }
            ClRuvoActor* actor = getRuvoActor();
            // The number of bones is asked before the first is fetched. A figure without such a
            // bone, or no figure at all, gives -1, and the effect hangs on the object itself.
            const int bone = actor && actor->getNumBonesInEnum(scProjectileBoneEnum) > 0
                                 ? actor->getBoneIndex(scProjectileBoneEnum, 0)
                                 : -1;
            if (bone >= 0)
            {
                particle->attachToBone(this, static_cast<unsigned int>(bone));
            }
            else
            {
                particle->attachToObject(this);
            }
        }
    }
}

int ClPlayerObj::applyProjectileUpgrade(int projectileType) const
{
    static const SYMBOL scUpgradeKey = QzMakeSymbol("/Items/Collectibles/GobstoneUpgrade");
    // A key the store lacks reads as false, so projectiles stay as they are. With the upgrade,
    // only the plain and the charged gobstone change; other types, the upgraded ones among them,
    // come back unchanged.
    if (!readBool(scUpgradeKey))
    {
        return projectileType;
    }
    if (projectileType == sProjectileGobstone.get())
    {
        return sProjectileUpgradedGobstone.get();
    }
    if (projectileType == sProjectileGobstoneCharged.get())
    {
        return sProjectileUpgradedGobstoneCharged.get();
    }
    return projectileType;
}

void ClPlayerObj::registerScriptMethods()
{
    // Each string is paired with a method by hand, so a renamed method keeps its script name only
    // if the string is left as it is.
    static const ClScriptMethodEntry<ClPlayerObj> scaMethods[] = {
        {"sauCharacterInit", &ClPlayerObj::sauCharacterInit},
        {"sauSetPlayerType", &ClPlayerObj::sauSetPlayerType},
        {"sauAddArmorPiece", &ClPlayerObj::sauAddArmorPiece},
        {"sauShowArmorPiece", &ClPlayerObj::sauShowArmorPiece},
        {"sauAddHeldProjectile", &ClPlayerObj::sauAddHeldProjectile},
        {"sauSetPosition", &ClPlayerObj::sauSetPosition},
        {"sauSetRotation", &ClPlayerObj::sauSetRotation},
        {"sauSetWeapon", &ClPlayerObj::sauSetWeapon},
        {"sauSetSector", &ClPlayerObj::sauSetSector},
        {"sauTeleported", &ClPlayerObj::sauTeleported},
        {"sauInitializeSimulation", &ClPlayerObj::sauInitializeSimulation},
        {"sauAddWeaponToInventory", &ClPlayerObj::sauAddWeaponToInventory},
        {"sauRestoreHealth", &ClPlayerObj::sauRestoreHealth},
        {"sauSetResurrectOnDeath", &ClPlayerObj::sauSetResurrectOnDeath},
    };
    QzBindScriptMethods("ClPlayerObj", scaMethods);
}
