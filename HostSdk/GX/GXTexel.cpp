/*
 * Converts pixels between row-by-row RGBA bytes and two packed layouts: textures stored as small
 * tiles, and frames stored as Y0 Cb Y1 Cr words. The texture half rests on one table of tile
 * shapes: size checks, texel addressing, decoding and encoding all take their numbers from it, so
 * that both directions agree on where a texel lives. Palette formats decode in two steps, index
 * first and colour second. The frame half handles a row in SIMD blocks and finishes it with scalar
 * code that must give the same bytes. Nothing is kept between calls, and the caller owns the
 * buffers.
 */
#include "HostSdk/GX/GXTexel.h"

#include <bit>
#include <cstring>

#include <emmintrin.h>
#include <initializer_list>

namespace
{
// Tile shape of one format. Width times height times bits comes to 32 bytes for each row of the
// table except the 32-bit ones, which take 64; the address and size code relies on this and picks
// the tile size from mBits alone.
struct Layout
{
    uint32_t mFormat;
    uint8_t mTileWidth;
    uint8_t mTileHeight;
    uint8_t mBits;
};

constexpr Layout scLayouts[] = {
    {GX_TF_I4, 8, 8, 4},      {GX_TF_I8, 8, 4, 8},      {GX_TF_IA4, 8, 4, 8},    {GX_TF_IA8, 4, 4, 16},
    {GX_TF_RGB565, 4, 4, 16}, {GX_TF_RGB5A3, 4, 4, 16}, {GX_TF_RGBA8, 4, 4, 32}, {GX_TF_C4, 8, 8, 4},
    {GX_TF_C8, 8, 4, 8},      {GX_TF_C14X2, 4, 4, 16},  {GX_TF_CMPR, 8, 8, 4},   {GX_TF_Z8, 8, 4, 8},
    {GX_TF_Z16, 4, 4, 16},    {GX_TF_Z24X8, 4, 4, 32},
};

// Linear search of the table. A null result is how the functions below recognise a format they
// can't handle, so adding a row here also lets that format past their checks.
const Layout* layoutOf(uint32_t format)
{
    for (const Layout& layout : scLayouts)
    {
        if (layout.mFormat == format)
        {
            return &layout;
        }
    }
    return nullptr;
}

// Builds the value byte by byte, so it works at odd addresses and gives the same result whatever
// the host's byte order.
uint16_t be16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}
void putBe16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

// Repeats the top bits in the freed low bits so the full range is reached: 31 gives 248 | 7 = 255
// and 0 stays 0, where a plain shift would stop at 248. The input must already be masked to 5
// bits.
uint8_t expand5(uint32_t v)
{
    return uint8_t(v << 3 | v >> 2);
}
uint8_t expand6(uint32_t v)
{
    return uint8_t(v << 2 | v >> 4);
}
uint8_t expand4(uint32_t v)
{
    // Multiplying by 17 copies the nibble into both halves: 0xA becomes 0xAA.
    return uint8_t(v * 17);
}
uint8_t expand3(uint32_t v)
{
    // Three bits are repeated two and a half times: 5 (101) gives 160 | 20 | 2 = 182, and 7 gives
    // 255.
    return uint8_t(v << 5 | v << 2 | v >> 1);
}

void put(uint8_t* rgba, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    rgba[0] = r;
    rgba[1] = g;
    rgba[2] = b;
    rgba[3] = a;
}

void decode565(uint16_t v, uint8_t* rgba)
{
    put(rgba, expand5(v >> 11), expand6((v >> 5) & 63), expand5(v & 31), 255);
}

// The top bit selects the form. Set, the entry is opaque with 5 bits per colour; clear, it has 3
// bits of alpha and 4 per colour. So 0x7FFF is also opaque white, since alpha 7 expands to 255.
void decode5A3(uint16_t v, uint8_t* rgba)
{
    if (v & 0x8000)
    {
        put(rgba, expand5((v >> 10) & 31), expand5((v >> 5) & 31), expand5(v & 31), 255);
    }
    else
    {
        put(rgba, expand4((v >> 8) & 15), expand4((v >> 4) & 15), expand4(v & 15), expand3((v >> 12) & 7));
    }
}

