#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClExplodeAttribManager::reset()
{
    QzCallLog::record("ClExplodeAttribManager::reset");
}
