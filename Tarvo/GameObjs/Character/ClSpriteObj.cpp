#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClSpriteObj::resetStatics()
{
    QzCallLog::record("ClSpriteObj::resetStatics");
}
