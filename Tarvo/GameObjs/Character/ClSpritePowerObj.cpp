#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"

#include "QzMachine/Dev/QzCallLog.h"

namespace
{
ClListenerList<void> sSpriteControlListeners;
ClVector3d saHomingBeacons[ClSpritePowerObj::scMaxHomingBeacons];
int sNumHomingBeacons = 0;
} // namespace

const ClRTTI ClSpritePowerObj::msRTTI = {"ClSpritePowerObj", &ClSpriteObj::msRTTI};

ClSpritePowerObj::ClSpritePowerObj()
{
    mpRTTI = &msRTTI;
}

void ClSpritePowerObj::resetStatics()
{
    QzCallLog::record("ClSpritePowerObj::resetStatics");
    sSpriteControlListeners.clear();
    sNumHomingBeacons = 0;
}

void ClSpritePowerObj::addHomingBeacon(ClVector3d& position)
{
    if (sNumHomingBeacons < scMaxHomingBeacons)
    {
        saHomingBeacons[sNumHomingBeacons++] = position;
    }
}

int ClSpritePowerObj::getHomingBeaconCount()
{
    return sNumHomingBeacons;
}

const ClVector3d& ClSpritePowerObj::getHomingBeacon(int index)
{
    return saHomingBeacons[index];
}

void ClSpritePowerObj::addSpriteControlListener(ClListener<void>& listener)
{
    sSpriteControlListeners.add(&listener);
}

void ClSpritePowerObj::notifySpriteControl()
{
    sSpriteControlListeners.notify();
}
