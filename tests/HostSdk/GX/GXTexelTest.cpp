#include "HostSdk/GX/GX.h"
#include "HostSdk/GX/GXTexel.h"
#include "support/TextureWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A 4 x 4 picture whose colours every format stores exactly: grey levels that
// are multiples of 17 (4-bit intensities), opaque or fully clear alpha where a
// format keeps alpha.
std::vector<uint8_t> pattern(bool grey, bool withAlpha)
{
    std::vector<uint8_t> picture;
    for (int i = 0; i < 16; ++i)
    {
        const uint8_t v = uint8_t((i % 16) * 17);
        const uint8_t a = withAlpha && i % 3 == 0 ? 0 : 255;
        if (grey)
        {
            picture.insert(picture.end(), {v, v, v, withAlpha ? a : v});
        }
        else
        {
            // 5-6-5 exact: red and blue multiples of 8 expand back exactly only at 0 and 255.
            const uint8_t r = i & 1 ? 255 : 0, g = i & 2 ? 255 : 0, b = i & 4 ? 255 : 0;
            picture.insert(picture.end(), {r, g, b, a});
        }
    }
    return picture;
}

std::vector<uint8_t> decode(const EncodedTexture& t, uint32_t w, uint32_t h, GXTexFmt format, GXTlutFmt tlut)
{
    std::vector<uint8_t> out(size_t(w) * h * 4);
    const GXHostPalette palette = {t.mPalette.data(), t.mPaletteEntries, tlut};
    EXPECT_TRUE(GXHostDecodeTexels(t.mTexels.data(), uint32_t(t.mTexels.size()), w, h, format, &palette, out.data()));
    return out;
}
} // namespace

TEST(GXTexel, EveryFormatDecodesWhatTheWriterEncoded)
{
    struct Case
    {
        GXTexFmt mFormat;
        bool mGrey;
        bool mAlpha;
        uint32_t mSize; // one 4 x 4 level, in whole tiles
    };
    const Case cases[] = {
        {GX_TF_I4, true, false, 32},    {GX_TF_I8, true, false, 32},      {GX_TF_IA4, true, true, 32},
        {GX_TF_IA8, true, true, 32},    {GX_TF_RGB565, false, false, 32}, {GX_TF_RGB5A3, false, true, 32},
        {GX_TF_RGBA8, false, true, 64}, {GX_TF_CMPR, false, false, 32},   {GX_TF_C4, false, true, 32},
        {GX_TF_C8, false, true, 32},    {GX_TF_C14X2, false, true, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mFormat);
        std::vector<uint8_t> picture = pattern(c.mGrey, c.mAlpha);
        if (c.mFormat == GX_TF_CMPR)
        {
            // A block holds two end colours and the two between them.
            for (int i = 0; i < 16; ++i)
            {
                const uint8_t v = i % 2 ? 255 : 0;
                picture[i * 4] = picture[i * 4 + 1] = picture[i * 4 + 2] = v;
            }
        }
        const EncodedTexture encoded = TextureWriter::encode(picture, 4, 4, c.mFormat);
        ASSERT_EQ(encoded.mTexels.size(), c.mSize);
        EXPECT_EQ(GXGetTexBufferSize(4, 4, c.mFormat, false, 0), c.mSize);
        EXPECT_EQ(decode(encoded, 4, 4, c.mFormat, GX_TL_RGB5A3), picture);
    }
}

