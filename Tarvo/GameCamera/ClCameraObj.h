#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClCameraObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    // A camera object has no script methods.
    static void registerScriptMethods() {}

    ClCameraObj();
};
