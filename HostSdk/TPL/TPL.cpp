/*
 * Reads TPL images in place: offsets stored in the file are range-checked, then turned into
 * pointers into the caller's memory, so the file must outlive every descriptor taken from it.
 * TPLBind and TPLGet share one per-image check, readDescriptor. Nothing is kept between calls, so
 * TPLGet repeats that check and needs no earlier TPLBind.
 */
#include "HostSdk/TPL/TPL.h"

#include "HostSdk/GX/GXTexel.h"

#include <cstring>

namespace
{
uint32_t be32(const uint8_t* p)
{
    // Widened before shifting: a byte promotes to signed int, which cannot hold 0x80 << 24.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint16_t be16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// Subtracts instead of adding, so a huge offset or length cannot wrap: size 100, offset 96 and 8
// bytes fails because 8 > 4.
bool fits(uint32_t size, uint32_t offset, uint32_t bytes)
{
    return offset <= size && bytes <= size - offset;
}

bool isIndexed(uint32_t format)
{
    return GXHostIsPaletteFormat(format);
}

uint32_t clutEntriesOf(uint32_t format)
{
    return format == TPL_FORMAT_C4 ? 16u : format == TPL_FORMAT_C8 ? 256u : 16384u;
}

// Fills `out` as it goes, so after false it may hold part of a rejected image.
bool readDescriptor(const uint8_t* file, uint32_t size, uint32_t index, TPLDescriptor& out)
{
    if (!file || !fits(size, 0, TPL_HEADER_SIZE) || be32(file) != TPL_MAGIC)
    {
        return false;
    }
    const uint32_t count = be32(file + 4);
    const uint32_t table = be32(file + 8);
    // The whole table must fit, whichever index is asked for. Dividing avoids the overflow count *
    // 8 could have, and bounds index * 8 below.
    if (index >= count || table > size || count > (size - table) / TPL_TABLE_ENTRY_SIZE)
    {
        return false;
    }
    const uint8_t* entry = file + table + index * TPL_TABLE_ENTRY_SIZE;
    const uint32_t imageOffset = be32(entry);
    const uint32_t clutOffset = be32(entry + 4);
    if (!fits(size, imageOffset, TPL_IMAGE_HEADER_SIZE))
    {
        return false;
    }
    const uint8_t* header = file + imageOffset;
    TPLImage& image = out.mImage;
    image.mHeight = be16(header);
    image.mWidth = be16(header + 2);
    image.mFormat = be32(header + 4);
    const uint32_t dataOffset = be32(header + 8);
    image.mWrapS = be32(header + 12);
    image.mWrapT = be32(header + 16);
    image.mMinFilter = be32(header + 20);
    image.mMagFilter = be32(header + 24);
    const uint32_t bias = be32(header + 28);
    // Copies the bits, not the value: 0x3F800000 becomes 1.0f.
    std::memcpy(&image.mLODBias, &bias, 4);
    image.mEdgeLODEnable = header[32];
    image.mMinLOD = header[33];
    image.mMaxLOD = header[34];
    image.mUnpacked = header[35];
    if (image.mMaxLOD > TPL_MAX_LOD || image.mMinLOD > image.mMaxLOD)
    {
        return false;
    }
    image.mDataSize = TPLGetImageSize(image.mFormat, image.mWidth, image.mHeight, image.mMaxLOD);
    if (image.mDataSize == 0 || !fits(size, dataOffset, image.mDataSize))
    {
        return false;
    }
    image.mpData = file + dataOffset;

    out.mbHasClut = false;
    out.mClut = TPLClut{};
    // An indexed image must have a colour table and any other must have none; a mismatch either
    // way is refused.
    if (isIndexed(image.mFormat) != (clutOffset != 0))
    {
        return false;
    }
    if (clutOffset != 0)
    {
        if (!fits(size, clutOffset, TPL_CLUT_HEADER_SIZE))
        {
            return false;
        }
        const uint8_t* clut = file + clutOffset;
        TPLClut& table = out.mClut;
        table.mEntryCount = be16(clut);
        table.mUnpacked = clut[2];
        table.mFormat = be32(clut + 4);
        const uint32_t clutData = be32(clut + 8);
        if (table.mFormat > TPL_CLUT_RGB5A3 || table.mEntryCount == 0 ||
            table.mEntryCount > clutEntriesOf(image.mFormat) || !fits(size, clutData, 2u * table.mEntryCount))
        {
            return false;
        }
        table.mpData = file + clutData;
        out.mbHasClut = true;
    }
    return true;
}
} // namespace

uint32_t TPLGetImageSize(uint32_t format, uint32_t width, uint32_t height, uint32_t maxLod)
{
    if (maxLod > TPL_MAX_LOD)
    {
        return 0;
    }
    // Summed in 64 bits so that a total past 32 bits is seen and returned as 0 rather than
    // wrapped.
    uint64_t total = 0;
    for (uint32_t level = 0; level <= maxLod; ++level)
    {
        const uint32_t bytes = GXHostTexelLevelSize(width, height, format);
        if (bytes == 0)
        {
            return 0;
        }
        total += bytes;
        // Sides halve rounding down and stop at 1: 8x2, 4x1, 2x1, 1x1.
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return total <= 0xFFFFFFFFu ? static_cast<uint32_t>(total) : 0;
}

uint32_t TPLGetCount(const void* file, uint32_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(file);
    if (!bytes || !fits(size, 0, TPL_HEADER_SIZE) || be32(bytes) != TPL_MAGIC)
    {
        return 0;
    }
    // The count as stored, not yet compared with the table's room.
    return be32(bytes + 4);
}

bool TPLBind(const void* file, uint32_t size)
{
    const uint32_t count = TPLGetCount(file, size);
    if (count == 0)
    {
        return false;
    }
    TPLDescriptor descriptor;
    // An oversized count costs no long loop, since readDescriptor already refuses image 0.
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!readDescriptor(static_cast<const uint8_t*>(file), size, i, descriptor))
        {
            return false;
        }
    }
    return true;
}

bool TPLGet(const void* file, uint32_t size, uint32_t index, TPLDescriptor* descriptor)
{
    return descriptor && readDescriptor(static_cast<const uint8_t*>(file), size, index, *descriptor);
}
