#pragma once
#include "Tarvo/DB/ClDBTable.h"

// One task of a quest: three conditions (unlock, clue, completion), each a tag
// naming a persistent-store key or an ItemDB item, with a required count.
class ClTaskRecord : public ClDBRecord
{
public:
    enum eTagType
    {
        TAG_PSTORE = 0,
        TAG_ITEM = 1,
        TAG_NONE = 2
    };
    // Which diagnostics the update prints: none, the bad tags, also completions.
    enum eDebug
    {
        DEBUG_NONE,
        DEBUG_STANDARD,
        DEBUG_MAXIMUM
    };
    static eDebug sDebug;

    // Reads the conditions again from the current store and the collected
    // items; true when something changed. Keys and items the tables do not
    // know satisfy their condition, so broken data never blocks the story.
    bool updateTask();
    void unlock() { mUnlocked = true; }
    void reset();

    bool isComplete() const { return mCompleted; }
    bool isUnlocked() const { return mUnlocked; }
    bool isClueUnlocked() const { return mClueUnlocked; }
    SYMBOL getIconHashSymbol() const { return mIconHash; }
    const char* getLocalizedTaskNameTag() const { return mpLocalizedTaskName; }
    const char* getLocalizedTaskClueTag() const { return mpLocalizedClue; }
    const char* getLocalizedDescriptionTag() const { return mpLocalizedDescription; }

    const char* mpTaskTag;
    int mTaskTagType;
    int mTaskItemCountRequired;
    SYMBOL mTaskTagHash;
    const char* mpClueUnlockTag;
    int mClueUnlockTagType;
    int mClueItemCountRequired;
    SYMBOL mClueTagHash;
    const char* mpTaskUnlockTag;
    int mTaskUnlockTagType;
    int mTaskUnlockItemCountRequired;
    SYMBOL mTaskUnlockHash;
    int mTaskID;
    bool mCompleted;
    bool mUnlocked;
    bool mClueUnlocked;
    const char* mpLocalizedTaskName;
    const char* mpLocalizedClue;
    const char* mpLocalizedDescription;
    SYMBOL mIconHash;
    // The last count seen for the completion condition.
    int mStoredState;

private:
    bool updateUnlock();
    bool updateClue();
    bool updateCompletion();
    void complete();
};

// The "TaskDB" table: the tasks of every quest, found by task id.
class ClTaskDB : public ClDBTable<ClTaskRecord>
{
public:
    ClTaskDB();

    static ClTaskDB& instance();

    // The first row with that task id, else null.
    ClTaskRecord* getRecord(int id);

protected:
    void startRow(ClTaskRecord& row) override;
    eRow finishRow(ClTaskRecord& row, const ClEntry* entries, unsigned int count) override;
};
