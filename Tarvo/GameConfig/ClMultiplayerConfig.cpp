/*
 * Holds the setup of an arena match for one or two players: the chosen arena in a member, and the
 * style, objective, characters and scores as numbers in the current persistent store. instance()
 * looks up the store keys and writes the defaults once they resolve, so access goes through it.
 * Choices are stored one higher than their table index, which lets a stored zero mean that nothing
 * was chosen. The stepping methods wrap around their tables and then report the change, while the
 * plain setters write without reporting.
 */
#include "Tarvo/GameConfig/ClMultiplayerConfig.h"

#include <initializer_list>

#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/MachineProfile/InProfile.h"

namespace
{
struct ClCharacterRow
{
    const char* mpNameId;
    const char* mpPortrait;
};
// The row number is what the store keeps, so reordering rows changes what a saved choice means.
// scNoCharacter is used as a row number too and needs its own row for the name and portrait of an
// empty slot.
const ClCharacterRow scaCharacters[ClMultiplayerConfig::scCharacterCount] = {
    {"XU_16_003", "PortraitTavik"},
    {"XU_16_004", "PortraitOrrin"},
    {"XU_16_005", "PortraitBrenna"},
    {"XU_16_006", "PortraitNone"},
};

struct ClArenaRow
{
    const char* mpNameId;
    const char* mpLevel;
    const char* mpImage;
};
// Arenas open from the top of the table: an unlock level of 2 offers the first two rows.
const ClArenaRow scaArenas[ClMultiplayerConfig::scArenaCount] = {
    {"XU_16_008", "MGArena1", "ArenaYardDay"},
    {"XU_16_009", "MGArena2", "ArenaYardNight"},
    {"XU_16_010", "MGArena3", "ArenaMeadow"},
    {"XU_16_011", "MGArena4", "ArenaTunnel"},
};

struct ClPlayStyleRow
{
    const char* mpNameId;
    bool mbUsesSprites;
    bool mbUsesGoblins;
};
const ClPlayStyleRow scaPlayStyles[ClMultiplayerConfig::scPlayStyleCount] = {
    {"XU_16_014", true, false},
    {"XU_16_013", true, true},
};

const char* const scaObjectives[ClMultiplayerConfig::scObjectiveCount] = {"XU_16_020", "XU_16_021", "XU_16_022",
                                                                          "XU_16_023"};

// The order must match eKey, since resolveKeys() uses the key as the row number. Its static_assert
// compares the counts and would not notice two swapped rows.
const char* const scaKeys[] = {
    "/Level/MGArenas/SessionType",
    "/Level/MGArenas/EndCondition",
    "/Level/MGArenas/Player1Only",
    "/Level/MGArenas/Player1Character",
    "/Level/MGArenas/Player2Character",
    "/Player/Player1Score",
    "/Player/Player2Score",
    "/Player/Player1SpritesCapturedArena",
    "/Player/Player2SpritesCapturedArena",
    "/Player/Player1GoblinsKilledArena",
    "/Player/Player2GoblinsKilledArena",
};

const ClHashedString scUnlockSetting("MultiplayerUnlocked");

const char* text(const char* id)
{
    return QzStringRegistry::get(QzMakeSymbol(id));
}

// Steps an index by +1 or -1 around a table of `count` rows.
int wrap(int index, int step, int count)
{
    // The remainder keeps the sign of its left side, so count is added before the second one:
    // index 0 with step -1 and count 4 gives -1, then 3. A never-written index of -1 stepped
    // forward gives 0.
    return ((index + step) % count + count) % count;
}

ClMultiplayerConfig sConfig;
} // namespace

// Tries the lookup again on each call until it succeeds, then resets the configuration and scores.
// mbResolved is already true when the resets run, so a listener that calls instance() from inside
// them does not start them again.
ClMultiplayerConfig& ClMultiplayerConfig::instance()
{
    if (!sConfig.mbResolved && sConfig.resolveKeys())
    {
        sConfig.resetConfiguration();
        sConfig.resetScores();
    }
    return sConfig;
}

bool ClMultiplayerConfig::resolveKeys()
{
    static_assert(sizeof(scaKeys) / sizeof(scaKeys[0]) == eKeyCount);
    for (int key = 0; key < eKeyCount; ++key)
    {
        maKeyIndex[key] = ClPersistentStore::getIndex(QzMakeSymbol(scaKeys[key]));
    }
    // The session type key stands for the whole set. Another key may still be absent; it then
    // reads as 0 and ignores writes.
    mbResolved = maKeyIndex[eSessionType] >= 0;
    return mbResolved;
}

int ClMultiplayerConfig::readRaw(eKey key) const
{
    const int index = maKeyIndex[key];
    return index >= 0 ? static_cast<int>(ClPersistentStore::sCurrentStore.getRawData(index)) : 0;
}

void ClMultiplayerConfig::writeRaw(eKey key, int value)
{
    const int index = maKeyIndex[key];
    if (index < 0)
    {
        return;
    }
    ClPersistentStore::sCurrentStore.setRawData(index, static_cast<unsigned int>(value));
    // Watchers are triggered on each write that finds its key, even when the value is the same as
    // before.
    ClPersistentStore::triggerWatchers(index);
}