// Where texel (x, y) lives: the byte offset of its tile and its index in the tile.
struct TexelPlace
{
    uint32_t mTileOffset;
    // Counts texels, not bytes, row by row from the tile's top left; callers scale it by the texel
    // size.
    uint32_t mIndex;
};
// For an 8x4 format of 8 bits with width 10, texel (9, 5) gives 2 tiles across, tile 1 * 2 + 1 =
// 3, offset 96 and index 1 * 8 + 1 = 9. The width must be that of the level itself, because a
// partly filled last tile still takes a whole tile.
TexelPlace placeOf(const Layout& layout, uint32_t width, uint32_t x, uint32_t y)
{
    const uint32_t tilesAcross = (width + layout.mTileWidth - 1) / layout.mTileWidth;
    const uint32_t tileBytes = layout.mBits == 32 ? 64u : 32u;
    const uint32_t tile = (y / layout.mTileHeight) * tilesAcross + x / layout.mTileWidth;
    return {tile * tileBytes, (y % layout.mTileHeight) * layout.mTileWidth + x % layout.mTileWidth};
}

// One texel of a CMPR tile: four 4x4 blocks (top left, top right, bottom left,
// bottom right), each two RGB565 colours and 2-bit indices, leftmost texel in
// the high bits.
void decodeCmpr(const uint8_t* tile, uint32_t tx, uint32_t ty, uint8_t* rgba)
{
    // Blocks are 8 bytes each, so tx = 5, ty = 2 selects block 1 at byte 8. Its index is then in
    // byte 4 + 2 of the block, shifted right by 6 - 2 * 1 = 4.
    const uint8_t* block = tile + ((ty / 4) * 2 + tx / 4) * 8;
    const uint16_t c0 = be16(block);
    const uint16_t c1 = be16(block + 2);
    const uint32_t index = (block[4 + ty % 4] >> (6 - 2 * (tx % 4))) & 3;
    uint8_t colours[4][4];
    decode565(c0, colours[0]);
    decode565(c1, colours[1]);
    for (int i = 0; i < 3; ++i)
    {
        // The order of the two stored colours, compared as raw 16-bit values, picks the mode. With
        // c0 greater, entries 2 and 3 are blends at one and two thirds; otherwise entry 2 is the
        // midpoint and entry 3 is transparent black. Swapping the colours in an encoded block
        // therefore changes more than the meaning of its indices.
        if (c0 > c1)
        {
            colours[2][i] = uint8_t((2 * colours[0][i] + colours[1][i]) / 3);
            colours[3][i] = uint8_t((colours[0][i] + 2 * colours[1][i]) / 3);
        }
        else
        {
            colours[2][i] = uint8_t((colours[0][i] + colours[1][i]) / 2);
            colours[3][i] = 0;
        }
    }
    colours[2][3] = 255;
    colours[3][3] = c0 > c1 ? 255 : 0;
    std::memcpy(rgba, colours[index], 4);
}
} // namespace

// On an unknown format it returns false and leaves the three outputs as they were.
bool GXHostTexelLayout(uint32_t format, uint32_t* tileWidth, uint32_t* tileHeight, uint32_t* bitsPerTexel)
{
    const Layout* layout = layoutOf(format);
    if (!layout)
    {
        return false;
    }
    *tileWidth = layout->mTileWidth;
    *tileHeight = layout->mTileHeight;
    *bitsPerTexel = layout->mBits;
    return true;
}

// Counts whole tiles, so an edge that cuts through a tile is rounded up: 10 by 5 texels of an 8x4
// format take 2 * 2 tiles, 128 bytes. Zero stands for every refusal: unknown format, empty level
// or a size over 32 bits.
uint32_t GXHostTexelLevelSize(uint32_t width, uint32_t height, uint32_t format)
{
    const Layout* layout = layoutOf(format);
    if (!layout || width == 0 || height == 0)
    {
        return 0;
    }
    // Widening before the round-up keeps width + mTileWidth - 1 from wrapping for widths near the
    // 32-bit limit.
    const uint64_t tilesAcross = (uint64_t(width) + layout->mTileWidth - 1) / layout->mTileWidth;
    const uint64_t tilesDown = (uint64_t(height) + layout->mTileHeight - 1) / layout->mTileHeight;
    const uint64_t bytes = tilesAcross * tilesDown * (layout->mBits == 32 ? 64u : 32u);
    // A size that does not fit in 32 bits is no texture at all.
    return bytes <= 0xFFFFFFFFu ? uint32_t(bytes) : 0;
}

