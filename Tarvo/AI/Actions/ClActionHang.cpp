#include "Tarvo/AI/Actions/ClActionHang.h"

void ClActionHangInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mHangAnimId);
    aux.integer(mHoldAnimId);
    aux.integer(mHangDownForwardAnimId);
    aux.integer(mHangLeftAnimId);
    aux.integer(mHangRightAnimId);
    aux.navType(mNavTypeSymbol);
    aux.boolean(mbSkipAdjustment);
}
