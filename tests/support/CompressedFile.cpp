#include "support/CompressedFile.h"

#include <zlib.h>

std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& data, int level)
{
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> stream(size);
    if (compress2(stream.data(), &size, data.data(), uLong(data.size()), level) != Z_OK)
    {
        return {};
    }
    stream.resize(size);
    return stream;
}

void putBE32(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value)
{
    if (bytes.size() < offset + 4)
    {
        bytes.resize(offset + 4);
    }
    bytes[offset] = uint8_t(value >> 24);
    bytes[offset + 1] = uint8_t(value >> 16);
    bytes[offset + 2] = uint8_t(value >> 8);
    bytes[offset + 3] = uint8_t(value);
}

std::vector<uint8_t> writeCompressedFile(uint32_t tag, const std::vector<uint8_t>& data, int level)
{
    const std::vector<uint8_t> stream = deflateBytes(data, level);
    std::vector<uint8_t> file(12);
    putBE32(file, 0, tag);
    putBE32(file, 4, uint32_t(12 + stream.size()));
    putBE32(file, 8, uint32_t(data.size()));
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}
