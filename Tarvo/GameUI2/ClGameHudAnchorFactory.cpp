#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"

#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

ClGameHudAnchorFactory::ClGameHudAnchorFactory() : mpAllocator(ClMemory::getAllocator())
{
}

ClGameHudAnchorFactory& ClGameHudAnchorFactory::instance()
{
    static ClGameHudAnchorFactory sInstance;
    return sInstance;
}

void* ClGameHudAnchorFactory::malloc(unsigned int size)
{
    return mpAllocator->allocate(size, 16);
}
