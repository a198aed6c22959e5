/*
 * Forwards both allocators' requests to ClMemory's static functions and passes a refusal back as
 * null.
 */
#include "QzMachine/Memory/ClQuorvelMemoryAllocator.h"

#include "QzMachine/Memory/ClMemory.h"

void* ClQuorvelMemoryAllocator::allocate(unsigned int size, unsigned int alignment)
{
    return ClMemory::allocate(size, alignment);
}

void* ClQuorvelPermanentMemoryAllocator::allocate(unsigned int size, unsigned int alignment)
{
    return ClMemory::permanentAllocate(size, alignment);
}
