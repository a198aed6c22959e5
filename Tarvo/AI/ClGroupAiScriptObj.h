#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClCharacterObj;

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClGroupAiScriptObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClGroupAiScriptObj();

    // The member's index in the group, -1 when absent; the group keeps no
    // members until its own behaviour is built.
    int getMemberIndex(const ClCharacterObj*) const { return -1; }
};
