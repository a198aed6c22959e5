#include "Tarvo/AI/Actions/ClActionFall.h"

#include "Tarvo/AI/ClAiConstants.h"

void ClActionFallInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.real(mGravityMultiplier);
    aux.boolean(mbFaceTarget);
    int navType = 0;
    if (aux.integer(navType))
    {
        mNavTypeSymbol = ClAiConstants::idToSymbol(ClAiConstants::eNavTargets, navType);
    }
}
