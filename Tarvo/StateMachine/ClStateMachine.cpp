/*
 * Runs a character's state graph from rules stored in a loaded blob. setup makes one record per
 * state and reset picks the starting state; from then on evaluate tests the current state's rules
 * against mpInputs, follows decision states to a real one, runs the old state's exit and leaves
 * the result in mpNextState. handleStateEnter later makes that state current, and tick passes time
 * to its code. Between evaluate and handleStateEnter the old state is still current although its
 * exit has run.
 */
#include "Tarvo/StateMachine/ClStateMachine.h"

#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClInputs.h"
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

namespace
{
ClAiConstantId sActionDecision{ClAiConstants::eActionTypes, "ACTION_DECISION"};
// A threshold for logging, not a stop: the chain goes on past it, and the number of states in the
// blob is what ends it.
constexpr int scDecisionRecursionLimit = 8;

bool isNamed(const ClStateData* state, const char* name)
{
    return state && std::strcmp(state->getName(), name) == 0;
}
} // namespace

ClStateMachine::ClStateMachine()
    : mpStateMachineData(nullptr), mpCurState(nullptr), mpNextState(nullptr), mpLastState(nullptr), mTimeInState(0.0f),
      mExpireTime(0.0f), mNumStateChanges(0), mpInputs(nullptr), mpCharacterObj(nullptr),
      mappStateInstanceData(nullptr), mpInstanceDataAllocator(nullptr)
{
    // Within a constructor this runs ClStateMachine's own initialize, even when a derived class
    // overrides it.
    initialize();
}

void ClStateMachine::initialize()
{
    // Clears the data and state pointers alone; inputs, character, timing and records keep their
    // values.
    mpStateMachineData = nullptr;
    mpCurState = nullptr;
    mpNextState = nullptr;
    mpLastState = nullptr;
}

const char* ClStateMachine::getCharacterName() const
{
    return mpCharacterObj && mpCharacterObj->mpObjName ? mpCharacterObj->mpObjName : "";
}

bool ClStateMachine::setup(ClStateMachineData* data, Allocator allocator)
{
    mpInstanceDataAllocator = allocator;
    const unsigned int numStates = data && data->mNumStates > 0 ? static_cast<unsigned int>(data->mNumStates) : 0;
    ClStateInstanceData** records = nullptr;
    if (numStates > 0)
    {
        records = static_cast<ClStateInstanceData**>(ClMemory::allocate(numStates * sizeof(*records), 16));
        if (!records)
        {
            ClDevConsole::printf("ClStateMachine: {rERROR}: no level memory for the %u states of '%s'\n", numStates,
                                 getCharacterName());
            mpStateMachineData = nullptr;
            return false;
        }
        std::memset(records, 0, numStates * sizeof(*records));
    }
    mpStateMachineData = data;
    // Indexed by state position, which getCurInstanceData relies on when it looks up a record by
    // mStateIndex.
    mappStateInstanceData = records;
    for (unsigned int i = 0; i < numStates; ++i)
    {
        const ClStateData* state = data->getState(static_cast<int>(i));
        // A missing record is logged but does not fail setup: the slot stays null, as it does for
        // decision states, and code that asks for the record has to allow for that.
        records[i] = allocator ? allocator(state) : nullptr;
        if (!records[i])
        {
            ClDevConsole::printf("Don't know how to create a state instance for state '%s' for character '%s'\n",
                                 state->getName(), getCharacterName());
        }
    }
    // Comes after the data is stored, because reset reads state 0 from it.
    reset(nullptr);
    return true;
}

void ClStateMachine::reset(const char* pInitialState)
{
    const ClStateData* chosen = nullptr;
    if (mpStateMachineData && mpStateMachineData->mNumStates > 0)
    {
        chosen = mpStateMachineData->getState(0);
        for (int i = 0; pInitialState && i < mpStateMachineData->mNumStates; ++i)
        {
            if (isNamed(mpStateMachineData->getState(i), pInitialState))
            {
                chosen = mpStateMachineData->getState(i);
                break;
            }
        }
    }
    // Setting the pending state too makes the next handleStateEnter run this state's enter code;
    // with mpNextState null it would return at once.
    mpCurState = chosen;
    mpNextState = chosen;
    mTimeInState = 0.0f;
    mExpireTime = 0.0f;
    mNumStateChanges = 0;
}

void ClStateMachine::startTiming()
{
    const float minTime = mpCurState->mMinTime.get();
    mTimeInState = 0.0f;
    // Draws a point between the two limits: with a minimum of 2, a maximum of 6 and a random value
    // of 0.25 the state expires at 3. mpCurState must not be null here.
    mExpireTime = minTime + (mpCurState->mMaxTime.get() - minTime) * ClMathUtil::randf();
    ++mNumStateChanges;
}

void ClStateMachine::tick(float dt)
{
    InStateCode* code = getStateCode(mpCurState);
    if (code)
    {
        code->tick(this, dt);
        // Added after the code has run, so during its tick the code sees the time up to the
        // previous frame. A state without code gathers no time.
        mTimeInState += dt;
    }
}

void ClStateMachine::handleStateEnter()
{
    if (!mpNextState)
    {
        return;
    }
    // The switch comes before enter so that the code finds its own state and record as the current
    // ones.
    mpCurState = mpNextState;
    mpNextState = nullptr;
    InStateCode* code = getStateCode(mpCurState);
    if (code)
    {
        code->enter(this);
        // Runs after enter, so while enter executes, mTimeInState and mExpireTime still belong to
        // the previous state.
        startTiming();
    }
}

