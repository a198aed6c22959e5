/*
 * Moves the camera from the incoming matrix, its start, towards the outgoing matrix, its goal, and
 * overwrites the latter with the result. The tick builds up and caps the speed, eases it near the
 * goal and flags arrival; onTickComplete later turns that flag into the callback.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Lerp.h"

#include "QzMath/ClQuaternion.h"
#include "Tarvo/DB/ClCameraDB.h"

namespace
{
ClVector3d translation(const ClMatrix& m)
{
    return ClVector3d(m._41, m._42, m._43);
}
} // namespace

void ClCamComponent_Lerp::buildFromRecord(const ClCameraRecord* record)
{
    const ClLerpParameters& p = record->mLerpData;
    setAcceleration(p.mAcceleration);
    setEaseInDistance(p.mEaseInDistance);
    mbLerpFirstFrame = p.mbLerpFirstFrame;
    setLerpVelocity(p.mVelocity);
    rotationVelocity = p.mRotationVelocity;
    mbLerpOrientation = p.mbLerpOrientation;
    mEaseInCurveExponent = p.mEaseInCurveExponent;
    mDoLerpLookAtPoint = p.mbLerpLookAtPoint;
}

void ClCamComponent_Lerp::onActivate(const ClCameraParams& in, ClCameraParams& out)
{
    mInitializeEaseInDistance = true;
    mEaseInMaxVelocity = 0.0f;
    ClCamComponent::onActivate(in, out);
}

void ClCamComponent_Lerp::onTickComplete()
{
    if (!mLerpComplete)
    {
        return;
    }
    // Emptied before the call, so a callback may set the next one.
    ClVoidCallback* callback = onLerpCompleteCallback.set(nullptr);
    mLerpComplete = false;
    if (callback)
    {
        (*callback)();
    }
}

float ClCamComponent_Lerp::calculateEaseInVelocity(const ClCameraParams& in, const ClCameraParams& out, float speed)
{
    if (mEaseInDistance <= 0.0f)
    {
        return speed;
    }
    const ClVector3d offset = translation(out.worldMatrix) - translation(in.worldMatrix);
    const float squared = dotProduct3d(offset, offset);
    if (squared <= 0.0f)
    {
        return speed;
    }
    // A ratio of squares, so the exponent counts double in distance: at 5 of an ease-in distance
    // of 10 it is 0.25, and exponent 2 scales a speed of 40 to 2.5.
    const float ratio = squared / (mEaseInDistance * mEaseInDistance);
    if (!(ratio <= 1.0f))
    {
        return speed;
    }
    if (mInitializeEaseInDistance)
    {
        // Captured once on entering the range, because the tick stores the eased result back in
        // velocity; scaling that again would compound the slowdown.
        mEaseInMaxVelocity = speed;
        mInitializeEaseInDistance = false;
    }
    float eased = 1.0f;
    for (int i = 0; i < mEaseInCurveExponent; ++i)
    {
        eased *= ratio;
    }
    eased *= mEaseInMaxVelocity;
    return eased > 0.05f ? eased : 0.0f;
}

void ClCamComponent_Lerp::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    // Returning here leaves the goal in the output, so the camera jumps straight to it.
    if (!mbLerpEnabled || (mbFirstFrame && !mbLerpFirstFrame))
    {
        mbFirstFrame = false;
        return;
    }
    mbFirstFrame = false;
    const float dT = out.dT;
    velocity += acceleration * dT;
    if (velocity >= maxVelocity)
    {
        velocity = maxVelocity;
    }
    velocity = calculateEaseInVelocity(in, out, velocity);
    const ClVector3d from = translation(in.worldMatrix);
    const ClVector3d goal = translation(out.worldMatrix);
    ClVector3d direction = goal - from;
    normalize3d(direction);
    ClVector3d at = from + direction * (velocity * dT);
    // Negative once the step has passed the goal: 1 away with a step of 1.5 overshoots by 0.5, so
    // the camera is put on the goal.
    if (dotProduct3d(goal - at, direction) < 0.0f)
    {
        at = goal;
        mLerpComplete = true;
    }
    ClQuaternion turn;
    turn.set(out.worldMatrix);
    if (mbLerpOrientation)
    {
        ClQuaternion start;
        start.set(in.worldMatrix);
        ClQuaternion blended;
        ClQuaternion::fastSlerp(start, turn, dT * rotationVelocity, blended);
        turn = blended;
    }
    turn.get(out.worldMatrix);
    out.worldMatrix._41 = at.x;
    out.worldMatrix._42 = at.y;
    out.worldMatrix._43 = at.z;
}
