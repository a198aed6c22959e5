#include "Tarvo/AI/Actions/ClActionGetOnWire.h"

void ClActionGetOnWireInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
}