// Returns the tile's byte offset and, through the pointer, the texel's index in it. An unknown
// format gives 0 and 0, which is also the proper answer for texel (0, 0), so the result alone
// can't tell the two apart. Coordinates are not checked against the level. For CMPR the index runs
// across the whole 8x8 tile and ignores its inner blocks.
uint32_t GXHostTexelTile(uint32_t format, uint32_t width, uint32_t x, uint32_t y, uint32_t* indexInTile)
{
    const Layout* layout = layoutOf(format);
    if (!layout)
    {
        *indexInTile = 0;
        return 0;
    }
    const TexelPlace place = placeOf(*layout, width, x, y);
    *indexInTile = place.mIndex;
    return place.mTileOffset;
}

bool GXHostIsPaletteFormat(uint32_t format)
{
    return format == GX_TF_C4 || format == GX_TF_C8 || format == GX_TF_C14X2;
}

uint8_t GXHostLuma(uint8_t r, uint8_t g, uint8_t b)
{
    // The weights add up to 256, so a grey keeps its value exactly: (v * 256 + 128) >> 8 is v. The
    // 128 rounds to nearest.
    return uint8_t((r * 77u + g * 150u + b * 29u + 128u) >> 8);
}

void GXHostDecodePaletteEntry(uint16_t entry, GXTlutFmt format, uint8_t* rgba)
{
    switch (format)
    {
    case GX_TL_IA8:
        // Intensity is the low byte and alpha the high byte, the same order as a big-endian
        // GX_TF_IA8 texel.
        put(rgba, uint8_t(entry), uint8_t(entry), uint8_t(entry), uint8_t(entry >> 8));
        break;
    case GX_TL_RGB565:
        decode565(entry, rgba);
        break;
    default:
        decode5A3(entry, rgba);
        break;
    }
}

