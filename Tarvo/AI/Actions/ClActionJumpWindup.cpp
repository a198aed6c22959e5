#include "Tarvo/AI/Actions/ClActionJumpWindup.h"

void ClActionJumpWindupInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.boolean(mbHeadingLocked);
}
