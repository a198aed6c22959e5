#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The one set of byte helpers that the test writers build images with, and
// that tests corrupt images with on purpose. Fields are big-endian and put
// byte by byte here, apart from the engine's field types, so that a writer
// cannot share a fault with the loader it tests.

inline void QzImagePut16(uint8_t* at, uint16_t value)
{
    at[0] = uint8_t(value >> 8);
    at[1] = uint8_t(value);
}

inline void QzImagePut32(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value >> 24);
    at[1] = uint8_t(value >> 16);
    at[2] = uint8_t(value >> 8);
    at[3] = uint8_t(value);
}

inline uint32_t QzImageFloatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

inline void QzImageAppend32(std::vector<uint8_t>& image, uint32_t value)
{
    const size_t at = image.size();
    image.resize(at + 4);
    QzImagePut32(image.data() + at, value);
}

// The few little-endian files (the development store) take their words this way.
inline void QzImageAppend32LE(std::vector<uint8_t>& image, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        image.push_back(uint8_t(value >> shift));
    }
}

inline void QzImageAppend16(std::vector<uint8_t>& image, uint16_t value)
{
    const size_t at = image.size();
    image.resize(at + 2);
    QzImagePut16(image.data() + at, value);
}

inline void QzImageAppendFloat(std::vector<uint8_t>& image, float value)
{
    QzImageAppend32(image, QzImageFloatBits(value));
}

// The text and its NUL.
inline void QzImageAppendText(std::vector<uint8_t>& image, const std::string& text)
{
    image.insert(image.end(), text.begin(), text.end());
    image.push_back(0);
}

// Zeros up to the next multiple of `alignment` (0 and 1 leave the image as it is).
inline void QzImagePad(std::vector<uint8_t>& image, size_t alignment)
{
    if (alignment > 1)
    {
        image.resize((image.size() + alignment - 1) / alignment * alignment, 0);
    }
}

// Writes the field at `offset`, growing the image when it ends before the field.
inline void QzImageWrite32(std::vector<uint8_t>& image, uint32_t offset, uint32_t value)
{
    if (image.size() < size_t(offset) + 4)
    {
        image.resize(size_t(offset) + 4);
    }
    QzImagePut32(image.data() + offset, value);
}

inline void QzImageWrite16(std::vector<uint8_t>& image, uint32_t offset, uint16_t value)
{
    if (image.size() < size_t(offset) + 2)
    {
        image.resize(size_t(offset) + 2);
    }
    QzImagePut16(image.data() + offset, value);
}

inline void QzImageWriteFloat(std::vector<uint8_t>& image, uint32_t offset, float value)
{
    QzImageWrite32(image, offset, QzImageFloatBits(value));
}

inline uint32_t QzImageRead32(const std::vector<uint8_t>& image, uint32_t offset)
{
    if (size_t(offset) + 4 > image.size())
    {
        return 0;
    }
    const uint8_t* at = image.data() + offset;
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

// An image under construction: records are taken zero-filled at an alignment
// and their fields written at offsets from the record's start.
class FileBlob
{
public:
    static uint32_t align(uint32_t value, uint32_t alignment)
    {
        return (value + alignment - 1) / alignment * alignment;
    }

    // A record of `size` bytes after the image's end, rounded up to `alignment`; its offset.
    uint32_t take(uint32_t size, uint32_t alignment = 16)
    {
        const uint32_t at = align(uint32_t(mBytes.size()), alignment);
        mBytes.resize(at + size, 0);
        return at;
    }
    void padTo(uint32_t alignment) { mBytes.resize(align(uint32_t(mBytes.size()), alignment), 0); }
    uint32_t size() const { return uint32_t(mBytes.size()); }

    void u8(uint32_t at, uint8_t value) { mBytes[at] = value; }
    void u16(uint32_t at, uint16_t value) { QzImagePut16(&mBytes[at], value); }
    void u32(uint32_t at, uint32_t value) { QzImagePut32(&mBytes[at], value); }
    void f32(uint32_t at, float value) { u32(at, QzImageFloatBits(value)); }
    // NUL-terminated in a field of `room` bytes.
    void text(uint32_t at, const std::string& text, uint32_t room)
    {
        std::memcpy(&mBytes[at], text.data(), std::min<size_t>(text.size(), room - 1));
    }
    void bytes(uint32_t at, const std::vector<uint8_t>& data) { std::copy(data.begin(), data.end(), &mBytes[at]); }
    void floats(uint32_t at, const float* values, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            f32(at + 4 * uint32_t(i), values[i]);
        }
    }
    void matrix(uint32_t at, const std::array<float, 16>& m) { floats(at, m.data(), 16); }
    void vector(uint32_t at, const std::array<float, 3>& v) { floats(at, v.data(), 3); }

    // Appended at the end, unaligned.
    uint32_t append(const std::vector<uint8_t>& data)
    {
        const uint32_t at = take(uint32_t(data.size()), 1);
        bytes(at, data);
        return at;
    }

    std::vector<uint8_t> mBytes;
};
