#include "QzEngine/Game/Services/ClMotionService.h"

#include <cmath>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/QzAddress.h"

ClMotionService::ClMotionService(int type)
    : ClService(type), mTime(0.0f), mDuration(0.0f), mpData(nullptr), mMode(0), mbForward(true), mPassCount(0),
      mNumSegments(0), mSegmentDuration(0.0f), mSegmentStart(0.0f), mSegment(0), mbAtStart(true)
{
}

bool ClMotionService::initialize()
{
    mbForward = true;
    mPassCount = 0;
    mTime = 0.0f;
    mSegment = 0;
    mSegmentStart = 0.0f;
    mbAtStart = true;
    mNumSegments = 0;
    mSegmentDuration = 0.0f;

    // The record comes from script variables a level script filled in: a path
    // it cannot describe ends at once instead of reading past its keys.
    const bool readable = mpData && QzIsConsoleMemory(mpData, sizeof(ClMotionPathRecord));
    const int n = readable ? keyCount() : 0;
    const char* problem = nullptr;
    if (!readable)
    {
        problem = "no path record";
    }
    else if (n < 1 || n > ClMotionPathRecord::scMaxKeys)
    {
        problem = "key count out of range";
    }
    else if (mMode != scModeLinear && mMode != scModeSpline)
    {
        problem = "unknown interpolation mode";
    }
    else if (mMode == scModeLinear && n < 2)
    {
        problem = "a linear path needs two keys";
    }
    else if (!std::isfinite(mpData->mDuration.get()) || mpData->mDuration.get() < 0.0f)
    {
        problem = "bad duration";
    }
    if (problem)
    {
        ClDevConsole::printf("ClMotionService: {rERROR}: path refused: %s (keys %d, mode %u)\n", problem, n, mMode);
        setDone(true);
        return false;
    }

    mDuration = mpData->mDuration;
    mNumSegments = mMode == scModeLinear ? static_cast<uint32_t>(n - 1) : static_cast<uint32_t>(n > 3 ? n - 3 : 0);
    // A spline of fewer than four keys rests on key 0 for one pass a duration.
    mSegmentDuration = mNumSegments ? mDuration / static_cast<float>(mNumSegments) : mDuration;
    return true;
}

bool ClMotionService::updateSegment()
{
    if (!(mTime > mSegmentStart + mSegmentDuration))
    {
        return true;
    }
    // At most one segment a call: a frame longer than a segment lags behind
    // until later frames catch up.
    ++mSegment;
    mSegmentStart += mSegmentDuration;
    if (mSegment < mNumSegments)
    {
        return true;
    }

    const bool backAndForth = mpData->mBackAndForth.get() != 0;
    if (!(mbForward && backAndForth))
    {
        ++mPassCount;
        if (mPassCount == mpData->mPassCount.get())
        {
            return false;
        }
    }
    if (backAndForth)
    {
        mbForward = !mbForward;
    }
    mSegmentStart = 0.0f;
    mTime -= mDuration;
    mSegment = 0;
    mbAtStart = mbForward;
    return true;
}

float ClMotionService::localTime() const
{
    // A path of no duration stands at the end of each segment.
    return mSegmentDuration > 0.0f ? (mTime - mSegmentStart) / mSegmentDuration : 1.0f;
}

ClMotionService::ClBlend ClMotionService::splineBlend(unsigned int segment, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float u = 1.0f - t;
    ClBlend b{};
    b.mCount = 4;
    for (int i = 0; i < 4; ++i)
    {
        b.maKeys[i] = static_cast<int>(segment) + i;
    }
    b.maWeights[0] = u * u * u / 6.0f;
    b.maWeights[1] = (3.0f * t3 - 6.0f * t2 + 4.0f) / 6.0f;
    b.maWeights[2] = (-3.0f * t3 + 3.0f * t2 + 3.0f * t + 1.0f) / 6.0f;
    b.maWeights[3] = t3 / 6.0f;
    return b;
}

ClMotionService::ClBlend ClMotionService::blend(float t) const
{
    // Keys come from the segment count checked at initialize, never from the
    // record's count, which scripts may rewrite.
    ClBlend b{};
    const int last = static_cast<int>(mNumSegments);
    const int s = static_cast<int>(mSegment);
    if (mMode == scModeLinear)
    {
        b.mCount = 2;
        b.maKeys[0] = mbForward ? s : last - s;
        b.maKeys[1] = mbForward ? s + 1 : last - 1 - s;
        b.maWeights[0] = 1.0f - t;
        b.maWeights[1] = t;
        return b;
    }
    if (mNumSegments == 0)
    {
        b.mCount = 1;
        b.maKeys[0] = 0;
        b.maWeights[0] = 1.0f;
        return b;
    }
    return mbForward ? splineBlend(mSegment, t) : splineBlend(static_cast<unsigned int>(last - s - 1), 1.0f - t);
}
