#include "Tarvo/AI/Actions/ClActionFallOffLadder.h"

void ClActionFallOffLadderInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.boolean(mbGravityOff);
    aux.boolean(mbKeepHeading);
}
