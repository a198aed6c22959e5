#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"

class ClQuestUpdated;

// The quests of a level.
// They join with the quest work; until then it records its calls.
class QzQuestManagement
{
public:
    static void initialize();
    static void resetListeners();
    static void load();
    static void terminate();
    static void tick(float dt);
    // Whole percent of the story's quests completed.
    static unsigned int getQuestsCompletePercentage();
    // A listener already registered is not added twice; a level load drops them all.
    static void registerUpdateListener(ClListener<ClQuestUpdated>* listener);
};