// A stored 0 reads as -1, meaning nothing chosen, and a stored 2 reads as table row 1.
int ClMultiplayerConfig::readPlusOne(eKey key) const
{
    return readRaw(key) - 1;
}

void ClMultiplayerConfig::writePlusOne(eKey key, int value)
{
    writeRaw(key, value + 1);
}

// A non-zero developer setting opens every arena. Otherwise the higher value of players 1 and 2
// counts, so one player's progress is enough for both; with no player found the level is 0.
int ClMultiplayerConfig::getUnlockLevel() const
{
    const int* unlock = static_cast<const int*>(ClDevConfiguration::get("UNLOCK_MULTIPLAYER"));
    if (unlock && *unlock != 0)
    {
        return scArenaCount;
    }
    int level = 0;
    for (unsigned int player = 1; player <= 2; ++player)
    {
        if (const ClPlayer* found = QzPlayerManagement::findPlayer(player))
        {
            const int value = found->getProfile().getInt(scUnlockSetting);
            level = value > level ? value : level;
        }
    }
    return level;
}

bool ClMultiplayerConfig::getMultiplayerAvailable() const
{
    return getUnlockLevel() != 0;
}

// The count is at least 1 even when nothing is unlocked, which keeps the remainders in nextLevel()
// and prevLevel() from dividing by zero.
unsigned int ClMultiplayerConfig::getArenaCount() const
{
    const int level = getUnlockLevel();
    return level < 1 ? 1u : level > scArenaCount ? unsigned(scArenaCount) : unsigned(level);
}

const char* ClMultiplayerConfig::getLevelName() const
{
    // The remainder keeps the row inside the table; it uses the full table size and not the
    // unlocked count.
    return scaArenas[mArenaIndex % scArenaCount].mpLevel;
}

const char* ClMultiplayerConfig::getArenaImage() const
{
    return scaArenas[mArenaIndex % scArenaCount].mpImage;
}

const char* ClMultiplayerConfig::getArenaName() const
{
    return text(scaArenas[mArenaIndex % scArenaCount].mpNameId);
}

// The second style needs an unlock level of 2 or more; below that, stepping through the styles
// stays on row 0.
unsigned int ClMultiplayerConfig::getPlayStyleCount() const
{
    return getUnlockLevel() > 1 ? 2u : 1u;
}

int ClMultiplayerConfig::getPlayStyleIndex() const
{
    return readPlusOne(eSessionType);
}

// A style or objective never written reads -1 (and one from a damaged store may
// read anything): no row, so no text and no flags.
const char* ClMultiplayerConfig::getPlayStyle() const
{
    const int style = getPlayStyleIndex();
    return style >= 0 && style < scPlayStyleCount ? text(scaPlayStyles[style].mpNameId) : nullptr;
}

bool ClMultiplayerConfig::getPlayStyleUsesSprites() const
{
    const int style = getPlayStyleIndex();
    return style >= 0 && style < scPlayStyleCount && scaPlayStyles[style].mbUsesSprites;
}

bool ClMultiplayerConfig::getPlayStyleUsesGoblins() const
{
    const int style = getPlayStyleIndex();
    return style >= 0 && style < scPlayStyleCount && scaPlayStyles[style].mbUsesGoblins;
}

int ClMultiplayerConfig::getObjectiveIndex() const
{
    return readPlusOne(eEndCondition);
}

const char* ClMultiplayerConfig::getObjective() const
{
    const int objective = getObjectiveIndex();
    return objective >= 0 && objective < scObjectiveCount ? text(scaObjectives[objective]) : nullptr;
}

// The first slot is active whatever the store says; the other follows the single-player flag.
bool ClMultiplayerConfig::getPlayerActive(unsigned int slot) const
{
    return slot == 0 || readRaw(ePlayer1Only) == 0;
}

// Unknown slots, an inactive second slot and stored values outside the table all become
// scNoCharacter. The result is therefore a valid row, and the name and portrait getters index the
// table without checking.
int ClMultiplayerConfig::getCharacterIndex(unsigned int slot) const
{
    if (slot > 1 || !getPlayerActive(slot))
    {
        return scNoCharacter;
    }
    const int index = readPlusOne(slot == 0 ? ePlayer1Character : ePlayer2Character);
    return index >= 0 && index < scCharacterCount ? index : scNoCharacter;
}

const char* ClMultiplayerConfig::getCharacterName(unsigned int slot) const
{
    return text(scaCharacters[getCharacterIndex(slot)].mpNameId);
}

const char* ClMultiplayerConfig::getCharacterPortrait(unsigned int slot) const
{
    return scaCharacters[getCharacterIndex(slot)].mpPortrait;
}

// Players count from 1 in the three score getters, while character slots count from 0. Any other
// number gives 0.
int ClMultiplayerConfig::getPlayerScore(unsigned int player) const
{
    return player == 1 ? readRaw(ePlayer1Score) : player == 2 ? readRaw(ePlayer2Score) : 0;
}