// Writes width * height * 4 bytes to rgba, without tile padding. The checks all come before the
// loop, so a false return leaves rgba untouched. The input must cover whole tiles, including
// padding beyond the right and bottom edges. A palette is needed for the palette formats only and
// may be null otherwise.
bool GXHostDecodeTexels(const uint8_t* texels, uint32_t size, uint32_t width, uint32_t height, uint32_t format,
                        const GXHostPalette* palette, uint8_t* rgba)
{
    const Layout* layout = layoutOf(format);
    const uint32_t levelSize = GXHostTexelLevelSize(width, height, format);
    if (!layout || levelSize == 0 || size < levelSize || !texels)
    {
        return false;
    }
    if (GXHostIsPaletteFormat(format) && (!palette || !palette->mpEntries))
    {
        return false;
    }
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const TexelPlace place = placeOf(*layout, width, x, y);
            const uint8_t* tile = texels + place.mTileOffset;
            const uint32_t i = place.mIndex;
            uint8_t* out = rgba + (size_t(y) * width + x) * 4;
            uint32_t index = 0;
            // Two ways out of this switch: direct formats write their pixel and continue with the
            // next texel, while palette formats set index and break to the lookup below. A direct
            // case that ended in break would go on to use a palette that may be null.
            switch (format)
            {
            case GX_TF_I4:
            {
                // Two texels share a byte, with the even one in the high nibble. The intensity
                // also serves as alpha.
                const uint8_t v = expand4((tile[i / 2] >> (i % 2 ? 0 : 4)) & 15);
                put(out, v, v, v, v);
                continue;
            }
            case GX_TF_I8:
            case GX_TF_Z8:
                put(out, tile[i], tile[i], tile[i], tile[i]);
                continue;
            case GX_TF_IA4:
            {
                const uint8_t v = expand4(tile[i] & 15);
                put(out, v, v, v, expand4(tile[i] >> 4));
                continue;
            }
            case GX_TF_IA8:
            case GX_TF_Z16:
                // Alpha is stored first. A Z16 texel read this way puts its high byte in alpha and
                // its low byte in the three colours.
                put(out, tile[2 * i + 1], tile[2 * i + 1], tile[2 * i + 1], tile[2 * i]);
                continue;
            case GX_TF_RGB565:
                decode565(be16(tile + 2 * i), out);
                continue;
            case GX_TF_RGB5A3:
                decode5A3(be16(tile + 2 * i), out);
                continue;
            case GX_TF_RGBA8:
            case GX_TF_Z24X8:
                // The 64-byte tile is split in two: 32 bytes of alpha and red pairs, then 32 bytes
                // of green and blue pairs. Texel 3 thus has its bytes at 6, 7, 38 and 39.
                put(out, tile[2 * i + 1], tile[32 + 2 * i], tile[32 + 2 * i + 1], tile[2 * i]);
                continue;
            case GX_TF_CMPR:
                // Takes the position in the tile instead of place.mIndex, because the texels are
                // grouped in 4x4 blocks and not in rows across the tile.
                decodeCmpr(tile, x % 8, y % 8, out);
                continue;
            case GX_TF_C4:
                index = (tile[i / 2] >> (i % 2 ? 0 : 4)) & 15;
                break;
            case GX_TF_C8:
                index = tile[i];
                break;
            default: // GX_TF_C14X2
                // Only the low 14 bits are the index; the top two are dropped.
                index = be16(tile + 2 * i) & 0x3FFF;
                break;
            }
            // Indices come from the image data and may exceed the palette. This test keeps the
            // read inside mEntries, and such texels become transparent black.
            if (index < palette->mEntries)
            {
                GXHostDecodePaletteEntry(be16(palette->mpEntries + 2 * index), palette->mFormat, out);
            }
            else
            {
                put(out, 0, 0, 0, 0);
            }
        }
    }
    return true;
}

namespace
{
// Zeroes a level of `format` in `texels` and gives `texel` every texel's tile,
// index in the tile and position, row by row; false when the level does not fit.
template <typename F>
bool encodeLevel(uint32_t width, uint32_t height, uint32_t format, uint8_t* texels, uint32_t size, F&& texel)
{
    const Layout* layout = layoutOf(format);
    const uint32_t levelSize = GXHostTexelLevelSize(width, height, format);
    if (!layout || levelSize == 0 || size < levelSize)
    {
        return false;
    }
    // The clearing matters twice: 4-bit texels are OR-ed into their byte two at a time, and the
    // padding texels of edge tiles, which the loop never visits, would otherwise keep old buffer
    // contents. Bytes past levelSize are not touched.
    std::memset(texels, 0, levelSize);
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const TexelPlace place = placeOf(*layout, width, x, y);
            texel(texels + place.mTileOffset, place.mIndex, x, y);
        }
    }
    return true;
}
} // namespace

