/*
 * Exercises the HUD's 2D drawing layer: safe zone figures, the scissor stack, lines and strips,
 * the depth clear, and copies of the frame into textures. Much of the outcome is read back from
 * the host's graphics state, as pixels, depth values or texel bytes. The layer, the active camera
 * and the aspect mode are static state, so the fixture puts them back after a test. Off-screen
 * work depends on order: the frame copy must exist, then a buffer is laid out within it, then
 * drawing is redirected, read and restored.
 */
#include "QzEngine/EngineGUI/QzHudDisplay.h"

#include <gtest/gtest.h>

#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/DisplayTest.h"

namespace
{
// The HUD's 2D drawing on a 640 x 480 display, headless.
class QzHudDisplayTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        QzHudDisplay::hostReset();
    }
    void TearDown() override
    {
        QzHudDisplay::hostReset();
        // One test makes a camera on its own stack active, so the pointer must not outlast that
        // test.
        ClCamera::setActive(nullptr);
        ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_4X3);
    }
    // The active scissor as left, top, right, bottom.
    static std::array<uint32_t, 4> scissor()
    {
        // The host keeps left, top, width and height, so the far edges are sums.
        const uint32_t* s = GXHostGetState().mScissor;
        return {s[0], s[1], s[0] + s[2], s[1] + s[3]};
    }
    static void box(float left, float top, float right, float bottom, uint8_t r, uint8_t g, uint8_t b)
    {
        QzHudDisplay::drawBox(left, top, right, bottom, ClColor{{r, g, b, 255}}, nullptr,
                              QzHudDisplay::DRAW_MODE_TEXTURE);
    }
};

TEST_F(QzHudDisplayTest, TheSafeZoneAndTheLetterbox)
{
    // The side margins are 32 pixels, 5% of 640, which leaves 576 or 0.9 of the width. The top and
    // bottom margins are 46, which leaves 388 of 480.
    EXPECT_EQ(QzHudDisplay::getResolvedSafeZoneLeftEdge(), 32.0f);
    EXPECT_EQ(QzHudDisplay::getResolvedSafeZoneRightEdge(), 608.0f);
    EXPECT_EQ(QzHudDisplay::getResolvedSafeZoneTopEdge(), 46.0f);
    EXPECT_EQ(QzHudDisplay::getResolvedSafeZoneBottomEdge(), 434.0f);
    EXPECT_FLOAT_EQ(QzHudDisplay::getSafeZoneWidth(), 0.9f);
    EXPECT_FLOAT_EQ(QzHudDisplay::getSafeZoneLeftEdge(), 0.05f);
    // Works out to 576 / 388, about 1.48, the shape of the safe zone in pixels at 4:3.
    EXPECT_FLOAT_EQ(QzHudDisplay::getSafeZoneAspectRatio(), 640.0f / 480.0f * (576.0f / 640.0f) / (388.0f / 480.0f));
    EXPECT_EQ(QzHudDisplay::getLetterBoxRatio(), 0.0f);
    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9);
    EXPECT_FLOAT_EQ(QzHudDisplay::getLetterBoxRatio(), float(ClDisplay::smInsetInt) / 480.0f);
    // Guards the check above, which would also hold if both sides were zero.
    EXPECT_GT(ClDisplay::smInsetInt, 0);
    ClDisplay::setAspectRatioMode(ClDisplay::ASPECT_RATIO_16X9);
    EXPECT_EQ(QzHudDisplay::getLetterBoxRatio(), 0.0f);
    // The factor 0.75 is 4:3 divided by 16:9.
    EXPECT_FLOAT_EQ(QzHudDisplay::getSafeZoneAspectRatio(),
                    0.75f * 640.0f / 480.0f * (576.0f / 640.0f) / (388.0f / 480.0f));
}

