#pragma once
#include <cstdint>

// Texture palette files: a big-endian container of images (and colour tables
// for the indexed formats), read in place. The file is never changed: binding
// checks it whole, and an image is handed out as a host descriptor whose data
// pointers lie inside the file.
//
// Layout (offsets from the file's start):
//   header  0: magic 0x0020AF30, 4: image count, 8: offset of the image table
//   table   per image 8 bytes: offset of its image header, offset of its colour
//           table header (0 for none)
//   image header 36 bytes: height u16, width u16, format u32, data offset u32,
//           wrap s, wrap t, min filter, mag filter (u32 each), LOD bias f32,
//           edge LOD u8, min LOD u8, max LOD u8, unpacked u8
//   colour table header 12 bytes: entry count u16, unpacked u8, pad u8,
//           format u32, data offset u32

constexpr uint32_t TPL_MAGIC = 0x0020AF30;
constexpr uint32_t TPL_HEADER_SIZE = 12;
constexpr uint32_t TPL_TABLE_ENTRY_SIZE = 8;
constexpr uint32_t TPL_IMAGE_HEADER_SIZE = 36;
constexpr uint32_t TPL_CLUT_HEADER_SIZE = 12;
constexpr uint32_t TPL_MAX_LOD = 10;

// Texel formats as the file stores them.
enum eTPLFormat : uint32_t
{
    TPL_FORMAT_I4 = 0,
    TPL_FORMAT_I8 = 1,
    TPL_FORMAT_IA4 = 2,
    TPL_FORMAT_IA8 = 3,
    TPL_FORMAT_RGB565 = 4,
    TPL_FORMAT_RGB5A3 = 5,
    TPL_FORMAT_RGBA8 = 6,
    TPL_FORMAT_C4 = 8,
    TPL_FORMAT_C8 = 9,
    TPL_FORMAT_C14X2 = 10,
    TPL_FORMAT_CMPR = 14,
};

// Colour table formats.
enum eTPLClutFormat : uint32_t
{
    TPL_CLUT_IA8 = 0,
    TPL_CLUT_RGB565 = 1,
    TPL_CLUT_RGB5A3 = 2,
};

struct TPLImage
{
    uint16_t mHeight;
    uint16_t mWidth;
    uint32_t mFormat;
    const uint8_t* mpData; // inside the file, mDataSize bytes for every level
    uint32_t mDataSize;
    uint32_t mWrapS;
    uint32_t mWrapT;
    uint32_t mMinFilter;
    uint32_t mMagFilter;
    float mLODBias;
    uint8_t mEdgeLODEnable;
    uint8_t mMinLOD;
    uint8_t mMaxLOD;
    uint8_t mUnpacked;
};

struct TPLClut
{
    uint16_t mEntryCount;
    uint8_t mUnpacked;
    uint32_t mFormat;
    const uint8_t* mpData; // inside the file, 2 bytes an entry
};

struct TPLDescriptor
{
    TPLImage mImage;
    TPLClut mClut;
    bool mbHasClut;
};

// Bytes of one image of that format and size with levels 0 to maxLod (each level
// halving both sides, never below 1), in the formats' tiled layouts; 0 for an
// unknown format or a zero side.
uint32_t TPLGetImageSize(uint32_t format, uint32_t width, uint32_t height, uint32_t maxLod);

// Checks the whole file: magic, image table, every header, format, level count
// and data inside the `size` bytes. False when anything falls outside or is not
// known; nothing is written either way.
bool TPLBind(const void* file, uint32_t size);
// The image's descriptor after the same checks for that image; false for an
// index beyond the count or a bad image.
bool TPLGet(const void* file, uint32_t size, uint32_t index, TPLDescriptor* descriptor);
// The file's image count (0 for a file that is too short or has another magic).
uint32_t TPLGetCount(const void* file, uint32_t size);
