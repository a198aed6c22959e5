/*
 * Keeps each player's sprite slots and selected slot in the persistent store, reached through keys
 * that the constructor builds. addSprite fills a slot; useSprite spends the selected one through
 * releaseSprite, which also moves the selection on. tickInstance drives using and switching from
 * the inputs of human-controlled players. Apart from the slots, two static arrays hold the
 * distract and whirlwind sprites now active, for getNearestInUse to search. initialize loads the
 * capture list and cleans the first player's slots, while reset empties the arrays and, in an
 * arena, the slots too.
 */
#include "Tarvo/GameCharacter/ClSpriteInventory.h"

#include <cstdio>
#include <cstring>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClSpritePowerWidget.h"
#include "Tarvo/Level/ClLevel.h"

// These are plain pointers that own nothing. A sprite must be unregistered before it is destroyed,
// or getNearestInUse would read through a dangling pointer.
ClSpriteObj* ClSpriteInventory::mapActiveDistractSprites[scMaxInUse] = {};
ClSpriteObj* ClSpriteInventory::mapActiveWhirlwindSprites[scMaxInUse] = {};
SYMBOL ClSpriteInventory::smaTypeHashes[scNumPlayers][scNumSlots] = {};
SYMBOL ClSpriteInventory::smaIDHashes[scNumPlayers][scNumSlots] = {};
SYMBOL ClSpriteInventory::smaSelectedHashes[scNumPlayers] = {};
SYMBOL ClSpriteInventory::smaAllowCapturedSpriteRespawnHash = SYMBOL_NULL;
const ClHashedString ClSpriteInventory::scSpriteSelect{"SpriteSelect"};

namespace
{
// Stands for an empty type, an empty id and for no selected slot.
constexpr int scEmpty = -1;
constexpr int scCheatStoryIndex = 3010;

ClAiConstantId sInpUseSprite(ClAiConstants::eInputs, "INP_USER_USE_SPRITE_POWER");
ClAiConstantId sInpChangeSprite(ClAiConstants::eInputs, "INP_USER_CHANGE_SPRITE_POWER");
ClAiConstantId sInpChangeSpritePrev(ClAiConstants::eInputs, "INP_USER_CHANGE_SPRITE_POWER_PREV");

// An input the constants table lacks is never set.
bool isSet(const ClCharacterObj& character, ClAiConstantId& input)
{
    return input.isHeld() && character.isInputSet(input.get());
}

const char* levelName()
{
    return ClPersistentStore::sCurrentStore.maLevelName;
}

bool inArena()
{
    // Only the first seven characters are compared, so every level whose name starts this way is
    // an arena.
    return std::strncmp(levelName(), "MGArena", 7) == 0;
}

bool isMultiplayerLevel()
{
    // A level the table does not know counts as single-player.
    const ClLevelRecord* level = ClLevelDB::instance().getLevel(levelName());
    return level && level->getIsMultiplayer();
}

const ClSpriteRecord* spriteRow(int spriteDbId)
{
    // Negative ids, the empty marker among them, are turned away before the cast would make them
    // huge unsigned values.
    return spriteDbId >= 0 ? ClSpriteDB::instance().getRecordByID(static_cast<unsigned int>(spriteDbId)) : nullptr;
}

int spritePower(const ClSpriteObj* sprite)
{
    return sprite && sprite->mpSpriteRecord ? sprite->mpSpriteRecord->mPowerID : QzSpritePowers::eDefault;
}
} // namespace

ClSpriteInventory::ClSpriteInventory()
{
    char key[64];
    for (int p = 0; p < scNumPlayers; ++p)
    {
        for (int s = 0; s < scNumSlots; ++s)
        {
            // Players and slots count from 0 in the keys, as in
            // "/Player/SpriteInventory/Player0/Slot2/type".
            std::snprintf(key, sizeof(key), "/Player/SpriteInventory/Player%d/Slot%d/type", p, s);
            smaTypeHashes[p][s] = QzMakeSymbol(key);
            std::snprintf(key, sizeof(key), "/Player/SpriteInventory/Player%d/Slot%d/id", p, s);
            smaIDHashes[p][s] = QzMakeSymbol(key);
        }
        std::snprintf(key, sizeof(key), "/Player/SpriteInventory/Player%d/SelectedSlot", p);
        smaSelectedHashes[p] = QzMakeSymbol(key);
    }
    smaAllowCapturedSpriteRespawnHash = QzMakeSymbol("/Player/SpriteInventory/AllowCapturedSpritesToRespawn");
}

