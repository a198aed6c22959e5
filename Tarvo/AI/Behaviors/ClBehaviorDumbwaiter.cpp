/*
 * Shows the meter on entry, hides it on exit, and in between turns alternating presses into winch
 * progress. Ticks count only for a human-controlled character with the mini-game input set. The
 * expected press is kept in one static, not in the instance data.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorDumbwaiter.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/AI/Behaviors/ClBehaviorRoofScramble.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"
#include "Tarvo/StateMachine/ClInputs.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

int ClBehaviorDumbwaiter::sign = 1;

namespace
{
ClAiConstantId sInpMinigame{ClAiConstants::eInputs, "INP_DUMBWAITER_MINIGAME"};
ClAiConstantId sInpExit{ClAiConstants::eInputs, "INP_DUMBWAITER_EXIT"};
const char* const scMeter = "dumbwaiter";
} // namespace

void ClBehaviorDumbwaiter::enter(ClStateMachine*)
{
    QzHudManagement::activateElementSubtree(ClHashedString(scMeter), QzHudManagement::PRIORITY_HUD);
}

void ClBehaviorDumbwaiter::tick(ClStateMachine* pContext, float)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c || !c->isInputSet(sInpMinigame.get()) || !c->isHumanControlled())
    {
        return;
    }
    ClDumbwaiterObj* dumbwaiter = ClDumbwaiterObj::getCurrentDumbwaiter();
    // With sign at 1 only a press value of 1 counts; sign then becomes -1, so the same press held
    // or repeated does nothing until a -1 arrives.
    if (ClBehaviorRoofScramble::pressValue(*c) == sign)
    {
        if (dumbwaiter)
        {
            dumbwaiter->playWinchSound();
            dumbwaiter->incrementProgress();
        }
        c->handleRumble(scRumbleIntensity, scRumbleTime);
        sign = -sign;
    }
    const ClInputs* inputs = c->mpAI ? c->mpAI->mpInputs : nullptr;
    const int exitId = sInpExit.get();
    // A negative id is ruled out before the cast, which would turn -1 into a huge unsigned index.
    if (dumbwaiter && inputs && exitId >= 0 && inputs->testInput(unsigned(exitId)))
    {
        dumbwaiter->allowEarlyExit(true);
    }
}

void ClBehaviorDumbwaiter::exit(ClStateMachine*, int)
{
    QzHudManagement::deactivateElementSubtree(ClHashedString(scMeter));
}
