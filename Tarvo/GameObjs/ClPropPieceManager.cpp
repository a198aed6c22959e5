/*
 * Start-up entry point that records its call and does nothing else.
 */
#include "Tarvo/GameObjs/ClPropPieceManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPropPieceManager::initialize()
{
    QzCallLog::record("ClPropPieceManager::initialize");
}