ClSpriteInventory& ClSpriteInventory::instance()
{
    static ClSpriteInventory sInventory;
    return sInventory;
}

// Calling instance() here builds the inventory, and with it the store keys, during static
// initialisation. Statics in one file are set up from top to bottom, so the key tables above are
// ready when the constructor fills them.
ClSpriteInventory* ClSpriteInventory::smpClSpriteInventoryInstance = &ClSpriteInventory::instance();

// Released sprites follow their player with their own work; until then the
// binding is recorded.
void ClSpriteInventory::attachSpriteToPlayer(ClPlayerObj* player, ClSpritePowerObj* sprite)
{
    QzCallLog::record("ClSpriteInventory::attachSpriteToPlayer");
    if (sprite)
    {
        sprite->associateWithPlayer(player);
    }
}

bool ClSpriteInventory::isSpritePowerTypeAllowed(int power)
{
    // Each power owns one bit of the level's mask, so power 3 tests the value 8. The range check
    // comes first because a shift by a negative amount or by 32 is undefined.
    return power >= 0 && power < 32 && (ClLevel::getAllowedSpritePowers() & (1u << power)) != 0;
}

bool ClSpriteInventory::isSpriteDBTypeAllowed(int spriteDbId)
{
    const ClSpriteRecord* row = spriteRow(spriteDbId);
    return row && isSpritePowerTypeAllowed(row->mPowerID);
}

int QzPlayerSpeakerMask(const ClPlayerObj& player)
{
    const ClPlayer* controller = QzPlayerManagement::findPlayer(*player.getEngineCharacter());
    const int number = controller ? int(controller->getIndex()) : 0;
    // Player numbers start at 1: player 1 gives mask 1, player 2 gives 2 and player 3 gives 4.
    // Without a controller the number is 0 and so is the mask.
    return number >= 1 && number <= 32 ? int(1u << (number - 1)) : 0;
}

int ClSpriteInventory::getPlayerIndex(const ClPlayerObj& player) const
{
    const ClPlayer* controller = QzPlayerManagement::findPlayer(*player.getEngineCharacter());
    const int number = controller ? int(controller->getIndex()) : 0;
    // Player 2 gets index 1; anyone else, including a character without a controller, gets 0. The
    // result therefore always fits the two-player key tables.
    return number == 2 ? 1 : 0;
}

int ClSpriteInventory::getSelectedSlot(int playerIndex) const
{
    return playerIndex >= 0 && playerIndex < scNumPlayers ? QzStore::readInt(smaSelectedHashes[playerIndex]) : scEmpty;
}

void ClSpriteInventory::setSelectedSlot(int playerIndex, int slot)
{
    if (playerIndex >= 0 && playerIndex < scNumPlayers)
    {
        QzStore::writeInt(smaSelectedHashes[playerIndex], slot);
    }
}

int ClSpriteInventory::getSpriteDBType(const ClPlayerObj& player, int slot) const
{
    if (slot < 0 || slot >= scNumSlots)
    {
        return scEmpty;
    }
    return QzStore::readInt(smaTypeHashes[getPlayerIndex(player)][slot]);
}

int ClSpriteInventory::getSpriteDBType(const ClPlayerObj& player) const
{
    // With no slot selected, the -1 fails the range check in the other overload and comes back as
    // empty.
    return getSpriteDBType(player, getSelectedSlot(player));
}

int ClSpriteInventory::getSpriteID(const ClPlayerObj& player, int slot) const
{
    if (slot < 0 || slot >= scNumSlots)
    {
        return scEmpty;
    }
    return QzStore::readInt(smaIDHashes[getPlayerIndex(player)][slot]);
}

