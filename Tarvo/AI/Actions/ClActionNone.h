#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The empty action: every step does nothing.
class ClActionNone final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionNone"; }
};

// Reads no aux data.
class ClActionNoneInstanceData final : public ClActionStateInstanceData
{
};
