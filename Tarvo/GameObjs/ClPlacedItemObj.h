#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClCharacterObj;
class ClItemRecord;

// A collectable item a level script places. While allowed it sits in one
// list that the player's check walks each frame: only the nearest allowed
// item is tested, and a character within its range raises "CheckItem" on its
// script, which decides whether it is taken. The list is cleared per level.
class ClPlacedItemObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClPlacedItemObj();

    void allow();
    void disallow();
    // "CheckItem" with the character when it stands within the range.
    void check(ClCharacterObj* character) const;
    // The allowed item nearest the point (the first of equals); null without any.
    static ClPlacedItemObj* getNearestPlacedItem(const ClVector3d& point);
    // check on the allowed item nearest the character.
    static void checkAll(ClCharacterObj* character);
    static void staticReset();

    // Item name and range radius.
    void sauInit();
    void sauAllow() { allow(); }
    void sauDisallow() { disallow(); }
    void sauGetCanPickUpPfxId();
    void sauGetCannotPickUpPfxId();
    void sauGetPfxPosition();
    static void registerScriptMethods();

    const ClItemRecord* mpItemRecord = nullptr;
    float mRangeRadius = 0.0f;
    bool mbAllowed = false;
    ClPlacedItemObj* mpPrev = nullptr;
    ClPlacedItemObj* mpNext = nullptr;

    static ClPlacedItemObj* mpRoot;
};
