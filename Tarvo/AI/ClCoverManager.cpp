/*
 * Records the initialize call and answers every cover search with null.
 */
#include "Tarvo/AI/ClCoverManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClCoverManager::initialize()
{
    QzCallLog::record("ClCoverManager::initialize");
}

ClCoverObj* ClCoverManager::findBestCoverObj(ClAttributeObj*, ClAttributeObj*)
{
    return nullptr;
}
