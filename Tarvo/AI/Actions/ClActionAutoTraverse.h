#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_AUTO_TRAVERSE states; its steps come with the action itself.
class ClActionAutoTraverse final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionAutoTraverse"; }
};

// Reads no aux data.
class ClActionAutoTraverseInstanceData final : public ClActionStateInstanceData
{
};
