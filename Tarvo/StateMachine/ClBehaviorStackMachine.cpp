/*
 * Keeps a character's behaviors on a stack and changes them in two steps. The first, evaluate,
 * walks the top state's rules, runs the old behavior's exit, adjusts the stack, stores the choice
 * in mpNextState and switches the action machine. The second, handleStateEnter, makes that choice
 * current, pushes it if the old state's flag asks for it, and runs its enter step. Between the two
 * steps mpCurState is still the old behavior, and the flag is what carries the pending push
 * across.
 */
#include "Tarvo/StateMachine/ClBehaviorStackMachine.h"

#include <cstring>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "Tarvo/StateMachine/InStateCode.h"

namespace
{
ClAiConstantId sBehaviorDecision{ClAiConstants::eBehaviorTypes, "BEHAVIOR_DECISION"};
ClAiConstantId sBehaviorLink{ClAiConstants::eBehaviorTypes, "BEHAVIOR_LINK"};
} // namespace

ClBehaviorStackMachine::ClBehaviorStackMachine() : mCurStackSize(0), mapStateStack{}, mapStateFlags(nullptr)
{
    initialize();
}

void ClBehaviorStackMachine::initialize()
{
    ClStateMachine::initialize();
    for (const ClStateData*& entry : mapStateStack)
    {
        entry = nullptr;
    }
    mCurStackSize = 0;
    mapStateFlags = nullptr;
}

bool ClBehaviorStackMachine::setup(ClStateMachineData* data, Allocator allocator)
{
    const unsigned int numStates = data && data->mNumStates > 0 ? static_cast<unsigned int>(data->mNumStates) : 0;
    if (numStates > 0)
    {
        // One byte of flags per state in the data, indexed by state index. It is cleared below so
        // that no state starts with a push pending.
        mapStateFlags = static_cast<uint8_t*>(ClMemory::allocate(numStates, 16));
        if (!mapStateFlags)
        {
            ClDevConsole::printf("ClBehaviorStackMachine: {rERROR}: no level memory for the flags of '%s'\n",
                                 getCharacterName());
            return false;
        }
        std::memset(mapStateFlags, 0, numStates);
    }
    return ClStateMachine::setup(data, allocator);
}

void ClBehaviorStackMachine::reset(const char* pInitialState)
{
    ClStateMachine::reset(pInitialState);
    // The base class has chosen the state by now; the old stack is dropped and that state becomes
    // its only entry.
    mCurStackSize = 0;
    if (mpCurState)
    {
        pushState(mpCurState);
    }
    noteCurrentBehavior();
}

void ClBehaviorStackMachine::noteCurrentBehavior()
{
    if (!mpCharacterObj)
    {
        return;
    }
    mpCharacterObj->mCurBehaviorType = mpCurState ? static_cast<int>(mpCurState->mType.get()) : 0;
    // The partner survives only while the current behavior is a link. If the link id is not held
    // there is nothing to compare with, so the partner is cleared as well.
    if (!sBehaviorLink.isHeld() || mpCharacterObj->mCurBehaviorType != sBehaviorLink.get())
    {
        mpCharacterObj->mpLinkedMovePartner = nullptr;
    }
}

void ClBehaviorStackMachine::pushState(const ClStateData* state)
{
    if (mCurStackSize < scMaxStackSize)
    {
        mapStateStack[mCurStackSize++] = state;
    }
}

const ClStateData* ClBehaviorStackMachine::popState()
{
    return mCurStackSize > 0 ? mapStateStack[--mCurStackSize] : nullptr;
}

void ClBehaviorStackMachine::setStateFlag(int index, FLAG_TYPE flag)
{
    if (mapStateFlags && index >= 0 && index < mpStateMachineData->mNumStates)
    {
        // The flag is a bit number: FLAG_PUSH_NEXT is 0, so it is stored as the value 1.
        mapStateFlags[index] = static_cast<uint8_t>(mapStateFlags[index] | (1u << flag));
    }
}

void ClBehaviorStackMachine::clearStateFlag(int index, FLAG_TYPE flag)
{
    if (mapStateFlags && index >= 0 && index < mpStateMachineData->mNumStates)
    {
        mapStateFlags[index] = static_cast<uint8_t>(mapStateFlags[index] & ~(1u << flag));
    }
}

bool ClBehaviorStackMachine::testStateFlag(int index, FLAG_TYPE flag) const
{
    return mapStateFlags && index >= 0 && index < mpStateMachineData->mNumStates &&
           (mapStateFlags[index] & (1u << flag)) != 0;
}

