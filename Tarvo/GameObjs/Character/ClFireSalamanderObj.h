#pragma once
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClFireSalamanderObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;

    ClFireSalamanderObj();
};
