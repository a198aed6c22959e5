#pragma once
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

class ClCharacterObj;

// Climbing a roof: pressing left and right in turn fills a climb meter that
// must stay high enough to keep climbing.
class ClBehaviorRoofScramble final : public InStateCode
{
public:
    static constexpr float scClimbIncrement = 1.0f; // gained a counted press
    static constexpr float scClimbDecayRate = 2.0f; // lost a second
    static constexpr float scClimbThreshold = 1.5f; // climbing starts above it
    static constexpr float scSlideThreshold = 0.5f; // and stops below it
    static constexpr float scClimbMax = 2.0f;       // the meter's top and start

    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;

    // +1 when the left press alone is set, -1 the right alone, else 0 (the
    // dumbwaiter's press too).
    static int pressValue(const ClCharacterObj& character);
};

// Reads no aux data.
class ClBehaviorRoofScrambleInstanceData final : public ClStateInstanceData
{
public:
    void initialize(const ClStateData*) override
    {
        mCurSign = 1;
        mCurClimbAmount = ClBehaviorRoofScramble::scClimbMax;
        mbClimbing = true;
    }

    int mCurSign;          // +1 left expected, -1 right
    float mCurClimbAmount; // the climb meter
    bool mbClimbing;
};
