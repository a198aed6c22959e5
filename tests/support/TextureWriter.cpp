/*
 * Turns an RGBA8 picture into tiled texels, level by level. For each level, encode reserves room
 * at the end of mTexels, encodeLevel fills it, and halve makes the next smaller picture.
 * encodeLevel has three routes: CMPR blocks are compressed here, direct-colour formats go to
 * GXHostEncodeTexels, and palette formats write indices while collecting colours. The palette in
 * the result is shared by the levels and grows from one to the next. A level that fails discards
 * the whole result.
 */
#include "support/TextureWriter.h"

#include "HostSdk/GX/GXTexel.h"

#include <algorithm>
#include <cstring>

namespace
{
// Packs one texel into a 16-bit palette entry: IA8 puts alpha in the high byte and luma in the low
// one, RGB565 drops alpha, and the default branch makes RGB5A3.
uint16_t paletteEntry(const uint8_t* c, GXTlutFmt format)
{
    switch (format)
    {
    case GX_TL_IA8:
        return uint16_t(c[3] << 8 | GXHostLuma(c[0], c[1], c[2]));
    case GX_TL_RGB565:
        return uint16_t((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3);
    default:
        // RGB5A3 has two forms. From 0xE0 up, alpha would round down to 7, the highest 3-bit
        // value, so the texel is stored opaque with the top bit set and 5 bits a channel. Below
        // that it keeps 3 bits of alpha and 4 a channel: alpha 0x80 is stored as 4.
        if (c[3] >= 0xE0)
        {
            return uint16_t(0x8000 | (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3);
        }
        return uint16_t((c[3] >> 5) << 12 | (c[0] >> 4) << 8 | (c[1] >> 4) << 4 | c[2] >> 4);
    }
}

// Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 0xFC00.
uint16_t to565(const uint8_t* c)
{
    return uint16_t((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3);
}

void putBe16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

// One 4x4 CMPR block: the brightest and darkest texels as end points; with any
// texel below half alpha the three-colour form whose fourth entry is clear.
void encodeCmprBlock(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, uint32_t bx, uint32_t by,
                     uint8_t* block)
{
    // Both start outside the luma range, so the first texel of at least half alpha sets both end
    // points. A block without one keeps c0 and c1 at 0.
    int bright = -1, dark = 1 << 20;
    uint16_t c0 = 0, c1 = 0;
    bool clear = false;
    for (uint32_t y = by; y < std::min(by + 4, height); ++y)
    {
        for (uint32_t x = bx; x < std::min(bx + 4, width); ++x)
        {
            const uint8_t* c = &rgba[(size_t(y) * width + x) * 4];
            if (c[3] < 128)
            {
                clear = true;
                continue;
            }
            const int luma = GXHostLuma(c[0], c[1], c[2]);
            if (luma > bright)
            {
                bright = luma;
                c0 = to565(c);
            }
            if (luma < dark)
            {
                dark = luma;
                c1 = to565(c);
            }
        }
    }
    // The order of the end points selects the form: c0 above c1 means four colours, otherwise
    // three and a clear entry. Swapping them changes the form without changing the colours.
    if (clear ? c0 > c1 : c0 < c1)
    {
        std::swap(c0, c1);
    }
    if (!clear && c0 == c1)
    {
        // Equal end points would select the three-colour form.
        if (c1 > 0)
        {
            --c1;
        }
        else
        {
            ++c0;
        }
    }
    putBe16(block, c0);
    putBe16(block + 2, c1);
    // Decode the palette the way the reader does, then pick the nearest entry.
    uint8_t palette[4][4];
    // Room for one decoded 8x8 CMPR tile of RGBA8.
    std::vector<uint8_t> entries(8 * 8 * 4);
    for (uint32_t i = 0; i < 4; ++i)
    {
        uint8_t probe[32] = {};
        std::memcpy(probe, block, 4);
        // The first texel's index sits in the top two bits of the byte after the end points, so i
        // = 3 gives 0xC0 and the first decoded texel is palette entry 3.
        probe[4] = uint8_t(i << 6);
        GXHostDecodeTexels(probe, 32, 8, 8, GX_TF_CMPR, nullptr, entries.data());
        std::memcpy(palette[i], entries.data(), 4);
    }
    for (uint32_t y = 0; y < 4; ++y)
    {
        uint8_t row = 0;
        for (uint32_t x = 0; x < 4; ++x)
        {
            // Texels beyond the picture's edge keep index 0.
            uint32_t best = 0;
            if (bx + x < width && by + y < height)
            {
                const uint8_t* c = &rgba[(size_t(by + y) * width + bx + x) * 4];
                int bestError = 1 << 30;
                for (uint32_t i = 0; i < 4; ++i)
                {
                    // Clear texels may match just the clear entry and the others just opaque ones,
                    // however close the colours are.
                    if ((c[3] < 128) != (palette[i][3] == 0))
                    {
                        continue;
                    }
                    int error = 0;
                    for (int k = 0; k < 3; ++k)
                    {
                        error += (c[k] - palette[i][k]) * (c[k] - palette[i][k]);
                    }
                    if (error < bestError)
                    {
                        bestError = error;
                        best = i;
                    }
                }
            }
            // The leftmost texel takes the top two bits: x = 1 is shifted by 4.
            row = uint8_t(row | best << (6 - 2 * x));
        }
        block[4 + y] = row;
    }
}

// Encodes one level into the size bytes at out. Returns false when the palette overflows or
// GXHostEncodeTexels refuses; the palette in result is replaced only on success.
bool encodeLevel(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, GXTexFmt format,
                 GXTlutFmt paletteFormat, uint8_t* out, uint32_t size, EncodedTexture& result)
{
    if (format == GX_TF_CMPR)
    {
        std::memset(out, 0, size);
        for (uint32_t by = 0; by < height; by += 4)
        {
            for (uint32_t bx = 0; bx < width; bx += 4)
            {
                uint32_t index;
                const uint32_t tile = GXHostTexelTile(format, width, bx, by, &index);
                // An 8x8 tile holds four 8-byte blocks, left to right and then down. The block at
                // bx = 12, by = 4 is the fourth of its tile, 24 bytes in.
                encodeCmprBlock(rgba, width, height, bx, by, out + tile + ((by % 8) / 4 * 2 + (bx % 8) / 4) * 8);
            }
        }
        return true;
    }
    if (!GXHostIsPaletteFormat(format))
    {
        return GXHostEncodeTexels(rgba.data(), width, height, format, out, size);
    }
    const uint32_t maxEntries = format == GX_TF_C4 ? 16 : format == GX_TF_C8 ? 256 : 16384;
    std::vector<uint16_t> entries;
    // Starts from the colours of the earlier levels, in their order, because the indices already
    // written refer to them.
    for (size_t i = 0; i < result.mPalette.size(); i += 2)
    {
        entries.push_back(uint16_t(result.mPalette[i] << 8 | result.mPalette[i + 1]));
    }
    // The C4 branch ORs nibbles in, so the bytes must start at zero; tile padding is left as index
    // 0.
    std::memset(out, 0, size);
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint16_t entry = paletteEntry(&rgba[(size_t(y) * width + x) * 4], paletteFormat);
            // Colours are compared after packing, so two that reduce to the same 16-bit value
            // share an index.
            auto found = std::find(entries.begin(), entries.end(), entry);
            if (found == entries.end())
            {
                if (entries.size() == maxEntries)
                {
                    return false;
                }
                entries.push_back(entry);
                found = entries.end() - 1;
            }
            const uint32_t index = uint32_t(found - entries.begin());
            uint32_t i;
            uint8_t* tile = out + GXHostTexelTile(format, width, x, y, &i);
            if (format == GX_TF_C4)
            {
                // Even texels use the high nibble: i = 5 goes to the low nibble of byte 2.
                tile[i / 2] = uint8_t(tile[i / 2] | index << (i % 2 ? 0 : 4));
            }
            else if (format == GX_TF_C8)
            {
                tile[i] = uint8_t(index);
            }
            else
            {
                putBe16(tile + 2 * i, uint16_t(index));
            }
        }
    }
    result.mPalette.clear();
    for (uint16_t entry : entries)
    {
        result.mPalette.push_back(uint8_t(entry >> 8));
        result.mPalette.push_back(uint8_t(entry));
    }
    result.mPaletteEntries = uint16_t(entries.size());
    return true;
}

// Averages 2x2 texels a channel, alpha included, and never goes below one texel a side.
std::vector<uint8_t> halve(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height)
{
    const uint32_t w = std::max(1u, width / 2), h = std::max(1u, height / 2);
    std::vector<uint8_t> out(size_t(w) * h * 4);
    for (uint32_t y = 0; y < h; ++y)
    {
        for (uint32_t x = 0; x < w; ++x)
        {
            for (int k = 0; k < 4; ++k)
            {
                uint32_t sum = 0;
                for (uint32_t dy = 0; dy < 2; ++dy)
                {
                    for (uint32_t dx = 0; dx < 2; ++dx)
                    {
                        // The clamp matters when a side is already 1: that row or column is then
                        // read twice. With an odd width such as 5 the new width is 2, and the last
                        // column is not sampled.
                        const uint32_t sx = std::min(2 * x + dx, width - 1), sy = std::min(2 * y + dy, height - 1);
                        sum += rgba[(size_t(sy) * width + sx) * 4 + k];
                    }
                }
                // Adding 2 rounds to nearest: a sum of 6 gives 2, not 1.
                out[(size_t(y) * w + x) * 4 + k] = uint8_t((sum + 2) / 4);
            }
        }
    }
    return out;
}
} // namespace

EncodedTexture TextureWriter::encode(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, GXTexFmt format,
                                     GXTlutFmt paletteFormat, uint32_t levels)
{
    EncodedTexture result;
    std::vector<uint8_t> level = rgba;
    uint32_t w = width, h = height;
    for (uint32_t l = 0; l < levels; ++l)
    {
        const uint32_t size = GXHostTexelLevelSize(w, h, format);
        // Also catches a picture with fewer bytes than its width and height need, before they are
        // read.
        if (size == 0 || level.size() < size_t(w) * h * 4)
        {
            return {};
        }
        const size_t at = result.mTexels.size();
        result.mTexels.resize(at + size);
        // The pointer is taken after the resize and encodeLevel leaves mTexels' size alone, so it
        // stays valid throughout the call.
        if (!encodeLevel(level, w, h, format, paletteFormat, result.mTexels.data() + at, size, result))
        {
            return {};
        }
        level = halve(level, w, h);
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    return result;
}

std::vector<uint8_t> TextureWriter::solid(uint32_t width, uint32_t height, uint32_t rgba)
{
    std::vector<uint8_t> picture(size_t(width) * height * 4);
    for (size_t i = 0; i < picture.size(); i += 4)
    {
        // The colour is 0xRRGGBBAA: 0xFF000080 is red at half alpha.
        picture[i] = uint8_t(rgba >> 24);
        picture[i + 1] = uint8_t(rgba >> 16);
        picture[i + 2] = uint8_t(rgba >> 8);
        picture[i + 3] = uint8_t(rgba);
    }
    return picture;
}
