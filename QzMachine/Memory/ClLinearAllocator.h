#pragma once
#include "QzMachine/Memory/InMemoryAllocator.h"

#include <cstdint>

// Bumps through a fixed member buffer. A refused request still uses up the
// buffer, so everything after it is refused until reset; at most N - 1 bytes
// can be handed out.
template <unsigned int N> class ClLinearAllocator : public InMemoryAllocator
{
public:
    ClLinearAllocator() : mAllocated(0) {}

    void* allocate(unsigned int size, unsigned int alignment) override
    {
        if (mAllocated >= N)
        {
            return nullptr;
        }
        if (alignment == 0)
        {
            alignment = 1;
        }
        const uintptr_t base = reinterpret_cast<uintptr_t>(maBuffer);
        const uintptr_t block = (base + mAllocated + alignment - 1) / alignment * alignment;
        // 64 bits, so that a huge size cannot wrap back into the buffer.
        const uint64_t allocated = uint64_t(block - base) + size;
        mAllocated = allocated < N ? static_cast<uint32_t>(allocated) : N;
        return allocated < N ? reinterpret_cast<void*>(block) : nullptr;
    }

    void reset() override { mAllocated = 0; }
    void free(void*) override {}

private:
    uint8_t maBuffer[N];
    uint32_t mAllocated;
};
