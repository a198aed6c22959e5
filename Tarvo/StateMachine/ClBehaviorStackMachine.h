#pragma once
#include <cstdint>

#include "Tarvo/StateMachine/ClStateMachine.h"

// A character's behavior machine: a stack of up to 16 behavior states whose
// rules replace the top, push a state on it or return to the one below.
// Choosing a new behavior switches the character's action machine at once;
// the behavior itself is entered at the next frame init.
class ClBehaviorStackMachine : public ClStateMachine
{
public:
    static constexpr int scMaxStackSize = 16;
    // Behavior event names ("OnEnterBehavior" and the state's name) fit this.
    static constexpr int scEventNameSize = 128;

    enum FLAG_TYPE
    {
        // Entering the next state while this one is current pushes it.
        FLAG_PUSH_NEXT = 0,
    };

    enum eBranchType
    {
        BRANCH_REPLACE = 0,
        BRANCH_PUSH = 1,
        BRANCH_RETURN = 2,
        BRANCH_IGNORED = 3, // passed over; any other value pushes
    };

    ClBehaviorStackMachine();

    void initialize() override;
    bool setup(ClStateMachineData* data, Allocator allocator) override;
    // The stack then holds exactly the chosen state; flags stay.
    void reset(const char* pInitialState) override;
    // Always UNKNOWN.
    int evaluate() override;
    void handleStateEnter() override;
    void handleStateExit(const ClStateData* pNewState) override;

    // Dropped on a full stack.
    void pushState(const ClStateData* state);
    // Null on an empty stack.
    const ClStateData* popState();
    const ClStateData* getTop() const { return mCurStackSize > 0 ? mapStateStack[mCurStackSize - 1] : nullptr; }
    void setStateFlag(int index, FLAG_TYPE flag);
    void clearStateFlag(int index, FLAG_TYPE flag);
    bool testStateFlag(int index, FLAG_TYPE flag) const;
    void drawDebugText() {}

    int mCurStackSize;
    const ClStateData* mapStateStack[scMaxStackSize];
    uint8_t* mapStateFlags;

private:
    // The entry or exit event to the character's script.
    void sendBehaviorEvent(const char* prefix, const ClStateData* state);
    // The old action's exit and reset, then the new behavior's action machine.
    void switchActions();
    // The character's copy of the current behavior's type, which its queries read.
    void noteCurrentBehavior();
};
