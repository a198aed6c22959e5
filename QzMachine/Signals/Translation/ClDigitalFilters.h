#pragma once
#include "QzMachine/Signals/Translation/ClDataSource.h"

// The filters of control expressions that give a boolean. Children are asked in
// the order each filter states; a child that is not asked keeps its state.

// COMPARE(a, b, c): a < b + c.
class ClAnalogComparisonFilter : public ClBooleanSource
{
public:
    ClAnalogComparisonFilter(ClFloatSource* a, ClFloatSource* b, ClFloatSource* c) : mpA(a), mpB(b), mpC(c) {}
    void buildDescription(ClInputDescription* description) override;
    bool getBooleanValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClFloatSource* mpA;
    ClFloatSource* mpB;
    ClFloatSource* mpC;
};

// NOT(x).
class ClLogicalNotFilter : public ClBooleanSource
{
public:
    explicit ClLogicalNotFilter(ClBooleanSource* x) : mpX(x) {}
    void buildDescription(ClInputDescription* description) override;
    bool getBooleanValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClBooleanSource* mpX;
};

// AND(a, b): both are always evaluated.
class ClLogicalAndFilter : public ClPairFilter<ClBooleanSource, ClBooleanSource>
{
public:
    using ClPairFilter::ClPairFilter;
    void buildDescription(ClInputDescription* description) override;
    bool getBooleanValue(const ClSignalSource* source) override;
};

// OR(a, b): both are always evaluated.
class ClLogicalOrFilter : public ClPairFilter<ClBooleanSource, ClBooleanSource>
{
public:
    using ClPairFilter::ClPairFilter;
    void buildDescription(ClInputDescription* description) override;
    bool getBooleanValue(const ClSignalSource* source) override;
};

// XOR(a, b).
class ClLogicalXorFilter : public ClPairFilter<ClBooleanSource, ClBooleanSource>
{
public:
    using ClPairFilter::ClPairFilter;
    bool getBooleanValue(const ClSignalSource* source) override;
};

// DEBOUNCE(x): true in the evaluation where x rises. It starts as if x were held,
// so an input already down when the map is built gives no edge.
class ClDigitalDebounceFilter : public ClBooleanSource
{
public:
    explicit ClDigitalDebounceFilter(ClBooleanSource* x) : mpX(x), mPrevious(true) {}
    void buildDescription(ClInputDescription* description) override;
    bool getBooleanValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClBooleanSource* mpX;
    bool mPrevious;
};

// LATCH(set, clear): set makes it true, clear makes it false; clear wins.
class ClMemoryCellFilter : public ClBooleanSource
{
public:
    ClMemoryCellFilter(ClBooleanSource* set, ClBooleanSource* clear) : mpSet(set), mpClear(clear), mState(false) {}
    bool getBooleanValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClBooleanSource* mpSet;
    ClBooleanSource* mpClear;
    bool mState;
};

// RESET(x, r): x, and both children are reset after x was read when r is true.
class ClDigitalResetFilter : public ClBooleanSource
{
public:
    ClDigitalResetFilter(ClBooleanSource* x, ClBooleanSource* r) : mpX(x), mpReset(r) {}
    bool getBooleanValue(const ClSignalSource* source) override;
    void reset() override;

private:
    ClBooleanSource* mpX;
    ClBooleanSource* mpReset;
};
