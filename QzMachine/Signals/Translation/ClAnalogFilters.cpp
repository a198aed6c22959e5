/*
 * Computes the float nodes of a control expression by asking the children for their values with
 * the same source and combining the answers. Child pointers are used unchecked, so they must be
 * set when a filter is built. Heading, derivative, integral and cache update their memory inside
 * getFloatValue, so a second evaluation in one frame advances them again. Their reset sets that
 * memory to zero and then resets the children.
 */
#include "QzMachine/Signals/Translation/ClAnalogFilters.h"

#include <cmath>

float ClAbsValueFilter::getFloatValue(const ClSignalSource* source)
{
    return std::fabs(mpX->getFloatValue(source));
}

void ClAbsValueFilter::reset()
{
    mpX->reset();
}

void ClAnalogSumFilter::buildDescription(ClInputDescription* description)
{
    mpA->buildDescription(description);
}

float ClAnalogSumFilter::getFloatValue(const ClSignalSource* source)
{
    // Separate statements fix the order, a before b; within a single a + b expression C++ would
    // leave it open, and children with memory may depend on it.
    const float a = mpA->getFloatValue(source);
    const float b = mpB->getFloatValue(source);
    return a + b;
}

void ClAnalogMultiplyFilter::buildDescription(ClInputDescription* description)
{
    mpA->buildDescription(description);
}

bool ClAnalogMultiplyFilter::hasState() const
{
    return mpA->hasState() || mpB->hasState();
}

float ClAnalogMultiplyFilter::getFloatValue(const ClSignalSource* source)
{
    const float a = mpA->getFloatValue(source);
    const float b = mpB->getFloatValue(source);
    return a * b;
}

void ClAnalogPowerFilter::buildDescription(ClInputDescription* description)
{
    mpA->buildDescription(description);
}

float ClAnalogPowerFilter::getFloatValue(const ClSignalSource* source)
{
    const float a = mpA->getFloatValue(source);
    const float b = mpB->getFloatValue(source);
    // The power is taken of |a| because pow of a negative base with a fractional exponent is not a
    // number. For a = -0.5 and b = 2 the result is -0.25.
    const float sign = a < 0.0f ? -1.0f : 1.0f;
    return sign * static_cast<float>(std::pow(static_cast<double>(std::fabs(a)), static_cast<double>(b)));
}

float ClMagnitudeFilter::getFloatValue(const ClSignalSource* source)
{
    const float a = mpA->getFloatValue(source);
    const float b = mpB->getFloatValue(source);
    return std::sqrt(a * a + b * b);
}

void ClHeadingFilter::buildDescription(ClInputDescription* description)
{
    mpB->buildDescription(description);
}

float ClHeadingFilter::getFloatValue(const ClSignalSource* source)
{
    // Here b is asked before a, unlike in the other pair filters.
    const float b = mpB->getFloatValue(source);
    const float a = mpA->getFloatValue(source);
    const float length = std::sqrt(a * a + b * b);
    // Keeps the division away from zero and ignores the meaningless direction of a nearly centred
    // stick.
    if (length > 0.001f)
    {
        // The angle is in radians, zero along positive b and negative towards positive a: (0, 1)
        // gives 0 and (1, 0) gives about -1.57.
        mLastValue = static_cast<float>(std::atan2(static_cast<double>(-a / length), static_cast<double>(b / length)));
    }
    return mLastValue;
}

void ClHeadingFilter::reset()
{
    mLastValue = 0.0f;
    ClPairFilter::reset();
}

void ClNormalizationFilter::buildDescription(ClInputDescription* description)
{
    mpValue->buildDescription(description);
}

bool ClNormalizationFilter::hasState() const
{
    return mpValue->hasState() || mpLow->hasState() || mpHigh->hasState();
}

float ClNormalizationFilter::getFloatValue(const ClSignalSource* source)
{
    const float value = mpValue->getFloatValue(source);
    const float low = mpLow->getFloatValue(source);
    const float high = mpHigh->getFloatValue(source);
    const float range = high - low;
    // Limits less than 0.001 apart, or reversed, give 1 whatever the value, before the division
    // below can meet a range of zero.
    if (range < 0.001f)
    {
        return 1.0f;
    }
    // For value -0.6 with limits 0.2 and 1.0 this is (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5. A
    // magnitude of 0.1 gives -0.125 and is clamped to 0, so low acts as a dead zone.
    float n = (std::fabs(value) - low) / range;
    n = n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
    return value >= 0.0f ? n : -n;
}

// The limits are taken as constants.
void ClNormalizationFilter::reset()
{
    mpValue->reset();
}

float ClDerivativeFilter::getFloatValue(const ClSignalSource* source)
{
    const float x = mpX->getFloatValue(source);
    // The previous value starts at 0, so the first evaluation returns x itself: inputs 3 and 5
    // give 3 and 2. The change is per evaluation and is not divided by time.
    const float change = x - mPrevious;
    mPrevious = x;
    return change;
}

void ClDerivativeFilter::reset()
{
    mPrevious = 0.0f;
    mpX->reset();
}

float ClIntegralFilter::getFloatValue(const ClSignalSource* source)
{
    // Adds the raw value without a time factor, so the sum depends on how often it is evaluated:
    // inputs 1, 2, 3 give 1, 3, 6.
    mSum += mpX->getFloatValue(source);
    return mSum;
}

void ClIntegralFilter::reset()
{
    mSum = 0.0f;
    mpX->reset();
}

void ClAnalogCacheFilter::buildDescription(ClInputDescription* description)
{
    if (mpX->usesSource())
    {
        mpX->buildDescription(description);
    }
    else
    {
        mpHold->buildDescription(description);
    }
}

float ClAnalogCacheFilter::getFloatValue(const ClSignalSource* source)
{
    // While hold is true x is not evaluated at all, so a derivative or integral below it stands
    // still too. If hold is true from the start, the result is 0.
    if (!mpHold->getBooleanValue(source))
    {
        mValue = mpX->getFloatValue(source);
    }
    return mValue;
}

void ClAnalogCacheFilter::reset()
{
    mValue = 0.0f;
    mpX->reset();
    mpHold->reset();
}

void ClAnalogSwitchFilter::buildDescription(ClInputDescription* description)
{
    // A constant condition always picks the same branch, which then speaks for the switch.
    if (!mpCondition->hasState() && !mpCondition->usesSource())
    {
        // The condition has just reported that it reads no source, so null will do, and that it
        // keeps no memory, so asking it here disturbs nothing.
        ClFloatSource* branch = mpCondition->getBooleanValue(nullptr) ? mpWhenTrue : mpWhenFalse;
        branch->buildDescription(description);
        return;
    }
    mpWhenFalse->buildDescription(description);
}

bool ClAnalogSwitchFilter::hasState() const
{
    return mpCondition->hasState() || mpWhenFalse->hasState() || mpWhenTrue->hasState();
}

float ClAnalogSwitchFilter::getFloatValue(const ClSignalSource* source)
{
    if (mpCondition->getBooleanValue(source))
    {
        return mpWhenTrue->getFloatValue(source);
    }
    return mpWhenFalse->getFloatValue(source);
}

void ClAnalogSwitchFilter::reset()
{
    // Both branches are reset, including the one not selected, which may still hold memory from
    // when it last was.
    mpCondition->reset();
    mpWhenFalse->reset();
    mpWhenTrue->reset();
}
