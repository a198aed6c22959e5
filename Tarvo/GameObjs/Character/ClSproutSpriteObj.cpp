#include "Tarvo/GameObjs/Character/ClSproutSpriteObj.h"

const ClRTTI ClSproutSpriteObj::msRTTI = {"ClSproutSpriteObj", &ClCapturableObj::msRTTI};

ClSproutSpriteObj::ClSproutSpriteObj()
{
    mpRTTI = &msRTTI;
}
