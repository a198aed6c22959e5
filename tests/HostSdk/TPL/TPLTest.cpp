/*
 * Checks the size arithmetic first, then a well-formed file, then damaged copies of a good one.
 * TplWriter builds the files in memory, and the calls get a pointer and a byte count. The image
 * and colour table pointers in a descriptor lead back into that vector, so it has to stay alive
 * and unchanged while they are read. The damaged copies differ from the good file in one place
 * each, and the printed index tells which case was let through.
 */
#include <gtest/gtest.h>

#include "HostSdk/TPL/TPL.h"
#include "support/ImageBytes.h"
#include "support/TplWriter.h"

#include <functional>
#include <vector>

TEST(TPLTest, ImageSizesFollowEachFormatsTiles)
{
    struct Case
    {
        uint32_t format;
        uint32_t width;
        uint32_t height;
        uint32_t maxLod;
        uint32_t bytes;
    };
    // maxLod counts the smaller levels after the first. CMPR 16x16 with one more level is 4 tiles
    // of 32 bytes plus one tile for 8x8. I8 8x8 with three more is 2 tiles, then a whole tile each
    // for 4x4, 2x2 and 1x1. Input that describes no image gives 0.
    const Case cases[] = {
        {TPL_FORMAT_RGB5A3, 192, 64, 0, 24576}, // the save banner
        {TPL_FORMAT_RGB5A3, 48, 48, 0, 4608},   // a save icon frame
        {TPL_FORMAT_I4, 9, 9, 0, 4 * 32},       // partial tiles round up
        {TPL_FORMAT_RGBA8, 4, 4, 0, 64},
        {TPL_FORMAT_CMPR, 16, 16, 1, 4 * 32 + 32},
        {TPL_FORMAT_I8, 8, 8, 3, 2 * 32 + 32 + 32 + 32},
        {7, 8, 8, 0, 0}, // no such format
        {TPL_FORMAT_I8, 0, 8, 0, 0},
        {TPL_FORMAT_I8, 8, 8, TPL_MAX_LOD + 1, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TPLGetImageSize(c.format, c.width, c.height, c.maxLod), c.bytes)
            << c.format << " " << c.width << "x" << c.height;
    }
}

TEST(TPLTest, ImagesAndColourTablesAreHandedOutFromInsideTheFile)
{
    const std::vector<uint8_t> clut(32, 0xAB);
    const std::vector<uint8_t> file = TplWriter()
                                          .addPatternImage(TPL_FORMAT_RGB5A3, 192, 64, 1)
                                          .addIndexedImage(TPL_FORMAT_C4, 8, 8, TPL_CLUT_RGB565, clut, 9)
                                          .write();
    ASSERT_TRUE(TPLBind(file.data(), uint32_t(file.size())));
    EXPECT_EQ(TPLGetCount(file.data(), uint32_t(file.size())), 2u);

    TPLDescriptor descriptor;
    ASSERT_TRUE(TPLGet(file.data(), uint32_t(file.size()), 0, &descriptor));
    EXPECT_EQ(descriptor.mImage.mWidth, 192);
    EXPECT_EQ(descriptor.mImage.mHeight, 64);
    EXPECT_EQ(descriptor.mImage.mFormat, TPL_FORMAT_RGB5A3);
    EXPECT_EQ(descriptor.mImage.mDataSize, 24576u);
    EXPECT_EQ(descriptor.mImage.mpData[0], 1);
    // The pattern counts up from its seed and wraps at 256, so the last byte is 24576 mod 256,
    // which is 0.
    EXPECT_EQ(descriptor.mImage.mpData[24575], uint8_t(1 + 24575));
    EXPECT_FALSE(descriptor.mbHasClut);

    ASSERT_TRUE(TPLGet(file.data(), uint32_t(file.size()), 1, &descriptor));
    ASSERT_TRUE(descriptor.mbHasClut);
    // A table of 32 bytes at two bytes a colour has 16 entries.
    EXPECT_EQ(descriptor.mClut.mEntryCount, 16);
    EXPECT_EQ(descriptor.mClut.mFormat, TPL_CLUT_RGB565);
    EXPECT_EQ(descriptor.mClut.mpData[31], 0xAB);
    EXPECT_FALSE(TPLGet(file.data(), uint32_t(file.size()), 2, &descriptor));
}

TEST(TPLTest, FilesWhoseCountsOffsetsFormatsOrSizesFallOutsideAreRefused)
{
    const std::vector<uint8_t> good = TplWriter().addPatternImage(TPL_FORMAT_IA8, 16, 16, 3).write();
    const uint32_t header = TplWriter::imageHeaderOffset(good, 0);
    using Corrupt = std::function<void(std::vector<uint8_t>&)>;
    // The 16x16 IA8 image takes 512 bytes, while 17 rows need a fifth row of tiles and so 640. The
    // huge offsets also catch sums made in 32 bits: 0xFFFFFFE0 + 512 wraps to 480, which would
    // seem to lie inside the file.
    const Corrupt cases[] = {
        [](std::vector<uint8_t>& f) { QzImageWrite32(f, 0, 0x0020AF31); },              // magic
        [](std::vector<uint8_t>& f) { QzImageWrite32(f, 4, 0x20000000); },              // count past the end
        [](std::vector<uint8_t>& f) { QzImageWrite32(f, 8, 0xFFFFFFF8); },              // table offset
        [](std::vector<uint8_t>& f) { QzImageWrite32(f, 12, uint32_t(f.size()) - 8); }, // image header cut short
        [&](std::vector<uint8_t>& f) { QzImageWrite32(f, header + 4, 7); },             // unknown format
        [&](std::vector<uint8_t>& f) { QzImageWrite16(f, header, 17); },                // taller than its texels
        [&](std::vector<uint8_t>& f) { QzImageWrite32(f, header + 8, 0xFFFFFFE0); },    // texels outside
        [&](std::vector<uint8_t>& f) { f[header + 34] = 2; },                           // levels it does not hold
        [&](std::vector<uint8_t>& f) { QzImageWrite32(f, header + 4, TPL_FORMAT_C8); }, // indexed without a table
        [](std::vector<uint8_t>& f) { f.resize(f.size() - 1); },                        // file one byte short
    };
    ASSERT_TRUE(TPLBind(good.data(), uint32_t(good.size())));
    int index = 0;
    for (const Corrupt& corrupt : cases)
    {
        std::vector<uint8_t> file = good;
        corrupt(file);
        TPLDescriptor descriptor;
        EXPECT_FALSE(TPLBind(file.data(), uint32_t(file.size()))) << "case " << index;
        // TPLGet has to refuse on its own, since it is called whatever TPLBind answered.
        EXPECT_FALSE(TPLGet(file.data(), uint32_t(file.size()), 0, &descriptor)) << "case " << index;
        ++index;
    }
    EXPECT_FALSE(TPLBind(nullptr, 100));
}
