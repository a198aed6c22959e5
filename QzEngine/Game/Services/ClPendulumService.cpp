/*
 * Moves a phase between -1 and 1, in the direction the status gives, and maps it to an angle from
 * 0 to mSwingAngle. The base class eases the speed, applies the angle and reports the end.
 */
#include "QzEngine/Game/Services/ClPendulumService.h"

#include "QzMath/QzMathFunc.h"

ClPendulumService::ClPendulumService()
    : ClRotatorService(scType), mLinearMovement(false), mDampedSwing(false), mSwingAngle(0.0f),
      mPendStatus(SWING_POSITIVE), mPendMult(0.0f)
{
}

void ClPendulumService::initializeAfterDataSetup()
{
    ClRotatorService::initializeAfterDataSetup();
    mPendStatus = SWING_POSITIVE;
    mPendMult = 0.0f;
}

void ClPendulumService::process(float dt)
{
    if (!updateStatus(dt))
    {
        return;
    }
    // A half swing of no time jumps from end to end rather than dividing by zero.
    const float k = mRotateSpeed > 0.0f ? dt * QzSmoothStep(mTMult) / mRotateSpeed : 2.0f;
    if (mPendStatus == SWING_NEGATIVE)
    {
        const float before = mPendMult;
        mPendMult -= k;
        if (mPendMult < -1.0f)
        {
            mPendMult = -1.0f;
            mPendStatus = SWING_POSITIVE;
        }
        // A loop counts when the backward half passes the centre, so the last one ends mid-swing.
        // A count that starts at 0 never ends the swing.
        if (mNumLoops > 0 && before > 0.0f && mPendMult <= 0.0f)
        {
            if (mNumLoops-- == 1)
            {
                sendDoneMessage();
                return;
            }
        }
    }
    else
    {
        mPendMult += k;
        if (mPendMult > 1.0f)
        {
            mPendMult = 1.0f;
            mPendStatus = SWING_NEGATIVE;
        }
    }
    // The start phase of 0 gives 0.5 here: a linear swing of 90 degrees starts from 45.
    const float phase = 0.5f * (1.0f + mPendMult);
    mCurDegrees = mLinearMovement ? mSwingAngle * phase : mSwingAngle * QzSmoothStep(phase);
    applyOrientation();
}
