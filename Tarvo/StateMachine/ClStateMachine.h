#pragma once

#include "Tarvo/StateMachine/ClStateMachineData.h"

class ClCharacterObj;
class ClInputs;
class ClStateInstanceData;

// Runs one relocated blob for one character: the current, pending and last
// states, each state's instance data, and the time in the current state.
// Evaluation picks the pending state and runs the old state's exit; the
// owner enters it at the start of the next frame.
class ClStateMachine
{
public:
    enum eResult
    {
        UNKNOWN = 0,
        FAILURE = 1,
        NO_CHANGE = 2,
        CHANGE = 3,
        INTERRUPT = 4,
    };

    using Allocator = ClStateInstanceData* (*)(const ClStateData* pStateData);

    ClStateMachine();
    virtual ~ClStateMachine() = default;
    ClStateMachine(const ClStateMachine&) = delete;
    ClStateMachine& operator=(const ClStateMachine&) = delete;

    virtual void initialize();
    // False, with a log line, when the level memory cannot hold the records'
    // table; the machine then has no data.
    virtual bool setup(ClStateMachineData* data, Allocator allocator);
    // The state named (state 0 for null or no match) becomes current and
    // pending; no state code runs.
    virtual void reset(const char* pInitialState);
    virtual void tick(float dt);
    virtual int evaluate();
    virtual void handleStateEnter();
    virtual void handleStateExit(const ClStateData* pNewState);

    // The weighted choice among the rule's targets; null without any.
    const ClStateData* computeNewState(const ClRuleData* pRuleData) const;

    InStateCode* getStateCode(const ClStateData* state) const
    {
        return state && mpStateMachineData ? mpStateMachineData->getStateCode(state->mType.get()) : nullptr;
    }
    // The current state's record; null without one.
    ClStateInstanceData* getCurInstanceData() const;
    // The character's name for log lines.
    const char* getCharacterName() const;

    ClStateMachineData* mpStateMachineData;
    const ClStateData* mpCurState;
    const ClStateData* mpNextState;
    const ClStateData* mpLastState;
    float mTimeInState;
    float mExpireTime;
    int mNumStateChanges;
    ClInputs* mpInputs;
    ClCharacterObj* mpCharacterObj;
    ClStateInstanceData** mappStateInstanceData;
    Allocator mpInstanceDataAllocator;

protected:
    // The time in state restarts and the expire time is drawn.
    void startTiming();
    // A decision chain from `pNewState`, whose decision states have type
    // `decisionType`; at most as many steps as the blob has states. Sets
    // `outcome` to the continue or break outcome, or leaves it 0.
    enum eChainOutcome
    {
        CHAIN_STATE = 0,
        CHAIN_CONTINUE = 1,
        CHAIN_BREAK = 2,
    };
    const ClStateData* followDecisionChain(const ClStateData* pNewState, int decisionType, bool namedOutcomes,
                                           eChainOutcome& outcome) const;
};
