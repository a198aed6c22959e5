#include "QzEngine/Graphics/World/ClCameraList.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClCameraList::initialize()
{
    QzCallLog::record("ClCameraList::initialize");
}

void ClCameraList::reset()
{
    QzCallLog::record("ClCameraList::reset");
}
