#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"

#include "QzMachine/Dev/QzCallLog.h"

const ClRTTI ClSpritePowerObj::msRTTI = {"ClSpritePowerObj", &ClSpriteObj::msRTTI};

ClSpritePowerObj::ClSpritePowerObj()
{
    mpRTTI = &msRTTI;
}

void ClSpritePowerObj::resetStatics()
{
    QzCallLog::record("ClSpritePowerObj::resetStatics");
}
