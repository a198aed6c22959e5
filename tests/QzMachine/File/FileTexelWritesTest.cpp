/*
 * Overwrites a small texture in memory in several ways and checks, through pixels read back and
 * the counters of the GX host layer, that the texture cache notices. The fixture sets up a
 * pipeline that shows texels unaltered, and draw() returns one pixel of the result. The main test
 * runs a table of writers, which put a red and then a green texture at one address, so a cache
 * that went by the address alone would keep showing red. A test for debug builds leaves out the
 * flush and expects the change to be found all the same.
 */
#include "FileFixture.h"

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSCache.h"
#include "QzMachine/File/ClZLib.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/CompressedFile.h"
#include "support/GXScreen.h"
#include "support/ImageWriter.h"
#include "support/TextureWriter.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t scRed = 0xFF0000FF;
constexpr uint32_t scGreen = 0x00FF00FF;

// The texture cache over texels that reach console memory through the file
// layer and the engine: every writer must be seen, or the old picture stays.
class FileTexelWritesTest : public FileFixture
{
protected:
    void SetUp() override
    {
        FileFixture::SetUp();
        GXHostReset();
        // Static because GX goes on using this FIFO memory after SetUp has returned.
        static uint8_t sFifo[4096];
        GXInit(sFifo, sizeof(sFifo));
        if (!GXHostHasContext())
        {
            GTEST_SKIP() << "no GL context";
        }
        GXTestScreenState();
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        // One texture coordinate goes through the identity matrix and GX_REPLACE outputs the texel
        // as it is, so a pixel read back can be compared with the texel colour exactly.
        GXSetNumTexGens(1);
        GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
        GXSetZMode(false, GX_ALWAYS, false);
    }

    // 16 texels of 4 bytes give 64 bytes, the size that the writers below read and expect back.
    static std::vector<uint8_t> texels(uint32_t rgba)
    {
        return TextureWriter::encode(TextureWriter::solid(4, 4, rgba), 4, 4, GX_TF_RGBA8).mTexels;
    }

