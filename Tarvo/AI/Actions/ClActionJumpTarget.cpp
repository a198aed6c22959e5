#include "Tarvo/AI/Actions/ClActionJumpTarget.h"

void ClActionJumpTargetInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mDesiredJumpTime);
    aux.boolean(mIgnoreCollisions);
    aux.real(mMaxVertVelocity);
    aux.real(mMaxHorzVelocity);
    aux.real(mFadeInTime);
}
