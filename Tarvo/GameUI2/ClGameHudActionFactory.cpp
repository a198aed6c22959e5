/*
 * Provides the one shared action factory, created on first use, which allocates 16-byte aligned
 * memory through the allocator it fetched then.
 */
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"

#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

ClGameHudActionFactory::ClGameHudActionFactory() : mpAllocator(ClMemory::getAllocator())
{
}

ClGameHudActionFactory& ClGameHudActionFactory::instance()
{
    static ClGameHudActionFactory sInstance;
    return sInstance;
}

void* ClGameHudActionFactory::malloc(unsigned int size)
{
    return mpAllocator->allocate(size, 16);
}