// Type and id are written together so that a slot never pairs one sprite's type with another's id.
// The indices are not checked here; callers must pass valid ones.
void ClSpriteInventory::writeSlot(int playerIndex, int slot, int type, int id)
{
    QzStore::writeInt(smaTypeHashes[playerIndex][slot], type);
    QzStore::writeInt(smaIDHashes[playerIndex][slot], id);
}

bool ClSpriteInventory::hasFreeSlot(const ClPlayerObj& player) const
{
    for (int s = 0; s < scNumSlots; ++s)
    {
        if (getSpriteDBType(player, s) == scEmpty)
        {
            return true;
        }
    }
    return false;
}

void ClSpriteInventory::refreshRing(int playerIndex) const
{
    ClSpritePowerWidget::forceUpdate(playerIndex);
}

// True means the sprite was spent, with or without effect. False means it stays in its slot.
bool ClSpriteInventory::useSprite(ClPlayerObj* player)
{
    if (!player || ClLevel::getAllowedSpritePowers() == 0 || player->mCharacterStats.mHP <= 0)
    {
        return false;
    }
    const int type = getSpriteDBType(*player);
    // The row is null when no slot is selected, when the slot is empty or when the table lacks the
    // type, and each case ends the use without spending anything.
    const ClSpriteRecord* row = getSelectedSlot(*player) == scEmpty || type == scEmpty ? nullptr : spriteRow(type);
    if (!row)
    {
        return false;
    }
    const int power = row->mPowerID;
    if (!isSpritePowerTypeAllowed(power))
    {
        // Used up without effect.
        releaseSprite(player);
        return true;
    }
    // Cleared right before the event and read right after it, so if the flag is raised while the
    // script runs, the use is called off and the sprite kept.
    mbSpritePowerStartFailed = false;
    if (player->mpObjHeader)
    {
        ClScript::handleEvent(player->mpObjHeader, "SpritePowerStart", 1, ClScriptParam(type));
    }
    if (mbSpritePowerStartFailed)
    {
        return false;
    }
    // The whirlwind power is not invoked from here, yet its sprite is spent like the others.
    if (power != QzSpritePowers::eWhirlwind)
    {
        QzSpritePowers::invoke(power, player, nullptr);
    }
    releaseSprite(player);
    return true;
}

void ClSpriteInventory::releaseSprite(ClPlayerObj* player)
{
    if (!player)
    {
        return;
    }
    const int slot = getSelectedSlot(*player);
    if (slot >= 0 && slot < scNumSlots)
    {
        // The slot is emptied before a new one is chosen; otherwise the search could come back
        // round to the spent sprite.
        writeSlot(getPlayerIndex(*player), slot, scEmpty, scEmpty);
        chooseNewSelected(player, false, true);
    }
}

void ClSpriteInventory::chooseNewSelected(ClPlayerObj* player, bool sound, bool forward)
{
    if (!player)
    {
        return;
    }
    const int current = getSelectedSlot(*player);
    // Visits every slot once and the current one last. With three slots and slot 1 selected,
    // forward tries 2, 0, 1 and backward tries 0, 2, 1.
    for (int i = 1; i <= scNumSlots; ++i)
    {
        int candidate = forward ? (current + i) % scNumSlots : (current + scNumSlots - i) % scNumSlots;
        // Needed when nothing is selected: going backward from -1 over three slots, the last step
        // gives -1, which becomes slot 2.
        if (candidate < 0)
        {
            candidate += scNumSlots;
        }
        if (getSpriteDBType(*player, candidate) == scEmpty)
        {
            continue;
        }
        // The search has come full circle, so the selected sprite is the only one held. Nothing
        // changes and no sound plays.
        if (candidate == current)
        {
            return;
        }
        setSelectedSlot(*player, candidate);
        // The sound belongs to a real change of slot; a missing hook just leaves it silent.
        const ClAudioHookRecord* hook = sound ? ClAudioHookDB::instance().getHook(scSpriteSelect) : nullptr;
        if (hook)
        {
            ClAudio::ClCueParameters params;
            params.mBankID = hook->getBankId();
            params.mCueID = hook->getCueId();
            params.mPlayOnRemoteOverride = QzPlayerSpeakerMask(*player);
            ClAudio::playCue(params);
        }
        return;
    }
    // Reached only when all slots are empty.
    setSelectedSlot(*player, scEmpty);
}

