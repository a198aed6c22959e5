/*
 * Makes a character run about by turning it at a random rate that is redrawn when a timer runs
 * out. Enter starts the animation and resets the timer, tick spends the timer and writes the
 * heading, and tickCollision resolves collision with the current velocity. The timer and turn rate
 * live in the instance data, so they carry over from tick to tick.
 */
#include "Tarvo/AI/Actions/ClActionPanic.h"

#include "QzMath/ClMathUtil.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr float scTwoPi = 6.2831853f;
constexpr float scDegreesToRadians = 0.017453292f;
} // namespace

void ClActionPanicInstanceData::initialize(const ClStateData* pStateData)
{
    // The reads must keep the order of the aux data, which is not the member order: mSeekCliffs
    // comes before mFadeInTime.
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    mSeekCliffs = false;
    mTimer = 0.0f;
    mTurnRate = 0.0f;
    mCliffPos = ClVector3d(0.0f, 0.0f, 0.0f);
    mFoundCliff = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.boolean(mSeekCliffs);
    aux.real(mFadeInTime);
}

void ClActionPanic::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionPanicInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, ClActionShared::blendOf(d->mFadeInTime), d->mSpeed, d->mLooping);
    c->mLocation.mbHeadingLocked = false;
    // Zero makes the first tick with a positive dT fall below zero and draw a turn rate at once.
    d->mTimer = 0.0f;
    d->mFoundCliff = false;
}

void ClActionPanic::lookForCliff(ClStateMachine*, float, float)
{
}

void ClActionPanic::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionPanicInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    d->mTimer -= dT;
    if (d->mTimer < 0.0f)
    {
        if (d->mSeekCliffs)
        {
            if (d->mFoundCliff)
            {
                lookForCliff(pContext, 30.0f, sCliffSeekDist);
                lookForCliff(pContext, -30.0f, sCliffSeekDist);
            }
            else
            {
                for (const float degrees : {0.0f, 90.0f, -90.0f, 180.0f})
                {
                    lookForCliff(pContext, degrees, sCliffSeekDist);
                }
            }
        }
        // Centred on zero, so both turning directions occur: a draw of 0.75 gives about 3.14
        // radians per second, a draw of 0.25 the same the other way.
        d->mTurnRate = scTwoPi * (2.0f * QzRandf() - 1.0f);
        d->mTimer = sPanicMinTime + (sPanicMaxTime - sPanicMinTime) * QzRandf();
    }
    float heading = c->mLocation.getRotation().z;
    if (d->mSeekCliffs)
    {
        c->mCollideWithCliffs = false;
        c->mDieWhenCrossingCliffs = true;
        if (d->mFoundCliff)
        {
            ClVector3d toCliff = d->mCliffPos - c->mLocation.mPosition;
            normalize3d(toCliff);
            const float goal = ClActionUtils::calcHeading(-toCliff.x, -toCliff.y);
            heading = ClMathUtil::interpolateTowards(heading, goal, c->getTurnRate() * scDegreesToRadians, dT);
        }
    }
    if (!(d->mSeekCliffs && d->mFoundCliff))
    {
        heading += d->mTurnRate * dT;
    }
    // The lock is lifted just for this write and set again after it, so the heading stays locked
    // between ticks.
    c->mLocation.mbHeadingLocked = false;
    c->setHeading(heading);
    c->mLocation.mbHeadingLocked = true;
}

void ClActionPanic::tickCollision(ClStateMachine* pContext, float dT)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    // Collision gets the velocity before damping; swapping the two calls would feed it the reduced
    // one.
    ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}
