#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

// A second animated figure mounted on a character. Its figure, ticks and
// drawing join with the characters' work; until then it is a placed object.
class ClMountedOperatorObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClMountedOperatorObj();
};