void ClStateMachine::handleStateExit(const ClStateData* pNewState)
{
    InStateCode* code = getStateCode(mpCurState);
    if (code)
    {
        // The code learns which type follows; without a new state it is told 0.
        code->exit(this, pNewState ? pNewState->mType.get() : 0);
    }
}

ClStateInstanceData* ClStateMachine::getCurInstanceData() const
{
    return mpCurState && mappStateInstanceData ? mappStateInstanceData[mpCurState->mStateIndex.get()] : nullptr;
}

const ClStateData* ClStateMachine::computeNewState(const ClRuleData* pRuleData) const
{
    if (!pRuleData || pRuleData->mNumToStates.get() < 1)
    {
        return nullptr;
    }
    const ClToState* targets = mpStateMachineData->inBlob(pRuleData->mpToStates);
    const int count = pRuleData->mNumToStates.get();
    if (count == 1)
    {
        // A single target is taken whatever its weight, and no random number is drawn.
        return mpStateMachineData->inBlob(targets[0].mpState);
    }
    // Attack and block targets are scaled by modifiers that stay at 1.
    constexpr float scAttackModifier = 1.0f;
    constexpr float scBlockModifier = 1.0f;
    auto weight = [&](const ClToState& target)
    {
        const uint32_t flags = target.mFlags.get();
        const float scale = (flags & 1u) ? scAttackModifier : ((flags & 2u) ? scBlockModifier : 1.0f);
        return target.mWeight.get() * scale;
    };
    float weightSum = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        weightSum += weight(targets[i]);
    }
    // Picks a point on the line of summed weights. With weights 1 and 3 and a random value of 0.5
    // the point is 2; the first target covers 0 up to 1, the second 1 up to 4, so the second is
    // chosen.
    const float randomValue = weightSum * ClMathUtil::randf();
    float running = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float next = running + weight(targets[i]);
        if (randomValue >= running && randomValue < next)
        {
            return mpStateMachineData->inBlob(targets[i].mpState);
        }
        running = next;
    }
    // Reached when no interval holds the point, for example when all weights are 0 and each
    // interval is empty.
    return mpStateMachineData->inBlob(targets[0].mpState);
}

const ClStateData* ClStateMachine::followDecisionChain(const ClStateData* pNewState, int decisionType,
                                                       bool namedOutcomes, eChainOutcome& outcome) const
{
    outcome = CHAIN_STATE;
    // A chain that never leaves its decision states ends after as many steps
    // as there are states, as the break outcome.
    const int maxSteps = mpStateMachineData->mNumStates;
    int level = 0;
    while (pNewState && pNewState->mType.get() == decisionType)
    {
        if (namedOutcomes && isNamed(pNewState, "CONTINUE"))
        {
            outcome = CHAIN_CONTINUE;
            return pNewState;
        }
        if (namedOutcomes && isNamed(pNewState, "BREAK"))
        {
            outcome = CHAIN_BREAK;
            return pNewState;
        }
        // Counts steps already taken: in a blob of 3 states, three steps are allowed and the
        // fourth arrival at a decision state ends the chain.
        if (level >= maxSteps)
        {
            ClDevConsole::printf("ClStateMachine: {rERROR}: the decision chain at '%s' (%s) never ends; no change\n",
                                 pNewState->getName(), getCharacterName());
            outcome = CHAIN_BREAK;
            return pNewState;
        }
        const ClStateData* decision = pNewState;
        const int numRules = decision->getNumRules();
        // The first true rule with a usable target wins. If none is found, pNewState stays where
        // it is and the same decision is tried again until the step limit ends the chain as a
        // break.
        for (int r = 0; r < numRules; ++r)
        {
            const ClRuleData* rule = mpStateMachineData->getStateRule(decision, r);
            if (!rule->isTrue(mpInputs))
            {
                continue;
            }
            const ClStateData* candidate = computeNewState(rule);
            // A rule without a target is passed over, as is a "CONTINUE"
            // that is not the last rule's.
            if (!candidate || (namedOutcomes && r != numRules - 1 && isNamed(candidate, "CONTINUE")))
            {
                continue;
            }
            pNewState = candidate;
            break;
        }
        if (level > scDecisionRecursionLimit)
        {
            ClDevConsole::printf("ERROR:  Decision state recursion: %s (%s)\n", decision->getName(),
                                 getCharacterName());
        }
        ++level;
    }
    return pNewState;
}

int ClStateMachine::evaluate()
{
    if (!mpCurState)
    {
        return FAILURE;
    }
    // While the constant is not held, -1 matches no state with a type of 0 or more, so such
    // targets are taken as they are.
    const int decisionType = sActionDecision.isHeld() ? sActionDecision.get() : -1;
    const int numRules = mpCurState->getNumRules();
    for (int r = 0; r < numRules; ++r)
    {
        const ClRuleData* rule = mpStateMachineData->getStateRule(mpCurState, r);
        if (!rule->isTrue(mpInputs))
        {
            continue;
        }
        eChainOutcome outcome = CHAIN_STATE;
        const ClStateData* pNewState = followDecisionChain(computeNewState(rule), decisionType, true, outcome);
        if (outcome == CHAIN_BREAK)
        {
            // A break also skips the remaining rules of the current state, whereas a continue
            // moves on to the next rule.
            return NO_CHANGE;
        }
        // A true rule that leads nowhere is passed over like a continue.
        if (outcome == CHAIN_CONTINUE || !pNewState)
        {
            continue;
        }
        // Exit has to run while mpCurState is still the old state, since handleStateExit finds the
        // code through it.
        handleStateExit(pNewState);
        mpLastState = mpCurState;
        mpNextState = pNewState;
        return CHANGE;
    }
    return NO_CHANGE;
}
