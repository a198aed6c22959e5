#pragma once
#include <cstdint>
#include <vector>

#include "support/ImageBytes.h"

// A compressed file as the disc holds it: a 12-byte big-endian header (tag,
// stored length including the header, uncompressed size) and one zlib stream.
std::vector<uint8_t> writeCompressedFile(uint32_t tag, const std::vector<uint8_t>& data, int level = 6);

// Just the zlib stream of `data`.
std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& data, int level = 6);
