#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClCounterObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClCounterObj();

    // Stored for scripts; the comparison natives read the count.
    int mCount = 0;
    int mInitialValue = 0;
    int mTargetValue = 0;
};
