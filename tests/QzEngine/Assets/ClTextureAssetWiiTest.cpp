/*
 * Drives the Wii texture asset along both ways of making one: from an image in a wad, through the
 * asset fixture, and as a blank texture built from a size and a kind. Painting works on the texels
 * of a tiled IA8 image, so address arithmetic, bounds checks and alpha access are tested together.
 * Asset and image share the same texel memory, which lets the tests compare pointers and watch the
 * host's write generations.
 */
#include <gtest/gtest.h>

#include "support/LogLines.h"
#include "AssetFixture.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/ImageBytes.h"
#include "support/ImageWriter.h"
#include "support/TextureWriter.h"

namespace
{
class ClTextureAssetWiiTest : public AssetFixture
{
};

TEST_F(ClTextureAssetWiiTest, AnImageFromAWadIsRelocatedAndBinds)
{
    const std::vector<uint8_t> data =
        ImageWriter(16, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(16, 8, 0x336699FF)).write();
    ClTextureAssetWii* texture = load<ClTextureAssetWii>("Image", data);
    ASSERT_NE(texture, nullptr);
    int width = 0, height = 0;
    EXPECT_TRUE(texture->getSize(width, height));
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(texture->getDataSize(), 16u * 8u * 4u);
    unsigned int pitch = 0;
    EXPECT_EQ(texture->lockTexture(0, pitch), texture->getImage()->mpTexel.get());
    // The pitch counts texels, not bytes: a row of 16 RGBA8 texels would be 64 bytes.
    EXPECT_EQ(pitch, 16u);
    EXPECT_EQ(texture->getPixelAlpha(0, 0, 16), 0) << "not an IA8 image";
}

TEST_F(ClTextureAssetWiiTest, ABrokenImageRefusesItsWad)
{
    std::vector<uint8_t> data = ImageWriter(8, 8, GX_TF_I8).addFrame(TextureWriter::solid(8, 8, 0)).write();
    // An 8x8 I8 image has 64 bytes of texels, so an offset of 1 MiB points far outside the data
    // and the relocation has to refuse it.
    QzImageWrite32(data, ImageWriter::scTexelOffset, 0x100000);
    EXPECT_EQ(load<ClTextureAssetWii>("Image", data), nullptr);
    EXPECT_EQ(logCount("ClImageWii: {rERROR}"), 1);
}

TEST_F(ClTextureAssetWiiTest, BlankTexturesAndTheirIA8Alpha)
{
    struct Case
    {
        int mKind;
        GXTexFmt mFormat;
    } cases[] = {{0, GX_TF_RGBA8}, {1, GX_TF_IA8}, {2, GX_TF_I4}};
    for (const Case& c : cases)
    {
        ClTextureAssetWii texture(0, 16, 8, c.mKind, nullptr);
        ASSERT_NE(texture.getImage(), nullptr);
        EXPECT_EQ(texture.getImage()->mFormat.get(), uint32_t(c.mFormat));
        EXPECT_EQ(GXGetTexObjFmt(texture.getImage()->mpTexObj.get()), c.mFormat);
        EXPECT_EQ(texture.getDataSize(), GXGetTexBufferSize(16, 8, c.mFormat, false, 0));
    }

    ClTextureAssetWii paint(0, 16, 8, 1, nullptr);
    EXPECT_EQ(paint.getPixelAlpha(15, 7, 16), 0x7E);
    // Texel (5, 6) of a 16-wide IA8 image: tile row 1, tile 1, texel 9.
    EXPECT_EQ(paint.getPixelAddress(5, 6, 16), paint.getImage()->mpTexel.get() + 178);
    paint.setPixelAlpha(5, 6, 16, 0x20);
    EXPECT_EQ(paint.getPixelAlpha(5, 6, 16), 0x20);
    EXPECT_EQ(paint.getPixelAlpha(5, 5, 16), 0x7E);
    // Outside the image nothing is read or written.
    EXPECT_EQ(paint.getPixelAddress(16, 0, 16), nullptr);
    EXPECT_EQ(paint.getPixelAddress(0, 8, 16), nullptr);
    // Both coordinates lie inside the image, but with this width the second tile row starts at
    // tile 1,024, byte 32,768 of a 256-byte image.
    EXPECT_EQ(paint.getPixelAddress(3, 7, 4096), nullptr) << "a width past the texels";
    paint.setPixelAlpha(100, 100, 16, 0);

    ClTextureAssetWii colour(0, 16, 8, 0, nullptr);
    colour.setPixelAlpha(1, 1, 16, 0x55);
    EXPECT_EQ(colour.getPixelAlpha(1, 1, 16), 0);
}

// The texture cache finds painted texels by their write generation: the blank
// painting, a painted pixel and a write through the lock each move it.
TEST_F(ClTextureAssetWiiTest, PaintingNotesTheWriteForTheTextureCache)
{
    const uint64_t start = OSHostWriteGeneration(OSHostGetMEM2Region().mpBase, OS_HOST_WRITE_PAGE);
    ClTextureAssetWii paint(0, 16, 8, 1, nullptr);
    const uint8_t* texels = paint.getImage()->mpTexel.get();
    const uint32_t size = paint.getDataSize();
    // An untracked range has no generation to compare, so the checks below would prove nothing.
    ASSERT_NE(OSHostWriteGeneration(texels, size), OS_HOST_UNTRACKED);
    uint64_t last = OSHostWriteGeneration(texels, size);
    EXPECT_GT(last, start) << "the blank painting";
    paint.setPixelAlpha(5, 6, 16, 0x20);
    EXPECT_GT(OSHostWriteGeneration(texels, size), last) << "a painted pixel";
    // Read again after the painted pixel, so that the last check cannot pass on that earlier
    // write.
    last = OSHostWriteGeneration(texels, size);
    unsigned int pitch = 0;
    uint8_t* locked = static_cast<uint8_t*>(paint.lockTexture(0, pitch));
    ASSERT_EQ(locked, texels);
    locked[0] = 0x11;
    paint.unlockTexture(0);
    EXPECT_GT(OSHostWriteGeneration(texels, size), last) << "a write through the lock";
}

TEST_F(ClTextureAssetWiiTest, CompressionStateLivesInTwoFlagBits)
{
    ClTextureAssetWii texture(0, 8, 8, 0, nullptr);
    // Bits 5 and 6 start clear and all others set, so a stray clear shows. State 2 shifted up by 5
    // is 0x40, which turns 0x9F into 0xDF.
    texture.getImage()->mFlags = 0xFFFFFF9Fu;
    texture.setImageCompressionState(ClTextureAsset::eCompressionState2);
    EXPECT_EQ(texture.getImageCompressionState(), ClTextureAsset::eCompressionState2);
    EXPECT_EQ(texture.getImage()->mFlags.get(), 0xFFFFFFDFu);
}
} // namespace
