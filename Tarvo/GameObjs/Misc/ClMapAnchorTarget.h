#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// Ties a world position to map coordinates (s, t) for the map anchors.
class ClMapAnchorTarget : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClMapAnchorTarget();

    // The position without the teleport notice of the inherited method.
    void sauSetPosition();
    void sauSetSt();
    static void registerScriptMethods();

    float mS = 0.0f;
    float mT = 0.0f;
};
