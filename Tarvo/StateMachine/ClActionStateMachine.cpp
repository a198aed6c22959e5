/*
 * Runs a character's actions: it turns the time spent in a state into timer inputs and tells the
 * character when an action starts or ends. A pending state in mpNextState becomes current in
 * handleStateEnter, which messages the character, raises result inputs and then runs the state's
 * code. On the way out, the message likewise goes before the code's own exit step.
 */
#include "Tarvo/StateMachine/ClActionStateMachine.h"

#include <cstring>

#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

namespace
{
ClAiConstantId sMinTime{ClAiConstants::eInputs, "INP_MIN_TIME"};
ClAiConstantId sMaxTime{ClAiConstants::eInputs, "INP_MAX_TIME"};
ClAiConstantId sExpired{ClAiConstants::eInputs, "INP_EXPIRED"};
ClAiConstantId sSuccess{ClAiConstants::eInputs, "INP_SUCCESS"};
ClAiConstantId sFailure{ClAiConstants::eInputs, "INP_FAILURE"};
} // namespace

void ClActionStateMachine::tick(float dt)
{
    ClStateMachine::tick(dt);
    if (!mpCurState || !mpCharacterObj)
    {
        return;
    }
    // The three limits are tested separately, so inputs add up: with a minimum of 0.5 and a
    // maximum of 2, a time of 2.1 raises both. They are raised again on later ticks while the time
    // stays past them.
    if (mTimeInState > mpCurState->mMinTime.get())
    {
        mpCharacterObj->setInput(sMinTime.get());
    }
    if (mTimeInState > mpCurState->mMaxTime.get())
    {
        mpCharacterObj->setInput(sMaxTime.get());
    }
    if (mTimeInState > mExpireTime)
    {
        mpCharacterObj->setInput(sExpired.get());
    }
}

void ClActionStateMachine::tickCollision(float dt)
{
    if (auto* code = static_cast<ClActionStateCode*>(getStateCode(mpCurState)))
    {
        code->tickCollision(this, dt);
    }
}

void ClActionStateMachine::handleStateEnter()
{
    if (!mpNextState)
    {
        return;
    }
    // Made current before the enter step runs, since the flag helpers find their record through
    // the machine's current state.
    mpCurState = mpNextState;
    mpNextState = nullptr;
    InStateCode* code = getStateCode(mpCurState);
    // A state without a code still becomes current, but sends no message and does not restart the
    // timer.
    if (!code)
    {
        return;
    }
    const char* name = mpCurState->getName();
    if (mpCharacterObj)
    {
        ClMsgOnEnterAction msg;
        msg.mpStateName = name;
        msg.setReceiver(mpCharacterObj);
        mpCharacterObj->handleMessage(&msg);
        // Kind 0: held until the character's next frame init.
        if (std::strstr(name, "SUCCESS"))
        {
            mpCharacterObj->startPersistentInput(ClCharacterObj::eSourceActionResult, sSuccess.get());
        }
        if (std::strstr(name, "FAILURE"))
        {
            mpCharacterObj->startPersistentInput(ClCharacterObj::eSourceActionResult, sFailure.get());
        }
    }
    code->enter(this);
    startTiming();
    if (mpCharacterObj)
    {
        mpCharacterObj->stopAllPersistentInputs(ClCharacterObj::eSourceActionScript);
    }
}

void ClActionStateMachine::handleStateExit(const ClStateData* pNewState)
{
    InStateCode* code = getStateCode(mpCurState);
    if (!code)
    {
        return;
    }
    if (mpCharacterObj)
    {
        ClMsgOnExitAction msg;
        msg.mpStateName = mpCurState->getName();
        msg.setReceiver(mpCharacterObj);
        mpCharacterObj->handleMessage(&msg);
        mpCharacterObj->mpInitialActionState = nullptr;
    }
    // The code gets type 0 when there is no new state.
    code->exit(this, pNewState ? pNewState->mType.get() : 0);
}
