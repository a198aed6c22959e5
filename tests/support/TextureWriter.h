#pragma once
#include <cstdint>
#include <vector>

#include "HostSdk/GX/GXEnum.h"

// Encodes RGBA8 pictures (rows from the top, 4 bytes a texel) into the
// console's texel formats and tile layouts, for the image, world, prop and
// figure writers and the drawing tests. docs/graphics.md gives the layouts.
struct EncodedTexture
{
    std::vector<uint8_t> mTexels;  // every level, each starting on 32 bytes
    std::vector<uint8_t> mPalette; // big-endian 16-bit entries (palette formats)
    uint16_t mPaletteEntries = 0;
};

class TextureWriter
{
public:
    // `levels` mip levels (1: none), each a 2x2 box filter of the one above.
    // Palette formats take the picture's distinct colours in order of first
    // appearance; a picture with more colours than the format indexes, or an
    // unknown format, gives empty texels.
    static EncodedTexture encode(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, GXTexFmt format,
                                 GXTlutFmt paletteFormat = GX_TL_RGB5A3, uint32_t levels = 1);

    // A picture of `width` x `height` in one colour.
    static std::vector<uint8_t> solid(uint32_t width, uint32_t height, uint32_t rgba);
};
