#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

// A prop a character carries. It is no script object: a script can place it
// but sends it no events. Until its own behaviour is built, the plain object.
class ClHeldPropObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClHeldPropObj();
};
