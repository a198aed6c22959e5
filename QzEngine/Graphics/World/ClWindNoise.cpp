/*
 * Makes four random two-component sways that move in straight lines from one target to the next,
 * with a rotation matrix for each. setValues gives the amplitude and duration, and tick picks new
 * targets when a segment ends, blends towards them and rebuilds the matrices.
 */
#include "QzEngine/Graphics/World/ClWindNoise.h"

#include "QzMath/QzMathFunc.h"

ClWindNoise::ClWindNoise()
    : mFirst(0.0f), mSegmentTime(0.0f), mRefreshTime(0.0f), mDuration(0.0f), mAmplitude(0.0f), mSetDuration(0.0f),
      mSetAmplitude(0.0f)
{
    for (int i = 0; i < scValues; ++i)
    {
        maValue[i] = maStart[i] = maDelta[i] = ClVector2d(0.0f, 0.0f);
        maMatrix[i].loadIdentity();
    }
}

void ClWindNoise::setValues(float first, float amplitude, float duration)
{
    mFirst = first;
    mSetAmplitude = mAmplitude = amplitude;
    mSetDuration = mDuration = duration;
    mSegmentTime = 0.0f;
    mRefreshTime = 0.0f;
}

void ClWindNoise::tick(float seconds, float windDirection)
{
    mRefreshTime += seconds;
    if (mRefreshTime > 2.0f)
    {
        mRefreshTime = 0.0f;
        mDuration = mSetDuration;
        mAmplitude = mSetAmplitude;
    }
    mSegmentTime += seconds;
    if (mSegmentTime >= mDuration)
    {
        mSegmentTime = 0.0f;
        for (int i = 0; i < scValues; ++i)
        {
            // Starting from the present value keeps the sway free of jumps when the target
            // changes.
            maStart[i] = maValue[i];
            const float x = mAmplitude * (2.0f * QzRandf() - 1.0f);
            const float y = mAmplitude * (2.0f * QzRandf() - 1.0f);
            maDelta[i] = ClVector2d(x - maStart[i].x, y - maStart[i].y);
        }
    }
    // A duration of 0 jumps to the targets.
    const float f = mDuration > 0.0f ? mSegmentTime / mDuration : 1.0f;
    for (int i = 0; i < scValues; ++i)
    {
        // A start of 1 with a delta of -3 is at -0.5 halfway through the segment.
        maValue[i] = ClVector2d(maStart[i].x + f * maDelta[i].x, maStart[i].y + f * maDelta[i].y);
        // Starting from the identity keeps the previous tick's rotation out of this one.
        maMatrix[i].loadIdentity();
        maMatrix[i].rotate(maValue[i].x, maValue[i].y, windDirection);
    }
}
