#include "Tarvo/AI/Actions/ClActionLadder.h"

void ClActionLadderInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mLadderBottomExtent);
    aux.real(mLadderTopExtent);
}
