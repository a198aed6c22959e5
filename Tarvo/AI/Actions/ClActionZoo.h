#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_ZOO states; its steps come with the action itself.
class ClActionZoo final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionZoo"; }
};

// Reads no aux data.
class ClActionZooInstanceData final : public ClActionStateInstanceData
{
};
