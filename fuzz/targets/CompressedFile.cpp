// Compressed files: the input is the whole file (12-byte header and zlib
// stream), read through the file layer as the asset loader reads a ".zwd"; the
// bytes behind the header are also inflated in memory.
#include <algorithm>

#include "QzMachine/File/ClZLib.h"
#include "QzMachine/Memory/ClMemory.h"
#include "fuzz/FuzzTarget.h"
#include "support/CompressedFile.h"
#include "support/WadWriter.h"

namespace
{
constexpr unsigned int scWorkSize = 8192;
// More than any seed inflates to; a header may claim anything.
constexpr unsigned int scMaxCapacity = 1u << 20;

void setUp()
{
    QzFuzz::startFileLayer();
}

void run(const uint8_t* data, size_t size)
{
    QzFuzz::writeDiscFile("Fuzz.zwd", data, size);
    void* work = ClMemory::allocate(scWorkSize, 32);
    const int uncompressed = ClZLib::getFileUncompressedSize("Fuzz.zwd", work, scWorkSize);
    if (uncompressed > 0)
    {
        const unsigned int capacity = std::min(static_cast<unsigned int>(uncompressed), scMaxCapacity);
        void* destination = ClMemory::allocate(capacity, 32);
        ClZLib::loadCompressedFile("Fuzz.zwd", destination, capacity, work, scWorkSize);
    }
    if (size > 12)
    {
        void* destination = ClMemory::allocate(65536, 32);
        ClZLib::decompressPartial(destination, 65536, data + 12, static_cast<unsigned int>(size - 12));
    }
}

std::vector<std::vector<uint8_t>> seeds()
{
    std::vector<uint8_t> pattern(20000);
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        pattern[i] = static_cast<uint8_t>((i / 7) ^ (i * 13 >> 5));
    }
    return {
        writeCompressedFile(scCompressedWadTag, pattern),
        writeCompressedFile(scCompressedWadTag, {}),
        writeCompressedFile(scCompressedWadTag, QzFuzzBytes("a short file"), 9),
    };
}
} // namespace

TARVO_FUZZ_TARGET(CompressedFile, setUp, run, seeds)
