#include "Tarvo/GameObjs/ClPlacedItemObj.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPlacedItemObj::staticReset()
{
    QzCallLog::record("ClPlacedItemObj::staticReset");
}
