#pragma once

class ClQuestRecord;

// The state of one quest, in the list built from the QuestDB rows.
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

    ClQuest* mpNext;
    ClQuest* mpPrev;
    ClQuestRecord* mpQuestData;
    bool mbComplete;
    bool mbUnlocked;
    bool mbMainStoryQuest;
};
