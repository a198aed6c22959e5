#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

#include "QzMachine/Dev/QzCallLog.h"

const ClRTTI ClSpriteObj::msRTTI = {"ClSpriteObj", &ClCapturableObj::msRTTI};

ClSpriteObj::ClSpriteObj()
{
    mpRTTI = &msRTTI;
}

void ClSpriteObj::resetStatics()
{
    QzCallLog::record("ClSpriteObj::resetStatics");
}

void ClSpriteObj::setSubObjPosition(ClVector3d& pos)
{
    setPosition(pos);
    teleported();
}
