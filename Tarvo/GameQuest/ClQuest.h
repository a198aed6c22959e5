#pragma once
#include <cstdint>

class ClQuestRecord;
class ClTaskRecord;

// The state of one quest, in the list built from the QuestDB rows. Its state
// is derived again from the tasks and the current store at every level load.
class ClQuest
{
public:
    void initialize()
    {
        mpNext = nullptr;
        mpPrev = nullptr;
        mpQuestData = nullptr;
        mbComplete = false;
        mbUnlocked = false;
        mbMainStoryQuest = false;
    }

    bool isComplete() const { return mbComplete; }
    // Unlocks the quest first when its unlock tag says so (with a notice); an
    // unlock tag the store does not know unlocks it at once, logged.
    bool isUnlocked();
    bool isActive() { return isUnlocked() && !isComplete(); }
    bool isMainStoryQuest() const { return mbMainStoryQuest; }
    // Null beyond the task count and for a task id that TaskDB lacks.
    ClTaskRecord* getTask(int index) const;
    int getTaskCount() const;
    // Null without a record.
    const char* getLocalizedNameTag() const;
    const char* getLocalizedDescriptionTag() const;
    bool containsUnlockedTask() const;
    // Updates every task of an unlocked quest that is not complete yet, and
    // completes the quest when all its tasks are; true when a task changed.
    bool updateQuest();

    ClQuest* mpNext;
    ClQuest* mpPrev;
    ClQuestRecord* mpQuestData;
    bool mbComplete;
    bool mbUnlocked;
    bool mbMainStoryQuest;
};
