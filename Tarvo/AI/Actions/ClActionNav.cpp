#include "Tarvo/AI/Actions/ClActionNav.h"

#include "Tarvo/AI/ClAiConstants.h"

void ClActionNavInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mIdleAnimId);
    aux.integer(mWalkAnimId);
    aux.integer(mRunAnimId);
    aux.real(mSpeed);
    int navType = 0;
    if (aux.integer(navType))
    {
        mNavTypeSymbol = ClAiConstants::idToSymbol(ClAiConstants::eNavTargets, navType);
    }
    aux.real(mWalkDist);
    aux.real(mRunDist);
    aux.real(mFadeInTime);
    aux.boolean(mbSteer);
    aux.real(mAngularOffset);
    aux.real(mReachedRange);
}
