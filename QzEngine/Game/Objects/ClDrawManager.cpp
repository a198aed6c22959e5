#include "QzEngine/Game/Objects/ClDrawManager.h"

#include "QzMachine/Dev/QzCallLog.h"

const ClCamera* ClDrawManager::smpCurCamera = nullptr;

void ClDrawManager::initializePool(int)
{
    QzCallLog::record("ClDrawManager::initializePool");
}

void ClDrawManager::reset()
{
    QzCallLog::record("ClDrawManager::reset");
}

void ClDrawManager::process()
{
    QzCallLog::record("ClDrawManager::process");
}
