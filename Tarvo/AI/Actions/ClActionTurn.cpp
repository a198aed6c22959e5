#include "Tarvo/AI/Actions/ClActionTurn.h"

void ClActionTurnInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mTurnRate);
    aux.real(mFadeInTime);
}
