#include "Tarvo/AI/Actions/ClActionDying.h"

void ClActionDyingInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
}
