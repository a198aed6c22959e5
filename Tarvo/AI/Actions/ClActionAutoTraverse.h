#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Plays the animation that carries a character over an auto-traverse surface
// or object, from the look-ahead's results, or a failure animation when it
// met the obstacle at too steep an angle.
class ClActionAutoTraverse final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionAutoTraverse"; }
};

// Reads no aux data.
class ClActionAutoTraverseInstanceData final : public ClActionStateInstanceData
{
public:
    bool mbFailure; // the approach failed
    bool mbCollide; // a collision pass runs during the traverse
};
