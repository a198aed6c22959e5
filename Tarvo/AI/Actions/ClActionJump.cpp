#include "Tarvo/AI/Actions/ClActionJump.h"

#include "Tarvo/AI/ClAiConstants.h"

void ClActionJumpInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAscentAnimId);
    aux.integer(mDescentAnimId);
    aux.real(mVerticalVelocity);
    aux.real(mHorizontalVelocity);
    int navType = 0;
    if (aux.integer(navType))
    {
        mNavTypeSymbol = ClAiConstants::idToSymbol(ClAiConstants::eNavTargets, navType);
    }
}
