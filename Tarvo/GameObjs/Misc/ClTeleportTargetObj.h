#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Teleport targets: the list of active ones is cleared per level.
// The objects join with the game objects; until then the class records its calls.
class ClTeleportTargetObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClTeleportTargetObj();

    static void staticInitialize();
    static void staticReset();
};
