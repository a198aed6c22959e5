#pragma once
#include "QzEngine/Game/Objects/ClAttributeManager.h"

// The level's trigger volumes (newest first), registered by scripts under
// their owners. Testing the characters' movement against them joins with the
// trigger volumes' own work; until then process only records its call.
// The level's unload calls the base reset: the volumes go with the level memory.
class ClTriggerManager : public ClAttributeManager
{
public:
    static ClTriggerManager smManager;

    ClTriggerManager();

    static void process();
};
