#include "Tarvo/GameQuest/QzQuestManagement.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzQuestManagement::initialize()
{
    QzCallLog::record("QzQuestManagement::initialize");
}

void QzQuestManagement::resetListeners()
{
    QzCallLog::record("QzQuestManagement::resetListeners");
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
