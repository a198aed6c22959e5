#pragma once

// Sprite powers: listeners, homing beacons and counts are reset per level.
// Powers join with the characters' work; until then the class records its calls.
class ClSpritePowerObj
{
public:
    static void resetStatics();
};