TEST_F(QzHudDisplayTest, ScissorsIntersectAndPopsBalanceEvenPastTen)
{
    using S = std::array<uint32_t, 4>;
    QzHudDisplay::pushScissor(0, 0, 320, 480);
    QzHudDisplay::pushScissor(100, 0, 640, 240);
    // The new rectangle is cut by the one below it: left is the larger of 0 and 100, right the
    // smaller of 320 and 640.
    EXPECT_EQ(scissor(), (S{100, 0, 320, 240}));
    QzHudDisplay::popScissor();
    EXPECT_EQ(scissor(), (S{0, 0, 320, 480}));
    QzHudDisplay::popScissor();
    EXPECT_EQ(scissor(), (S{0, 0, 640, 480}));
    // Beyond the display, and an empty area.
    QzHudDisplay::pushScissor(600, 400, 900, 900);
    EXPECT_EQ(scissor(), (S{600, 400, 640, 480}));
    // Shares nothing with the rectangle in force, since its right edge 500 lies left of 600. Left
    // and top are pulled back to 500 and 300, giving a zero size where an unsigned subtraction
    // would wrap to a huge one.
    QzHudDisplay::pushScissor(0, 0, 500, 300);
    EXPECT_EQ(scissor(), (S{500, 300, 500, 300}));
    // The stack is emptied even though the active scissor stays, so the pushes that follow are not
    // cut by the empty area.
    QzHudDisplay::resetScissor();
    EXPECT_EQ(scissor(), (S{500, 300, 500, 300})) << "a reset leaves the active scissor";

    // Ten stored, two more pushed: the two pops that follow leave the tenth in force.
    for (uint32_t i = 0; i < 12; ++i)
    {
        // The loop index is the left edge, so the active scissor tells which push is in force.
        // Pushes 0 to 9 are stored and 10 and 11 are ignored, which leaves 9.
        QzHudDisplay::pushScissor(i, 0, 640, 480);
    }
    EXPECT_EQ(scissor(), (S{9, 0, 640, 480}));
    QzHudDisplay::popScissor();
    QzHudDisplay::popScissor();
    EXPECT_EQ(scissor(), (S{9, 0, 640, 480})) << "a pop of an ignored push removed a stored rectangle";
    // The ignored pushes are now paid off, so this pop is the first to remove a stored rectangle.
    QzHudDisplay::popScissor();
    EXPECT_EQ(scissor(), (S{8, 0, 640, 480}));
    QzHudDisplay::resetScissor();
}

TEST_F(QzHudDisplayTest, LineEndsRoundHalfAwayFromZero)
{
    struct Case
    {
        float mY;
        int mLitRow; // -1: none on screen
        int mDarkRow;
    } const cases[] = {
        {50.5f, 51, 50}, // not to the even 50, nor cut to it
        {60.49f, 60, 61},
        {-0.5f, -1, 0}, // -1, off the display, not 0
    };
    const ClColor green{{0, 255, 0, 255}};
    for (const Case& c : cases)
    {
        // The lines are horizontal from x 100 to 160 and are probed at 130, well away from their
        // ends, so only the rounding of the row matters.
        QzHudDisplay::drawLine(100.0f, c.mY, 160.0f, c.mY, green);
    }
    for (const Case& c : cases)
    {
        if (c.mLitRow >= 0)
        {
            EXPECT_EQ(probe(130, c.mLitRow)[1], 255) << c.mY;
        }
        // A dark row keeps the background's green of 100, where a line would have left 255.
        EXPECT_EQ(probe(130, c.mDarkRow)[1], 100) << c.mY;
    }
}

TEST_F(QzHudDisplayTest, AStripDrawsTheVerticesItAnnounced)
{
    // The vertex count keeps running, so the test compares a difference.
    const uint32_t before = GXHostGetStats().mVertices;
    // Announces four vertices and then sends six. The graphics pipe expects exactly the announced
    // number, so the last two must be dropped.
    QzHudDisplay::beginStrip(4, nullptr, QzHudDisplay::DRAW_MODE_TEXTURE);
    for (int i = 0; i < 6; ++i)
    {
        QzHudDisplay::stripVertex(ClHudVertex(float(10 * (i % 2)), float(10 * (i / 2)), ClColor{{255, 0, 0, 255}}));
    }
    QzHudDisplay::endStrip();
    EXPECT_EQ(GXHostGetStats().mVertices - before, 4u);
}

TEST_F(QzHudDisplayTest, TheDepthClearTouchesOnlyDepthAndOnlyWithACamera)
{
    const uint32_t depth = GXHostReadDepth(100, 100);
    // Without an active camera this does nothing, and the depth stays as it was.
    QzHudDisplay::clearDepthBuffer();
    EXPECT_EQ(GXHostReadDepth(100, 100), depth);
    ClCamera camera;
    ClCamera::setActive(&camera);
    QzHudDisplay::clearDepthBuffer();
    EXPECT_NE(GXHostReadDepth(100, 100), depth);
    // Two distant points agree, so the clear reached across the display.
    EXPECT_EQ(GXHostReadDepth(100, 100), GXHostReadDepth(630, 470));
    EXPECT_EQ(probe(100, 100), scClear);
}

