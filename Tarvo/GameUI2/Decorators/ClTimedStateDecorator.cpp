#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"

void ClTimedStateDecorator::tick(float machineDt, float gameDt)
{
    if (mCurTime < mTotalTime)
    {
        mCurTime += machineDt;
    }
    ClDecorator::tick(machineDt, gameDt);
}

void ClTimedStateDecorator::setState(eWidgetState state, float totalTime)
{
    mState = state;
    mTotalTime = totalTime;
    mCurTime = 0.0f;
}

void ClTimedStateDecorator::setTotalTime(float totalTime)
{
    mTotalTime = totalTime;
    mCurTime = 0.0f;
}

float ClTimedStateDecorator::getTimeRatio() const
{
    return mTotalTime > 0.0f ? mCurTime / mTotalTime : 0.0f;
}