// Inverse of the decoder for the direct colour formats. Precision is cut by dropping low bits, not
// by rounding, and the intensity formats keep only luma, so a round trip is not exact in general.
bool GXHostEncodeTexels(const uint8_t* rgba, uint32_t width, uint32_t height, uint32_t format, uint8_t* texels,
                        uint32_t size)
{
    // Depends on the numeric order of the format constants: whatever passes here without a case of
    // its own in the switch is written as RGBA8. Values missing from the layout table are still
    // refused by encodeLevel.
    if (format > GX_TF_RGBA8)
    {
        return false;
    }
    return encodeLevel(width, height, format, texels, size,
                       [&](uint8_t* tile, uint32_t i, uint32_t x, uint32_t y)
                       {
                           const uint8_t* in = rgba + (size_t(y) * width + x) * 4;
                           const uint8_t r = in[0], g = in[1], b = in[2], a = in[3];
                           const uint8_t luma = GXHostLuma(r, g, b);
                           switch (format)
                           {
                           case GX_TF_I4:
                               // Needs |= because the neighbouring texel shares the byte; a plain
                               // store would erase it.
                               tile[i / 2] |= uint8_t((luma >> 4) << (i % 2 ? 0 : 4));
                               break;
                           case GX_TF_I8:
                               tile[i] = luma;
                               break;
                           case GX_TF_IA4:
                               tile[i] = uint8_t((a >> 4) << 4 | luma >> 4);
                               break;
                           case GX_TF_IA8:
                               tile[2 * i] = a;
                               tile[2 * i + 1] = luma;
                               break;
                           case GX_TF_RGB565:
                               putBe16(tile + 2 * i, uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3));
                               break;
                           case GX_TF_RGB5A3:
                               // From 0xE0 upward the top three alpha bits are all set and would
                               // decode to 255 anyway, so the opaque form loses no alpha and gains
                               // a colour bit. At 0xDF alpha becomes 6, which decodes to 219.
                               if (a >= 0xE0)
                               {
                                   putBe16(tile + 2 * i, uint16_t(0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3));
                               }
                               else
                               {
                                   // Alpha is at most 6 here, so bit 15 stays clear, as the
                                   // decoder needs to recognise this form.
                                   putBe16(tile + 2 * i,
                                           uint16_t((a >> 5) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4));
                               }
                               break;
                           default: // GX_TF_RGBA8
                               tile[2 * i] = a;
                               tile[2 * i + 1] = r;
                               tile[32 + 2 * i] = g;
                               tile[32 + 2 * i + 1] = b;
                               break;
                           }
                       });
}

// Takes one 24-bit depth per 32-bit element, row by row, and keeps the most significant bits the
// format has room for. Depth 0x123456 is stored as 12 in Z8, as 12 34 in Z16, and as FF 12 in the
// first half and 34 56 in the second half of a Z24X8 tile.
bool GXHostEncodeDepth(const uint32_t* depth, uint32_t width, uint32_t height, uint32_t format, uint8_t* texels,
                       uint32_t size)
{
    if (format != GX_TF_Z8 && format != GX_TF_Z16 && format != GX_TF_Z24X8)
    {
        return false;
    }
    return encodeLevel(width, height, format, texels, size,
                       [&](uint8_t* tile, uint32_t i, uint32_t x, uint32_t y)
                       {
                           // Bits above the 24th are discarded, so they can't leak into the stored
                           // bytes.
                           const uint32_t z = depth[size_t(y) * width + x] & 0xFFFFFF;
                           if (format == GX_TF_Z8)
                           {
                               tile[i] = uint8_t(z >> 16);
                           }
                           else if (format == GX_TF_Z16)
                           {
                               putBe16(tile + 2 * i, uint16_t(z >> 8));
                           }
                           else
                           {
                               tile[2 * i] = 0xFF;
                               tile[2 * i + 1] = uint8_t(z >> 16);
                               tile[32 + 2 * i] = uint8_t(z >> 8);
                               tile[32 + 2 * i + 1] = uint8_t(z);
                           }
                       });
}

namespace
{
uint8_t clampByte(int v)
{
    return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}
} // namespace

// Row length in pixels, rounded up to a multiple of 16: 650 gives 656. Pixels take two bytes, so
// callers double it to get bytes.
uint32_t GXHostXfbStride(uint32_t width)
{
    return (width + 15u) & ~15u;
}

