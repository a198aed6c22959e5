#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Jack-swing objects: the count of targeted ones is cleared per level.
// The objects join with the game objects; until then the class records its calls.
class ClJackSwingObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClJackSwingObj();

    static void staticReset();
};
