#pragma once
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

// Sprite powers: listeners, homing beacons and counts are reset per level.
// Powers join with the characters' work; until then the class records its calls.
class ClSpritePowerObj : public ClSpriteObj
{
public:
    static const ClRTTI msRTTI;

    ClSpritePowerObj();

    static void resetStatics();
};
