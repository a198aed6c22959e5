#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClMinigameTimer : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClMinigameTimer();

    // The seconds a timed mini-game's script last posted; 0 before any post.
    static float getTimeRemaining() { return smTimeRemaining; }
    static inline float smTimeRemaining = 0.0f;
};
