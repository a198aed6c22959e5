#pragma once

#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/GameQuest/ClQuestUpdated.h"

class ClQuest;
class ClQuestManager;

// The quests of a level, through the one quest manager: initialised with the
// level, loaded after each level load, ticked each frame, ended on unload.
class QzQuestManagement
{
public:
    static void initialize();
    static void resetListeners();
    static void load();
    static void terminate();
    static void tick(float dt);

    static unsigned int getQuestsCompletePercentage();
    // Iterations in list order; null at the end.
    static ClQuest* getFirstCompleteQuest();
    static ClQuest* getNextCompleteQuest(ClQuest* quest);
    static ClQuest* getFirstActiveQuest();
    static ClQuest* getNextActiveQuest(ClQuest* quest);
    static void unlockQuest(const char* name);
    // Unknown quests answer false.
    static bool isQuestComplete(const char* name);
    static bool isQuestUnlocked(const char* name);
    static bool isQuestActive(SYMBOL name);
    static void registerUpdateListener(ClListener<ClQuestUpdated>* listener);
    static void unregisterUpdateListener(ClListener<ClQuestUpdated>* listener);
    static void sendQuestUpdateState(ClQuestUpdated notice);

    static ClQuestManager& getManager();
};
