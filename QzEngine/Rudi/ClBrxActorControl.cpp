/*
 * Turns and animates one object toward its targets, a step at each tick. Position and rotation can
 * be set at once, or a target is stored and tick works toward it: it aims a walker at its point,
 * turns it at a limited rate, writes the rotation to the object and lets a ground follower sink
 * onto the floor. Nothing here carries the object forward along its path. Object and figure are
 * separate pointers, and either may be null.
 */
#include "QzEngine/Rudi/ClBrxActorControl.h"

#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "QzMath/ClMatrix.h"

namespace
{
constexpr float scPi = 3.14159265f;
// Units a ground-following walker sinks a second before the probe finds the floor.
constexpr float scFallSpeed = 50.0f;
// The probe starts this far above the object's position, so a floor up to 2 units higher lifts the
// walker onto it.
constexpr float scProbeHeight = 2.0f;

ClVector3d eulerOf(const ClQuaternion& q)
{
    ClVector3d angles;
    q.get(angles);
    return angles;
}

// Brings an angle difference to the short way round: from 3.0 to -3.0 the raw -6.0 becomes about
// 0.283 radians.
float wrapped(float angle)
{
    while (angle > scPi)
    {
        angle -= 2.0f * scPi;
    }
    while (angle < -scPi)
    {
        angle += 2.0f * scPi;
    }
    return angle;
}

int animId(ClRudiInterface::eAnimType type)
{
    return ClRudiInterface::smpInterface ? ClRudiInterface::smpInterface->getAnimId(type) : 0;
}
} // namespace

// `forward` should have unit length, as `up` is not normalized. Forward (0, 1, 0) gives side (1,
// 0, 0) and up (0, 0, 1), the plain axes.
ClQuaternion ClBrxActorControl::facing(const ClVector3d& forward)
{
    ClVector3d side = crossProduct3d(forward, ClVector3d(0.0f, 0.0f, 1.0f));
    if (side.magnitude3d() > 0.0f)
    {
        normalize3d(side);
    }
    const ClVector3d up = crossProduct3d(side, forward);
    ClMatrix m;
    m.loadIdentity();
    m.setAxes(side, forward, up);
    ClQuaternion q;
    q.set(m);
    return q;
}

void ClBrxActorControl::setActor(ClAttributeObj* object, ClRuvoActor* figure)
{
    // The next tick writes this identity to the object unless setRotation is called before it.
    mTargetRotation = ClQuaternion::scmIdentity;
    mCurrentRotation = ClQuaternion::scmIdentity;
    mbRotating = 0;
    mTurnRate = scTurnRate;
    mTargetPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    mSecondValue = 0;
    mpObj = object;
    mpFigure = figure;
    mbMoving = 0;
    mbFollowGround = 0;
}

void ClBrxActorControl::setPosition(const ClVector3d& position, bool teleport)
{
    mbMoving = 0;
    if (!mpObj)
    {
        return;
    }
    mpObj->setPosition(position);
    if (teleport)
    {
        mpObj->teleported();
    }
}

void ClBrxActorControl::setRotation(const ClQuaternion& rotation, bool teleport)
{
    mTargetRotation = rotation;
    // Both rotations are set because tick writes the current one back to the object; otherwise the
    // old heading would return.
    mCurrentRotation = rotation;
    mbRotating = 0;
    if (!mpObj)
    {
        return;
    }
    mpObj->setRotation(eulerOf(rotation));
    if (teleport)
    {
        mpObj->teleported();
    }
}

void ClBrxActorControl::setTargetRotation(const ClQuaternion& rotation)
{
    // tick calls this throughout a walk, so an unchanged target must not start a new turn.
    for (int i = 0; i < 4; ++i)
    {
        if (rotation.maQuaternion[i] != mTargetRotation.maQuaternion[i])
        {
            mTargetRotation = rotation;
            mbRotating = 1;
            return;
        }
    }
}

void ClBrxActorControl::setTargetPosition(const ClVector3d& point, unsigned int run, unsigned int ground, float value,
                                          unsigned int second)
{
    mbMoving = 1;
    mbFollowGround = ground != 0;
    mTargetPosition = point;
    // Kept for the idle animation that tick starts on arrival.
    mSecondValue = second;
    if (mpFigure)
    {
        const int anim = animId(run != 0 ? ClRudiInterface::eAnimRun : ClRudiInterface::eAnimWalk);
        mpFigure->setRudiAnim(anim, int(second), scWalkBlend, 0, value, 0, 0xFFFFFFFFu, true);
    }
}

void ClBrxActorControl::doAnimation(unsigned int anim, unsigned int second, float value, unsigned int fourth, int blend,
                                    bool flag)
{
    // Ends a walk, also when tick calls this on arrival; a turn under way goes on.
    mbMoving = 0;
    if (mpFigure)
    {
        mpFigure->setRudiAnim(int(anim), int(second), blend, 0, value, fourth, 0xFFFFFFFFu, flag);
    }
}

void ClBrxActorControl::tick(int milliseconds)
{
    if (!mpObj)
    {
        return;
    }
    if (mbMoving)
    {
        ClVector3d d = mTargetPosition - mpObj->mLocation.mPosition;
        // Arrival ignores height, so a target above or below the walker still counts as reached.
        if (std::sqrt(d.x * d.x + d.y * d.y) < scArrivalDistance)
        {
            doAnimation(unsigned(animId(ClRudiInterface::eAnimIdle)), mSecondValue, 1.0f, 0, scWalkBlend, true);
        }
        else
        {
            if (mbFollowGround)
            {
                d.z = 0.0f;
            }
            normalize3d(d);
            // The forward axis points away from the target, so the object's own y axis trails
            // behind the walk.
            setTargetRotation(facing(-1.0f * d));
        }
    }
    if (mbRotating && milliseconds > 0)
    {
        const float step = float(milliseconds) / 1000.0f * mTurnRate;
        const ClVector3d to = eulerOf(mTargetRotation);
        const ClVector3d from = eulerOf(mCurrentRotation);
        const ClVector3d diff(wrapped(to.x - from.x), wrapped(to.y - from.y), wrapped(to.z - from.z));
        // Converted to degrees, as the turn rate is in degrees a second. At a rate of 180, 50 ms
        // allow 9 degrees; with 90 left, slerp goes 0.1 of the way.
        const float length = diff.magnitude3d() * 57.2958f;
        // Also catches a length of 0, which must not reach the division below.
        if (length <= step)
        {
            mCurrentRotation = mTargetRotation;
            mbRotating = 0;
        }
        else
        {
            ClQuaternion q;
            ClQuaternion::slerp(mCurrentRotation, mTargetRotation, step / length, q);
            mCurrentRotation = q;
        }
    }
    mpObj->setRotation(eulerOf(mCurrentRotation));
    if (mbMoving && mbFollowGround && ClRudiInterface::smpInterface)
    {
        const ClVector3d old = mpObj->mLocation.mPosition;
        const ClVector3d lower(old.x, old.y, old.z - scFallSpeed * float(milliseconds) / 1000.0f);
        const ClVector3d from(old.x, old.y, old.z + scProbeHeight);
        mpObj->setPosition(lower);
        float t = 0.0f;
        if (ClRudiInterface::smpInterface->isPointCollision(from, lower, t))
        {
            // At z = 10 a 20 ms tick probes from 12 down to 9; a floor at 10 gives t = 2/3 and z =
            // 10. Without a hit the object stays at the lowered position.
            mpObj->setPosition(from + t * (lower - from));
        }
    }
}
