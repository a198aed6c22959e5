#pragma once
#include "HostSdk/GX/GXEnum.h"

#include <cstdint>

// The console's texel layouts: each format stores its texels in tiles of 32
// bytes (RGBA8 and Z24X8: 64, two 32-byte halves), tiles left to right, tile
// rows top to bottom, texels in row order inside a tile; big-endian 16-bit
// values. docs/graphics.md gives each format's tile and bit layout.

// Tile size in texels and bits per texel; false for an unknown format.
bool GXHostTexelLayout(uint32_t format, uint32_t* tileWidth, uint32_t* tileHeight, uint32_t* bitsPerTexel);
// Bytes of one level of `width` x `height` (rounded up to whole tiles); 0 for
// an unknown format.
uint32_t GXHostTexelLevelSize(uint32_t width, uint32_t height, uint32_t format);
// The byte offset of the tile that holds texel (x, y) of a level `width` wide,
// and the texel's index inside the tile (row order). 0 for an unknown format.
uint32_t GXHostTexelTile(uint32_t format, uint32_t width, uint32_t x, uint32_t y, uint32_t* indexInTile);
// True for C4, C8 and C14X2.
bool GXHostIsPaletteFormat(uint32_t format);

// A palette for the colour-index formats: `entries` big-endian 16-bit values.
struct GXHostPalette
{
    const uint8_t* mpEntries;
    uint32_t mEntries;
    GXTlutFmt mFormat;
};

// Decodes one level to RGBA8 (rows from the top, 4 bytes a texel). False when
// the format is unknown, `size` is short of the level, or a palette format has
// no palette. An index past the palette gives transparent black.
bool GXHostDecodeTexels(const uint8_t* texels, uint32_t size, uint32_t width, uint32_t height, uint32_t format,
                        const GXHostPalette* palette, uint8_t* rgba);

// Encodes RGBA8 (rows from the top) into a direct format: I4, I8, IA4, IA8,
// RGB565, RGB5A3, RGBA8 (intensity is the picture's luma). False for other
// formats or when `size` is short. Padding texels of partial tiles are zero.
bool GXHostEncodeTexels(const uint8_t* rgba, uint32_t width, uint32_t height, uint32_t format, uint8_t* texels,
                        uint32_t size);
// Encodes 24-bit depth values into Z8, Z16 or Z24X8.
bool GXHostEncodeDepth(const uint32_t* depth, uint32_t width, uint32_t height, uint32_t format, uint8_t* texels,
                       uint32_t size);

// The intensity that encoding gives a colour.
uint8_t GXHostLuma(uint8_t r, uint8_t g, uint8_t b);
// The colour of one 16-bit palette entry.
void GXHostDecodePaletteEntry(uint16_t entry, GXTlutFmt format, uint8_t* rgba);

// The external frame buffer's layout: pairs of pixels as Y0, Cb, Y1, Cr bytes
// (studio-range luma and chroma, the pair sharing its chroma), rows of
// `stride` pixels (the width rounded up to 16).
uint32_t GXHostXfbStride(uint32_t width);
void GXHostEncodeXfb(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* xfb);
void GXHostDecodeXfb(const uint8_t* xfb, uint32_t width, uint32_t height, uint8_t* rgba);
