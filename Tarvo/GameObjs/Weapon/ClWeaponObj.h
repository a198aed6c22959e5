#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClCharacterObj;

// A weapon a character carries. Its sweep, trails and flights join with the
// weapons' work; until then it is a script object with its wielder, its swing
// count and its trail colour set.
class ClWeaponObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scNumTrailIDs = 3;

    ClWeaponObj() { mpRTTI = &msRTTI; }

    // The holding (or last holding) character; a run-time character is
    // checked first and forgotten once freed.
    ClCharacterObj* getWielder();
    void setWielder(ClCharacterObj* wielder);
    // Empties every slot of the wielder that names this weapon.
    void clearWielderSlots();
    // Outside 0 to 2 the old value stays, with a log line.
    void setWeaponTrailID(int id);
    int getWeaponTrailID() const { return mWeaponTrailID; }

    // Raised at each swing's start: every swing is a new attack instance.
    uint32_t mWeaponCollisionCount = 0;

private:
    ClCharacterObj* mpWielder = nullptr;
    bool mbWielderIsDynamic = false;
    int mWeaponTrailID = 0;
};
