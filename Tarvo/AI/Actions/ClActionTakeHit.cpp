#include "Tarvo/AI/Actions/ClActionTakeHit.h"

void ClActionTakeHitInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.boolean(mbHeadingLocked);
    aux.integer(mDeactivateWeapon);
    aux.real(mStunTimerValue);
}
