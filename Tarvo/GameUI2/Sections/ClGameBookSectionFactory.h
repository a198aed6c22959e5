#pragma once
#include <new>

class InMemoryAllocator;

// The book's sections live in level memory, built in place and never freed
// one by one.
class ClGameBookSectionFactory
{
public:
    static ClGameBookSectionFactory& instance();
    // 16-byte aligned; null when the frame is used up.
    void* malloc(unsigned int size);

    template <typename T> T* create()
    {
        static_assert(alignof(T) <= 16);
        void* memory = malloc(sizeof(T));
        return memory ? new (memory) T() : nullptr;
    }

private:
    ClGameBookSectionFactory();

    InMemoryAllocator* mpAllocator;
};
