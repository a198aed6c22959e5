#include "Tarvo/AI/Actions/ClActionJump.h"

void ClActionJumpInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAscentAnimId);
    aux.integer(mDescentAnimId);
    aux.real(mVerticalVelocity);
    aux.real(mHorizontalVelocity);
    aux.navType(mNavTypeSymbol);
}
