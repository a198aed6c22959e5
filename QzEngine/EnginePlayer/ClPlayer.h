#pragma once
#include "QzMath/ClVector3d.h"

// A player: controller, profile, human or not, and the character it plays.
// It joins with the player work; until then it records its calls.
class ClPlayer
{
public:
    void setHuman(bool human);
    bool isHuman() const;
    bool getCharacterPosition(ClVector3d& position) const;
    bool mbHuman = false;
};
