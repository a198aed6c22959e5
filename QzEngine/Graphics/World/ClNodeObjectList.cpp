#include "QzEngine/Graphics/World/ClNodeObjectList.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClNodeObjectList::initialize()
{
    QzCallLog::record("ClNodeObjectList::initialize");
}