    // Draws the 4 x 4 texture at `at` as a new frame would and gives the
    // pixel it shows.
    static uint32_t draw(const uint8_t* at)
    {
        GXTexObj obj;
        GXInitTexObj(&obj, const_cast<uint8_t*>(at), 4, 4, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
        GXInitTexObjLOD(&obj, GX_NEAR, GX_NEAR, 0, 0, 0, false, false, GX_ANISO_1);
        GXLoadTexObj(&obj, GX_TEXMAP0);
        // Drops the cached texels as a new frame would. The decode counts below show that an
        // unchanged texture gets through this without being decoded again.
        GXInvalidateTexAll();
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        // Rows are x, y, s, t. The quad covers pixels 0 to 7 both ways, so the pixel read at (4,
        // 4) lies well inside it.
        const float corners[4][4] = {{0, 0, 0, 0}, {8, 0, 1, 0}, {8, 8, 1, 1}, {0, 8, 0, 1}};
        for (const auto& c : corners)
        {
            GXPosition3f32(c[0], c[1], 1.0f);
            GXTexCoord2f32(c[2], c[3]);
        }
        GXEnd();
        uint8_t p[4] = {};
        EXPECT_TRUE(GXHostReadPixels(4, 4, 1, 1, p));
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};
} // namespace

TEST_F(FileTexelWritesTest, TexelsRewrittenThroughEachWriterAreDecodedAgain)
{
    for (uint32_t colour : {scRed, scGreen})
    {
        const std::string name = colour == scRed ? "red" : "green";
        mDisc.addFile(name + ".tex", texels(colour));
        mDisc.addFile(name + ".ztex", writeCompressedFile(0x5A544558, texels(colour)));
        mDisc.addFile(name + ".img", ImageWriter(4, 4, GX_TF_RGBA8).addFrame(TextureWriter::solid(4, 4, colour)).write());
    }
    uint8_t* work = buffer(4096);
    // Each writer puts the texture of a colour into the block and gives where
    // its texels are.
    using Writer = std::function<const uint8_t*(uint8_t* block, const std::string& colour)>;
    struct Case
    {
        const char* what;
        Writer write;
    };
    const Case cases[] = {
        {"disc load",
         [](uint8_t* block, const std::string& colour) -> const uint8_t*
         {
             int handle = 0;
             ClFile::load((colour + ".tex").c_str(), 4096, block, true, handle);
             EXPECT_EQ(ClFile::waitForLoad(handle), ClFile::eStatusDone);
             ClFile::close(handle);
             return block;
         }},
        {"file read",
         [](uint8_t* block, const std::string& colour) -> const uint8_t*
         {
             int handle = ClFile::open((colour + ".tex").c_str());
             EXPECT_TRUE(ClFile::read(handle, block, 64));
             ClFile::close(handle);
             return block;
         }},
        {"inflation",
         [work](uint8_t* block, const std::string& colour) -> const uint8_t*
         {
             EXPECT_EQ(ClZLib::loadCompressedFile((colour + ".ztex").c_str(), block, 4096, work, 4096), 64);
             return block;
         }},
        {"relocation",
         [](uint8_t* block, const std::string& colour) -> const uint8_t*
         {
             int handle = ClFile::open((colour + ".img").c_str());
             const int size = ClFile::getSize(handle);
             EXPECT_TRUE(ClFile::read(handle, block, size));
             ClFile::close(handle);
             // The bytes of the file are used in place as the image object. Its texel pointer is
             // read only after initialize() has succeeded on the freshly read bytes.
             auto* image = reinterpret_cast<ClImageWii*>(block);
             EXPECT_TRUE(image->initialize(uint32_t(size)));
             return image->mpTexel.get();
         }},
        {"painted and flushed",
         [](uint8_t* block, const std::string& colour) -> const uint8_t*
         {
             const std::vector<uint8_t> bytes = texels(colour == "red" ? scRed : scGreen);
             std::memcpy(block, bytes.data(), bytes.size());
             // The flush is what makes the copy known to the texture cache. With memcpy alone the
             // write counts as unnoted, as the debug test below shows.
             DCFlushRange(block, uint32_t(bytes.size()));
             return block;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        uint8_t* block = buffer(4096);
        const uint32_t unnoted = GXHostGetStats().mUnnotedTexelWrites;
        const uint8_t* at = c.write(block, "red");
        // Taken between the first write and the first draw: from a count of n, red makes it n + 1,
        // the repeated draw leaves it there and green makes it n + 2.
        const uint32_t decodes = GXHostGetStats().mTextureDecodes;
        EXPECT_EQ(draw(at), scRed);
        EXPECT_EQ(draw(at), scRed); // unchanged: not decoded again
        EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes + 1);
        // The address has to be the same as for red, or the green draw would decode a new texture
        // and prove nothing about stale texels.
        EXPECT_EQ(c.write(block, "green"), at);
        EXPECT_EQ(draw(at), scGreen);
        EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes + 2);
        EXPECT_EQ(GXHostGetStats().mUnnotedTexelWrites, unnoted);
    }
}

#ifndef NDEBUG
// Debug builds check the notes: a write nobody noted is found, and drawn right.
TEST_F(FileTexelWritesTest, DebugBuildsFindAWriteNobodyNoted)
{
    uint8_t* block = buffer(64);
    std::vector<uint8_t> bytes = texels(scRed);
    std::memcpy(block, bytes.data(), bytes.size());
    DCFlushRange(block, 64);
    EXPECT_EQ(draw(block), scRed);
    const uint32_t unnoted = GXHostGetStats().mUnnotedTexelWrites;
    bytes = texels(scGreen);
    // No flush follows this copy. The green texels must show even so, and the counter must go up
    // by exactly one.
    std::memcpy(block, bytes.data(), bytes.size());
    EXPECT_EQ(draw(block), scGreen);
    EXPECT_EQ(GXHostGetStats().mUnnotedTexelWrites, unnoted + 1);
}
#endif
