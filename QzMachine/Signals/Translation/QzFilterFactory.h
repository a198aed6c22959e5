#pragma once
#include "QzMachine/Signals/Translation/ClAnalogFilters.h"
#include "QzMachine/Signals/Translation/ClDigitalFilters.h"
#include "QzMachine/Signals/Translation/ClSequenceFilter.h"

class InMemoryAllocator;

// Builds the filters of control expressions in the allocator that is set, which
// the owner resets as a whole when its map is rebuilt. Every creation returns
// null when a child is null, no allocator is set or the allocator refuses.
class QzFilterFactory
{
public:
    static void setAllocator(InMemoryAllocator* allocator);
    static InMemoryAllocator* getAllocator();

    static ClFloatSource* createAbsValueFilter(ClFloatSource* x);
    static ClFloatSource* createAnalogSumFilter(ClFloatSource* a, ClFloatSource* b);
    static ClFloatSource* createAnalogMultiplyFilter(ClFloatSource* a, ClFloatSource* b);
    static ClFloatSource* createAnalogPowerFilter(ClFloatSource* a, ClFloatSource* b);
    static ClFloatSource* createMagnitudeFilter(ClFloatSource* a, ClFloatSource* b);
    static ClFloatSource* createHeadingFilter(ClFloatSource* a, ClFloatSource* b);
    static ClFloatSource* createNormalizationFilter(ClFloatSource* value, ClFloatSource* low, ClFloatSource* high);
    static ClFloatSource* createDerivativeFilter(ClFloatSource* x);
    static ClFloatSource* createIntegralFilter(ClFloatSource* x);
    static ClFloatSource* createAnalogCacheFilter(ClFloatSource* x, ClBooleanSource* hold);
    static ClFloatSource* createAnalogSwitchFilter(ClBooleanSource* condition, ClFloatSource* whenFalse,
                                                   ClFloatSource* whenTrue);

    static ClBooleanSource* createAnalogComparisonFilter(ClFloatSource* a, ClFloatSource* b, ClFloatSource* c);
    static ClBooleanSource* createLogicalNotFilter(ClBooleanSource* x);
    static ClBooleanSource* createLogicalAndFilter(ClBooleanSource* a, ClBooleanSource* b);
    static ClBooleanSource* createLogicalOrFilter(ClBooleanSource* a, ClBooleanSource* b);
    static ClBooleanSource* createLogicalXorFilter(ClBooleanSource* a, ClBooleanSource* b);
    static ClBooleanSource* createDigitalDebounceFilter(ClBooleanSource* x);
    static ClBooleanSource* createMemoryCellFilter(ClBooleanSource* set, ClBooleanSource* clear);
    static ClBooleanSource* createDigitalResetFilter(ClBooleanSource* x, ClBooleanSource* r);

    // Null when either count is below 1; the guard, set elements and steps are
    // given afterwards.
    static ClSequenceFilter* createSequenceFilter(int setCount, int stepCount);
};
