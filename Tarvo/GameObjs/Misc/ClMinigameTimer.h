#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Where a timed mini-game's script posts the time left for the HUD.
class ClMinigameTimer : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClMinigameTimer();

    // Seconds; 0 until the first post, and kept across levels.
    static float getTimeRemaining() { return smTimeRemaining; }

    void sauPostTimeRemaining();
    static void registerScriptMethods();

    static float smTimeRemaining;
};
