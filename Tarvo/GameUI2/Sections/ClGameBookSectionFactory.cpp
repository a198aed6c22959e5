/*
 * Keeps the allocator fetched when instance() first runs and serves every section request from it;
 * without an allocator each request yields null, which create() passes on.
 */
#include "Tarvo/GameUI2/Sections/ClGameBookSectionFactory.h"

#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

ClGameBookSectionFactory& ClGameBookSectionFactory::instance()
{
    static ClGameBookSectionFactory sInstance;
    return sInstance;
}

ClGameBookSectionFactory::ClGameBookSectionFactory() : mpAllocator(ClMemory::getAllocator()) {}

void* ClGameBookSectionFactory::malloc(unsigned int size)
{
    return mpAllocator ? mpAllocator->allocate(size, 16) : nullptr;
}