bool ClSpriteInventory::addSprite(ClPlayerObj* player, int uniqueId, int spriteDbId)
{
    if (!player)
    {
        return false;
    }
    const int index = getPlayerIndex(*player);
    refreshRing(index);
    // The score has to come before the slot is filled. In multiplayer it is given only to a player
    // with a free slot, so a sprite that took the last one would otherwise score nothing.
    addSpriteValueToScore(player, spriteDbId);
    // With storing switched off the capture still scores and succeeds, but it enters neither a
    // slot nor the capture list.
    if (!mbSpriteStoringActive)
    {
        return true;
    }
    for (int s = 0; s < scNumSlots; ++s)
    {
        if (QzStore::readInt(smaTypeHashes[index][s]) != scEmpty)
        {
            continue;
        }
        writeSlot(index, s, spriteDbId, uniqueId);
        // The newest sprite becomes the selected one.
        setSelectedSlot(index, s);
        mCaptureList.add(static_cast<unsigned int>(uniqueId));
        mCaptureList.writeStore();
        threeSpriteWarn(*player);
        return true;
    }
    // No slot was free, so the sprite is not stored and the capture list is unchanged, though the
    // scoring step has already run.
    return false;
}

void ClSpriteInventory::addSpriteValueToScore(ClPlayerObj* player, int spriteDbId)
{
    // In multiplayer a player with full slots earns neither points nor a capture.
    if (!player || (isMultiplayerLevel() && !hasFreeSlot(*player)))
    {
        return;
    }
    static const SYMBOL scaScore[scNumPlayers] = {QzMakeSymbol("/Player/Player1Score"),
                                                  QzMakeSymbol("/Player/Player2Score")};
    static const SYMBOL scaCaptured[scNumPlayers] = {QzMakeSymbol("/Player/Player1SpritesCapturedArena"),
                                                     QzMakeSymbol("/Player/Player2SpritesCapturedArena")};
    const int index = getPlayerIndex(*player);
    const ClSpriteRecord* row = spriteRow(spriteDbId);
    // A sprite without a row adds no points but still counts as captured below.
    QzStore::writeInt(scaScore[index], QzStore::readInt(scaScore[index]) + (row ? row->mScoreValue : 0));
    QzStore::writeInt(scaCaptured[index], QzStore::readInt(scaCaptured[index]) + 1);
}

void ClSpriteInventory::threeSpriteWarn(ClPlayerObj& player)
{
    static const SYMBOL scWarned = QzMakeSymbol("/SpriteCaptures/ThreeSpriteMaxWarningGiven");
    // The hint appears once per store, at the moment the last slot fills, and never in an arena.
    if (inArena() || hasFreeSlot(player) || QzStore::readBool(scWarned))
    {
        return;
    }
    ClHintWidget::activateHintMessageBox("XU_21_049");
    QzStore::writeBool(scWarned, true);
}

void ClSpriteInventory::sortAndCleanInventory(int playerIndex)
{
    // A level that allows no powers at all leaves the slots as they are, so the sprites are still
    // there in a later level that does.
    if (ClLevel::getAllowedSpritePowers() == 0 || playerIndex < 0 || playerIndex >= scNumPlayers)
    {
        return;
    }
    int selected = QzStore::readInt(smaSelectedHashes[playerIndex]);
    int ids[scNumSlots];
    int types[scNumSlots];
    for (int s = 0; s < scNumSlots; ++s)
    {
        ids[s] = QzStore::readInt(smaIDHashes[playerIndex][s]);
        types[s] = QzStore::readInt(smaTypeHashes[playerIndex][s]);
        // Sprites whose power this level forbids are removed; the remaining ones keep their slots
        // and are not moved up.
        if (types[s] != scEmpty && !isSpriteDBTypeAllowed(types[s]))
        {
            ids[s] = scEmpty;
            types[s] = scEmpty;
            if (selected == s)
            {
                selected = scEmpty;
            }
        }
    }
    // A lost selection goes to the first slot that still has an id. If slot 0 was selected and has
    // just been emptied while slot 1 holds a captured sprite, slot 1 is selected.
    if (selected == scEmpty)
    {
        for (int s = 0; s < scNumSlots && selected == scEmpty; ++s)
        {
            if (ids[s] != scEmpty)
            {
                selected = s;
            }
        }
    }
    QzStore::writeInt(smaSelectedHashes[playerIndex], selected);
    for (int s = 0; s < scNumSlots; ++s)
    {
        writeSlot(playerIndex, s, types[s], ids[s]);
    }
}