int ClMultiplayerConfig::getPlayerSpriteCount(unsigned int player) const
{
    return player == 1 ? readRaw(ePlayer1Sprites) : player == 2 ? readRaw(ePlayer2Sprites) : 0;
}

int ClMultiplayerConfig::getPlayerGoblinCount(unsigned int player) const
{
    return player == 1 ? readRaw(ePlayer1Goblins) : player == 2 ? readRaw(ePlayer2Goblins) : 0;
}

// An index below 0 wraps to the last choice and one above the last wraps to 0. Neither this method
// nor the other setters report the change, so several can be combined under one report.
void ClMultiplayerConfig::setCharacter(unsigned int slot, int index)
{
    if (slot > 1)
    {
        return;
    }
    // The second slot may choose scNoCharacter, which means nobody is playing there; the first
    // slot stops one row earlier.
    const int last = slot == 0 ? scNoCharacter - 1 : scNoCharacter;
    index = index < 0 ? last : index > last ? 0 : index;
    if (slot == 1)
    {
        writeRaw(ePlayer1Only, index == scNoCharacter ? 1 : 0);
        // Leaving the second slot empty changes the flag alone, so the character stored for it
        // stays as it was.
        if (index == scNoCharacter)
        {
            return;
        }
    }
    writePlusOne(slot == 0 ? ePlayer1Character : ePlayer2Character, index);
}

// The index is stored unchecked; the getters test the range when they read it back.
void ClMultiplayerConfig::setPlayStyle(int index)
{
    writePlusOne(eSessionType, index);
}

void ClMultiplayerConfig::setObjective(int index)
{
    writePlusOne(eEndCondition, index);
}

// Reports once, after all values are written, so listeners see the complete defaults. Slot 0 gets
// the first character and slot 1 the second, which also marks the second player as active.
void ClMultiplayerConfig::resetConfiguration()
{
    mArenaIndex = 0;
    setCharacter(0, 0);
    setCharacter(1, 1);
    setObjective(0);
    setPlayStyle(0);
    configurationChanged();
}

void ClMultiplayerConfig::nextLevel()
{
    mArenaIndex = (mArenaIndex + 1) % getArenaCount();
    configurationChanged();
}

void ClMultiplayerConfig::prevLevel()
{
    const unsigned int count = getArenaCount();
    // The index is reduced first because the unlocked count may have shrunk since it was set.
    // Adding count before subtracting 1 keeps the unsigned value from wrapping below zero: index 0
    // with count 3 gives 2.
    mArenaIndex = (mArenaIndex % count + count - 1) % count;
    configurationChanged();
}

// From an empty second slot the step goes past scNoCharacter and wraps to 0, which brings the
// second player back with the first character. A slot above 1 changes nothing, yet the report is
// still sent.
void ClMultiplayerConfig::nextCharacter(unsigned int slot)
{
    setCharacter(slot, getCharacterIndex(slot) + 1);
    configurationChanged();
}

void ClMultiplayerConfig::prevCharacter(unsigned int slot)
{
    setCharacter(slot, getCharacterIndex(slot) - 1);
    configurationChanged();
}

void ClMultiplayerConfig::nextPlayStyle()
{
    setPlayStyle(wrap(getPlayStyleIndex(), 1, int(getPlayStyleCount())));
    configurationChanged();
}

void ClMultiplayerConfig::prevPlayStyle()
{
    setPlayStyle(wrap(getPlayStyleIndex(), -1, int(getPlayStyleCount())));
    configurationChanged();
}

void ClMultiplayerConfig::nextObjective()
{
    setObjective(wrap(getObjectiveIndex(), 1, scObjectiveCount));
    configurationChanged();
}

void ClMultiplayerConfig::prevObjective()
{
    setObjective(wrap(getObjectiveIndex(), -1, scObjectiveCount));
    configurationChanged();
}

// Listeners are told after all six values are zero, so none of them sees a half-cleared score.
void ClMultiplayerConfig::resetScores()
{
    for (eKey key : {ePlayer1Score, ePlayer2Score, ePlayer1Sprites, ePlayer2Sprites, ePlayer1Goblins, ePlayer2Goblins})
    {
        writeRaw(key, 0);
    }
    mScoreListeners.notify();
}

void ClMultiplayerConfig::addConfigurationChangeListener(ClListener<void>* listener)
{
    mConfigurationListeners.add(listener);
}

void ClMultiplayerConfig::removeConfigurationChangeListener(ClListener<void>* listener)
{
    mConfigurationListeners.remove(listener);
}

void ClMultiplayerConfig::addScoreResetListener(ClListener<void>* listener)
{
    mScoreListeners.add(listener);
}

void ClMultiplayerConfig::removeScoreResetListener(ClListener<void>* listener)
{
    mScoreListeners.remove(listener);
}

// Clearing mbResolved makes the next instance() call look the keys up again and write the
// defaults; the store itself is not touched here. Listeners are dropped without notice and have to
// be added again.
void ClMultiplayerConfig::hostReset()
{
    sConfig.mArenaIndex = 0;
    sConfig.mbResolved = false;
    sConfig.mConfigurationListeners.clear();
    sConfig.mScoreListeners.clear();
}
