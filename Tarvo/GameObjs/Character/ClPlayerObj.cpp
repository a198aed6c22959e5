#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

#include "QzMachine/Dev/QzCallLog.h"

const ClRTTI ClPlayerObj::msRTTI = {"ClPlayerObj", &ClCharacterObj::msRTTI};

ClPlayerObj::ClPlayerObj()
{
    mpRTTI = &msRTTI;
}

void ClPlayerObj::loadState()
{
    QzCallLog::record("ClPlayerObj::loadState");
}

void ClPlayerObj::saveState()
{
    QzCallLog::record("ClPlayerObj::saveState");
}
