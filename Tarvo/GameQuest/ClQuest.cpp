/*
 * Derives one quest's unlocked and complete flags from its unlock tag in the current store and
 * from its task records. Asking is not passive: isUnlocked can unlock the quest and notify
 * listeners, and updateQuest calls it first. The unlock goes through QzQuestManagement by name and
 * comes back to updateQuest on the same object.
 */
#include "Tarvo/GameQuest/ClQuest.h"

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClQuestDB.h"
#include "Tarvo/DB/ClTaskDB.h"
#include "Tarvo/GameQuest/ClQuestUpdated.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"

bool ClQuest::isUnlocked()
{
    const char* tag = mpQuestData ? mpQuestData->getUnlockTag() : nullptr;
    // Without a tag only another caller can unlock the quest, so the flag is the whole answer.
    if (mbUnlocked || !tag)
    {
        return mbUnlocked;
    }
    const ClPersistentStore& store = ClPersistentStore::sCurrentStore;
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(tag));
    bool unlock;
    if (index < 0)
    {
        ClDevConsole::printf("Invalid Unlock Tag %s Specified\n", tag);
        unlock = true;
    }
    else if (mpQuestData->getUnlockCount() != 0)
    {
        const int* value = store.getIntData(index);
        // With a count the tag is read as an integer: a count of 3 stays locked at 2 and opens at
        // 3. A missing value counts as 0.
        unlock = (value ? *value : 0) >= mpQuestData->getUnlockCount();
    }
    else
    {
        const bool* value = store.getBoolData(index);
        unlock = value && *value;
    }
    if (unlock)
    {
        QzQuestManagement::unlockQuest(mpQuestData->getName());
        ClQuestUpdated notice;
        notice.mpQuest = this;
        notice.mUnlocked = true;
        QzQuestManagement::sendQuestUpdateState(notice);
    }
    // The flag is set by the manager during the call above, so it is read again here.
    return mbUnlocked;
}

ClTaskRecord* ClQuest::getTask(int index) const
{
    if (index < 0 || index >= getTaskCount())
    {
        return nullptr;
    }
    return mpQuestData->getTaskRecordMap().mpData[index];
}

int ClQuest::getTaskCount() const
{
    return mpQuestData ? static_cast<int>(mpQuestData->getNumTasks()) : 0;
}

const char* ClQuest::getLocalizedNameTag() const
{
    return mpQuestData ? mpQuestData->getLocalizedName() : nullptr;
}

const char* ClQuest::getLocalizedDescriptionTag() const
{
    return mpQuestData ? mpQuestData->getLocalizedDescription() : nullptr;
}

bool ClQuest::containsUnlockedTask() const
{
    for (int i = 0; i < getTaskCount(); ++i)
    {
        const ClTaskRecord* task = getTask(i);
        if (task && task->isUnlocked())
        {
            return true;
        }
    }
    return false;
}

bool ClQuest::updateQuest()
{
    if (mbComplete || !isUnlocked())
    {
        return false;
    }
    bool complete = true;
    bool changed = false;
    for (int i = 0; i < getTaskCount(); ++i)
    {
        // A task id that TaskDB lacks has no record: it neither changes nor
        // holds the quest back.
        ClTaskRecord* task = getTask(i);
        if (!task)
        {
            continue;
        }
        // updateTask stands on the left so that it runs for each task, even when an earlier one
        // has already changed.
        changed = task->updateTask() || changed;
        complete = complete && task->isComplete();
    }
    // With no task to hold it back, an unlocked quest completes on its first update and still
    // returns false.
    mbComplete = complete;
    return changed;
}
