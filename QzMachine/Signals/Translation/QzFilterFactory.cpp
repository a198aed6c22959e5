/*
 * Places the filter nodes of control expressions in memory from one shared allocator. The
 * fixed-size filters all go through a single template, which checks the allocator and the children
 * before it asks for memory; the sequence filter needs two arrays sized by its counts, so it has a
 * path of its own. setAllocator has to run first, as creation returns null until then. A null
 * child gives a null parent, so a refusal deep inside an expression reaches its root, where one
 * test by the caller finds it.
 */
#include "QzMachine/Signals/Translation/QzFilterFactory.h"

#include <new>

#include "QzMachine/Memory/InMemoryAllocator.h"

namespace
{
struct FilterFactoryData
{
    InMemoryAllocator* mpAllocator = nullptr;
};
FilterFactoryData sData;

// Nodes hold pointers and a virtual table: they get the alignment of their type.
template <typename T, typename... Children> T* create(Children*... children)
{
    // The fold is true only when all children are non-null. Testing before allocate means that a
    // broken expression takes no further memory.
    if (!sData.mpAllocator || !((children != nullptr) && ...))
    {
        return nullptr;
    }
    void* block = sData.mpAllocator->allocate(sizeof(T), alignof(T));
    return block ? new (block) T(children...) : nullptr;
}
} // namespace

// Changes where later filters go; filters already built stay in the allocator they came from.
void QzFilterFactory::setAllocator(InMemoryAllocator* allocator)
{
    sData.mpAllocator = allocator;
}

InMemoryAllocator* QzFilterFactory::getAllocator()
{
    return sData.mpAllocator;
}

ClFloatSource* QzFilterFactory::createAbsValueFilter(ClFloatSource* x)
{
    return create<ClAbsValueFilter>(x);
}

ClFloatSource* QzFilterFactory::createAnalogSumFilter(ClFloatSource* a, ClFloatSource* b)
{
    return create<ClAnalogSumFilter>(a, b);
}

ClFloatSource* QzFilterFactory::createAnalogMultiplyFilter(ClFloatSource* a, ClFloatSource* b)
{
    return create<ClAnalogMultiplyFilter>(a, b);
}

ClFloatSource* QzFilterFactory::createAnalogPowerFilter(ClFloatSource* a, ClFloatSource* b)
{
    return create<ClAnalogPowerFilter>(a, b);
}

ClFloatSource* QzFilterFactory::createMagnitudeFilter(ClFloatSource* a, ClFloatSource* b)
{
    return create<ClMagnitudeFilter>(a, b);
}

ClFloatSource* QzFilterFactory::createHeadingFilter(ClFloatSource* a, ClFloatSource* b)
{
    return create<ClHeadingFilter>(a, b);
}

ClFloatSource* QzFilterFactory::createNormalizationFilter(ClFloatSource* value, ClFloatSource* low, ClFloatSource* high)
{
    return create<ClNormalizationFilter>(value, low, high);
}

ClFloatSource* QzFilterFactory::createDerivativeFilter(ClFloatSource* x)
{
    return create<ClDerivativeFilter>(x);
}

ClFloatSource* QzFilterFactory::createIntegralFilter(ClFloatSource* x)
{
    return create<ClIntegralFilter>(x);
}

ClFloatSource* QzFilterFactory::createAnalogCacheFilter(ClFloatSource* x, ClBooleanSource* hold)
{
    return create<ClAnalogCacheFilter>(x, hold);
}

// The source for false comes before the one for true, the reverse of the ?: operator. Both have
// the same type, so the compiler accepts them swapped.
ClFloatSource* QzFilterFactory::createAnalogSwitchFilter(ClBooleanSource* condition, ClFloatSource* whenFalse,
                                                         ClFloatSource* whenTrue)
{
    return create<ClAnalogSwitchFilter>(condition, whenFalse, whenTrue);
}

// Three float sources give a boolean one, so the result can feed the logical filters or the
// condition of a switch.
ClBooleanSource* QzFilterFactory::createAnalogComparisonFilter(ClFloatSource* a, ClFloatSource* b, ClFloatSource* c)
{
    return create<ClAnalogComparisonFilter>(a, b, c);
}

ClBooleanSource* QzFilterFactory::createLogicalNotFilter(ClBooleanSource* x)
{
    return create<ClLogicalNotFilter>(x);
}

ClBooleanSource* QzFilterFactory::createLogicalAndFilter(ClBooleanSource* a, ClBooleanSource* b)
{
    return create<ClLogicalAndFilter>(a, b);
}

ClBooleanSource* QzFilterFactory::createLogicalOrFilter(ClBooleanSource* a, ClBooleanSource* b)
{
    return create<ClLogicalOrFilter>(a, b);
}

ClBooleanSource* QzFilterFactory::createLogicalXorFilter(ClBooleanSource* a, ClBooleanSource* b)
{
    return create<ClLogicalXorFilter>(a, b);
}

ClBooleanSource* QzFilterFactory::createDigitalDebounceFilter(ClBooleanSource* x)
{
    return create<ClDigitalDebounceFilter>(x);
}

ClBooleanSource* QzFilterFactory::createMemoryCellFilter(ClBooleanSource* set, ClBooleanSource* clear)
{
    return create<ClMemoryCellFilter>(set, clear);
}

ClBooleanSource* QzFilterFactory::createDigitalResetFilter(ClBooleanSource* x, ClBooleanSource* r)
{
    return create<ClDigitalResetFilter>(x, r);
}

ClSequenceFilter* QzFilterFactory::createSequenceFilter(int setCount, int stepCount)
{
    InMemoryAllocator* allocator = sData.mpAllocator;
    // The counts are tested while still signed: cast to unsigned, -1 would become 4294967295 and
    // ask for a huge array.
    if (!allocator || setCount < 1 || stepCount < 1)
    {
        return nullptr;
    }
    void* block = allocator->allocate(sizeof(ClSequenceFilter), alignof(ClSequenceFilter));
    // Room for the pointers, not for the sources they will point to: with 4-byte pointers a
    // setCount of 3 asks for 12 bytes.
    void* setElements =
        allocator->allocate(static_cast<unsigned int>(setCount) * sizeof(ClBooleanSource*), alignof(ClBooleanSource*));
    void* steps =
        allocator->allocate(static_cast<unsigned int>(stepCount) * sizeof(ClBooleanSource*), alignof(ClBooleanSource*));
    // The three requests are judged together. After a refusal, the blocks already granted are not
    // handed back here; they stay taken until the allocator is reset.
    if (!block || !setElements || !steps)
    {
        return nullptr;
    }
    return new (block) ClSequenceFilter(static_cast<uint32_t>(setCount), static_cast<ClBooleanSource**>(setElements),
                                        static_cast<uint32_t>(stepCount), static_cast<ClBooleanSource**>(steps));
}
