/*
 * Builds the camera heading source in memory from one shared allocator. That allocator is separate
 * from the adapter factory's, so setAllocator has to run before a control map that names the
 * heading is translated.
 */
#include "Tarvo/GameSignals/QzGameFilterFactory.h"

#include <new>

#include "QzMachine/Memory/InMemoryAllocator.h"
#include "Tarvo/GameSignals/ClGameAdapters.h"

namespace
{
InMemoryAllocator* spAllocator = nullptr;
}

void QzGameFilterFactory::setAllocator(InMemoryAllocator* allocator)
{
    spAllocator = allocator;
}

ClFloatSource* QzGameFilterFactory::createCameraHeadingAdapter()
{
    void* block = spAllocator ? spAllocator->allocate(sizeof(ClCameraHeadingAdapter), 4) : nullptr;
    return block ? new (block) ClCameraHeadingAdapter() : nullptr;
}