namespace
{
// One pixel pair (RGBA, eight bytes) into its Y0 Cb Y1 Cr word. Luma stays
// within 16..235 and each chroma within 16..240: no clamping needed.
void encodePair(const uint8_t* in, uint8_t* out)
{
    const int r0 = in[0], g0 = in[1], b0 = in[2], r1 = in[4], g1 = in[5], b1 = in[6];
    // Both pixels share one Cb and one Cr, taken from their summed colours. That is why chroma
    // divides by 512, twice the 256 that scales luma.
    const int r = r0 + r1, g = g0 + g1, b = b0 + b1;
    out[0] = uint8_t(16 + ((66 * r0 + 129 * g0 + 25 * b0 + 128) >> 8));
    // The chroma weights add up to zero, so greys give exactly 128. Integer division rounds toward
    // zero here; a right shift would round negative values down and give other results.
    out[1] = uint8_t(128 + (-38 * r - 74 * g + 112 * b + 256) / 512);
    out[2] = uint8_t(16 + ((66 * r1 + 129 * g1 + 25 * b1 + 128) >> 8));
    out[3] = uint8_t(128 + (112 * r - 94 * g - 18 * b + 256) / 512);
}

// The same for four pairs at once, with the same integer arithmetic: the
// weighted sums are linear, so a pair's chroma is the sum of its pixels' parts.
// Sums of neighbouring 32-bit lanes over two registers: [a0+a1, a2+a3, b0+b1, b2+b3].
inline __m128i pairSums(__m128i a, __m128i b)
{
    // The casts only relabel the bits, to borrow the float shuffle that picks lanes from two
    // registers; no number is converted.
    const __m128 fa = _mm_castsi128_ps(a), fb = _mm_castsi128_ps(b);
    const __m128i evens = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odds = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_add_epi32(evens, odds);
}
// (n + 256) / 512 rounded toward zero, plus 128.
inline __m128i chroma(__m128i n)
{
    n = _mm_add_epi32(n, _mm_set1_epi32(256));
    // An arithmetic shift rounds down, so negative values first get 511 added. With n = -44 after
    // the rounding step, (-44 + 511) >> 9 is 0, as in -44 / 512, where the bare shift would give
    // -1.
    n = _mm_add_epi32(n, _mm_and_si128(_mm_srai_epi32(n, 31), _mm_set1_epi32(511)));
    return _mm_add_epi32(_mm_srai_epi32(n, 9), _mm_set1_epi32(128));
}
// Eight RGBA pixels into four Y0 Cb Y1 Cr words.
inline void encodeEightPixels(const uint8_t* in, uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    // The fourth weight is zero so that alpha drops out. Each multiply-add leaves a red-green part
    // and a blue part per pixel, which pairSums then joins.
    const __m128i lumaWeights = _mm_setr_epi16(66, 129, 25, 0, 66, 129, 25, 0);
    const __m128i cbWeights = _mm_setr_epi16(-38, -74, 112, 0, -38, -74, 112, 0);
    const __m128i crWeights = _mm_setr_epi16(112, -94, -18, 0, 112, -94, -18, 0);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i p01 = _mm_unpacklo_epi8(a, zero), p23 = _mm_unpackhi_epi8(a, zero);
    const __m128i p45 = _mm_unpacklo_epi8(b, zero), p67 = _mm_unpackhi_epi8(b, zero);
    // Luma of each pixel: [y0 y1 y2 y3], [y4 y5 y6 y7].
    const __m128i lumaA = pairSums(_mm_madd_epi16(p01, lumaWeights), _mm_madd_epi16(p23, lumaWeights));
    const __m128i lumaB = pairSums(_mm_madd_epi16(p45, lumaWeights), _mm_madd_epi16(p67, lumaWeights));
    const __m128i round = _mm_set1_epi32(128), black = _mm_set1_epi32(16);
    const __m128i yA = _mm_add_epi32(_mm_srai_epi32(_mm_add_epi32(lumaA, round), 8), black);
    const __m128i yB = _mm_add_epi32(_mm_srai_epi32(_mm_add_epi32(lumaB, round), 8), black);
    // Chroma of each pair, from the sum of its two pixels' weighted parts.
    const __m128i cb = chroma(pairSums(pairSums(_mm_madd_epi16(p01, cbWeights), _mm_madd_epi16(p23, cbWeights)),
                                       pairSums(_mm_madd_epi16(p45, cbWeights), _mm_madd_epi16(p67, cbWeights))));
    // The inner sums give one value per pixel, the outer one adds neighbouring pixels, leaving one
    // lane per pair in the order of the output words.
    const __m128i cr = chroma(pairSums(pairSums(_mm_madd_epi16(p01, crWeights), _mm_madd_epi16(p23, crWeights)),
                                       pairSums(_mm_madd_epi16(p45, crWeights), _mm_madd_epi16(p67, crWeights))));
    // Splits luma into even pixels (Y0 of each word) and odd pixels (Y1).
    const __m128 fa = _mm_castsi128_ps(yA), fb = _mm_castsi128_ps(yB);
    const __m128i first = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i second = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
    // Each lane holds a value below 256, so the shifted parts can't overlap. Stored little-endian,
    // the lowest byte comes first, giving Y0 Cb Y1 Cr in memory.
    const __m128i words = _mm_or_si128(_mm_or_si128(first, _mm_slli_epi32(cb, 8)),
                                       _mm_or_si128(_mm_slli_epi32(second, 16), _mm_slli_epi32(cr, 24)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), words);
}
} // namespace

