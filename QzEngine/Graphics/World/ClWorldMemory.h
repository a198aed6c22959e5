#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"

// The memory that holds the loaded world file. A page table gives every file
// offset its address: the static part is always mapped at its own place, and
// each resident chunk is mapped onto one of a fixed number of blocks behind it.
// Offsets of pages that are not resident, and offsets past the file, have no
// address.
class ClWorldMemory
{
public:
    static void initialize();
    static void terminate() {}
    // Sizes world memory and takes it from the bump heap; false (with a log
    // line) when the sizes are unusable or an allocation fails.
    static bool reset(int alignment, int staticSize, int blockCount, int blockSize, int fileSize);

    static int getSize();
    static int getAlignment();
    static int getStaticSize();
    static int getFileSize();
    static int getBlockCount();
    static int getBlockSize();
    static int getMappedBlockCount();
    // The first byte of world memory (file offset 0); null before reset.
    static uint8_t* getBase();

    // Maps the chunk at `offset` of `size` bytes onto the first free block;
    // false when no block is free or the chunk does not fit one.
    static bool mapBlock(int offset, int size);
    static void unmapBlock(int offset);
    // The block list position of the block mapped at `offset`, -1 when none.
    static int getBlockIndex(int offset);

    // 0 when the page of `offset` is not resident or `offset` is past the file.
    static QzAddress getAddress(uint32_t offset);
    // The bytes [offset, offset + bytes) when they are resident and lie in one
    // piece of memory; null otherwise.
    static uint8_t* getPointer(uint32_t offset, uint32_t bytes);
    // Turns the offset in the big-endian field at `field` into its address; a
    // zero field stays zero. Returns the address.
    static QzAddress setAddress(void* field);
};
