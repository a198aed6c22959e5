/*
 * Writes image records byte by byte, places them in console memory and checks how ClImageWii
 * validates, relocates, binds and animates them. ImageWriter makes a sound record, and the failure
 * tests then change single fields in it. Initialize has to run before set or tick: it checks the
 * record against the size given, turns file offsets into addresses and builds the texture objects.
 * Refusals are observed through the console log and by comparing the bytes of the record before
 * and after.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/ImageBytes.h"
#include "support/ImageWriter.h"
#include "support/LogLines.h"
#include "support/TextureWriter.h"
#include "support/MachineFixtures.h"

namespace
{
class ClImageWiiTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // The mip bias belongs to the class, not to an image, so a value set by one test would
        // otherwise carry over to the next.
        ClImageWii::setMipBias(0.0f);
    }

    // The record copied into console memory, as a wad load leaves it.
    ClImageWii* place(const std::vector<uint8_t>& bytes)
    {
        // The texels lie inside this block and the graphics hardware wants them on 32 bytes, so
        // the block itself has to start on such a boundary.
        void* block = ClMemory::allocate(uint32_t(bytes.size()), 32);
        std::memcpy(block, bytes.data(), bytes.size());
        mSize = uint32_t(bytes.size());
        return static_cast<ClImageWii*>(block);
    }

    static std::vector<uint8_t> picture(uint32_t rgba) { return TextureWriter::solid(8, 8, rgba); }
    // A red, a green and a blue frame. Each is 8 x 8 texels of 4 bytes, which gives the 256 bytes
    // per frame used in the tests.
    static ImageWriter threeFrames()
    {
        ImageWriter writer(8, 8, GX_TF_RGBA8);
        writer.addFrame(picture(0xFF0000FF)).addFrame(picture(0x00FF00FF)).addFrame(picture(0x0000FFFF));
        return writer;
    }

    // Size of the record placed last. Another call of place overwrites it, so an image has to be
    // initialized before the next one is placed.
    uint32_t mSize = 0;
};

TEST_F(ClImageWiiTest, InitializeRelocatesOnceAndPreparesOneTextureObjectPerFrame)
{
    const std::vector<uint8_t> bytes = threeFrames().setStoredLODBias(0.5f).write();
    ClImageWii* image = place(bytes);
    ASSERT_TRUE(image->initialize(mSize));
    const uint8_t* base = reinterpret_cast<const uint8_t*>(image);
    EXPECT_STREQ(image->mpFilename.get(), "image");
    // The word at byte 20 of the file is an offset from the start of the record; initialize adds
    // the record's address to it.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(image->mpTexObj.get()), base + QzImageRead32(bytes, 20));
    EXPECT_EQ(image->mpTLUT.raw(), 0u) << "no palette stays 0";
    // The stored bias of 0.5 changes its sign during initialize.
    EXPECT_EQ(image->mLODBias.get(), -0.5f);
    for (uint32_t frame = 0; frame < 3; ++frame)
    {
        const GXTexObj* object = image->mpTexObj.get() + frame;
        EXPECT_EQ(GXGetTexObjWidth(object), 8);
        EXPECT_EQ(GXGetTexObjFmt(object), GX_TF_RGBA8);
        EXPECT_EQ(GXGetTexObjData(object), image->mpTexel.get() + frame * 256) << "frames on 32 bytes";
    }

    // A second relocation would add the base again and a second sign change would undo the bias,
    // so comparing all bytes catches both.
    const std::vector<uint8_t> relocated(base, base + mSize);
    EXPECT_TRUE(image->initialize(mSize)) << "a second initialize changes nothing";
    EXPECT_EQ(std::memcmp(relocated.data(), base, mSize), 0);
}

// The mark of an initialized record is a file field: a file can carry it with
// any sampling modes, addresses or texture objects.
TEST_F(ClImageWiiTest, ARecordMarkedInitializedIsCheckedAndItsTextureObjectsWrittenAgain)
{
    ClImageWii* image = place(threeFrames().write());
    ASSERT_TRUE(image->initialize(mSize));
    const uint8_t* base = reinterpret_cast<const uint8_t*>(image);
    const std::vector<uint8_t> relocated(base, base + mSize);

    // Spoils the texture objects while the record keeps its mark. Initialize has to build them
    // anew from the header and not accept them as they are.
    std::memset(image->mpTexObj.get(), 0xAB, 3 * sizeof(GXTexObj));
    EXPECT_TRUE(image->initialize(mSize));
    EXPECT_EQ(std::memcmp(relocated.data(), base, mSize), 0) << "texture objects as the first initialize made them";

    image->mLODFilterMin = GX_LIN_MIP_LIN + 1;
    ClDevConsole::reset();
    EXPECT_FALSE(image->initialize(mSize));
    EXPECT_EQ(logCount("filters"), 1);
    // The valid filter goes back in, so the refusals below are due to the addresses alone.
    image->mLODFilterMin = GX_LINEAR;

    // Adding the record size moves the texels just beyond its end while keeping their alignment,
    // so the bounds check is what has to refuse them.
    image->mpTexel.setRaw(image->mpTexel.raw() + mSize);
    EXPECT_FALSE(image->initialize(mSize)) << "texels past the record";
    image->mpTexel.setRaw(image->mpTexel.raw() - mSize);
    image->mpFilename.setRaw(QzToAddress(image) - 4);
    EXPECT_FALSE(image->initialize(mSize)) << "a name before the record";
}

TEST_F(ClImageWiiTest, FramesStartOnThirtyTwoBytes)
{
    // A frame of 100 bytes is rounded up to 128, so frame 1 starts at 0x80 and frame 2 at 0x100.
    // 64 is already a multiple of 32 and stays: 3 * 64 = 0xC0.
    EXPECT_EQ(ClImageWii::frameTexels(0x80000000u, 100, 1), 0x80000080u);
    EXPECT_EQ(ClImageWii::frameTexels(0x80000000u, 100, 2), 0x80000100u);
    EXPECT_EQ(ClImageWii::frameTexels(0x80000000u, 64, 3), 0x800000C0u);
}

TEST_F(ClImageWiiTest, BindingAddsTheGlobalMipBiasAndMipImagesUseTheirLevelCount)
{
    ImageWriter writer(8, 8, GX_TF_RGBA8);
    // Four levels take 8 x 8 down to 1 x 1. The stored range of 2 to 7 does not fit them and is
    // replaced by 0 to 3.
    writer.setMipLevels(4).setLODRange(2.0f, 7.0f).setStoredLODBias(0.5f).addFrame(picture(0xFFFFFFFF));
    ClImageWii* image = place(writer.write());
    ASSERT_TRUE(image->initialize(mSize));
    const GXTexObj* object = image->mpTexObj.get();
    EXPECT_EQ(image->mLODMinimum.get(), 0.0f);
    EXPECT_EQ(GXGetTexObjMinLOD(object), 0.0f);
    EXPECT_EQ(GXGetTexObjMaxLOD(object), 3.0f) << "level count - 1, whatever the stored maximum";
    ClImageWii::setMipBias(1.0f);
    image->set(0, 0);
    // The stored 0.5 became -0.5 in initialize, and the global bias of 1 added at binding makes
    // 0.5.
    EXPECT_FLOAT_EQ(GXGetTexObjLODBias(object), 0.5f);
    image->set(0, 1); // past the frames: nothing is bound or changed
    EXPECT_FLOAT_EQ(GXGetTexObjLODBias(object), 0.5f);
}

TEST_F(ClImageWiiTest, FlipBookStepsAtMostOneFramePerTick)
{
    ClImageWii* image = place(threeFrames().setFrameSpeed(0.1f).write());
    ASSERT_TRUE(image->initialize(mSize));
    // A tick of 0.25 s covers more than two frame times of 0.1 s, yet it moves one frame on. After
    // frame 2 the count wraps to 0.
    const uint32_t expected[] = {1, 2, 0, 1};
    for (uint32_t frame : expected)
    {
        image->tick(0.25f);
        EXPECT_EQ(image->mCurrentFrame.get(), frame);
    }
    // Each tick takes 0.25 off the delay and adds one frame time of 0.1 back, a loss of 0.15.
    // Starting from 0.1, four ticks leave -0.5: the debt is carried on, not dropped.
    EXPECT_NEAR(image->mFrameDelay.get(), 0.1f - 4 * 0.15f, 1e-5f);

    // A single frame has no successor, so even a long tick leaves it at 0.
    ClImageWii* still = place(ImageWriter(8, 8, GX_TF_RGBA8).addFrame(picture(0)).write());
    ASSERT_TRUE(still->initialize(mSize));
    still->tick(5.0f);
    EXPECT_EQ(still->mCurrentFrame.get(), 0u);
}

TEST_F(ClImageWiiTest, RecordsThatBreakTheirBoundsAreRefusedUntouched)
{
    const std::vector<uint8_t> good = threeFrames().write();
    // Each row overwrites one 32-bit word of the good record and names a text that the error must
    // contain. A count of 4 asks for 1024 texel bytes where 768 exist. The huge count would wrap
    // to zero in 32-bit arithmetic when multiplied by a size that is a multiple of 16. The width
    // row also covers the height, as the word holds 0 in its upper half and 8 in its lower half.
    struct Case
    {
        const char* mName;
        uint32_t mOffset;
        uint32_t mValue;
        const char* mLog;
    } cases[] = {
        {"no frames", ImageWriter::scFrameCountOffset, 0, "0 frames"},
        {"frames past the data", ImageWriter::scFrameCountOffset, 4, "frames of"},
        {"huge frame count", ImageWriter::scFrameCountOffset, 0x10000000, "texture objects"},
        {"objects past the end", ImageWriter::scTexObjOffset, 0x10000, "texture objects"},
        {"objects over the header", ImageWriter::scTexObjOffset, 64, "texture objects"},
        {"texels past the end", ImageWriter::scTexelOffset, 0x10000, "frames of"},
        {"texel size too large", ImageWriter::scTexelSizeOffset, 0x10000, "frames of"},
        {"texel size too small", ImageWriter::scTexelSizeOffset, 16, "needs 256 texel bytes"},
        {"unknown format", ImageWriter::scFormatOffset, 0x7, "texel bytes"},
        {"palette past the end", ImageWriter::scTLUTOffset, 0x10000, "palette"},
        {"name past the end", ImageWriter::scFilenameOffset, 0x10000, "name"},
        {"zero width", ImageWriter::scWidthOffset, 0x00000008, "of 0 x 8"},
        {"unknown wrap mode", ImageWriter::scSamplingOffset + 4, GX_MIRROR + 1, "wrap modes"},
        {"unknown filter", ImageWriter::scSamplingOffset + 8, GX_LIN_MIP_LIN + 1, "filters"},
        {"mip filter magnifying", ImageWriter::scSamplingOffset + 12, GX_NEAR_MIP_NEAR, "filters"},
        {"unknown anisotropy", ImageWriter::scSamplingOffset + 16, GX_ANISO_4 + 1, "anisotropy"},
        // Texels are written after the load (alpha edits): never over anything else the image holds.
        {"texels over the record", ImageWriter::scTexelOffset, 0, "share bytes"},
        {"texels over the texture objects", ImageWriter::scTexelOffset, QzImageRead32(good, ImageWriter::scTexObjOffset),
         "share bytes"},
        {"palette over the texels", ImageWriter::scTLUTOffset, QzImageRead32(good, ImageWriter::scTexelOffset),
         "share bytes"},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        QzImageWrite32(bytes, c.mOffset, c.mValue);
        // The good record has no palette, so a palette offset is paired with a size of 32 bytes to
        // give the check a palette to place.
        if (c.mOffset == ImageWriter::scTLUTOffset)
        {
            QzImageWrite32(bytes, ImageWriter::scTLUTSizeOffset, 32);
        }
        ClImageWii* image = place(bytes);
        // Empties the log, so the counts below belong to this row alone.
        ClDevConsole::reset();
        EXPECT_FALSE(image->initialize(mSize)) << c.mName;
        // One error per record: the checks end at the first failure and do not pile up messages.
        EXPECT_EQ(logCount("ClImageWii: {rERROR}"), 1) << c.mName;
        EXPECT_EQ(logCount(c.mLog), 1) << c.mName;
        // All checks have to come before the first write, or a refused record would be left partly
        // relocated.
        EXPECT_EQ(std::memcmp(image, bytes.data(), bytes.size()), 0) << c.mName << ": nothing written";
    }
    std::vector<uint8_t> wrongVersion = good;
    QzImageWrite32(wrongVersion, 4, 2);
    ClImageWii* image = place(wrongVersion);
    EXPECT_FALSE(image->initialize(mSize));
    EXPECT_EQ(std::memcmp(image, wrongVersion.data(), wrongVersion.size()), 0);
    // The record is sound; the refusal comes from the smaller size passed in, which initialize has
    // to believe over the header.
    EXPECT_FALSE(place(good)->initialize(100)) << "a record larger than its data";
}

// The record's sampling modes are read again at every binding: one rewritten
// since the check goes nowhere near the graphics library.
TEST_F(ClImageWiiTest, ABindingRefusesSamplingModesRewrittenSinceTheCheck)
{
    ClImageWii* image = place(threeFrames().write());
    ASSERT_TRUE(image->initialize(mSize));
    // The fields are changed after initialize, so its checks cannot catch them and set has to look
    // again. GX_LIN_MIP_LIN is a valid value for minifying but not for magnifying.
    struct Case
    {
        const char* mName;
        QzBE<uint32_t> ClImageWii::*mField;
        uint32_t mValue;
    } cases[] = {
        {"minifying filter", &ClImageWii::mLODFilterMin, 256},
        {"magnifying filter", &ClImageWii::mLODFilterMag, GX_LIN_MIP_LIN},
        {"anisotropy", &ClImageWii::mLODMaximumAnisotropy, GX_ANISO_4 + 1},
    };
    for (const Case& c : cases)
    {
        // Keeps the header so that it can be restored after the row; otherwise the bad values
        // would add up and hide which one was refused.
        ClImageWii copy = *image;
        (image->*c.mField).set(c.mValue);
        ClDevConsole::reset();
        image->set(0, 0);
        EXPECT_EQ(logCount("ClImageWii: {rERROR}: filters"), 1) << c.mName;
        *image = copy;
    }
    // With the header restored the same call logs no error, so a refusal does not disable the
    // image.
    ClDevConsole::reset();
    image->set(0, 0);
    EXPECT_EQ(logCount("ClImageWii: {rERROR}"), 0);
}

TEST_F(ClImageWiiTest, InertHeaderDescribesARunTimeTexture)
{
    auto* image = static_cast<ClImageWii*>(ClMemory::allocate(sizeof(ClImageWii), 32));
    // Fills the header with a pattern, so a field that createInertHeader does not write can be
    // told from one it sets to zero.
    std::memset(static_cast<void*>(image), 0xAB, sizeof(ClImageWii));
    image->createInertHeader(1, 64, 32, GX_TF_IA8);
    EXPECT_TRUE(image->checkMagic() && image->checkVersion());
    EXPECT_EQ(image->mWidth.get(), 64);
    EXPECT_EQ(image->mHeight.get(), 32);
    EXPECT_EQ(image->mFormat.get(), uint32_t(GX_TF_IA8));
    EXPECT_EQ(image->mFrameCount.get(), 1u);
    EXPECT_EQ(image->mLODMipLevelCount, 1);
    EXPECT_EQ(image->mLODBias.get(), 0.0f);
    EXPECT_EQ(image->mTexelSize.get(), 0xABABABABu) << "left for the caller";
}
} // namespace
