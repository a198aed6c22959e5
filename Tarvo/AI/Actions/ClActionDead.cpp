#include "Tarvo/AI/Actions/ClActionDead.h"

void ClActionDeadInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.boolean(mbGravityOff);
    aux.real(mFadeOutTime);
    aux.boolean(mbFreezeAnimation);
    aux.real(mInvisibleTime);
    aux.boolean(mbNoFade);
}
