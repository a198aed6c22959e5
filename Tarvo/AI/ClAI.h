#pragma once
#include "QzMath/ClSymbol.h"

class ClAttributeObj;
class ClCharacterObj;
struct ClVector3d;

// The AI's level data: the nav meshes of the level.
// It joins with the AI work; until then it records its calls.
class ClAI
{
public:
    static void initialize();
    // Where a character should go for a navigation target type; false without
    // one. The nav targets join with the AI work; until then there are none.
    static bool calcTargetPos(ClCharacterObj* character, SYMBOL type, ClVector3d& position,
                              const ClAttributeObj** object, bool* reached);

    // -1 for none: a character's own faction, a prop's record faction (-1
    // without a record); -1 for anything else.
    static int getFactionID(const ClAttributeObj* object);
    // Equal factions; objects must both be given.
    static bool areFriends(int a, int b) { return a == b; }
    static bool areEnemies(int a, int b) { return a != b; }
    static bool areFriends(const ClAttributeObj* a, const ClAttributeObj* b);
    static bool areEnemies(const ClAttributeObj* a, const ClAttributeObj* b);
    static bool areFriends(const ClAttributeObj* object, int faction);
};
