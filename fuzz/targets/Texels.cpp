// Texels: the input is a format byte, width and height (1 to 64 each), a
// palette format byte and a palette entry count, then the texels (and the
// palette behind them); decoded, and drawn as a texture when they decode.
#include "HostSdk/GX/GX.h"
#include "HostSdk/GX/GXTexel.h"
#include "fuzz/FuzzTarget.h"
#include "support/GXScreen.h"
#include "support/TextureWriter.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr size_t scHeaderBytes = 5;
// The order is part of the input format: the first byte, modulo the 14 entries, picks the format,
// so 16 gives GX_TF_IA4. Reordering changes what stored inputs mean.
constexpr GXTexFmt scFormats[] = {GX_TF_I4, GX_TF_I8, GX_TF_IA4,   GX_TF_IA8,  GX_TF_RGB565, GX_TF_RGB5A3, GX_TF_RGBA8,
                                  GX_TF_C4, GX_TF_C8, GX_TF_C14X2, GX_TF_CMPR, GX_TF_Z8,     GX_TF_Z16,    GX_TF_Z24X8};

void setUp()
{
    // Static because GX goes on using the FIFO after this function returns.
    static uint8_t sFifo[4096];
    GXInit(sFifo, sizeof(sFifo));
}

void run(const uint8_t* data, size_t size)
{
    if (size < scHeaderBytes)
    {
        return;
    }
    const GXTexFmt format = scFormats[data[0] % (sizeof(scFormats) / sizeof(scFormats[0]))];
    // A byte of 0 gives 1, 63 gives 64 and 64 wraps to 1, so neither side is ever zero.
    const uint32_t width = 1 + data[1] % 64, height = 1 + data[2] % 64;
    const GXTlutFmt tlutFormat = GXTlutFmt(data[3] % 3);
    const uint32_t entries = data[4];
    const uint8_t* texels = data + scHeaderBytes;
    const uint32_t texelBytes = uint32_t(size - scHeaderBytes);
    const uint32_t levelSize = GXHostTexelLevelSize(width, height, format);
    // The palette follows the texel level. When the data is too short for that level, the palette
    // overlaps the texels instead, which keeps the pointer inside the input.
    const uint8_t* palette = texelBytes >= levelSize ? texels + levelSize : texels;
    // An entry takes two bytes, so the claimed count is cut to what is left: with a 64-byte level
    // and 100 bytes after the header, at most 18 entries.
    const uint32_t paletteEntries = uint32_t(std::min<size_t>(entries, (texels + texelBytes - palette) / 2));
    const GXHostPalette tlut = {palette, paletteEntries, tlutFormat};
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    if (!GXHostDecodeTexels(texels, texelBytes, width, height, format, &tlut, rgba.data()))
    {
        return;
    }
    // The same bytes through the drawing path, which checks them again: from one
    // buffer, so the texture cache reuses its GL textures from input to input.
    static std::vector<uint8_t> sTexels;
    sTexels.assign(texels, texels + texelBytes);
    // The palette's offset is taken against the old texels pointer, so this must come before
    // texels is redirected to the buffer.
    palette = sTexels.data() + (palette - texels);
    texels = sTexels.data();
    // The buffer can keep its address while its bytes change, so cached textures have to be
    // dropped or an earlier input's texels could be drawn.
    GXInvalidateTexAll();
    GXTestScreenState();
    GXTlutObj tlutObj;
    GXInitTlutObj(&tlutObj, palette, tlutFormat, uint16_t(paletteEntries));
    GXLoadTlut(&tlutObj, GX_TLUT0);
    GXTexObj obj;
    // The object names GX_TLUT0, the slot the palette was loaded into above.
    GXInitTexObjCI(&obj, texels, uint16_t(width), uint16_t(height), format, GX_REPEAT, GX_CLAMP, false, GX_TLUT0);
    GXLoadTexObj(&obj, GX_TEXMAP0);
    GXSetNumTexGens(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    // Exactly three vertices must follow, each a position and then a texture coordinate, as the
    // descriptors declare.
    GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
    GXPosition3f32(0, 0, 1);
    GXTexCoord2f32(0, 0);
    GXPosition3f32(8, 0, 1);
    GXTexCoord2f32(1, 0);
    GXPosition3f32(0, 8, 1);
    GXTexCoord2f32(0, 1);
    GXEnd();
}

std::vector<std::vector<uint8_t>> seeds()
{
    std::vector<std::vector<uint8_t>> out;
    const std::vector<uint8_t> picture = TextureWriter::solid(8, 8, 0x20A0E0FF);
    for (uint8_t i = 0; i < sizeof(scFormats) / sizeof(scFormats[0]); ++i)
    {
        const EncodedTexture t = TextureWriter::encode(picture, 8, 8, scFormats[i], GX_TL_RGB5A3);
        // A format for which the encoder gives no texels gets no seed.
        if (t.mTexels.empty())
        {
            continue;
        }
        // The header mirrors what run reads: i indexes scFormats, and 7 decodes to 1 + 7 = 8, the
        // picture's side. Texels go before the palette.
        std::vector<uint8_t> seed = {i, 7, 7, GX_TL_RGB5A3, uint8_t(t.mPaletteEntries)};
        seed.insert(seed.end(), t.mTexels.begin(), t.mTexels.end());
        seed.insert(seed.end(), t.mPalette.begin(), t.mPalette.end());
        out.push_back(seed);
    }
    return out;
}
} // namespace

TARVO_FUZZ_TARGET(Texels, setUp, run, seeds)
