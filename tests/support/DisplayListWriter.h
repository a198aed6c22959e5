#pragma once
#include <cstdint>
#include <vector>

#include "HostSdk/GX/GXEnum.h"

// The one writer of display lists (docs/graphics.md, "Display lists"): every
// data writer that stores geometry emits its lists through it. A primitive is
// its opcode with the vertex format in the low three bits, a big-endian vertex
// count, then the vertices; each vertex holds its enabled attributes in
// attribute order, written here field by field in the format the drawing code
// sets (direct values or big-endian indices). The finished list is padded with
// NOPs to a multiple of 32 bytes.
class DisplayListWriter
{
public:
    DisplayListWriter& begin(GXPrimitive primitive, GXVtxFmt format, uint16_t vertexCount);
    DisplayListWriter& nop();

    // Attribute fields, big-endian.
    DisplayListWriter& index8(uint8_t index);
    DisplayListWriter& index16(uint16_t index);
    DisplayListWriter& u8(uint8_t value);
    DisplayListWriter& s8(int8_t value);
    DisplayListWriter& u16(uint16_t value);
    DisplayListWriter& s16(int16_t value);
    DisplayListWriter& f32(float value);
    DisplayListWriter& rgba8(uint32_t rgba);

    // A vertex of three direct float positions.
    DisplayListWriter& position(float x, float y, float z);

    // The list so far, padded with NOPs to a multiple of 32 bytes.
    std::vector<uint8_t> finish() const;
    // The raw bytes, unpadded (for tests that cut a list short).
    const std::vector<uint8_t>& bytes() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};
