/*
 * Computes the boolean nodes of a control expression: getBooleanValue() pulls values from the
 * children, combines them and hands the result to the parent. Some nodes keep state between
 * evaluations, so which children are asked, and how often, changes later results. The reset()
 * methods pass the call on to the children and put a node's own state back to its start. Children
 * are called without a null test, so they must be set.
 */
#include "QzMachine/Signals/Translation/ClDigitalFilters.h"

void ClAnalogComparisonFilter::buildDescription(ClInputDescription* description)
{
    if (mpA->usesSource())
    {
        mpA->buildDescription(description);
    }
    else
    {
        mpB->buildDescription(description);
    }
}

bool ClAnalogComparisonFilter::getBooleanValue(const ClSignalSource* source)
{
    const float c = mpC->getFloatValue(source);
    const float b = mpB->getFloatValue(source);
    const float a = mpA->getFloatValue(source);
    // With a = 0.3, b = 0.5 and c = -0.1 this tests 0.3 < 0.4 and gives true.
    return a < b + c;
}

void ClAnalogComparisonFilter::reset()
{
    mpA->reset();
    mpB->reset();
    mpC->reset();
}

void ClLogicalNotFilter::buildDescription(ClInputDescription* description)
{
    mpX->buildDescription(description);
}

bool ClLogicalNotFilter::getBooleanValue(const ClSignalSource* source)
{
    return !mpX->getBooleanValue(source);
}

void ClLogicalNotFilter::reset()
{
    mpX->reset();
}

void ClLogicalAndFilter::buildDescription(ClInputDescription* description)
{
    mpA->buildDescription(description);
}

bool ClLogicalAndFilter::getBooleanValue(const ClSignalSource* source)
{
    // Both children are read before the && because its short circuit would skip b, and a debounce
    // or latch below b would then miss this evaluation.
    const bool a = mpA->getBooleanValue(source);
    const bool b = mpB->getBooleanValue(source);
    return a && b;
}

void ClLogicalOrFilter::buildDescription(ClInputDescription* description)
{
    mpA->buildDescription(description);
}

bool ClLogicalOrFilter::getBooleanValue(const ClSignalSource* source)
{
    const bool a = mpA->getBooleanValue(source);
    const bool b = mpB->getBooleanValue(source);
    return a || b;
}

bool ClLogicalXorFilter::getBooleanValue(const ClSignalSource* source)
{
    const bool b = mpB->getBooleanValue(source);
    const bool a = mpA->getBooleanValue(source);
    return a != b;
}

void ClDigitalDebounceFilter::buildDescription(ClInputDescription* description)
{
    mpX->buildDescription(description);
}

bool ClDigitalDebounceFilter::getBooleanValue(const ClSignalSource* source)
{
    const bool x = mpX->getBooleanValue(source);
    const bool rising = x && !mPrevious;
    mPrevious = x;
    return rising;
}

void ClDigitalDebounceFilter::reset()
{
    // Starting from true means an input held through the reset gives no edge until it has been
    // read as false once.
    mPrevious = true;
    mpX->reset();
}

bool ClMemoryCellFilter::getBooleanValue(const ClSignalSource* source)
{
    if (mpSet->getBooleanValue(source))
    {
        mState = true;
    }
    if (mpClear->getBooleanValue(source))
    {
        mState = false;
    }
    return mState;
}

void ClMemoryCellFilter::reset()
{
    mState = false;
    mpSet->reset();
    mpClear->reset();
}

bool ClDigitalResetFilter::getBooleanValue(const ClSignalSource* source)
{
    const bool x = mpX->getBooleanValue(source);
    if (mpReset->getBooleanValue(source))
    {
        // x was read above, so this evaluation still returns the value from before the reset.
        mpX->reset();
        mpReset->reset();
    }
    return x;
}

void ClDigitalResetFilter::reset()
{
    mpX->reset();
    mpReset->reset();
}
