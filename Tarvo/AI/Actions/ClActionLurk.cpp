#include "Tarvo/AI/Actions/ClActionLurk.h"

void ClActionLurkInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mIdleAnimId);
    aux.integer(mTurnLeftAnimId);
    aux.integer(mTurnRightAnimId);
}
