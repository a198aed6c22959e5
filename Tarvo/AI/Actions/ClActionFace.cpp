#include "Tarvo/AI/Actions/ClActionFace.h"

void ClActionFaceInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.navType(mNavTypeSymbol);
    aux.real(mFadeInTime);
    aux.boolean(mbSteer);
    aux.real(mAngularOffset);
    aux.real(mReachedRange);
}
