/*
 * Moves the owner by a new random offset each tick after taking the last one back, so movement
 * from elsewhere is kept and the shake does not drift.
 */
#include "QzEngine/Game/Services/ClShakeService.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMath/QzMathFunc.h"

ClShakeService::ClShakeService(ClAttributeObj* owner, float duration, float intensity)
    : ClTimerService(scType, duration), mIntensity(intensity < 0.0f ? 0.0f : (intensity > 1.0f ? 1.0f : intensity)),
      mOffset(0.0f, 0.0f, 0.0f), mLastOffset(0.0f, 0.0f, 0.0f)
{
    mpOwner = owner;
}

void ClShakeService::process(float dt)
{
    if (!mpOwner)
    {
        return;
    }
    ClVector3d rest = mpOwner->mLocation.mPosition;
    // Age 0 means no offset has been applied yet.
    if (mAge != 0.0f)
    {
        rest = rest - mLastOffset;
    }
    mAge += dt;
    if (mAge >= mLifeSpan)
    {
        mAge = 0.0f;
        mpOwner->setPosition(rest);
        setDone(true);
        return;
    }
    // At intensity 1 the scale is 0.5, so a random value of 1 shifts an axis by 0.25.
    const float scale = mIntensity * 0.25f * 2.0f;
    mOffset = ClVector3d(scale * (QzRandf() - 0.5f), scale * (QzRandf() - 0.5f), scale * (QzRandf() - 0.5f));
    mpOwner->setPosition(rest + mOffset);
    mLastOffset = mOffset;
}
