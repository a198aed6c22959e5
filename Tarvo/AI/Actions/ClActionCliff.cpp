#include "Tarvo/AI/Actions/ClActionCliff.h"

void ClActionCliffInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.boolean(mbGravityOff);
    aux.boolean(mbKeepHeading);
    aux.real(mGravityDelay);
    aux.boolean(mbDie);
    aux.real(mGroundCollisionDelay);
}
