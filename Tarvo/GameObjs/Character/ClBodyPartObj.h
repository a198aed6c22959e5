#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

// A separately struck part of a character's body, as its character answers
// for it (`ClCharacterObj::getBodyPart`).
class ClBodyPartObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClBodyPartObj();
};
