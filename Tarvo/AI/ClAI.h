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
};
