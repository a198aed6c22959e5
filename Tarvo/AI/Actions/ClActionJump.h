#pragma once
#include "QzMath/ClSymbol.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_JUMP states; its steps come with the action itself.
class ClActionJump final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionJump"; }
};

// Read from the aux data in this order: mAscentAnimId, mDescentAnimId, mVerticalVelocity, mHorizontalVelocity, a
// "nav_types" id.
class ClActionJumpInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mAscentAnimId;
    int mDescentAnimId;
    float mVerticalVelocity;
    float mHorizontalVelocity;
    SYMBOL mNavTypeSymbol; // the name hash of a "nav_types" id
};
