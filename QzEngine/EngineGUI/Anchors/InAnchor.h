#pragma once
#include "QzMath/ClHashedString.h"

class InHudElement;

// Where an element sits: its left and top edge in display pixels, given its
// parent (null: the display) and itself.
class InAnchor
{
public:
    virtual ~InAnchor() = default;
    virtual float getResolvedXPos(InHudElement* parent, InHudElement* child) = 0;
    virtual float getResolvedYPos(InHudElement* parent, InHudElement* child) = 0;
    // Machine and game delta seconds.
    virtual void tick(float machineDt, float gameDt) = 0;
    virtual ClHashedString getAnchorType() const = 0;
};
