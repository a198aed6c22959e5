/*
 * Grows a big-endian file image in one byte vector. Records are reserved with take and then filled
 * in by offset; offsets stay valid when the vector grows, where pointers into it might not. The
 * field writers do not grow it, so the room must be taken first.
 */
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "QzMath/QzBE.h"

// The file under construction: records are taken zero-filled at an alignment.
class FileBlob
{
public:
    uint32_t take(uint32_t size, uint32_t alignment = 16)
    {
        // With 20 bytes present and an alignment of 16, the record starts at 32.
        const uint32_t at = align(uint32_t(mBytes.size()), alignment);
        mBytes.resize(at + size, 0);
        return at;
    }
    void padTo(uint32_t alignment) { mBytes.resize(align(uint32_t(mBytes.size()), alignment), 0); }
    uint32_t size() const { return uint32_t(mBytes.size()); }
    void u32(uint32_t at, uint32_t value) { QzWriteBE32(&mBytes[at], value); }
    void u16(uint32_t at, uint16_t value) { QzWriteBE16(&mBytes[at], value); }
    void f32(uint32_t at, float value) { QzWriteBEFloat(&mBytes[at], value); }
    void text(uint32_t at, const std::string& text, uint32_t room)
    {
        // Longer text is cut to room - 1 bytes, so the zero fill ends the string; room must be at
        // least 1.
        std::memcpy(&mBytes[at], text.data(), std::min<size_t>(text.size(), room - 1));
    }
    void bytes(uint32_t at, const std::vector<uint8_t>& data) { std::copy(data.begin(), data.end(), &mBytes[at]); }
    void matrix(uint32_t at, const std::array<float, 16>& m)
    {
        for (int i = 0; i < 16; ++i)
        {
            f32(at + 4 * i, m[i]);
        }
    }
    void vector(uint32_t at, const std::array<float, 3>& v)
    {
        f32(at, v[0]);
        f32(at + 4, v[1]);
        f32(at + 8, v[2]);
    }
    std::vector<uint8_t> mBytes;

    static uint32_t align(uint32_t value, uint32_t alignment)
    {
        return (value + alignment - 1) / alignment * alignment;
    }
};
