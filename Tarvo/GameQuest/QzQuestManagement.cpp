/*
 * Static access to one quest manager that the whole program shares. The lifecycle calls are also
 * recorded in the call log, while queries and listener calls go straight through. Quest pointers
 * handed out here belong to the list of the current load, so callers should not keep them past the
 * next load or terminate.
 */
#include "Tarvo/GameQuest/QzQuestManagement.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "Tarvo/GameQuest/ClQuestManager.h"

namespace
{
ClQuestManager sManager;

// Starts with the quest it is given, not the one after it, so the getNext functions pass mpNext.
ClQuest* nextComplete(ClQuest* quest)
{
    while (quest && !quest->isComplete())
    {
        quest = quest->mpNext;
    }
    return quest;
}

ClQuest* nextActive(ClQuest* quest)
{
    // isActive may unlock a quest by its tag, so even this walk can send notices to listeners.
    while (quest && !quest->isActive())
    {
        quest = quest->mpNext;
    }
    return quest;
}
} // namespace

ClQuestManager& QzQuestManagement::getManager()
{
    return sManager;
}

void QzQuestManagement::initialize()
{
    QzCallLog::record("QzQuestManagement::initialize");
    sManager.reset();
}

void QzQuestManagement::resetListeners()
{
    QzCallLog::record("QzQuestManagement::resetListeners");
    sManager.resetListeners();
}

void QzQuestManagement::load()
{
    QzCallLog::record("QzQuestManagement::load");
    sManager.load();
}

void QzQuestManagement::terminate()
{
    QzCallLog::record("QzQuestManagement::terminate");
    // This forgets the list and the listeners; it deletes no quest. Name queries answer false
    // afterwards.
    sManager.reset();
}

void QzQuestManagement::tick(float dt)
{
    QzCallLog::record("QzQuestManagement::tick");
    sManager.tick(dt);
}

unsigned int QzQuestManagement::getQuestsCompletePercentage()
{
    return sManager.getQuestsCompletePercentage();
}

ClQuest* QzQuestManagement::getFirstCompleteQuest()
{
    return nextComplete(sManager.getFirstQuest());
}

ClQuest* QzQuestManagement::getNextCompleteQuest(ClQuest* quest)
{
    // A null quest ends the iteration instead of starting it over.
    return quest ? nextComplete(quest->mpNext) : nullptr;
}

ClQuest* QzQuestManagement::getFirstActiveQuest()
{
    return nextActive(sManager.getFirstQuest());
}

ClQuest* QzQuestManagement::getNextActiveQuest(ClQuest* quest)
{
    return quest ? nextActive(quest->mpNext) : nullptr;
}

void QzQuestManagement::unlockQuest(const char* name)
{
    sManager.unlockQuest(name);
}

bool QzQuestManagement::isQuestComplete(const char* name)
{
    const ClQuest* quest = sManager.getQuestByName(name);
    return quest && quest->isComplete();
}

bool QzQuestManagement::isQuestUnlocked(const char* name)
{
    ClQuest* quest = sManager.getQuestByName(name);
    // Can unlock the quest as a side effect, unlike isQuestComplete, which only reads a flag.
    return quest && quest->isUnlocked();
}

bool QzQuestManagement::isQuestActive(SYMBOL name)
{
    ClQuest* quest = sManager.getQuestByName(name);
    return quest && quest->isActive();
}

void QzQuestManagement::registerUpdateListener(ClListener<ClQuestUpdated>* listener)
{
    sManager.registerUpdateListener(listener);
}

void QzQuestManagement::unregisterUpdateListener(ClListener<ClQuestUpdated>* listener)
{
    sManager.unregisterUpdateListener(listener);
}

void QzQuestManagement::sendQuestUpdateState(ClQuestUpdated notice)
{
    sManager.sendQuestUpdateState(notice);
}
