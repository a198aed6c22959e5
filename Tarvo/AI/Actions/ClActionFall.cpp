#include "Tarvo/AI/Actions/ClActionFall.h"

void ClActionFallInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.real(mGravityMultiplier);
    aux.boolean(mbFaceTarget);
    aux.navType(mNavTypeSymbol);
}
