#pragma once
#include "QzMachine/Memory/InMemoryAllocator.h"

// Draws from the main heap's current frame; blocks go back with the frame.
class ClQuorvelMemoryAllocator : public InMemoryAllocator
{
public:
    void* allocate(unsigned int size, unsigned int alignment) override;
    void reset() override {}
    void free(void*) override {}
};

// Draws permanent blocks from the main heap.
class ClQuorvelPermanentMemoryAllocator : public InMemoryAllocator
{
public:
    void* allocate(unsigned int size, unsigned int alignment) override;
    void reset() override {}
    void free(void*) override {}
};
