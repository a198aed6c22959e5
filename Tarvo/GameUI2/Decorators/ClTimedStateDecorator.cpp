/*
 * Counts machine time up in mCurTime until it reaches or passes mTotalTime.
 */
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"

void ClTimedStateDecorator::tick(float machineDt, float gameDt)
{
    if (mCurTime < mTotalTime)
    {
        mCurTime += machineDt;
    }
    ClDecorator::tick(machineDt, gameDt);
}
