#include "Tarvo/GameQuest/QzQuestManagement.h"

#include "QzMachine/Dev/QzCallLog.h"

namespace
{
ClListenerList<ClQuestUpdated> sUpdateListeners;
}

void QzQuestManagement::initialize()
{
    QzCallLog::record("QzQuestManagement::initialize");
}

void QzQuestManagement::resetListeners()
{
    QzCallLog::record("QzQuestManagement::resetListeners");
    sUpdateListeners.clear();
}

void QzQuestManagement::load()
{
    QzCallLog::record("QzQuestManagement::load");
}

void QzQuestManagement::terminate()
{
    QzCallLog::record("QzQuestManagement::terminate");
}

void QzQuestManagement::tick(float)
{
    QzCallLog::record("QzQuestManagement::tick");
}

unsigned int QzQuestManagement::getQuestsCompletePercentage()
{
    return 0;
}

void QzQuestManagement::registerUpdateListener(ClListener<ClQuestUpdated>* listener)
{
    sUpdateListeners.add(listener);
}
