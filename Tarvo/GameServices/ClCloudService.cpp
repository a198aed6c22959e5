/*
 * Moves the owner by the change in a three-wave offset as its age advances, so offsetAt is sampled
 * both before and after mAge grows.
 */
#include "Tarvo/GameServices/ClCloudService.h"

#include <cmath>

#include "QzEngine/Game/Objects/ClAttributeObj.h"

ClVector3d ClCloudService::offsetAt(float t) const
{
    // A time offset is added to the age before scaling, so it is in units of age; a timing of zero
    // keeps its wave at zero.
    return mOffset1 * std::sin(mTiming1 * (mTimeOffset1 + t)) + mOffset2 * std::sin(mTiming2 * (mTimeOffset2 + t)) +
           mOffset3 * std::sin(mTiming3 * (mTimeOffset3 + t));
}

void ClCloudService::process(float dt)
{
    const ClVector3d before = offsetAt(mAge);
    mAge += dt;
    if (mpOwner)
    {
        mpOwner->setPosition(mpOwner->mLocation.mPosition + (offsetAt(mAge) - before));
    }
}
