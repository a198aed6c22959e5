/*
 * Fades a colour and an alpha from the values showing now towards clamped targets. The two setters
 * record start, target and duration and rewind the common clock. tick works out both values from
 * that clock, less the delay, and then passes the tick down the chain.
 */
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"

#include <algorithm>

const ClHashedString ClColorModulationDecorator::scType("colormodulation");

namespace
{
float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// A time of 0 or less gives the target and avoids the division. From 1 to 0 over 2 seconds, an
// elapsed 0.5 gives 1 + 0.25 * (0 - 1) = 0.75.
float fade(float start, float target, float elapsed, float time)
{
    return time > 0.0f ? clamp01(start + clamp01(elapsed / time) * (target - start)) : target;
}
} // namespace

void ClColorModulationDecorator::setAlphaModulation(float alpha, float time)
{
    mStartAlpha = mModulationAlpha;
    mTargetAlpha = clamp01(alpha);
    mAlphaTime = time;
    mCurTime = 0.0f;
    if (time == 0.0f)
    {
        mModulationAlpha = alpha;
    }
}

void ClColorModulationDecorator::setColorModulation(const ClVector3d& colour, float time)
{
    mStartColor = mModulationColor;
    mTargetColor = ClVector3d(clamp01(colour.x), clamp01(colour.y), clamp01(colour.z));
    mColorTime = time;
    mCurTime = 0.0f;
    if (time == 0.0f)
    {
        mModulationColor = colour;
    }
}

void ClColorModulationDecorator::tick(float machineDt, float gameDt)
{
    // Menus fade on machine time, so they keep moving while the game is paused.
    const float elapsed = std::max(0.0f, mCurTime - mDelay);
    // Until the delay has run out elapsed stays 0, so a fade with a positive time holds its start
    // value.
    if (elapsed <= mAlphaTime || elapsed <= mColorTime)
    {
        mCurTime += machineDt;
        mModulationAlpha = fade(mStartAlpha, mTargetAlpha, elapsed, mAlphaTime);
        mModulationColor = ClVector3d(fade(mStartColor.x, mTargetColor.x, elapsed, mColorTime),
                                      fade(mStartColor.y, mTargetColor.y, elapsed, mColorTime),
                                      fade(mStartColor.z, mTargetColor.z, elapsed, mColorTime));
    }
    else
    {
        mModulationAlpha = mTargetAlpha;
        mModulationColor = mTargetColor;
    }
    ClDecorator::tick(machineDt, gameDt);
}
