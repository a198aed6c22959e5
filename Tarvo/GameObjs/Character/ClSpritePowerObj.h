#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

class ClPlayerObj;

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
    // Up to scMaxHomingBeacons points distract sprites head for; more are ignored.
    static void addHomingBeacon(ClVector3d& position);
    static int getHomingBeaconCount();
    static const ClVector3d& getHomingBeacon(int index);

    static constexpr int scMaxHomingBeacons = 8;

    // A released sprite keeps the conviction its power gave it.
    void selectMotionConviction(float) override {}

    // The player the power follows.
    ClPlayerObj* mpPlayerToFollow = nullptr;
};
