#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

class ClRuvoActor;

// A second animated figure mounted on a character. Its figure, tick and draw
// attributes join with the creatures' work; until then it keeps the
// collection it was made from and whether it is active.
class ClMountedOperatorObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClMountedOperatorObj();

    void initialize(SYMBOL name) { mCollection = name; }
    virtual void activate() { mbActive = true; }
    virtual void deactivate() { mbActive = false; }
    virtual void tickBuild(float) {}

    SYMBOL mCollection = SYMBOL_NULL;
    // Its figure: plays what the character plays; none until it is built.
    ClRuvoActor* mpFigure = nullptr;
    bool mbActive = false;
};
