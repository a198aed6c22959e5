/*
 * Carves blocks from one load buffer by moving a single position forward. The allocator aligns,
 * notes the position, then advances; a request that fails still moves the position, so a later one
 * cannot fit into the leftover.
 */
#include "QzEngine/AssetRepository/ClAssetBuffer.h"

#include "QzMachine/Memory/QzAddress.h"

ClAssetBuffer::ClAssetBuffer(void* start, unsigned int length)
    : mpStart(static_cast<uint8_t*>(start)), mUsed(0), mLength(start ? length : 0), mAlignmentTotal(0)
{
}

uint8_t* ClAssetBuffer::getCurrentPosition() const
{
    return mpStart + (mUsed < mLength ? mUsed : mLength);
}

unsigned int ClAssetBuffer::getRemainingLength() const
{
    return mUsed < mLength ? static_cast<unsigned int>(mLength - mUsed) : 0;
}

bool ClAssetBuffer::alignBuffer(unsigned int alignment)
{
    if (alignment == 0)
    {
        alignment = 1;
    }
    // Multiples of the console address, so that odd alignments come out as on the console.
    const QzAddress address = QzToAddress(mpStart);
    const uint64_t base = address ? address : reinterpret_cast<uintptr_t>(mpStart);
    const uint64_t current = base + mUsed;
    // Rounds up by division, so the alignment need not be a power of two: 100 aligned to 12 gives
    // 111 / 12 * 12 = 108.
    const uint64_t aligned = (current + alignment - 1) / alignment * alignment;
    mAlignmentTotal += static_cast<unsigned int>(aligned - current);
    mUsed += aligned - current;
    return mUsed < mLength;
}

bool ClAssetBuffer::allocateBuffer(unsigned int size)
{
    mUsed += size;
    // Ending exactly at the end counts as failure: with 32 of 64 bytes used, a size of 31 succeeds
    // and 32 does not.
    return mUsed < mLength;
}

void* ClAssetAllocator::allocate(unsigned int size, unsigned int alignment)
{
    if (!mpBuffer->alignBuffer(alignment))
    {
        return nullptr;
    }
    uint8_t* block = mpBuffer->getCurrentPosition();
    return mpBuffer->allocateBuffer(size) ? block : nullptr;
}

bool ClAssetBuffer::reserveTail(unsigned int bytes)
{
    if (bytes > getRemainingLength())
    {
        return false;
    }
    mLength -= bytes;
    return true;
}
