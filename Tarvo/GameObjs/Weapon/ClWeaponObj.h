#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClScriptObj.h"

// A weapon a character carries. Its attacks join with the weapons' work; until
// then it is a script object that can be activated and deactivated.
class ClWeaponObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClWeaponObj() { mpRTTI = &msRTTI; }

    // Raised at each swing's start: every swing is a new attack instance.
    uint32_t mWeaponCollisionCount = 0;
};