// The input rows are packed tightly, while output rows are stride * 2 bytes apart, so xfb must
// hold height * stride * 2 bytes. Input alpha is ignored.
void GXHostEncodeXfb(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* xfb)
{
    // Runs for every shown frame: four pairs at a time.
    const uint32_t stride = GXHostXfbStride(width);
    const uint32_t pairs = width / 2;
    for (uint32_t y = 0; y < height; ++y)
    {
        uint8_t* out = xfb + size_t(y) * stride * 2;
        const uint8_t* in = rgba + size_t(y) * width * 4;
        uint32_t i = 0;
        // A block reads 32 bytes and writes 16, so it runs only while four whole pairs remain in
        // the row; the loop after it takes up to three more.
        for (; i + 4 <= pairs; i += 4)
        {
            encodeEightPixels(in + 8 * i, out + 4 * i);
        }
        for (; i < pairs; ++i)
        {
            encodePair(in + 8 * i, out + 4 * i);
        }
        if (width & 1)
        {
            // The last pixel of an odd row pairs with itself.
            uint8_t last[8];
            std::memcpy(last, in + 8 * pairs, 4);
            std::memcpy(last + 4, in + 8 * pairs, 4);
            encodePair(last, out + 4 * pairs);
        }
        // Bytes that hold pixels, with an odd width rounded up to a full pair. At width 5 that is
        // 12 of the row's 32 bytes, and the remaining 20 are cleared so the padding doesn't depend
        // on what the buffer held before.
        const size_t used = size_t((width + 1) & ~1u) * 2;
        if (used < size_t(stride) * 2)
        {
            std::memset(out + used, 0, size_t(stride) * 2 - used);
        }
    }
}

