/*
 * Draws boxes, lines, strips, sprites, fades and letterbox bars, then reads single pixels back
 * with probe() and compares them with worked-out results. Untouched pixels are expected to be
 * (100, 100, 100) at alpha 64, and the blend sums use that as their destination. Draws within a
 * test share one frame buffer, so shapes that are probed separately are kept apart. Images are
 * built as file bytes, copied into console memory and initialised in place before they are drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/Graphics/ClFader.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/DisplayTest.h"
#include "support/ImageWriter.h"
#include "support/TextureWriter.h"

namespace
{
using Pixel = DisplayTest::Pixel;

ClColor rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    ClColor colour;
    colour.maRgba[0] = r;
    colour.maRgba[1] = g;
    colour.maRgba[2] = b;
    colour.maRgba[3] = a;
    return colour;
}

// Draws headless into the embedded frame buffer and probes it.
class ClDraw2DTest : public DisplayTest
{
protected:
    // A 32 x 32 image: left half opaque red, right half green at alpha 0x80.
    ClImageWii* image()
    {
        std::vector<uint8_t> picture;
        for (int y = 0; y < 32; ++y)
        {
            for (int x = 0; x < 32; ++x)
            {
                // Full and half alpha side by side tell the draw modes apart, since blending,
                // masking and the alpha test treat the two halves differently.
                const bool left = x < 16;
                picture.insert(picture.end(),
                               {uint8_t(left ? 255 : 0), uint8_t(left ? 0 : 255), 0, uint8_t(left ? 255 : 0x80)});
            }
        }
        const std::vector<uint8_t> bytes = ImageWriter(32, 32, GX_TF_RGBA8).addFrame(picture).write();
        void* block = ClMemory::allocate(uint32_t(bytes.size()), 32);
        std::memcpy(block, bytes.data(), bytes.size());
        // The copied file bytes themselves become the image object, so the block has to stay
        // allocated for as long as the image is drawn.
        auto* result = static_cast<ClImageWii*>(block);
        EXPECT_TRUE(result->initialize(uint32_t(bytes.size())));
        return result;
    }
};

TEST_F(ClDraw2DTest, BoxesGradientsAndLinesLandOnTheirPixels)
{
    ClDraw2D::box(10, 20, 5, 5, rgba(255, 0, 0, 255));
    ClDraw2D::boxNoSafe(30, 20, 5, 5, rgba(255, 0, 0, 255));
    ClDraw2D::gradientBox(100, 100, 40, 100, rgba(0, 0, 255, 255), rgba(0, 0, 0, 255));
    ClDraw2D::line(200, 50, 260, 50, rgba(0, 255, 0, 255));
    EXPECT_EQ(probe(10, 20), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(probe(14, 24), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(probe(15, 24), (Pixel{100, 100, 100, 64})) << "x 10 to 15, exclusive";
    EXPECT_EQ(probe(14, 25), (Pixel{100, 100, 100, 64}));
    EXPECT_EQ(probe(34, 24), probe(14, 24)) << "boxNoSafe draws the same";
    // Blue falls from 255 to 0 over the 100 rows from y 100, so row 150 is near 128. Rows 101 and
    // 198 are close to the two ends without lying on the edge.
    EXPECT_GT(probe(120, 101)[2], 240);
    EXPECT_LT(probe(120, 198)[2], 15);
    EXPECT_NEAR(probe(120, 150)[2], 128, 8);
    EXPECT_EQ(probe(230, 50)[1], 255);
    EXPECT_EQ(probe(230, 52)[1], 100);
}

TEST_F(ClDraw2DTest, TexturedSpritesInTexelsInEachDrawMode)
{
    ClImageWii* picture = image();
    // 0xC0 lies between the two alphas of the image, so the alpha test in mode 4 keeps the half at
    // 255 and drops the half at 0x80.
    ClDraw2D::setAlphaTestValue(0xC0);
    // One row of sprites, one per mode, each showing the image once (u 0..32).
    for (uint32_t mode = 0; mode <= 4; ++mode)
    {
        const ClDrawParams params = {0, mode, 0, 0, 1};
        // Sprites 32 wide at steps of 40 leave 8 columns of background between them, which the
        // last check of this test needs.
        const float x = 40.0f + 40.0f * float(mode);
        const ClSpriteVertex a = {x, 40.0f, 0.0f, 0.0f, rgba(255, 255, 255, 255)};
        const ClSpriteVertex b = {x + 32.0f, 72.0f, 32.0f, 32.0f, rgba(255, 255, 255, 255)};
        ClDraw2D::texturedSprite(picture, a, b, &params);
    }
    // In texture mode the right half gives green 255 x 128/255 + 100 x 127/255 = 178 and alpha 128
    // x 128/255 + 64 x 127/255 = 96. The destination-alpha blend weighs by the background's 64/255
    // instead: the left half's red is about 255 x 0.25 + 100 x 0.75 = 139.
    struct Case
    {
        const char* mMode;
        int mX;
        Pixel mLeft;  // over the opaque red half
        Pixel mRight; // over the half-transparent green half
        int mTolerance;
    } cases[] = {
        {"texture", 40, {255, 0, 0, 255}, {50, 178, 50, 96}, 2},
        {"texture without alpha", 80, {255, 0, 0, 64}, {50, 178, 50, 64}, 2},
        {"alpha mask", 120, {100, 100, 100, 255}, {100, 100, 100, 0x80}, 1},
        {"destination-alpha blend", 160, {139, 75, 75, 112}, {75, 139, 75, 80}, 3},
        {"alpha test", 200, {255, 0, 0, 255}, {100, 100, 100, 64}, 1},
    };
    for (const Case& c : cases)
    {
        // Offsets 8 and 24 are the middles of the two halves, far from the seam at 16 where
        // filtering could mix them.
        const Pixel left = probe(c.mX + 8, 56);
        const Pixel right = probe(c.mX + 24, 56);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(left[i], c.mLeft[i], c.mTolerance) << c.mMode << " left " << i;
            EXPECT_NEAR(right[i], c.mRight[i], c.mTolerance) << c.mMode << " right " << i;
        }
    }
    EXPECT_EQ(probe(40 + 33, 56), (Pixel{100, 100, 100, 64})) << "the image shows once";
}

TEST_F(ClDraw2DTest, WithoutAlphaWritesTheDestinationAlphaStays)
{
    ClImageWii* picture = image();
    // The last parameter is 0 here. With alpha writes on, these modes would leave 255, 112 and 255
    // on the opaque half, so finding 64 shows that none took place. Mode 1 keeps the alpha in
    // either case and mode 2 changes nothing but alpha.
    for (uint32_t mode : {0u, 3u, 4u})
    {
        const ClDrawParams params = {0, mode, 0, 0, 0};
        const float x = 40.0f * float(mode + 1);
        const ClSpriteVertex a = {x, 100.0f, 0.0f, 0.0f, rgba(255, 255, 255, 255)};
        const ClSpriteVertex b = {x + 32.0f, 132.0f, 32.0f, 32.0f, rgba(255, 255, 255, 255)};
        ClDraw2D::texturedSprite(picture, a, b, &params);
        EXPECT_EQ(probe(int(x) + 8, 116)[3], 64) << mode;
    }
}

TEST_F(ClDraw2DTest, StripsAndSpriteChains)
{
    ClDraw2D::beginStrip(4);
    ClDraw2D::stripVertex(ClVector2d(300, 300), rgba(255, 255, 0, 255));
    ClDraw2D::stripVertex(ClVector2d(340, 300), rgba(255, 255, 0, 255));
    ClDraw2D::stripVertex(ClVector2d(300, 340), rgba(255, 255, 0, 255));
    ClDraw2D::stripVertex(ClVector2d(340, 340), rgba(255, 255, 0, 255));
    ClDraw2D::endStrip();
    EXPECT_EQ(probe(320, 320), (Pixel{255, 255, 0, 255}));

    ClImageWii* picture = image();
    const ClDrawParams params = {0, 0, 0, 0, 1};
    ClDraw2D::beginTexturedStrip(4, picture, &params);
    const ClColor white = rgba(255, 255, 255, 255);
    // Strips take texture coordinates from 0 to 1, whereas sprites take texels. The probe at x 410
    // is 10/64 across, which is texel 5 of 32 and so in the red half.
    ClDraw2D::texturedStripVertex(ClVector2d(0, 0), ClVector2d(400, 300), white);
    ClDraw2D::texturedStripVertex(ClVector2d(1, 0), ClVector2d(464, 300), white);
    ClDraw2D::texturedStripVertex(ClVector2d(0, 1), ClVector2d(400, 364), white);
    ClDraw2D::texturedStripVertex(ClVector2d(1, 1), ClVector2d(464, 364), white);
    ClDraw2D::endTexturedStrip();
    EXPECT_EQ(probe(410, 330), (Pixel{255, 0, 0, 255})) << "coordinates 0..1 over the image";

    // Glyph quads grow by half a pixel on every side.
    ClDraw2D::beginTexturedSpriteChain(picture);
    const ClSpriteVertex a = {500.0f, 300.0f, 0.0f, 0.0f, white};
    const ClSpriteVertex b = {510.0f, 310.0f, 8.0f, 8.0f, white};
    ClDraw2D::texturedSpriteChain(a, b);
    ClDraw2D::endTexturedSpriteChain(picture);
    // A 10-pixel quad grown by half a pixel on each side covers 11 pixel centres a way.
    int columns = 0, rows = 0;
    for (int i = 490; i < 520; ++i)
    {
        // Columns 490 to 519 are scanned here, and i - 190 scans rows 300 to 329. A quad that had
        // not grown would cover 10 pixels each way.
        columns += probe(i, 305) == Pixel{255, 0, 0, 255};
        rows += probe(505, i - 190) == Pixel{255, 0, 0, 255};
    }
    EXPECT_EQ(columns, 11);
    EXPECT_EQ(rows, 11);
}

TEST_F(ClDraw2DTest, ScissorLimitsDrawing)
{
    ClDraw2D::setScissor(10, 10, 110, 60);
    // setScissor takes edges while the GX state holds sizes: 110 - 10 = 100 wide and 60 - 10 = 50
    // high.
    EXPECT_EQ(GXHostGetState().mScissor[2], 100u);
    EXPECT_EQ(GXHostGetState().mScissor[3], 50u);
    ClDraw2D::box(0, 0, 200, 200, rgba(255, 0, 0, 255));
    ClDraw2D::setDefaultScissor();
    EXPECT_EQ(probe(50, 30), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(probe(150, 30), (Pixel{100, 100, 100, 64}));
    EXPECT_EQ(probe(50, 70), (Pixel{100, 100, 100, 64}));
}
} // namespace

namespace
{
TEST_F(ClDraw2DTest, FaderCoversThePictureByItsFactor)
{
    ClFader fader;
    fader.setColor(0, 0, 200);
    fader.draw(1.0f); // idle at factor 0: fully covered
    EXPECT_EQ(probe(5, 5), (Pixel{0, 0, 200, 255}));

    // Paints over the blue cover, so that a fader which draws nothing leaves plain grey behind.
    ClDraw2D::box(0, 0, 640, 480, rgba(100, 100, 100, 255));
    fader.mState = ClFader::eFadedIn;
    fader.mFactor = 1.0f;
    fader.draw(1.0f); // faded in, scale 1: nothing
    EXPECT_EQ(probe(5, 5), (Pixel{100, 100, 100, 255}));
    fader.mScale = 0.5f;
    // The cover's alpha is 255 x (1 - 1.0 x 0.5), cut to 127. The picture keeps a weight of
    // 128/255, which gives red 50 and blue 149.
    fader.draw(1.0f); // alpha 127 over the picture
    EXPECT_NEAR(probe(5, 5)[0], 100 * 128 / 255, 1);
    EXPECT_NEAR(probe(5, 5)[2], (200 * 127 + 100 * 128) / 255, 1);
}

TEST_F(ClDraw2DTest, FlipDrawsTheLetterBoxBarsAndClearToBlackCoversAll)
{
    ClDraw2D::box(0, 0, 640, 480, rgba(100, 100, 100, 255));
    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9);
    // The bars depend on the mode at the time of the flip, so the mode is put back only
    // afterwards. With an inset of 59 the picture keeps rows 59 to 420.
    ClDisplay::flip();
    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_4X3);
    EXPECT_EQ(probe(320, 58), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(probe(320, 59), (Pixel{100, 100, 100, 255}));
    EXPECT_EQ(probe(320, 420), (Pixel{100, 100, 100, 255}));
    EXPECT_EQ(probe(320, 421), (Pixel{0, 0, 0, 255}));
    ClDisplay::forceClearToBlack();
    EXPECT_EQ(probe(320, 240), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(probe(639, 479), (Pixel{0, 0, 0, 255}));
}
TEST_F(ClDraw2DTest, AFlipBookImageDrawsItsCurrentFrame)
{
    const std::vector<uint8_t> bytes = ImageWriter(8, 8, GX_TF_RGB565)
                                           .setFrameSpeed(0.1f)
                                           .addFrame(TextureWriter::solid(8, 8, 0xFF0000FF))
                                           .addFrame(TextureWriter::solid(8, 8, 0x0000FFFF))
                                           .write();
    void* block = ClMemory::allocate(uint32_t(bytes.size()), 32);
    std::memcpy(block, bytes.data(), bytes.size());
    auto* flipBook = static_cast<ClImageWii*>(block);
    ASSERT_TRUE(flipBook->initialize(uint32_t(bytes.size())));
    const ClDrawParams params = {0, ClDrawParams::eTexture, 0, 0, 1};
    const ClColor white = rgba(255, 255, 255, 255);
    // A step of 0.15 is longer than the frame speed of 0.1, so each tick moves on by one frame
    // here, and with two frames the third draw shows the first again. RGB565 stores no alpha, so
    // the pixels come out opaque.
    for (const Pixel& expected : {Pixel{255, 0, 0, 255}, Pixel{0, 0, 255, 255}, Pixel{255, 0, 0, 255}})
    {
        const ClSpriteVertex a = {100.0f, 100.0f, 0.0f, 0.0f, white};
        const ClSpriteVertex b = {108.0f, 108.0f, 8.0f, 8.0f, white};
        ClDraw2D::texturedSprite(flipBook, a, b, &params);
        EXPECT_EQ(probe(104, 104), expected) << "frame " << flipBook->mCurrentFrame.get();
        flipBook->tick(0.15f);
    }
}
} // namespace
