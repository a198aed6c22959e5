#pragma once

class ClQuest;

// What changed about a quest, as told to the quest listeners.
class ClQuestUpdated
{
public:
    ClQuest* mpQuest = nullptr;
    bool mUnlocked = false;
    bool mUpdated = false;
    bool mCompleted = false;
};
