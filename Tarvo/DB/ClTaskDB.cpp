/*
 * Tracks quest tasks by testing their unlock, clue and completion conditions against the
 * persistent store and the item counts. Loading turns each condition into a tag and a tag type,
 * and updateTask later evaluates them in that order, so one call can unlock a task, open its clue
 * and complete it. Progress lives in the table rows themselves, which is why lookups return a
 * writable record. A completed task is not evaluated again until reset.
 */
#include "Tarvo/DB/ClTaskDB.h"

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClItemDB.h"

ClTaskRecord::eDebug ClTaskRecord::sDebug = ClTaskRecord::DEBUG_NONE;

namespace
{
using R = ClTaskRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mTaskItemCountRequired>("TASK_COMPLETE_COUNT"),
    column<&R::mClueItemCountRequired>("TASK_CLUE_COUNT"),
    column<&R::mTaskUnlockItemCountRequired>("TASK_UNLOCKED_COUNT"),
    column<&R::mTaskID>("TASK_ID"),
    column<&R::mpLocalizedTaskName>("LOCALIZED_NAME"),
    column<&R::mpLocalizedClue>("LOCALIZED_CLUE"),
    column<&R::mpLocalizedDescription>("LOCALIZED_DESCRIPTION"),
    hashed<&R::mIconHash>("ICON_NAME"),
};

ClTaskDB sTaskDB;

// Prints from DEBUG_STANDARD upwards, so the order of the eDebug values matters. The format must
// take a string and then an integer.
void debug(const char* format, const char* tag, int task)
{
    if (ClTaskRecord::sDebug >= ClTaskRecord::DEBUG_STANDARD)
    {
        ClDevConsole::printf(format, tag ? tag : "", task);
    }
}

int storeIndex(const char* tag)
{
    return ClPersistentStore::getIndex(QzMakeSymbol(tag));
}

// A store condition: an integer of at least the count, or a true boolean.
bool storeSatisfies(int index, int required)
{
    // The index must already be known to be valid, because the returned data is read at once;
    // callers handle negative indexes first. The required count also picks the type: 0 reads a
    // boolean, anything else an integer.
    const ClPersistentStore& store = ClPersistentStore::sCurrentStore;
    return required != 0 ? *store.getIntData(index) >= required : *store.getBoolData(index);
}

int itemCount(const ClItemRecord& item)
{
    const int index = ClPersistentStore::getIndex(item.getCountStoreName());
    // An item whose counter the store does not know counts as none collected.
    return index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : 0;
}

// The tag of a condition: its store column, else its item column (type 1
// even when that column is absent too).
void readTag(const ClDB& db, const char* store, const char* item, const ClDB::ClEntry* entries, unsigned int count,
             const char*& tag, int& type)
{
    if (db.findEntry(store, entries, count))
    {
        tag = db.getStringData(store, entries, count);
        type = ClTaskRecord::TAG_PSTORE;
    }
    else
    {
        tag = db.getStringData(item, entries, count);
        type = ClTaskRecord::TAG_ITEM;
    }
}
} // namespace

// The stored count must be cleared with the flags. If it stayed at 5, a store value of 5 would
// look unchanged and the task could not complete again.
void ClTaskRecord::reset()
{
    mCompleted = false;
    mUnlocked = false;
    mClueUnlocked = false;
    mStoredState = 0;
}

// Completion also unlocks, so a task can finish before its unlock condition was ever met. The clue
// flag is left as it is.
void ClTaskRecord::complete()
{
    mCompleted = true;
    mUnlocked = true;
}

// Called only while the task is locked, so a count that drops later does not lock it again.
bool ClTaskRecord::updateUnlock()
{
    if (!mpTaskUnlockTag)
    {
        // Unlocked from the start: not a change of its own.
        mUnlocked = true;
        return false;
    }
    if (mTaskUnlockTagType != TAG_ITEM)
    {
        const int index = storeIndex(mpTaskUnlockTag);
        if (index < 0)
        {
            debug("Invalid Unlock PSTORE: %s in Task %d\n\n", mpTaskUnlockTag, mTaskID);
            mUnlocked = true;
        }
        else
        {
            mUnlocked = storeSatisfies(index, mTaskUnlockItemCountRequired);
        }
    }
    else if (const ClItemRecord* item = ClItemDB::instance().getItemRecord(mpTaskUnlockTag))
    {
        mUnlocked = itemCount(*item) >= mTaskUnlockItemCountRequired;
    }
    else
    {
        debug("Invalid Unlock Item: %s in Task %d\n\n", mpTaskUnlockTag, mTaskID);
        mUnlocked = true;
    }
    return mUnlocked;
}

