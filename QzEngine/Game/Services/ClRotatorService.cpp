/*
 * Each step checks the optional time limit, advances the easing status, adds the eased turn to the
 * angle and writes the rotation to the owner. mTMult holds the easing progress from 0 to 1, and
 * QzSmoothStep shapes it where it is used. Each ending goes through sendDoneMessage, and that step
 * leaves the owner's rotation as it was.
 */
#include "QzEngine/Game/Services/ClRotatorService.h"

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/QzMathFunc.h"

namespace
{
constexpr float scDegToRad = 0.01745329f;
// Easing in or out takes half a second.
constexpr float scEaseTime = 0.5f;
} // namespace

ClRotatorService::ClRotatorService(int type)
    : ClTimerService(type), mTimedRotate(false), mDoEaseInOut(false), mNumLoops(0), mRotateTime(0.0f),
      mRotateSpeed(0.0f), mCurDegrees(0.0f), mOffsetInDeg(0.0f, 0.0f, 0.0f), mAxis(0.0f, 0.0f, 1.0f),
      mpScriptOwner(nullptr), mTMult(1.0f), mStatus(RUNNING)
{
}

void ClRotatorService::initializeAfterDataSetup()
{
    // Reads mDoEaseInOut once, so the flag must be set before this call.
    mStatus = mDoEaseInOut ? EASE_IN : RUNNING;
    mTMult = mDoEaseInOut ? 0.0f : 1.0f;
}

bool ClRotatorService::updateStatus(float dt)
{
    switch (mStatus)
    {
    case RUNNING:
        mTMult = 1.0f;
        break;
    case STOPPED:
        mTMult = 0.0f;
        sendDoneMessage();
        return false;
    case EASE_IN:
        // A dt of 0.1 adds 0.2, so the factor climbs from 0 to 1 in half a second.
        mTMult += dt / scEaseTime;
        if (mTMult > 1.0f)
        {
            mTMult = 1.0f;
            mStatus = RUNNING;
        }
        break;
    case EASE_OUT:
        mTMult -= dt / scEaseTime;
        if (mTMult < 0.0f)
        {
            mTMult = 0.0f;
            mStatus = STOPPED;
            sendDoneMessage();
            return false;
        }
        break;
    }
    return true;
}

void ClRotatorService::process(float dt)
{
    if (mTimedRotate)
    {
        mRotateTime -= dt;
        if (mRotateTime < 0.0f)
        {
            sendDoneMessage();
            return;
        }
    }
    if (!updateStatus(dt))
    {
        return;
    }
    mCurDegrees += mRotateSpeed * dt * QzSmoothStep(mTMult);
    if (mCurDegrees > 360.0f)
    {
        // The excess is kept so that no angle is lost between turns: 350 plus a step of 20 becomes
        // 10.
        mCurDegrees -= 360.0f;
        // A timed rotation ignores the loop count, and a count that starts at 0 spins on without
        // end.
        if (!mTimedRotate && mNumLoops > 0)
        {
            if (mNumLoops-- == 1)
            {
                sendDoneMessage();
                return;
            }
        }
    }
    applyOrientation();
}

void ClRotatorService::applyOrientation()
{
    if (!mpOwner)
    {
        return;
    }
    ClMatrix m;
    m.loadIdentity();
    // The angle is absolute, so the matrix starts from identity each time and rounding errors do
    // not pile up in it.
    m.rotate(mOffsetInDeg.x * scDegToRad, mOffsetInDeg.y * scDegToRad, mOffsetInDeg.z * scDegToRad);
    m.rotateAxis(&mAxis, mCurDegrees * scDegToRad);
    mpOwner->setRotation(m.getEulerAngles());
}

void ClRotatorService::sendDoneMessage()
{
    setDone(true);
    if (mpScriptOwner)
    {
        ClMsgDoneRotate msg;
        msg.setReceiver(mpScriptOwner);
        // After a last full turn this is the wrapped angle, such as 10 rather than 370.
        msg.mCurDegrees = mCurDegrees;
        mpScriptOwner->handleMessage(&msg);
    }
}
