#include "Tarvo/AI/Actions/ClActionHangClimb.h"

void ClActionHangClimbInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
}
