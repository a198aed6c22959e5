#include "Tarvo/AI/Actions/ClActionPlayAnim.h"

void ClActionPlayAnimInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.boolean(mbHeadingLocked);
    aux.boolean(mbEnableHangDownTest);
}
