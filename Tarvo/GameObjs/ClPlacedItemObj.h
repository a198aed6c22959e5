#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Placed items: their list is cleared per level.
// The objects join with the game objects; until then the class records its calls.
class ClPlacedItemObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClPlacedItemObj();

    static void staticReset();
};
