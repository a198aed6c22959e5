#pragma once
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClNettlewispObj : public ClPlayerObj
{
public:
    static const ClRTTI msRTTI;

    ClNettlewispObj();
};
