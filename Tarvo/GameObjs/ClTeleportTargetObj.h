#pragma once

// Teleport targets: the list of active ones is cleared per level.
// The objects join with the game objects; until then the class records its calls.
class ClTeleportTargetObj
{
public:
    static void staticInitialize();
    static void staticReset();
};