TEST_F(QzHudDisplayTest, TheFrameCopyIsDisplaySizedRgb565)
{
    EXPECT_EQ(QzHudDisplay::getFrontBufferAsTexture(), nullptr);
    QzHudDisplay::initBackBufferCopy();
    ClTextureAsset* copy = QzHudDisplay::getFrontBufferAsTexture();
    ASSERT_NE(copy, nullptr);
    int width = 0, height = 0;
    ASSERT_TRUE(copy->getSize(width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // Drawn before the copy is made, so that the first texel has a known colour.
    box(0, 0, 8, 8, 255, 0, 0);
    QzHudDisplay::tickBackBufferCopy();
    EXPECT_FALSE(GXHostGetState().mCopyAntiAlias);
    EXPECT_TRUE(GXHostGetState().mDither) << "dithering is restored after the copy";
    unsigned int pitch = 0;
    const uint8_t* texels = static_cast<const uint8_t*>(copy->lockTexture(0, pitch));
    ASSERT_NE(texels, nullptr);
    // The graphics hardware needs texture memory aligned to 32 bytes.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(texels) % 32, 0u);
    // Texels are stored high byte first. Red fills the top five of the 16 bits, which gives
    // 0xF800; blue would fill the lowest five, 0x001F.
    EXPECT_EQ((texels[0] << 8) | texels[1], 0xF800) << "the first texel is red in RGB565";
    QzHudDisplay::termBackBufferCopy();
    EXPECT_EQ(QzHudDisplay::getFrontBufferAsTexture(), nullptr);
}

TEST_F(QzHudDisplayTest, ASecondOffScreenBufferMustFitInTheFrameCopy)
{
    EXPECT_FALSE(QzHudDisplay::initOffScreenBuffer(1.0f, 1.0f)) << "no frame copy yet";
    QzHudDisplay::initBackBufferCopy();
    struct Case
    {
        float mSx;
        float mSy;
        bool mFits;
    } const cases[] = {{1.0f, 1.0f, true},  {0.5f, 0.5f, true},   {1.5f, 1.0f, false},
                       {2.0f, 2.0f, false}, {-1.0f, 1.0f, false}, {1.0f, 0.0f, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(QzHudDisplay::initOffScreenBuffer(c.mSx, c.mSy), c.mFits) << c.mSx << " x " << c.mSy;
        // A refused size also drops the buffer laid out before it: after 0.5 x 0.5 succeeds, 1.5 x
        // 1.0 leaves no texture. The full display size is the largest that fits, and zero or
        // negative sizes are refused.
        EXPECT_EQ(QzHudDisplay::getOffScreenBufferAsTexture() != nullptr, c.mFits) << c.mSx << " x " << c.mSy;
    }
}

TEST_F(QzHudDisplayTest, AnOffScreenBufferIsLaidOutWhileTheHeapIsLocked)
{
    // A level's frames draw with the heap locked: nothing may be taken then.
    QzHudDisplay::initBackBufferCopy();
    ClMemory::lock();
    // The answer is kept in a variable so the heap is unlocked again before anything is checked.
    // Neither size gives whole pixels: 588.8 by 417.6.
    const bool laidOut = QzHudDisplay::initOffScreenBuffer(0.92f, 0.87f);
    ClMemory::unlock();
    EXPECT_TRUE(laidOut);
    EXPECT_NE(QzHudDisplay::getOffScreenBufferAsTexture(), nullptr);
}

TEST_F(QzHudDisplayTest, DrawingOffScreenLeavesTheFrameAsItWas)
{
    QzHudDisplay::initBackBufferCopy();
    ASSERT_TRUE(QzHudDisplay::initOffScreenBuffer(0.5f, 0.5f));
    box(0, 0, 320, 480, 255, 0, 0);
    QzHudDisplay::setDrawToOffScreenBuffer();
    // While drawing goes off screen the display reports the buffer's size, 0.5 of 640, and the
    // half width follows.
    EXPECT_EQ(QzHudDisplay::getDisplayWidth(), 320.0f);
    EXPECT_EQ(ClDisplay::smHalfWidthInt, 160);
    // The same coordinates as the red box, so any leak into the frame would show as blue in the
    // probe at the end.
    box(0, 0, 320, 480, 0, 0, 255);
    ClTextureAsset* page = QzHudDisplay::getOffScreenBufferAsTexture();
    ASSERT_NE(page, nullptr);
    int width = 0, height = 0;
    ASSERT_TRUE(page->getSize(width, height));
    // The page is 160 texels wide, half of the 320 that the display reports here, while its height
    // is 0.5 of 480.
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 240);
    unsigned int pitch = 0;
    const uint8_t* texels = static_cast<const uint8_t*>(page->lockTexture(0, pitch));
    ASSERT_NE(texels, nullptr);
    EXPECT_EQ((texels[0] << 8) | texels[1], 0x001F);
    QzHudDisplay::restoreFrameBuffer();
    EXPECT_EQ(QzHudDisplay::getDisplayWidth(), 640.0f);
    EXPECT_EQ(ClDisplay::smHalfWidthInt, 320);
    // The red half is back where blue was drawn over the same coordinates, and the right half
    // still has the clear colour.
    EXPECT_EQ(probe(100, 100), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(probe(500, 100), scClear);
}
} // namespace
