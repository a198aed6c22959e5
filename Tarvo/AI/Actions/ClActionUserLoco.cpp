#include "Tarvo/AI/Actions/ClActionUserLoco.h"

void ClActionUserLocoInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mIdleAnimId);
    aux.integer(mWalkAnimId);
    aux.integer(mRunAnimId);
    aux.integer(mIdleToWalkAnimId);
    aux.integer(mIdleToRunAnimId);
    aux.integer(mWalkToIdleAnimId);
    aux.integer(mRunToIdleAnimId);
    aux.integer(mWalk180AnimId);
    aux.integer(mRun180AnimId);
}
