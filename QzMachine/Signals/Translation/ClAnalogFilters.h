#pragma once
#include "QzMachine/Signals/Translation/ClDataSource.h"

// The filters of control expressions that give a float. Children are asked in the
// order each filter states; a child that is not asked keeps its state.

// ABS(x): |x|.
class ClAbsValueFilter : public ClFloatSource
{
public:
    explicit ClAbsValueFilter(ClFloatSource* x) : mpX(x) {}
    float getFloatValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClFloatSource* mpX;
};

// ADD(a, b): a + b.
class ClAnalogSumFilter : public ClPairFilter<ClFloatSource, ClFloatSource>
{
public:
    using ClPairFilter::ClPairFilter;
    void buildDescription(ClInputDescription* description) override;
    float getFloatValue(const ClSignalSource* source) override;
};

// MULTIPLY(a, b): a * b.
class ClAnalogMultiplyFilter : public ClPairFilter<ClFloatSource, ClFloatSource>
{
public:
    using ClPairFilter::ClPairFilter;
    void buildDescription(ClInputDescription* description) override;
    bool hasState() const override;
    float getFloatValue(const ClSignalSource* source) override;
};

// POW(a, b): |a| to the power b, with the sign of a.
class ClAnalogPowerFilter : public ClPairFilter<ClFloatSource, ClFloatSource>
{
public:
    using ClPairFilter::ClPairFilter;
    void buildDescription(ClInputDescription* description) override;
    float getFloatValue(const ClSignalSource* source) override;
};

// MAGNITUDE(a, b): the length of (a, b).
class ClMagnitudeFilter : public ClPairFilter<ClFloatSource, ClFloatSource>
{
public:
    using ClPairFilter::ClPairFilter;
    float getFloatValue(const ClSignalSource* source) override;
};

// HEADING(a, b): the angle of the stick (a, b); a stick at rest keeps the last angle.
class ClHeadingFilter : public ClPairFilter<ClFloatSource, ClFloatSource>
{
public:
    ClHeadingFilter(ClFloatSource* a, ClFloatSource* b) : ClPairFilter(a, b), mLastValue(0.0f) {}
    void buildDescription(ClInputDescription* description) override;
    float getFloatValue(const ClSignalSource* source) override;
    void reset() override;

private:
    float mLastValue;
};

// NORMALIZE(v, lo, hi): |v| mapped from lo..hi onto 0..1, with the sign of v.
class ClNormalizationFilter : public ClFloatSource
{
public:
    ClNormalizationFilter(ClFloatSource* value, ClFloatSource* low, ClFloatSource* high)
        : mpValue(value), mpLow(low), mpHigh(high)
    {
    }
    void buildDescription(ClInputDescription* description) override;
    bool hasState() const override;
    float getFloatValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClFloatSource* mpValue;
    ClFloatSource* mpLow;
    ClFloatSource* mpHigh;
};

// DERIVATIVE(x): the change of x since the previous evaluation.
class ClDerivativeFilter : public ClFloatSource
{
public:
    explicit ClDerivativeFilter(ClFloatSource* x) : mpX(x), mPrevious(0.0f) {}
    float getFloatValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClFloatSource* mpX;
    float mPrevious;
};

// INTEGRAL(x): the sum of x over the evaluations since reset.
class ClIntegralFilter : public ClFloatSource
{
public:
    explicit ClIntegralFilter(ClFloatSource* x) : mpX(x), mSum(0.0f) {}
    float getFloatValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClFloatSource* mpX;
    float mSum;
};

// CACHE(x, hold): x while hold is false, the value last taken while it is true.
class ClAnalogCacheFilter : public ClFloatSource
{
public:
    ClAnalogCacheFilter(ClFloatSource* x, ClBooleanSource* hold) : mpX(x), mpHold(hold), mValue(0.0f) {}
    void buildDescription(ClInputDescription* description) override;
    float getFloatValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClFloatSource* mpX;
    ClBooleanSource* mpHold;
    float mValue;
};

// SWITCH(c, whenFalse, whenTrue): only the selected branch is evaluated.
class ClAnalogSwitchFilter : public ClFloatSource
{
public:
    ClAnalogSwitchFilter(ClBooleanSource* condition, ClFloatSource* whenFalse, ClFloatSource* whenTrue)
        : mpCondition(condition), mpWhenFalse(whenFalse), mpWhenTrue(whenTrue)
    {
    }
    void buildDescription(ClInputDescription* description) override;
    bool hasState() const override;
    float getFloatValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClBooleanSource* mpCondition;
    ClFloatSource* mpWhenFalse;
    ClFloatSource* mpWhenTrue;
};
