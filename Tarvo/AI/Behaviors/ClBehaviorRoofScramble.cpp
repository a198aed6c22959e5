/*
 * Runs the climb meter of a roof climb from state entry to exit. enter places the character at the
 * ladder object and fills the meter; each tick adds a counted press, takes off the decay and turns
 * the level into a climbing flag; exit removes the meter from the HUD and forgets the ladder. The
 * meter, the expected press and the flag live in the visit's instance data, so enter and tick do
 * nothing without it.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorRoofScramble.h"

#include <algorithm>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/ClLadderObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClInputs.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
ClAiConstantId sInpLeft{ClAiConstants::eInputs, "INP_DUMBWAITER_LEFT"};
ClAiConstantId sInpRight{ClAiConstants::eInputs, "INP_DUMBWAITER_RIGHT"};
ClAiConstantId sInpRoofClimb{ClAiConstants::eInputs, "INP_ROOF_CLIMB"};
ClAiConstantId sInpRoofAvailable{ClAiConstants::eInputs, "INP_ROOF_AVAILABLE"};
const char* const scMeter = "dumbwaiter";

ClBehaviorRoofScrambleInstanceData* record(ClStateMachine* pContext)
{
    // The cast gives null when the current state's data is of another type, so callers test a
    // single pointer.
    return pContext && pContext->mpCharacterObj
               ? dynamic_cast<ClBehaviorRoofScrambleInstanceData*>(pContext->getCurInstanceData())
               : nullptr;
}

bool tested(const ClCharacterObj& c, int id)
{
    const ClInputs* inputs = c.mpAI ? c.mpAI->mpInputs : nullptr;
    return inputs && id >= 0 && inputs->testInput(unsigned(id));
}
} // namespace

int ClBehaviorRoofScramble::pressValue(const ClCharacterObj& character)
{
    // Both presses together cancel to 0, which never equals the expected sign, so holding both
    // gains nothing.
    return (tested(character, sInpLeft.get()) ? 1 : 0) - (tested(character, sInpRight.get()) ? 1 : 0);
}

void ClBehaviorRoofScramble::enter(ClStateMachine* pContext)
{
    ClBehaviorRoofScrambleInstanceData* d = record(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    if (c->mpRoofLadderObj)
    {
        c->setPosition(c->mpRoofLadderObj->mLocation.mPosition);
        c->teleported();
    }
    d->mCurSign = 1;
    d->mCurClimbAmount = scClimbMax;
    d->mbClimbing = true;
    QzHudManagement::activateElementSubtree(ClHashedString(scMeter), QzHudManagement::PRIORITY_HUD);
}

void ClBehaviorRoofScramble::tick(ClStateMachine* pContext, float dT)
{
    ClBehaviorRoofScrambleInstanceData* d = record(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // Only the side now expected counts, and counting it flips the expectation, so a held side
    // pays once.
    if (pressValue(*c) == d->mCurSign)
    {
        d->mCurClimbAmount += scClimbIncrement;
        d->mCurSign = -d->mCurSign;
    }
    // Clamping comes after the gain: at 2.0, a press with dT 0.1 gives 2.8 and is cut back to 2.0.
    // Unpressed, a full meter drops below 0.5 after 0.75 seconds.
    d->mCurClimbAmount = std::clamp(d->mCurClimbAmount - scClimbDecayRate * dT, 0.0f, scClimbMax);
    // Between 0.5 and 1.5 the flag keeps its value. From an empty meter one press reaches at most
    // 1.0, so climbing resumes only after a second.
    if (d->mCurClimbAmount > scClimbThreshold)
    {
        d->mbClimbing = true;
    }
    else if (d->mCurClimbAmount < scSlideThreshold)
    {
        d->mbClimbing = false;
    }
    if (d->mbClimbing)
    {
        c->setInput(sInpRoofClimb.get());
    }
}

void ClBehaviorRoofScramble::exit(ClStateMachine* pContext, int)
{
    // Cleanup needs just the character, not the instance data that enter and tick depend on.
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    QzHudManagement::deactivateElementSubtree(ClHashedString(scMeter));
    c->stopPersistentInput(ClCharacterObj::eSourceTimed, sInpRoofAvailable.get());
    c->mpRoofLadderObj = nullptr;
}
