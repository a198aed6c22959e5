/*
 * Packs bytes into a zlib stream and, for a whole file, puts the 12-byte header in front.
 */
#include "support/CompressedFile.h"

#include <zlib.h>

std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& data, int level)
{
    // The size goes in as the buffer's capacity and comes back as the bytes used, so the stream is
    // cut to it afterwards. A level zlib rejects gives an empty result.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> stream(size);
    if (compress2(stream.data(), &size, data.data(), uLong(data.size()), level) != Z_OK)
    {
        return {};
    }
    stream.resize(size);
    return stream;
}

std::vector<uint8_t> writeCompressedFile(uint32_t tag, const std::vector<uint8_t>& data, int level)
{
    const std::vector<uint8_t> stream = deflateBytes(data, level);
    std::vector<uint8_t> file;
    QzImageAppend32(file, tag);
    QzImageAppend32(file, uint32_t(12 + stream.size()));
    QzImageAppend32(file, uint32_t(data.size()));
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}
