#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClLadderObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClLadderObj();

    // Up its second axis from its position; the type names vertical wires apart.
    float mHeight = 0.0f;
    SYMBOL mType = SYMBOL_NULL;
};
