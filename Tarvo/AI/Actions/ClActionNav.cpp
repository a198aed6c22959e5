#include "Tarvo/AI/Actions/ClActionNav.h"

void ClActionNavInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mIdleAnimId);
    aux.integer(mWalkAnimId);
    aux.integer(mRunAnimId);
    aux.real(mSpeed);
    aux.navType(mNavTypeSymbol);
    aux.real(mWalkDist);
    aux.real(mRunDist);
    aux.real(mFadeInTime);
    aux.boolean(mbSteer);
    aux.real(mAngularOffset);
    aux.real(mReachedRange);
}
