#include "Tarvo/AI/Actions/ClActionGetOffLadder.h"

void ClActionGetOffLadderInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
}
