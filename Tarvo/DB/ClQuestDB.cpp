/*
 * Loads quests in two stages. While the table is read, finishRow gives each row an array of empty
 * task pointers, one per task id. Later postLoad builds the linked quest objects and fills those
 * arrays from the task table, so the task table has to be loaded before postLoad is called.
 */
#include "Tarvo/DB/ClQuestDB.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClTaskDB.h"
#include "Tarvo/GameQuest/ClQuest.h"

namespace
{
using R = ClQuestRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mpName>("NAME"),
    column<&R::mpLocalizedName>("LOCALIZED_NAME"),
    column<&R::mpLocalizedDescription>("LOCALIZED_DESCRIPTION"),
    column<&R::mpQuestToUnlock>("UNLOCKS"),
    column<&R::mpTaskIDs>("TASK_IDS"),
    column<&R::mpQuestUnlockedTag>("UNLOCKED_BY"),
    column<&R::mQuestUnlockedCount>("UNLOCKED_BY_COUNT"),
};

ClQuestDB sQuestDB;
} // namespace

ClQuestDB::ClQuestDB() : ClDBTable("QuestDB", scaColumns)
{
}

ClQuestDB& ClQuestDB::instance()
{
    return sQuestDB;
}

ClDBTable<ClQuestRecord>::eRow ClQuestDB::finishRow(ClQuestRecord& row, const ClEntry*, unsigned int)
{
    row.mHashedName = QzMakeSymbol(row.mpName);
    if (!row.mpTaskIDs)
    {
        // The tasks come from this array alone: without it the quest has none.
        ClDevConsole::printf("ClQuestDB: {yWARNING}: quest %s has no TASK_IDS\n", row.mpName ? row.mpName : "");
        return ROW_KEEP;
    }
    const uint32_t tasks = row.mpTaskIDs->getCount();
    // The ids lie inside the image, so the pointers' size is far below 4 GB.
    void* block = tasks ? allocateBlock(tasks * uint32_t(sizeof(ClTaskRecord*)), 16) : nullptr;
    if (tasks && !block)
    {
        return ROW_FAIL;
    }
    row.mTaskRecords.mCount = tasks;
    row.mTaskRecords.mpData = static_cast<ClTaskRecord**>(block);
    for (uint32_t i = 0; i < tasks; ++i)
    {
        // Cleared so that the entries read as null until postLoad looks the tasks up.
        row.mTaskRecords.mpData[i] = nullptr;
    }
    return ROW_KEEP;
}

bool ClQuestDB::postLoad(ClQuest** out)
{
    *out = nullptr;
    const uint32_t count = getRowCount();
    if (count == 0)
    {
        return false;
    }
    // One block holds all the quests, so the pointer handed out is also the start of the
    // allocation.
    ClQuest* quests = static_cast<ClQuest*>(ClMemory::allocate(count * uint32_t(sizeof(ClQuest)), 16));
    if (!quests)
    {
        ClDevConsole::printf("ClQuestDB: {rERROR}: no memory for %u quests\n", count);
        return false;
    }
    ClTaskDB& tasks = ClTaskDB::instance();
    for (uint32_t i = 0; i < count; ++i)
    {
        ClQuest& quest = quests[i];
        // The memory is raw, so each quest is set up here, before its links are written. With
        // three quests, the first has no mpPrev, the last has no mpNext, and the middle one points
        // both ways.
        quest.initialize();
        quest.mpPrev = i > 0 ? &quests[i - 1] : nullptr;
        quest.mpNext = i + 1 < count ? &quests[i + 1] : nullptr;
        ClQuestRecord& row = rows()[i];
        // Points into the table's own rows, so the rows must stay in place as long as the quests
        // are used.
        quest.mpQuestData = &row;
        for (uint32_t t = 0; t < row.mTaskRecords.mCount; ++t)
        {
            // The record array was sized from this same id list, so t is valid in both.
            ClTaskRecord* task = tasks.getRecord(row.mpTaskIDs->get(t));
            row.mTaskRecords.mpData[t] = task;
            if (task)
            {
                task->reset();
            }
        }
    }
    *out = quests;
    return true;
}
