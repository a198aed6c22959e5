#pragma once
#include <cstdint>
#include <vector>

#include "QzMath/QzBE.h"

// Big-endian fields of the images that tests build or corrupt on purpose.

inline void QzImageAppend32(std::vector<uint8_t>& image, uint32_t value)
{
    const size_t at = image.size();
    image.resize(at + 4);
    QzWriteBE32(image.data() + at, value);
}

// Writes the field at `offset`, growing the image when it ends before the field.
inline void QzImageWrite32(std::vector<uint8_t>& image, uint32_t offset, uint32_t value)
{
    if (image.size() < size_t(offset) + 4)
    {
        image.resize(size_t(offset) + 4);
    }
    QzWriteBE32(image.data() + offset, value);
}

inline void QzImageWrite16(std::vector<uint8_t>& image, uint32_t offset, uint16_t value)
{
    if (image.size() < size_t(offset) + 2)
    {
        image.resize(size_t(offset) + 2);
    }
    QzWriteBE16(image.data() + offset, value);
}

inline uint32_t QzImageRead32(const std::vector<uint8_t>& image, uint32_t offset)
{
    return size_t(offset) + 4 <= image.size() ? QzReadBE32(image.data() + offset) : 0;
}
