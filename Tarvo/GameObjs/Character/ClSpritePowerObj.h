#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

// Sprite powers: listeners, homing beacons and counts are reset per level.
// Powers join with the characters' work; until then the class records its calls.
class ClSpritePowerObj : public ClSpriteObj
{
public:
    static const ClRTTI msRTTI;

    ClSpritePowerObj();

    static void resetStatics();
    // Told when a sprite the player controls is launched; resetStatics forgets them.
    static void addSpriteControlListener(ClListener<void>& listener);
    static void notifySpriteControl();
};
