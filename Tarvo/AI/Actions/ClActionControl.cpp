/*
 * Reads the two animation ids of a control state from its aux data.
 */
#include "Tarvo/AI/Actions/ClActionControl.h"

void ClActionControlInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mIdleAnimId);
    aux.integer(mWalkAnimId);
}
