#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClActivationObjectObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClActivationObjectObj();
};
