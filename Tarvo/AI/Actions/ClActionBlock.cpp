#include "Tarvo/AI/Actions/ClActionBlock.h"

void ClActionBlockInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.integers(&maBlockAnimSet[0][0], 12);
    aux.integers(&maParryAnimSet[0][0], 14);
    aux.integer(mBlockPoseId);
    aux.boolean(mbParrying);
    aux.boolean(mbBlockToBack);
    aux.boolean(mbResetBlockLevel);
}
