/*
 * Raises INP_RETURN on each tick and, on leaving, sets the character's initial action state to the
 * name read from the aux data, if there is one.
 */
#include "Tarvo/AI/Actions/ClActionReturn.h"

#include <cmath>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionReturnInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // Ending the string first means that exit finds an empty name if the read writes nothing.
    mNextInitialState[0] = '\0';
    aux.text(mNextInitialState, sizeof(mNextInitialState));
}

namespace
{
ClAiConstantId sInpReturn{ClAiConstants::eInputs, "INP_RETURN"};
} // namespace

void ClActionReturn::tick(ClStateMachine* pContext, float)
{
    if (pContext && pContext->mpCharacterObj)
    {
        pContext->mpCharacterObj->setInput(sInpReturn.get());
    }
}

void ClActionReturn::exit(ClStateMachine* pContext, int)
{
    const auto* d = ClActionShared::data<ClActionReturnInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    // An empty name keeps the initial state the character already has.
    if (d->mNextInitialState[0] != '\0')
    {
        pContext->mpCharacterObj->mpInitialActionState = d->mNextInitialState;
    }
}

void ClActionReturn::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