// Needs a clue tag; updateTask checks for one first. Without a tag the clue stays locked.
bool ClTaskRecord::updateClue()
{
    if (mClueUnlockTagType != TAG_PSTORE)
    {
        if (const ClItemRecord* item = ClItemDB::instance().getItemRecord(mpClueUnlockTag))
        {
            mClueUnlocked = itemCount(*item) >= mClueItemCountRequired;
        }
        else
        {
            debug("Invalid Unlock Item: %s in Task %d\n", mpClueUnlockTag, mTaskID);
            mClueUnlocked = true;
        }
    }
    else
    {
        const int index = storeIndex(mpClueUnlockTag);
        if (index < 0)
        {
            debug("Invalid PSTORE Tag: %s Specified in Task: %d\n", mpClueUnlockTag, mTaskID);
            mClueUnlocked = true;
        }
        else
        {
            mClueUnlocked = storeSatisfies(index, mClueItemCountRequired);
        }
    }
    return mClueUnlocked;
}

// Returns true only when the task completes, not on mere progress. With 3 required, a count going
// from 0 to 2 is stored and gives false; reaching 3 completes the task.
bool ClTaskRecord::updateCompletion()
{
    if (mTaskTagType != TAG_ITEM)
    {
        const int index = storeIndex(mpTaskTag);
        if (index < 0)
        {
            debug("Invalid PSTORE TAG: %s in Task %d\n", mpTaskTag, mTaskID);
            complete();
            return true;
        }
        // With no count the key is a boolean, and mStoredState plays no part.
        if (mTaskItemCountRequired == 0)
        {
            mCompleted = *ClPersistentStore::sCurrentStore.getBoolData(index);
            mUnlocked = mUnlocked || mCompleted;
            return mCompleted;
        }
        const int value = *ClPersistentStore::sCurrentStore.getIntData(index);
        // The count is compared with the requirement only when it differs from the last one seen;
        // a drop is recorded too.
        if (value != mStoredState)
        {
            mStoredState = value;
            if (value >= mTaskItemCountRequired)
            {
                complete();
                return true;
            }
        }
        return false;
    }
    const ClItemRecord* item = ClItemDB::instance().getItemRecord(mpTaskTag);
    if (!item)
    {
        debug("Invalid Task Item: %s in Task %d\n", mpTaskTag, mTaskID);
        complete();
        return true;
    }
    const int collected = itemCount(*item);
    // Unlike the store branch, only a rise is recorded, so losing items does not lower the
    // remembered count.
    if (collected > mStoredState && mStoredState <= mTaskItemCountRequired)
    {
        mStoredState = collected;
        if (collected >= mTaskItemCountRequired)
        {
            complete();
            return true;
        }
    }
    return false;
}

bool ClTaskRecord::updateTask()
{
    if (mCompleted)
    {
        return false;
    }
    // The short circuit keeps updateUnlock from running on an unlocked task. A task without an
    // unlock tag becomes unlocked here but reports no change.
    bool changed = !mUnlocked && updateUnlock();
    if (mUnlocked && !mClueUnlocked && mpClueUnlockTag)
    {
        // The call stands on the left so that it runs even when changed is already true; the
        // completion step below relies on the same order.
        changed = updateClue() || changed;
    }
    changed = updateCompletion() || changed;
    if (mCompleted && sDebug >= DEBUG_MAXIMUM)
    {
        ClDevConsole::printf("Task %d Completed: %s\n", mTaskID, mpTaskTag ? mpTaskTag : "");
    }
    return changed;
}

ClTaskDB::ClTaskDB() : ClDBTable("TaskDB", scaColumns)
{
}

ClTaskDB& ClTaskDB::instance()
{
    return sTaskDB;
}

ClTaskRecord* ClTaskDB::getRecord(int id)
{
    for (uint32_t i = 0; i < getRowCount(); ++i)
    {
        if (rows()[i].mTaskID == id)
        {
            return &rows()[i];
        }
    }
    return nullptr;
}

void ClTaskDB::startRow(ClTaskRecord& row)
{
    // A starting value only: finishRow replaces all three types with the store or item type.
    row.mTaskTagType = row.mClueUnlockTagType = row.mTaskUnlockTagType = ClTaskRecord::TAG_NONE;
}

ClDBTable<ClTaskRecord>::eRow ClTaskDB::finishRow(ClTaskRecord& row, const ClEntry* entries, unsigned int count)
{
    // A store column wins over an item column when a row has both. With neither, the type is still
    // TAG_ITEM, so updateTask and updateUnlock recognise an absent condition by its null tag, not
    // by its type.
    readTag(*this, "TASK_COMPLETE_PSTORE", "TASK_COMPLETE_ITEM", entries, count, row.mpTaskTag, row.mTaskTagType);
    readTag(*this, "TASK_CLUE_PSTORE", "TASK_CLUE_ITEM", entries, count, row.mpClueUnlockTag, row.mClueUnlockTagType);
    readTag(*this, "TASK_UNLOCKED_PSTORE", "TASK_UNLOCKED_ITEM", entries, count, row.mpTaskUnlockTag,
            row.mTaskUnlockTagType);
    return ROW_KEEP;
}
