#pragma once

// Files that hold one zlib stream behind a 12-byte big-endian header (tag,
// stored length including the header, uncompressed size), inflated chunk by
// chunk through a small work buffer so the compressed file never has to fit in
// memory whole. zlib's working memory comes from the main heap inside frame 4
// and is given back by rolling that frame back; disc reads wait through
// ClFile::waitForLoad.
class ClZLib
{
public:
    // The header's bytes; the stream starts behind them.
    static constexpr unsigned int scHeaderSize = 12;
    // The first `size` bytes of a file start with the header's tag "ZLIB".
    static bool isCompressed(const void* bytes, unsigned int size);
    // The header's uncompressed size, read through the work buffer; -1 on failure.
    static int getFileUncompressedSize(const char* name, void* work, unsigned int workSize);
    // Inflates the named file into the destination; the uncompressed size, or -1.
    static int loadCompressedFile(const char* name, void* destination, unsigned int capacity, void* work,
                                  unsigned int workSize);
    // Inflates the named file as far as [offset, offset + size) of its output
    // and keeps only those bytes, at `destination`; the first `scratch` bytes
    // there (at least `size`) take the output before them. `size`, or -1.
    static int loadCompressedRange(const char* name, unsigned int offset, void* destination, unsigned int size,
                                   unsigned int scratch, void* work, unsigned int workSize);
    // Inflates a stream already in memory as far as its bytes go; the bytes
    // produced, 0 when inflation could not start.
    static unsigned int decompressPartial(void* destination, unsigned int capacity, const void* source,
                                          unsigned int sourceSize);
};