bool ClSpriteInventory::hasBeenCaptured(int uniqueId) const
{
    return mCaptureList.hasBeenCaptured(static_cast<unsigned int>(uniqueId));
}

// Looks through the slots of all players, not just one.
bool ClSpriteInventory::isInInventory(int uniqueId) const
{
    for (const auto& player : smaIDHashes)
    {
        for (const SYMBOL key : player)
        {
            if (QzStore::readInt(key) == uniqueId)
            {
                return true;
            }
        }
    }
    return false;
}

bool ClSpriteInventory::isAllowedToLive(int uniqueId) const
{
    // A captured sprite is held back only while it sits in someone's slot; once used it may appear
    // again. The store flag lifts even that limit.
    return QzStore::readBool(smaAllowCapturedSpriteRespawnHash) || !isInInventory(uniqueId);
}

int ClSpriteInventory::generateUniqueSpriteID(const char* name) const
{
    char joined[256];
    // The id is the symbol of the level name joined to the object name, so "Forest" and "imp1"
    // give that of "Forestimp1", the same on each visit. The precision stops the copy at the end
    // of the level name field even if it has no terminator.
    std::snprintf(joined, sizeof(joined), "%.*s%s", static_cast<int>(ClPersistentStore::scLevelNameLength), levelName(),
                  name ? name : "");
    return static_cast<int>(QzMakeSymbol(joined));
}

int ClSpriteInventory::generateUniqueSpriteID(const ClCapturableObj* creature) const
{
    // A non-zero transient id takes the place of the one made from the names.
    if (creature->mTransientID != 0)
    {
        return static_cast<int>(creature->mTransientID);
    }
    return generateUniqueSpriteID(creature->mpObjName);
}

// Null means that sprites of this power are not tracked; the loops that use the result test for
// it.
ClSpriteObj** ClSpriteInventory::inUseArray(int power)
{
    if (power == QzSpritePowers::eDistract)
    {
        return mapActiveDistractSprites;
    }
    return power == QzSpritePowers::eWhirlwind ? mapActiveWhirlwindSprites : nullptr;
}

void ClSpriteInventory::registerSpriteInUse(ClSpriteObj* sprite)
{
    ClSpriteObj** kept = inUseArray(spritePower(sprite));
    // Takes the first free entry. When all are in use the sprite goes unrecorded.
    for (int i = 0; kept && i < scMaxInUse; ++i)
    {
        if (!kept[i])
        {
            kept[i] = sprite;
            return;
        }
    }
}

void ClSpriteInventory::unregisterSpriteInUse(ClSpriteObj* sprite)
{
    // Both arrays are searched, so removal does not depend on the sprite's record or power. The
    // null test in the inner loop makes a null sprite a no-op.
    for (ClSpriteObj** kept : {mapActiveDistractSprites, mapActiveWhirlwindSprites})
    {
        for (int i = 0; sprite && i < scMaxInUse; ++i)
        {
            if (kept[i] == sprite)
            {
                kept[i] = nullptr;
            }
        }
    }
}

ClSpriteObj* ClSpriteInventory::getNearestInUse(int powerType, const ClVector3d& point) const
{
    ClSpriteObj* const* kept = inUseArray(powerType);
    ClSpriteObj* nearest = nullptr;
    float best = 1e20f;
    for (int i = 0; kept && i < scMaxInUse; ++i)
    {
        if (kept[i])
        {
            const ClVector3d d = kept[i]->mLocation.mPosition - point;
            // Squared distances order the same way as real ones and need no square root.
            const float distSq = dotProduct3d(d, d);
            if (distSq < best)
            {
                best = distSq;
                nearest = kept[i];
            }
        }
    }
    return nearest;
}