int ClBehaviorStackMachine::evaluate()
{
    const ClStateData* top = getTop();
    const int decisionType = sBehaviorDecision.isHeld() ? sBehaviorDecision.get() : -1;
    // An empty stack has no rules, so the loop is skipped and the null top is never used.
    const int numRules = top ? top->getNumRules() : 0;
    for (int r = 0; r < numRules; ++r)
    {
        const ClRuleData* rule = mpStateMachineData->getStateRule(top, r);
        const int branch = rule->mRuleBranchType.get();
        // Rules are tried in order, and the first true one that leads somewhere ends the loop.
        if (branch == BRANCH_IGNORED || !rule->isTrue(mpInputs))
        {
            continue;
        }
        if (branch == BRANCH_RETURN)
        {
            // Nothing lies below the bottom state: it stays.
            if (mCurStackSize < 2)
            {
                ClDevConsole::printf("ClBehaviorStackMachine: {yWARNING}: '%s' (%s) returns from the bottom of its "
                                     "stack; it stays\n",
                                     top->getName(), getCharacterName());
                return UNKNOWN;
            }
            // With A below B, popping B leaves A on top and makes it the next state. No push flag
            // is set, since A is already on the stack and entering it must not add it twice.
            popState();
            mpNextState = getTop();
            handleStateExit(mpNextState);
            break;
        }
        const ClStateData* target = computeNewState(rule);
        // The chain is followed before anything changes, so that one that
        // never ends leaves the behavior as it is.
        eChainOutcome outcome = CHAIN_STATE;
        const ClStateData* chosen = followDecisionChain(target, decisionType, false, outcome);
        if (outcome == CHAIN_BREAK)
        {
            return UNKNOWN;
        }
        // A true rule that leads nowhere is passed over.
        if (!chosen)
        {
            continue;
        }
        // Set for a replace as well as a push, because the new state goes on the stack only when
        // it is entered. With A below B and C chosen, a replace pops B now and ends as A, C; a
        // push keeps B and ends as A, B, C.
        setStateFlag(top->mStateIndex.get(), FLAG_PUSH_NEXT);
        handleStateExit(target);
        if (branch == BRANCH_REPLACE)
        {
            popState();
        }
        mpNextState = chosen;
        break;
    }
    if (mpNextState)
    {
        switchActions();
    }
    return UNKNOWN;
}

void ClBehaviorStackMachine::switchActions()
{
    if (!mpCharacterObj)
    {
        return;
    }
    if (ClActionStateMachine* actions = mpCharacterObj->mpCurActionStateMachine)
    {
        // The exit step needs the action that is still current, so it has to run before the reset.
        actions->handleStateExit(actions->mpCurState);
        actions->reset(nullptr);
    }
    if (mpCharacterObj->mpAI)
    {
        // The new behavior's state index selects the action machine. evaluate calls this only with
        // mpNextState set.
        mpCharacterObj->mpAI->switchActionStateMachines(mpNextState->mStateIndex.get());
    }
}

void ClBehaviorStackMachine::handleStateEnter()
{
    if (!mpNextState)
    {
        return;
    }
    // mpCurState is still the state being left, so this must come before the assignment below. The
    // flag is cleared at once, so that it counts for one entry only.
    if (mpCurState && testStateFlag(mpCurState->mStateIndex.get(), FLAG_PUSH_NEXT))
    {
        clearStateFlag(mpCurState->mStateIndex.get(), FLAG_PUSH_NEXT);
        pushState(mpNextState);
    }
    mpCurState = mpNextState;
    mpNextState = nullptr;
    // Reads mpCurState, so it follows the change; the event and the enter step then find the
    // character's behavior type up to date.
    noteCurrentBehavior();
    startTiming();
    sendBehaviorEvent("OnEnterBehavior", mpCurState);
    if (InStateCode* code = getStateCode(mpCurState))
    {
        code->enter(this);
        if (mpCharacterObj)
        {
            mpCharacterObj->stopAllPersistentInputs(ClCharacterObj::eSourceBehaviorScript);
        }
    }
}

void ClBehaviorStackMachine::handleStateExit(const ClStateData* pNewState)
{
    InStateCode* code = getStateCode(mpCurState);
    if (!code)
    {
        return;
    }
    sendBehaviorEvent("OnExitBehavior", mpCurState);
    code->exit(this, pNewState ? pNewState->mType.get() : 0);
}

void ClBehaviorStackMachine::sendBehaviorEvent(const char* prefix, const ClStateData* state)
{
    if (!mpCharacterObj)
    {
        return;
    }
    // A name too long for the buffer is cut (the data's tool keeps them to 112 characters).
    char name[scEventNameSize];
    // The longer prefix, "OnEnterBehavior", has 15 characters: with a name of 112 and the
    // terminator that makes 128, exactly the buffer's size.
    QzSnprintf(name, sizeof(name), "%s%s", prefix, state->getName());
    ClMsgGeneric msg;
    msg.setName(name);
    msg.setReceiver(mpCharacterObj);
    mpCharacterObj->handleMessage(&msg);
}
