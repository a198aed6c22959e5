/*
 * Loads the voice line rules and then gives each row a list of cue names, one per character. The
 * fixed columns are read in the usual way, but the character columns are named by the AI constants
 * and can only be resolved at run time. That is the work of postLoad, which needs both the table
 * and those constants to be loaded.
 */
#include "Tarvo/DB/ClVoiceLogicDB.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAiConstants.h"

namespace
{
using R = ClVoiceLogicRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mID>("ID", -1),
    column<&R::mMaxRepetition>("MAX_REPETITION"),
    column<&R::mPercentChance>("PERCENT_CHANCE", 100),
    column<&R::mMinRepeatTime>("MIN_REPEAT_TIME"),
    column<&R::mGroupRadius>("GROUP_RADIUS", 20.0),
    column<&R::mGroupLine>("GROUP_LINE", -1),
    column<&R::mGroupRequired>("GROUP_REQUIRED"),
    column<&R::mResponseRadius>("RESPONSE_RADIUS", 20.0),
    column<&R::mResponseLine>("RESPONSE_LINE", -1),
    column<&R::mNoRepeatSibiling>("NO_REPEAT_LINE", -1),
    column<&R::mResponseStandaloneAllowed>("RESPONSE_STANDALONE_ALLOWED"),
    column<&R::mMinDowntime>("MIN_DOWNTIME_BEFORE_REPLAY"),
    column<&R::mVolume>("VOLUME"),
    column<&R::mReverb>("REVERB", true),
};

ClVoiceLogicDB sVoiceLogicDB;
} // namespace

ClVoiceLogicDB::ClVoiceLogicDB() : ClDBTable("VoiceLogicDB", scaColumns)
{
}

ClVoiceLogicDB& ClVoiceLogicDB::instance()
{
    return sVoiceLogicDB;
}

const ClVoiceLogicRecord* ClVoiceLogicDB::getRecord(int id) const
{
    // Ids are expected to lie below the row count: with 50 rows, id 50 gives null without a
    // search. Rows left at the default id of -1 cannot be found.
    if (id < 0 || uint32_t(id) >= getRowCount())
    {
        return nullptr;
    }
    return findRow([id](const ClVoiceLogicRecord& row) { return row.mID == id; });
}

void ClVoiceLogicDB::postLoad()
{
    QzCallLog::record("ClVoiceLogicDB::postLoad");
    ClVoiceLogicDB& db = instance();
    const int characters = ClAiConstants::getMaxId(ClAiConstants::eVoiceLogicCharacters);
    const ClEntry* entries = nullptr;
    unsigned int count = 0;
    ClRecordCursor cursor(db);
    // Row i and the cursor's record advance together, so this relies on the table holding one row
    // per record in the same order.
    for (uint32_t i = 0; i < db.getRowCount() && cursor.next(entries, count); ++i)
    {
        ClVoiceLogicRecord& row = db.rows()[i];
        row.mppCueTables = nullptr;
        if (characters <= 0)
        {
            continue;
        }
        // The count comes from the constants asset: at most what 32-bit sizes hold.
        const uint64_t bytes = uint64_t(characters) * sizeof(const char*);
        // With 8-byte pointers, 536870912 characters would need 4294967296 bytes, one more than
        // UINT32_MAX, and are treated like a failed allocation.
        auto* cues = bytes <= UINT32_MAX ? static_cast<const char**>(ClMemory::allocate(uint32_t(bytes), 16)) : nullptr;
        if (!cues)
        {
            ClDevConsole::printf("ClVoiceLogicDB: {rERROR}: no memory for the cue tables of %d characters\n",
                                 characters);
            // Ends the whole pass; rows handled earlier keep their lists.
            return;
        }
        for (int c = 0; c < characters; ++c)
        {
            const char* name = ClAiConstants::idToString(ClAiConstants::eVoiceLogicCharacters, c);
            // The list is indexed by character id. An entry is null when the id has no name, so
            // users must test it.
            cues[c] = name ? db.getStringData(name, entries, count) : nullptr;
        }
        row.mppCueTables = cues;
    }
}
