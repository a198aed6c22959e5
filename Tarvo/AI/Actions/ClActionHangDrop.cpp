#include "Tarvo/AI/Actions/ClActionHangDrop.h"

void ClActionHangDropInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
}
