#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPropPieceManager::initialize()
{
    QzCallLog::record("ClPropPieceManager::initialize");
}
