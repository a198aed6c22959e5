#include "Tarvo/AI/Actions/ClActionPanic.h"

void ClActionPanicInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.boolean(mSeekCliffs);
    aux.real(mFadeInTime);
}
