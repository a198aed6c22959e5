#pragma once
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClAnimPropObj : public ClPropObj
{
public:
    static const ClRTTI msRTTI;

    ClAnimPropObj();
};
