#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"

#include "QzMachine/Dev/QzCallLog.h"

namespace
{
ClListenerList<void> sSpriteControlListeners;
}

const ClRTTI ClSpritePowerObj::msRTTI = {"ClSpritePowerObj", &ClSpriteObj::msRTTI};

ClSpritePowerObj::ClSpritePowerObj()
{
    mpRTTI = &msRTTI;
}

void ClSpritePowerObj::resetStatics()
{
    QzCallLog::record("ClSpritePowerObj::resetStatics");
    sSpriteControlListeners.clear();
}

void ClSpritePowerObj::addSpriteControlListener(ClListener<void>& listener)
{
    sSpriteControlListeners.add(&listener);
}

void ClSpritePowerObj::notifySpriteControl()
{
    sSpriteControlListeners.notify();
}
