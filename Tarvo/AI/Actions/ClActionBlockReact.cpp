#include "Tarvo/AI/Actions/ClActionBlockReact.h"

void ClActionBlockReactInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.integer(mDeactivateWeapon);
}
