#include "Tarvo/AI/Actions/ClActionDrown.h"

void ClActionDrownInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.real(mWaistHeight);
    aux.real(mSinkDelay);
}
