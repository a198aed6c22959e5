#pragma once

class ClQuest;

// What changed about a quest, as told to the quest listeners.
struct ClQuestUpdated
{
    ClQuest* mpQuest = nullptr;
    bool mUnlocked = false;
    bool mUpdated = false;
    bool mCompleted = false;
};
