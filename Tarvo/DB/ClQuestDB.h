#pragma once
#include "Tarvo/DB/ClDBTable.h"

class ClQuest;
class ClTaskRecord;

// One quest: its tasks (TaskDB ids), names and the quests it unlocks.
class ClQuestRecord : public ClDBRecord
{
public:
    struct ClTaskRecordMap
    {
        uint32_t mCount;
        ClTaskRecord** mpData;
    };

    void reset() {}

    const ClTaskRecordMap& getTaskRecordMap() const { return mTaskRecords; }
    uint32_t getNumTasks() const { return mTaskRecords.mCount; }
    const char* getName() const { return mpName; }
    SYMBOL getHashedName() const { return mHashedName; }
    const ClDB::ClArray<const char*>* getQuestsToUnlock() const { return mpQuestToUnlock; }
    const char* getLocalizedName() const { return mpLocalizedName; }
    const char* getLocalizedDescription() const { return mpLocalizedDescription; }
    const char* getUnlockTag() const { return mpQuestUnlockedTag; }
    int getUnlockCount() const { return mQuestUnlockedCount; }

    // One entry per task id, filled by ClQuestDB::postLoad.
    ClTaskRecordMap mTaskRecords;
    ClDB::ClArray<int>* mpTaskIDs;
    const char* mpName;
    ClDB::ClArray<const char*>* mpQuestToUnlock;
    SYMBOL mHashedName;
    const char* mpLocalizedName;
    const char* mpLocalizedDescription;
    const char* mpQuestUnlockedTag;
    int mQuestUnlockedCount;
};

// The "QuestDB" table: the quests in story order.
class ClQuestDB : public ClDBTable<ClQuestRecord>
{
public:
    ClQuestDB();

    static ClQuestDB& instance();

    uint32_t getRecordCount() const { return getRowCount(); }
    // One quest per row from the main heap, linked in row order, each task
    // found in TaskDB (null when it has none) and reset; *out is the first.
    // False (and *out null) without rows or memory.
    bool postLoad(ClQuest** out);

protected:
    eRow finishRow(ClQuestRecord& row, const ClEntry* entries, unsigned int count) override;
};
