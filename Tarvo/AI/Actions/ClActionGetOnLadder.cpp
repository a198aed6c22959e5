#include "Tarvo/AI/Actions/ClActionGetOnLadder.h"

void ClActionGetOnLadderInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mReverse);
    aux.real(mMaxPositionLerpTime);
}
