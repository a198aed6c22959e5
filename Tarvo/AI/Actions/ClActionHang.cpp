#include "Tarvo/AI/Actions/ClActionHang.h"

#include "Tarvo/AI/ClAiConstants.h"

void ClActionHangInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mHangAnimId);
    aux.integer(mHoldAnimId);
    aux.integer(mHangDownForwardAnimId);
    aux.integer(mHangLeftAnimId);
    aux.integer(mHangRightAnimId);
    int navType = 0;
    if (aux.integer(navType))
    {
        mNavTypeSymbol = ClAiConstants::idToSymbol(ClAiConstants::eNavTargets, navType);
    }
    aux.boolean(mbSkipAdjustment);
}
