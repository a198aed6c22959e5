#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

// Both sides of a linked move. The attacker's entry pulls the victim into its
// own link behavior in the same frame; every tick feeds the move's inputs and
// the partner's condition to the rules, and the character slides to the
// move's final point over the record's window.
class ClBehaviorLink final : public InStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int) override;
};

// Reads no aux data; entry sets the fields.
class ClBehaviorLinkInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override {}

    bool mbFailedToInitiate = false;
    ClVector3d mPosBlendCurDelta{0.0f, 0.0f, 0.0f};
    float mPosBlendCurTime = -1.0f; // -1: the move does not slide
};
