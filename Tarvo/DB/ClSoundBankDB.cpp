/*
 * Chooses which sound banks to load for the current level and loads them. Each row may name a
 * level, chapter, character and alternate flag; a row that conflicts with the current store is
 * ruled out, and the rest are ranked by how specific they are. loadBanks keeps the best-ranked
 * rows, picks one at random and loads its banks. Multiplayer levels use their own matching, in
 * which the chapter and character columns are compared with other values.
 */
#include "Tarvo/DB/ClSoundBankDB.h"

#include <cstring>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameConfig/ClMultiplayerConfig.h"

namespace
{
using R = ClSoundBankRecord;

// Columns with the same number describe one bank: its id, file and size. A chapter or character of
// -1 matches anything, and a bank id of -1 marks an unused slot.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mpRecordName>("NAME"),
    column<&R::mpLevelName>("LEVEL"),
    column<&R::mChapter>("CHAPTER", -1),
    column<&R::mCharacter>("CHARACTER", -1),
    column<&R::mbAlternate>("ALTERNATE"),
    column<&R::mBankIds, 0>("BANKID0", -1),
    column<&R::mBankIds, 1>("BANKID1", -1),
    column<&R::mBankIds, 2>("BANKID2", -1),
    column<&R::mBankIds, 3>("BANKID3", -1),
    column<&R::mpBankFilenames, 0>("FILENAME0"),
    column<&R::mpBankFilenames, 1>("FILENAME1"),
    column<&R::mpBankFilenames, 2>("FILENAME2"),
    column<&R::mpBankFilenames, 3>("FILENAME3"),
    column<&R::maSize, 0>("SIZE0"),
    column<&R::maSize, 1>("SIZE1"),
    column<&R::maSize, 2>("SIZE2"),
    column<&R::maSize, 3>("SIZE3"),
};

ClSoundBankDB sSoundBankDB;

// An integer of the current store; 0 for a key it does not hold.
int storeInt(const char* key)
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
    return index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : 0;
}

bool otherLevel(const ClSoundBankRecord& row, const char* level)
{
    // A row without a level fits every level; a row with one does not fit when the current level
    // is null.
    return row.mpLevelName && (!level || std::strcmp(row.mpLevelName, level) != 0);
}
} // namespace

unsigned int QzGetCharacterKey()
{
    static const char* const scaKeys[] = {"/Level/MGArenas/Player1Character", "/Level/MGArenas/Player2Character"};
    unsigned int key = 0;
    for (unsigned int slot = 0; slot < 2; ++slot)
    {
        // The character stored for an inactive player is ignored.
        if (!ClMultiplayerConfig::instance().getPlayerActive(slot))
        {
            continue;
        }
        const int character = storeInt(scaKeys[slot]);
        // Keeps the shift within the 32 bits. Characters 3 and 5 set bits 2 and 4, giving 20; two
        // players with the same character set a single bit.
        if (character >= 1 && character <= 32)
        {
            key |= 1u << (character - 1);
        }
    }
    return key;
}

bool ClSoundBankRecord::loadSoundBanks() const
{
    // Two passes over the slots: banks that are not dynamic load first, then the dynamic ones.
    for (const bool dynamic : {false, true})
    {
        for (int i = 0; i < scBanks; ++i)
        {
            const int bank = mBankIds[i];
            if (bank < 0 || ClAudio::isBankDynamic(bank) != dynamic)
            {
                continue;
            }
            // The load is tried only after the allocation succeeds, and the first failure ends the
            // whole call.
            if (!ClAudio::allocateBank(bank, maSize[i]) || !ClAudio::loadBankAndWait(bank, mpBankFilenames[i]))
            {
                ClDevConsole::printf("ClSoundBankDB: {rERROR}: %s: bank %d (%s) did not load\n",
                                     mpRecordName ? mpRecordName : "", bank,
                                     mpBankFilenames[i] ? mpBankFilenames[i] : "no file");
                return false;
            }
        }
    }
    return true;
}

ClSoundBankDB::ClSoundBankDB() : ClDBTable("SoundBankDB", scaColumns)
{
}

ClSoundBankDB& ClSoundBankDB::instance()
{
    return sSoundBankDB;
}

ClDBTable<ClSoundBankRecord>::eRow ClSoundBankDB::finishRow(ClSoundBankRecord& row, const ClEntry*, unsigned int)
{
    // Each weight exceeds the sum of those after it, so a row naming a level (8) outranks one
    // naming chapter, character and alternate together (4 + 2 + 1 = 7).
    row.mScore = (row.mpLevelName ? 8 : 0) + (row.mChapter != -1 ? 4 : 0) + (row.mCharacter != -1 ? 2 : 0) +
                 (row.mbAlternate ? 1 : 0);
    return ROW_KEEP;
}

int ClSoundBankDB::getScore(const ClSoundBankRecord& row, const char* level, bool allowAlternate) const
{
    if (otherLevel(row, level) || (row.mChapter != -1 && row.mChapter != storeInt("/Story/Chapter")) ||
        (row.mCharacter != -1 && row.mCharacter != storeInt("/Player/Character")) ||
        (row.mbAlternate && !allowAlternate))
    {
        return -1;
    }
    return row.mScore;
}

int ClSoundBankDB::getScoreForMultiplayer(const ClSoundBankRecord& row, const char* level) const
{
    // Here CHAPTER holds a session type and CHARACTER the combined key of the active players, so
    // the order of the players does not matter.
    if (otherLevel(row, level) || (row.mChapter != -1 && row.mChapter != storeInt("/Level/MGArenas/SessionType")) ||
        (row.mCharacter != -1 && unsigned(row.mCharacter) != QzGetCharacterKey()))
    {
        return -1;
    }
    return row.mScore;
}

bool ClSoundBankDB::loadBanks(bool, bool allowAlternate) const
{
    const char* level = ClPersistentStore::sCurrentStore.maLevelName;
    const ClLevelRecord* levelRow = ClLevelDB::instance().getLevel(level);
    // A level missing from the level table is treated as single player.
    const bool arena = levelRow && levelRow->getIsMultiplayer();
    const ClSoundBankRecord* candidates[scMaxCandidates] = {};
    int count = 0;
    int best = -1;
    for (uint32_t i = 0; i < getRowCount(); ++i)
    {
        const ClSoundBankRecord& row = rows()[i];
        const int score = arena ? getScoreForMultiplayer(row, level) : getScore(row, level, allowAlternate);
        // best starts at -1, so a row that names nothing and scores 0 still qualifies when no
        // better one fits.
        if (score < 0 || score < best)
        {
            continue;
        }
        if (score > best)
        {
            best = score;
            // A higher score discards all the candidates collected so far.
            count = 0;
        }
        // Ties beyond the array's capacity are dropped, so earlier rows take precedence.
        if (count < scMaxCandidates)
        {
            candidates[count++] = &row;
        }
    }
    if (count == 0)
    {
        return false;
    }
    int pick = int(float(count) * ClMathUtil::randf());
    // With three candidates, 0.5 gives 1.5 and picks index 1. The clamp keeps the index inside the
    // list even if the random value reaches 1.
    pick = pick >= count ? count - 1 : pick < 0 ? 0 : pick;
    // A bank that does not load is reported, not passed over as loaded.
    return candidates[pick]->loadSoundBanks();
}
