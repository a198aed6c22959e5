#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Three numbers kept for scripts; the comparison natives read the count.
class ClCounterObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClCounterObj();

    void sauSetCount();
    void sauSetInitialAndTargetValues();
    static void registerScriptMethods();

    int mCount = 0;
    int mInitialValue = 0;
    int mTargetValue = 0;
};
