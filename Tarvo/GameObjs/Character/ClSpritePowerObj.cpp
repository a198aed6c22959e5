#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClSpritePowerObj::resetStatics()
{
    QzCallLog::record("ClSpritePowerObj::resetStatics");
}
