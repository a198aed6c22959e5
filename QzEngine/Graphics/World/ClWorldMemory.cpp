/*
 * Keeps one allocation holding the world file's static part followed by equal-sized blocks, and a
 * page table that translates file offsets into addresses inside it. A successful reset has to come
 * first; it maps the static pages for good, after which mapBlock and unmapBlock fill and clear the
 * entries of streamed chunks. The lookups read that table, and setAddress uses them to turn
 * offsets stored in the data into addresses. All state sits in one file-local record, whose null
 * base makes mapping and lookups fail.
 */
#include "QzEngine/Graphics/World/ClWorldMemory.h"

#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"

namespace
{
struct ClBlockRecord
{
    // Own index in mppBlockList, kept in step with the list so that unmapBlock finds the block's
    // place without a search.
    int mListPosition;
    int mOffset;
    int mSize;
    // Set by reset and kept through every mapping: a record changes its place in the list, never
    // its memory.
    uint8_t* mpAddress;
};

struct ClWorldMemoryData
{
    int mAlignment;
    int mStaticSize;
    int mBlockCount;
    int mBlockSize;
    int mFileSize;
    int mSize;
    uint8_t* mpBase;
    // Also the boundary in mppBlockList: entries below it are in use, and the entry at it is the
    // next free block.
    int mMappedBlockCount;
    ClBlockRecord** mppBlockList;
    ClBlockRecord* mpBlocks;
    // Set only at the first page of a mapped chunk. Static pages and a chunk's later pages hold
    // null, so an offset there finds no block.
    ClBlockRecord** mppPageOwner;
    int mPageCount;
    QzAddress* mpPageTable;
};
ClWorldMemoryData sData;

bool fail(const char* what, long long value)
{
    ClDevConsole::printf("ClWorldMemory: {rERROR}: %s (%lld)\n", what, value);
    return false;
}

// Pages a mapping of `size` bytes at `firstPage` covers, clipped to the file.
int pagesOf(int firstPage, int size)
{
    // Rounds up so that a partly filled last page counts: with an alignment of 32, 33 bytes take
    // (33 + 31) / 32 = 2 pages. The sum is 64-bit because a size near the int limit would
    // overflow.
    const int pages = int((int64_t(size) + sData.mAlignment - 1) / sData.mAlignment);
    return pages < sData.mPageCount - firstPage ? pages : sData.mPageCount - firstPage;
}
} // namespace

void ClWorldMemory::initialize()
{
    std::memset(&sData, 0, sizeof(sData));
}

