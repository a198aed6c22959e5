#pragma once
#include <cstdint>

#include "QzMachine/Memory/InMemoryAllocator.h"

// One open load buffer: wads, the files of file lists and the asset objects are
// carved from it one after another.
class ClAssetBuffer
{
public:
    ClAssetBuffer(void* start, unsigned int length);

    // The next free byte; the end of the buffer once a request has run past it.
    uint8_t* getCurrentPosition() const;
    // Bytes left; 0 once a request has run past the end.
    unsigned int getRemainingLength() const;
    unsigned int getAlignmentTotal() const { return mAlignmentTotal; }

    // Moves the position up to a multiple of `alignment` (any positive value; 0 is
    // taken as 1); true while the position is still inside the buffer.
    bool alignBuffer(unsigned int alignment);
    // Advances by `size`; true while the position is still strictly inside the
    // buffer. The position moves even on failure, so every later request fails.
    bool allocateBuffer(unsigned int size);

    // Keeps the top `bytes` of the buffer out of every request until given
    // back (a loader's working memory); false when they are not free.
    bool reserveTail(unsigned int bytes);
    void releaseTail(unsigned int bytes) { mLength += bytes; }

private:
    uint8_t* mpStart;
    uint64_t mUsed; // may pass the length, never wraps
    unsigned int mLength;
    unsigned int mAlignmentTotal;
};

// Hands out memory from a load buffer; nothing is given back one block at a time.
class ClAssetAllocator : public InMemoryAllocator
{
public:
    explicit ClAssetAllocator(ClAssetBuffer* buffer) : mpBuffer(buffer) {}

    void* allocate(unsigned int size, unsigned int alignment) override;
    void reset() override {}
    void free(void*) override {}

private:
    ClAssetBuffer* mpBuffer;
};