void ClSpriteInventory::initialize()
{
    QzCallLog::record("ClSpriteInventory::initialize");
    mCaptureList.init();
    sortAndCleanInventory(0);
}

void ClSpriteInventory::reset()
{
    QzCallLog::record("ClSpriteInventory::reset");
    mbSpriteStoringActive = true;
    for (int i = 0; i < scMaxInUse; ++i)
    {
        mapActiveDistractSprites[i] = nullptr;
        mapActiveWhirlwindSprites[i] = nullptr;
    }
    // Outside an arena the slots carry over from level to level; an arena starts each player with
    // none.
    if (!inArena())
    {
        return;
    }
    for (int p = 0; p < scNumPlayers; ++p)
    {
        QzStore::writeInt(smaSelectedHashes[p], scEmpty);
        for (int s = 0; s < scNumSlots; ++s)
        {
            writeSlot(p, s, scEmpty, scEmpty);
        }
    }
}

bool ClSpriteInventory::cheat(ClPlayerObj& player, int first, int second, int third)
{
    QzCallLog::record("ClSpriteInventory::cheat");
    static const SYMBOL scStoryIndex = QzMakeSymbol("/Story/Index");
    if (ClLevel::getAllowedSpritePowers() == 0 || QzStore::readInt(scStoryIndex) < scCheatStoryIndex)
    {
        return false;
    }
    int t[scNumSlots] = {first, second, third};
    for (int& type : t)
    {
        // A forbidden or unknown type becomes an empty slot, and the request goes on with the
        // others.
        if (!isSpriteDBTypeAllowed(type))
        {
            type = scEmpty;
        }
    }
    // Closes gaps so the sprites start at slot 0. The back pair must go first: {-1, -1, 5} becomes
    // {-1, 5, -1} and then {5, -1, -1}, whereas the other order would leave the sprite in slot 1.
    if (t[1] == scEmpty)
    {
        t[1] = t[2];
        t[2] = scEmpty;
    }
    if (t[0] == scEmpty)
    {
        t[0] = t[1];
        t[1] = t[2];
        t[2] = scEmpty;
    }
    ClSpriteInventory& inventory = instance();
    const int index = inventory.getPlayerIndex(player);
    for (int s = 0; s < scNumSlots; ++s)
    {
        // No captured creature stands behind these sprites, so the id stays empty.
        inventory.writeSlot(index, s, t[s], scEmpty);
    }
    inventory.setSelectedSlot(index, t[0] == scEmpty ? scEmpty : 0);
    inventory.threeSpriteWarn(player);
    inventory.refreshRing(index);
    return true;
}

void ClSpriteInventory::tickInstance()
{
    QzCallLog::record("ClSpriteInventory::tickInstance");
    if (!mbSpritesUsable)
    {
        return;
    }
    for (ClCharacterObj* c = ClCharacterManager::getFirstHumanControlledCharacter(); c;
         c = ClCharacterManager::getNextHumanControlledCharacter(c))
    {
        if (!c->isKindOf(&ClPlayerObj::msRTTI))
        {
            continue;
        }
        ClPlayerObj* player = static_cast<ClPlayerObj*>(c);
        // A player does at most one thing per tick, and using a sprite comes before switching.
        if (isSet(*c, sInpUseSprite))
        {
            // The cheat check numbers players from 1, hence the added one. While it holds, the use
            // input is swallowed and no switch takes its place.
            if (!QzCheats::isGuardHigh(static_cast<unsigned int>(getPlayerIndex(*player) + 1)))
            {
                useSprite(player);
            }
        }
        else if (isSet(*c, sInpChangeSprite))
        {
            chooseNewSelected(player, true, true);
        }
        else if (isSet(*c, sInpChangeSpritePrev))
        {
            chooseNewSelected(player, true, false);
        }
    }
}