bool ClWorldMemory::reset(int alignment, int staticSize, int blockCount, int blockSize, int fileSize)
{
    // Clearing first, and storing the new values only after the last allocation, leaves mpBase
    // null on any failure.
    initialize();
    if (alignment <= 0 || (alignment & (alignment - 1)) != 0)
    {
        return fail("alignment is not a power of two", alignment);
    }
    if (staticSize < 0 || blockCount < 0 || blockSize < 0 || fileSize < staticSize || fileSize % alignment != 0 ||
        staticSize % alignment != 0 || blockSize % alignment != 0)
    {
        return fail("sizes do not fit the alignment", fileSize);
    }
    const int64_t size = int64_t(staticSize) + int64_t(blockCount) * blockSize;
    // 0x7FFFFFE0 is the largest multiple of 32 that an int holds, so rounding up to 32 below stays
    // in range.
    if (size > 0x7FFFFFE0 || int64_t(fileSize) > size)
    {
        return fail("the file does not fit world memory", fileSize);
    }
    // The disc reads whole 32-byte units: the last one of a read may run past
    // the file, so world memory ends on such a unit.
    const uint32_t allocation = (uint32_t(size) + 31u) & ~31u;
    uint8_t* base = static_cast<uint8_t*>(ClMemory::allocate(allocation ? allocation : 32, uint32_t(alignment)));
    if (!base)
    {
        return fail("cannot allocate world memory", size);
    }
    const int pageCount = fileSize / alignment;
    auto** blockList =
        static_cast<ClBlockRecord**>(ClMemory::allocate(uint32_t(sizeof(void*)) * uint32_t(blockCount) + 16, 16));
    auto* blocks = static_cast<ClBlockRecord*>(
        ClMemory::allocate(uint32_t(sizeof(ClBlockRecord)) * uint32_t(blockCount) + 16, 16));
    auto* pageTable = static_cast<QzAddress*>(ClMemory::allocate(4u * uint32_t(pageCount) + 16, 16));
    auto** pageOwner =
        static_cast<ClBlockRecord**>(ClMemory::allocate(uint32_t(sizeof(void*)) * uint32_t(pageCount) + 16, 16));
    if (!blockList || !blocks || !pageTable || !pageOwner)
    {
        return fail("cannot allocate the page tables", pageCount);
    }
    sData.mAlignment = alignment;
    sData.mStaticSize = staticSize;
    sData.mBlockCount = blockCount;
    sData.mBlockSize = blockSize;
    sData.mFileSize = fileSize;
    sData.mSize = int(size);
    sData.mpBase = base;
    sData.mppBlockList = blockList;
    sData.mpBlocks = blocks;
    sData.mppPageOwner = pageOwner;
    sData.mPageCount = pageCount;
    sData.mpPageTable = pageTable;
    for (int i = 0; i < blockCount; ++i)
    {
        // Blocks follow the static part without gaps: with 64 static bytes and blocks of 32, block
        // 2 starts at base + 64 + 2 * 32 = base + 128.
        blocks[i] = {0, 0, 0, base + staticSize + int64_t(i) * blockSize};
        blockList[i] = &blocks[i];
    }
    std::memset(pageTable, 0, 4u * uint32_t(pageCount));
    std::memset(pageOwner, 0, sizeof(void*) * uint32_t(pageCount));
    const QzAddress baseAddress = QzToAddress(base);
    for (int page = 0; page < staticSize / alignment; ++page)
    {
        pageTable[page] = baseAddress + uint32_t(page) * uint32_t(alignment);
    }
    return true;
}

int ClWorldMemory::getSize()
{
    return sData.mSize;
}
int ClWorldMemory::getAlignment()
{
    return sData.mAlignment;
}
int ClWorldMemory::getStaticSize()
{
    return sData.mStaticSize;
}
int ClWorldMemory::getFileSize()
{
    return sData.mFileSize;
}
int ClWorldMemory::getBlockCount()
{
    return sData.mBlockCount;
}
int ClWorldMemory::getBlockSize()
{
    return sData.mBlockSize;
}
int ClWorldMemory::getMappedBlockCount()
{
    return sData.mMappedBlockCount;
}
uint8_t* ClWorldMemory::getBase()
{
    return sData.mpBase;
}

bool ClWorldMemory::mapBlock(int offset, int size)
{
    ClWorldMemoryData& data = sData;
    if (!data.mpBase || data.mMappedBlockCount >= data.mBlockCount || offset < data.mStaticSize ||
        offset >= data.mFileSize || offset % data.mAlignment != 0 || size <= 0 || size > data.mBlockSize)
    {
        return false;
    }
    const int firstPage = offset / data.mAlignment;
    const int pages = pagesOf(firstPage, size);
    // The whole range is checked before anything is written, so a refused mapping leaves the table
    // unchanged.
    for (int i = 0; i < pages; ++i)
    {
        if (data.mpPageTable[firstPage + i] != 0)
        {
            return false; // another chunk holds these pages
        }
    }
    ClBlockRecord* block = data.mppBlockList[data.mMappedBlockCount];
    block->mListPosition = data.mMappedBlockCount++;
    block->mOffset = offset;
    block->mSize = size;
    const QzAddress address = QzToAddress(block->mpAddress);
    for (int i = 0; i < pages; ++i)
    {
        data.mpPageTable[firstPage + i] = address + uint32_t(i) * uint32_t(data.mAlignment);
    }
    data.mppPageOwner[firstPage] = block;
    return true;
}

