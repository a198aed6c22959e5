#include "Tarvo/AI/Actions/ClActionGetOffRoof.h"

void ClActionGetOffRoofInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
}
