#pragma once
#include "QzMath/ClMatrix.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// An animation viewer: plays a character's animations by id, stepping in the
// direction the viewer control gives, each from the placement saved on entry.
class ClActionZoo final : public ClActionStateCode
{
public:
    // Ids run from 0 to scLastAnimId and wrap round.
    static constexpr int scLastAnimId = 512;

    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionZoo"; }
    // The next id the figure has, `direction` on from the current one (up
    // when 0), played; after one whole cycle without one nothing is played.
    static void playNewAnim(ClStateMachine* pContext, int direction);
};

// Reads no aux data.
class ClActionZooInstanceData final : public ClActionStateInstanceData
{
public:
    ClMatrix mSaveMatrix; // the character's placement on entry
};