TEST(GXTexel, TilesAndBytesSitWhereTheConsolePutsThem)
{
    // RGBA8: alpha/red pairs in the tile's first 32 bytes, green/blue in the next.
    std::vector<uint8_t> rgba8(64, 0);
    rgba8[2] = 0x44;  // texel (1, 0) alpha
    rgba8[3] = 0x11;  // red
    rgba8[34] = 0x22; // green
    rgba8[35] = 0x33; // blue
    std::vector<uint8_t> out(16 * 4);
    ASSERT_TRUE(GXHostDecodeTexels(rgba8.data(), 64, 4, 4, GX_TF_RGBA8, nullptr, out.data()));
    EXPECT_EQ(out[4], 0x11);
    EXPECT_EQ(out[5], 0x22);
    EXPECT_EQ(out[6], 0x33);
    EXPECT_EQ(out[7], 0x44);

    // I8 in 8 x 4 tiles: a 16 x 8 picture's texel (9, 5) is in tile 3, index 1*8+1.
    std::vector<uint8_t> i8(4 * 32, 0);
    i8[3 * 32 + 9] = 200;
    out.assign(16 * 8 * 4, 0);
    ASSERT_TRUE(GXHostDecodeTexels(i8.data(), uint32_t(i8.size()), 16, 8, GX_TF_I8, nullptr, out.data()));
    EXPECT_EQ(out[(5 * 16 + 9) * 4], 200);

    // I4: the high nibble is the left texel.
    std::vector<uint8_t> i4(32, 0);
    i4[0] = 0xF0;
    out.assign(8 * 8 * 4, 0);
    ASSERT_TRUE(GXHostDecodeTexels(i4.data(), 32, 8, 8, GX_TF_I4, nullptr, out.data()));
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[4], 0);

    // RGB5A3: top bit set is opaque 5-5-5, else 3-bit alpha and 4-4-4.
    const uint8_t pair[32] = {0xFC, 0x00, 0x70, 0xF0};
    out.assign(16 * 4, 0);
    ASSERT_TRUE(GXHostDecodeTexels(pair, 32, 4, 4, GX_TF_RGB5A3, nullptr, out.data()));
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8),
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255}));

    // CMPR: a block of two colours, index 1 (the second) for the top-left texel.
    uint8_t cmpr[32] = {0xF8, 0x00, 0x00, 0x1F, 0x40};
    out.assign(8 * 8 * 4, 0);
    ASSERT_TRUE(GXHostDecodeTexels(cmpr, 32, 8, 8, GX_TF_CMPR, nullptr, out.data()));
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8),
              (std::vector<uint8_t>{0, 0, 255, 255, 255, 0, 0, 255}));
}

TEST(GXTexel, ShortDataUnknownFormatsAndMissingPalettesAreRefused)
{
    std::vector<uint8_t> texels(63, 0);
    std::vector<uint8_t> out(16 * 4);
    EXPECT_FALSE(GXHostDecodeTexels(texels.data(), 63, 4, 4, GX_TF_RGBA8, nullptr, out.data()));
    EXPECT_FALSE(GXHostDecodeTexels(texels.data(), 63, 4, 4, 7, nullptr, out.data()));
    EXPECT_FALSE(GXHostDecodeTexels(texels.data(), 63, 4, 4, GX_TF_C8, nullptr, out.data()));
    EXPECT_EQ(GXHostTexelLevelSize(65535, 65535, GX_TF_RGBA8), 0u);

    // An index past the palette reads as transparent black.
    const uint8_t c8[32] = {5};
    const uint8_t entries[2] = {0xFF, 0xFF};
    const GXHostPalette palette = {entries, 1, GX_TL_RGB5A3};
    out.assign(8 * 4 * 4, 0xAA);
    ASSERT_TRUE(GXHostDecodeTexels(c8, 32, 8, 4, GX_TF_C8, &palette, out.data()));
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(GXTexel, BufferSizesCountWholeTilesAndMipLevels)
{
    struct Case
    {
        uint16_t mWidth, mHeight;
        uint32_t mFormat;
        bool mMip;
        uint8_t mLevels;
        uint32_t mBytes;
    };
    const Case cases[] = {
        {640, 480, GX_TF_RGBA8, false, 0, 640 * 480 * 4},
        {640, 480, GX_TF_Z24X8, false, 0, 640 * 480 * 4},
        {5, 5, GX_TF_I4, false, 0, 32},
        {9, 1, GX_TF_I8, false, 0, 64},
        {8, 8, GX_TF_CMPR, true, 4, 32 * 4},
        {16, 16, GX_TF_RGB565, true, 3, 512 + 128 + 32},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GXGetTexBufferSize(c.mWidth, c.mHeight, c.mFormat, c.mMip, c.mLevels), c.mBytes);
    }
}

