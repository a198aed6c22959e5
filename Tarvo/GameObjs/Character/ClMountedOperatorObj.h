#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

class ClRuvoActor;

// A second animated figure mounted on a character. Its figure, ticks and
// drawing join with the creatures' work; until then it keeps the collection
// it was made from.
class ClMountedOperatorObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClMountedOperatorObj();

    void initialize(SYMBOL name) { mCollection = name; }

    SYMBOL mCollection = SYMBOL_NULL;
    // Its figure: plays what the character plays; none until it is built.
    ClRuvoActor* mpFigure = nullptr;
};
