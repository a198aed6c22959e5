#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"

const ClRTTI ClSpriteSubObj::msRTTI = {"ClSpriteSubObj", &ClMountedOperatorObj::msRTTI};

ClSpriteSubObj::ClSpriteSubObj(ClSpriteObj* owner) : mpSpriteOwner(owner)
{
    mpRTTI = &msRTTI;
}