// The display copy's encoder against the conversion written out pixel by pixel:
// rows of every length class (whole groups of four pairs, a remainder, an odd
// last pixel), extreme and random colours, and the padding to the row stride.
TEST(GXTexel, DisplayCopyPairsAreTheYCbCrOfTheirPixels)
{
    for (uint32_t width : {1u, 7u, 8u, 20u, 33u, 640u})
    {
        SCOPED_TRACE(width);
        const uint32_t height = 3;
        std::vector<uint8_t> rgba(size_t(width) * height * 4);
        uint32_t seed = width;
        for (size_t i = 0; i < rgba.size(); ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            rgba[i] = i < rgba.size() / 3 ? ((seed >> 20) & 1 ? 255 : 0) : uint8_t(seed >> 24);
        }
        const uint32_t stride = GXHostXfbStride(width);
        std::vector<uint8_t> xfb(size_t(stride) * 2 * height, 0xEE);
        GXHostEncodeXfb(rgba.data(), width, height, xfb.data());
        for (uint32_t y = 0; y < height; ++y)
        {
            for (uint32_t x = 0; x < stride; x += 2)
            {
                const uint8_t* pair = &xfb[(size_t(y) * stride + x) * 2];
                if (x >= width)
                {
                    ASSERT_EQ(pair[0] | pair[1] | pair[2] | pair[3], 0) << x;
                    continue;
                }
                const uint8_t* p0 = &rgba[(size_t(y) * width + x) * 4];
                const uint8_t* p1 = x + 1 < width ? p0 + 4 : p0;
                const int r = p0[0] + p1[0], g = p0[1] + p1[1], b = p0[2] + p1[2];
                ASSERT_EQ(pair[0], 16 + ((66 * p0[0] + 129 * p0[1] + 25 * p0[2] + 128) >> 8)) << x;
                ASSERT_EQ(pair[1], 128 + (-38 * r - 74 * g + 112 * b + 256) / 512) << x;
                ASSERT_EQ(pair[2], 16 + ((66 * p1[0] + 129 * p1[1] + 25 * p1[2] + 128) >> 8)) << x;
                ASSERT_EQ(pair[3], 128 + (112 * r - 94 * g - 18 * b + 256) / 512) << x;
            }
        }
    }
}

// The shown frame's decoder against the conversion written out pixel by
// pixel: every luma with every chroma pair (each pixel depends on those three
// bytes alone), then rows of every length class with random bytes.
TEST(GXTexel, ShownPixelsAreTheRgbOfTheirPairs)
{
    const auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    const auto check = [&](const std::vector<uint8_t>& xfb, uint32_t width, uint32_t height)
    {
        std::vector<uint8_t> rgba(size_t(width) * height * 4, 0xEE);
        GXHostDecodeXfb(xfb.data(), width, height, rgba.data());
        const uint32_t stride = GXHostXfbStride(width);
        size_t wrong = 0, first = 0;
        for (uint32_t y = 0; y < height; ++y)
        {
            for (uint32_t x = 0; x < width; ++x)
            {
                const uint8_t* pair = &xfb[(size_t(y) * stride + (x & ~1u)) * 2];
                const int luma = 298 * (pair[x & 1 ? 2 : 0] - 16), cb = pair[1] - 128, cr = pair[3] - 128;
                const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
                const size_t at = size_t(y) * width + x;
                if (p[0] != clamp((luma + 409 * cr + 128) >> 8) ||
                    p[1] != clamp((luma - 100 * cb - 208 * cr + 128) >> 8) ||
                    p[2] != clamp((luma + 516 * cb + 128) >> 8) || p[3] != 255)
                {
                    first = wrong++ ? first : at;
                }
            }
        }
        EXPECT_EQ(wrong, 0u) << "first wrong pixel " << first << " of a " << width << " x " << height << " frame";
    };
    // One chroma byte a frame: rows of the other, pixels of every luma.
    for (int cb = 0; cb < 256; ++cb)
    {
        std::vector<uint8_t> xfb(256 * 256 * 2);
        for (int cr = 0; cr < 256; ++cr)
        {
            for (int luma = 0; luma < 256; luma += 2)
            {
                uint8_t* pair = &xfb[(size_t(cr) * 256 + luma) * 2];
                pair[0] = uint8_t(luma);
                pair[1] = uint8_t(cb);
                pair[2] = uint8_t(luma + 1);
                pair[3] = uint8_t(cr);
            }
        }
        check(xfb, 256, 256);
    }
    for (uint32_t width : {1u, 7u, 9u, 20u, 33u, 640u})
    {
        const uint32_t height = 3;
        std::vector<uint8_t> xfb(size_t(GXHostXfbStride(width)) * 2 * height);
        uint32_t seed = width;
        for (uint8_t& byte : xfb)
        {
            seed = seed * 1664525u + 1013904223u;
            byte = uint8_t(seed >> 24);
        }
        check(xfb, width, height);
    }
}