namespace
{
// One pixel of a pair: its luma and the pair's chroma back to RGB.
void decodePixel(const uint8_t* pair, uint32_t which, uint8_t* out)
{
    // Fixed-point with 8 fraction bits: 298 / 256 stretches 16..235 back to the full range. Luma
    // 235 gives (298 * 219 + 128) >> 8 = 255, and 16 gives 0. Values outside that range, or strong
    // chroma, can overshoot, hence the clamps.
    const int luma = 298 * (pair[which ? 2 : 0] - 16);
    const int cb = pair[1] - 128, cr = pair[3] - 128;
    out[0] = clampByte((luma + 409 * cr + 128) >> 8);
    out[1] = clampByte((luma - 100 * cb - 208 * cr + 128) >> 8);
    out[2] = clampByte((luma + 516 * cb + 128) >> 8);
    out[3] = 255;
}

// Four Y0 Cb Y1 Cr words into eight RGBA pixels, with the same integer
// arithmetic; the packs' saturation is the clamp.
inline void decodeEightPixels(const uint8_t* in, uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    // Subtracting in 16-bit lanes lets the differences go negative, which the signed multiply-adds
    // below expect.
    const __m128i offsets = _mm_setr_epi16(16, 128, 16, 128, 16, 128, 16, 128);
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    // Per half: y0 cb y1 cr of two pairs, offsets removed.
    const __m128i halves[2] = {_mm_sub_epi16(_mm_unpacklo_epi8(words, zero), offsets),
                               _mm_sub_epi16(_mm_unpackhi_epi8(words, zero), offsets)};
    const __m128i redWeights = _mm_setr_epi16(298, 409, 298, 409, 298, 409, 298, 409);
    const __m128i blueWeights = _mm_setr_epi16(298, 516, 298, 516, 298, 516, 298, 516);
    const __m128i lumaWeights = _mm_setr_epi16(298, 0, 298, 0, 298, 0, 298, 0);
    const __m128i greenWeights = _mm_setr_epi16(-100, -208, -100, -208, -100, -208, -100, -208);
    const __m128i round = _mm_set1_epi32(128);
    __m128i red[2], green[2], blue[2];
    for (int i = 0; i < 2; ++i)
    {
        // Each pixel's (luma, cr), (luma, cb) and its pair's (cb, cr).
        __m128i lumaCr = _mm_shufflelo_epi16(halves[i], _MM_SHUFFLE(3, 2, 3, 0));
        // The low and high shuffles each rearrange only their own four lanes, so each pattern has
        // to be applied twice.
        lumaCr = _mm_shufflehi_epi16(lumaCr, _MM_SHUFFLE(3, 2, 3, 0));
        __m128i lumaCb = _mm_shufflelo_epi16(halves[i], _MM_SHUFFLE(1, 2, 1, 0));
        lumaCb = _mm_shufflehi_epi16(lumaCb, _MM_SHUFFLE(1, 2, 1, 0));
        __m128i cbCr = _mm_shufflelo_epi16(halves[i], _MM_SHUFFLE(3, 1, 3, 1));
        cbCr = _mm_shufflehi_epi16(cbCr, _MM_SHUFFLE(3, 1, 3, 1));
        red[i] = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(lumaCr, redWeights), round), 8);
        blue[i] = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(lumaCb, blueWeights), round), 8);
        // Green depends on three inputs but a multiply-add takes two, so luma is weighted alone
        // (its partner's weight is 0) and the chroma part is added before rounding. Rounding the
        // parts separately could differ from decodePixel.
        green[i] = _mm_srai_epi32(
            _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(lumaCb, lumaWeights), _mm_madd_epi16(cbCr, greenWeights)),
                          round),
            8);
    }
    // The first pack narrows to signed 16 bits, where these sums fit; the second saturates to
    // 0..255, matching clampByte. Red ends up in the low eight bytes and green in the high eight.
    const __m128i redGreen = _mm_packus_epi16(_mm_packs_epi32(red[0], red[1]), _mm_packs_epi32(green[0], green[1]));
    const __m128i blueAlpha = _mm_packus_epi16(_mm_packs_epi32(blue[0], blue[1]), _mm_set1_epi16(255));
    // Shifting by eight bytes brings green beside red, and the interleave makes R G pairs. The
    // same is done for blue and alpha, and the 16-bit interleaves below join the pairs into RGBA.
    const __m128i rg = _mm_unpacklo_epi8(redGreen, _mm_srli_si128(redGreen, 8));
    const __m128i ba = _mm_unpacklo_epi8(blueAlpha, _mm_srli_si128(blueAlpha, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(rg, ba));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(rg, ba));
}
} // namespace

void GXHostDecodeXfb(const uint8_t* xfb, uint32_t width, uint32_t height, uint8_t* rgba)
{
    // Runs for every frame a window shows: eight pixels at a time.
    const uint32_t stride = GXHostXfbStride(width);
    for (uint32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = xfb + size_t(y) * stride * 2;
        uint8_t* out = rgba + size_t(y) * width * 4;
        uint32_t x = 0;
        // Stops while a full block still fits, so the 32-byte store never runs past the row's
        // pixels into the next row or beyond the end of rgba.
        for (; x + 8 <= width; x += 8)
        {
            decodeEightPixels(row + 2 * x, out + 4 * x);
        }
        for (; x < width; ++x)
        {
            // x & ~1 finds the pair and x & 1 the luma within it: x = 5 reads the word at byte 8
            // and takes its Y1. With an odd width, the last pixel uses Y0 of a word the encoder
            // filled by pairing that pixel with itself.
            decodePixel(row + (x & ~1u) * 2, x & 1, out + 4 * x);
        }
    }
}
