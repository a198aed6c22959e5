#include "Tarvo/AI/Actions/ClActionUserLocoProne.h"

void ClActionUserLocoProneInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mIdleAnimId);
    aux.integer(mReadyEvadeAnimId);
}
