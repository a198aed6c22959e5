#include "Tarvo/AI/Actions/ClActionKillmove.h"

void ClActionKillmoveInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
}