void ClWorldMemory::unmapBlock(int offset)
{
    ClWorldMemoryData& data = sData;
    if (!data.mpBase || offset < 0 || offset >= data.mFileSize)
    {
        return;
    }
    const int firstPage = offset / data.mAlignment;
    ClBlockRecord* block = data.mppPageOwner[firstPage];
    if (!block)
    {
        return;
    }
    // Needs the size given to mapBlock, so it has to run before mSize is cleared.
    const int pages = pagesOf(firstPage, block->mSize);
    std::memset(&data.mpPageTable[firstPage], 0, 4u * uint32_t(pages));
    data.mppPageOwner[firstPage] = nullptr;
    block->mOffset = 0;
    block->mSize = 0;
    // The blocks in use stay at the front of the list.
    const int last = --data.mMappedBlockCount;
    const int position = block->mListPosition;
    // The last used block fills the gap. With three mapped, freeing position 0 gives last = 2: the
    // block from 2 moves to 0, and the freed one goes to 2, where the next mapBlock takes it.
    if (position != last)
    {
        ClBlockRecord* moved = data.mppBlockList[last];
        data.mppBlockList[position] = moved;
        moved->mListPosition = position;
        data.mppBlockList[last] = block;
        block->mListPosition = last;
    }
}

int ClWorldMemory::getBlockIndex(int offset)
{
    if (!sData.mpBase || offset < 0 || offset >= sData.mFileSize)
    {
        return -1;
    }
    const ClBlockRecord* block = sData.mppPageOwner[offset / sData.mAlignment];
    // Index of the record in mpBlocks, not its list position, so it stays the same while the swap
    // in unmapBlock moves the block.
    return block ? int(block - sData.mpBlocks) : -1;
}

QzAddress ClWorldMemory::getAddress(uint32_t offset)
{
    const ClWorldMemoryData& data = sData;
    if (!data.mpBase || offset >= uint32_t(data.mFileSize))
    {
        return 0;
    }
    const QzAddress page = data.mpPageTable[offset / uint32_t(data.mAlignment)];
    // The mask works because reset accepts only powers of two: with an alignment of 32, offset 70
    // is page 2 plus 6 bytes.
    return page ? page + (offset & uint32_t(data.mAlignment - 1)) : 0;
}

uint8_t* ClWorldMemory::getPointer(uint32_t offset, uint32_t bytes)
{
    const ClWorldMemoryData& data = sData;
    // Added in 64 bits, so a large offset plus a large count cannot wrap round and pass.
    if (!data.mpBase || uint64_t(offset) + bytes > uint64_t(uint32_t(data.mFileSize)))
    {
        return nullptr;
    }
    if (uint64_t(offset) + bytes <= uint64_t(uint32_t(data.mStaticSize)))
    {
        // Static pages lie in file order from the base, so the table is not needed.
        return data.mpBase + offset;
    }
    const QzAddress first = getAddress(offset);
    if (!first)
    {
        return nullptr;
    }
    // One byte cannot cross a page, and with zero bytes the last-page formula would point before
    // the range.
    if (bytes > 1)
    {
        // Every page of the range must follow the first one in memory.
        const uint32_t alignment = uint32_t(data.mAlignment);
        const uint32_t firstPage = offset / alignment;
        const uint32_t lastPage = (offset + bytes - 1) / alignment;
        const QzAddress firstPageAddress = data.mpPageTable[firstPage];
        for (uint32_t page = firstPage + 1; page <= lastPage; ++page)
        {
            // A page that is not resident holds 0 and fails here, while two chunks in neighbouring
            // blocks pass if their pages continue in file order.
            if (data.mpPageTable[page] != firstPageAddress + (page - firstPage) * alignment)
            {
                return nullptr;
            }
        }
    }
    return static_cast<uint8_t*>(QzFromAddress(first, bytes ? bytes : 1));
}

QzAddress ClWorldMemory::setAddress(void* field)
{
    const uint32_t offset = QzReadBE32(field);
    if (offset == 0)
    {
        return 0;
    }
    const QzAddress address = getAddress(offset);
    // The offset is replaced in place, so a field must be converted only once: a second call would
    // take the address for an offset. An offset without an address becomes 0.
    QzWriteBE32(field, address);
    return address;
}
