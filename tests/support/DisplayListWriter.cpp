/*
 * Appends fields to one growing byte vector, from which finish makes a padded copy. Fields wider
 * than a byte go through u16, which stores the high byte first, and the writer returned from a
 * call lets calls chain.
 */
#include "support/DisplayListWriter.h"

#include "support/ImageBytes.h"

DisplayListWriter& DisplayListWriter::begin(GXPrimitive primitive, GXVtxFmt format, uint16_t vertexCount)
{
    // The count goes in ahead of the vertices and nothing here checks it, so the caller must
    // append exactly that many.
    mBytes.push_back(uint8_t(primitive | (format & 7)));
    return u16(vertexCount);
}

DisplayListWriter& DisplayListWriter::nop()
{
    mBytes.push_back(0);
    return *this;
}

DisplayListWriter& DisplayListWriter::index8(uint8_t index)
{
    return u8(index);
}
DisplayListWriter& DisplayListWriter::index16(uint16_t index)
{
    return u16(index);
}
DisplayListWriter& DisplayListWriter::u8(uint8_t value)
{
    mBytes.push_back(value);
    return *this;
}
DisplayListWriter& DisplayListWriter::s8(int8_t value)
{
    return u8(uint8_t(value));
}
DisplayListWriter& DisplayListWriter::u16(uint16_t value)
{
    mBytes.push_back(uint8_t(value >> 8));
    mBytes.push_back(uint8_t(value));
    return *this;
}
DisplayListWriter& DisplayListWriter::s16(int16_t value)
{
    return u16(uint16_t(value));
}
DisplayListWriter& DisplayListWriter::f32(float value)
{
    return rgba8(QzImageFloatBits(value));
}
DisplayListWriter& DisplayListWriter::rgba8(uint32_t rgba)
{
    u16(uint16_t(rgba >> 16));
    return u16(uint16_t(rgba));
}

DisplayListWriter& DisplayListWriter::position(float x, float y, float z)
{
    return f32(x).f32(y).f32(z);
}

std::vector<uint8_t> DisplayListWriter::finish() const
{
    std::vector<uint8_t> list = mBytes;
    // Rounds up to a multiple of 32: 33 bytes become 64, while 0 and 32 stay.
    list.resize((list.size() + 31) & ~size_t(31), 0);
    return list;
}
