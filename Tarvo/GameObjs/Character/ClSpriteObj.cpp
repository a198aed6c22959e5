#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"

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
    if (mpSubObj)
    {
        mpSubObj->setPosition(pos);
        mpSubObj->teleported();
    }
    teleported();
}
