#pragma once

// An allocator that code can be handed without knowing which heap it draws from.
class InMemoryAllocator
{
public:
    virtual ~InMemoryAllocator() = default;
    // Null when refused.
    virtual void* allocate(unsigned int size, unsigned int alignment) = 0;
    virtual void reset() = 0;
    virtual void free(void* block) = 0;
};
