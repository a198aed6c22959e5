#include "Tarvo/GameObjs/ClPlacedItemObj.h"

#include "QzMachine/Dev/QzCallLog.h"

const ClRTTI ClPlacedItemObj::msRTTI = {"ClPlacedItemObj", &ClScriptObj::msRTTI};

ClPlacedItemObj::ClPlacedItemObj()
{
    mpRTTI = &msRTTI;
}

void ClPlacedItemObj::staticReset()
{
    QzCallLog::record("ClPlacedItemObj::staticReset");
}
