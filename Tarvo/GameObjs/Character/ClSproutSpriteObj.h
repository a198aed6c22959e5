#pragma once
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClSproutSpriteObj : public ClCapturableObj
{
public:
    static const ClRTTI msRTTI;

    ClSproutSpriteObj();
};
