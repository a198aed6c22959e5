#pragma once
#include <cstdint>
#include <vector>

// A compressed file as the disc holds it: a 12-byte big-endian header (tag,
// stored length including the header, uncompressed size) and one zlib stream.
std::vector<uint8_t> writeCompressedFile(uint32_t tag, const std::vector<uint8_t>& data, int level = 6);

// Just the zlib stream of `data`.
std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& data, int level = 6);

// Writes a big-endian 32-bit value at `offset` (to corrupt a header on purpose).
void putBE32(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value);
