/*
 * Checks the boot-ROM font at two levels: the OS calls that set up the font and find a glyph in
 * its sheets, and ClROMFont::printf, which draws text and returns the x where the pen ends. The
 * fixture brings up memory, resets the font and then opens the screen, in that order. The tests
 * that measure text need no GL context; the one that reads pixels back skips without it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FontScreenFixture.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSFont.h"
#include "QzMachine/Dev/ClROMFont.h"
#include "QzMachine/Graphics/ClDisplay.h"

namespace
{
// The boot-ROM font drawn headless over a black screen.
class ClROMFontTest : public FontScreenTest
{
protected:
    void SetUp() override
    {
        FontScreenTest::SetUp();
        ClROMFont::hostReset();
        openScreen();
    }
};

TEST(OSFontTest, GlyphsComeFromTheLoadedFont)
{
    alignas(32) static uint8_t buffer[OSFontBufferSize];
    // One byte past a 32-byte boundary: the font must refuse a misaligned buffer.
    EXPECT_FALSE(OSInitFont(reinterpret_cast<OSFontHeader*>(buffer + 1)));
    ASSERT_TRUE(OSInitFont(reinterpret_cast<OSFontHeader*>(buffer)));
    const OSFontHeader& font = *reinterpret_cast<OSFontHeader*>(buffer);
    EXPECT_EQ(font.mCellWidth, font.mCellHeight) << "square cells";
    EXPECT_LE(font.mSheetImage + font.mSheetSize * font.mSheetCount, OSFontBufferSize);

    void* image = nullptr;
    int32_t x = -1, y = -1, width = 0;
    const char* text = "AB\xe9";
    const char* next = OSGetFontTexture(text, &image, &x, &y, &width);
    EXPECT_EQ(next, text + 1);
    EXPECT_EQ(image, buffer + font.mSheetImage) << "the first sheet";
    // Glyphs are laid out from code 32, so 'A' (65) is glyph 33 and its column is 33 modulo the
    // columns of a sheet.
    EXPECT_EQ(x, ('A' - 32) % font.mSheetColumns * font.mCellWidth);
    EXPECT_GT(width, 0);
    EXPECT_LE(width, font.mCellWidth);
    next = OSGetFontTexture(text + 2, &image, &x, &y, &width);
    EXPECT_EQ(image, buffer + font.mSheetImage + 2 * font.mSheetSize) << "e acute lies on the third sheet";
    EXPECT_GT(width, 0);

    // Codes below the font draw its invalid character.
    int32_t qx = 0, qy = 0, qw = 0, cx = 0, cy = 0, cw = 0;
    OSGetFontTexture("?", &image, &qx, &qy, &qw);
    OSGetFontTexture("\x01", &image, &cx, &cy, &cw);
    EXPECT_EQ(cx, qx);
    EXPECT_EQ(cy, qy);
}

TEST_F(ClROMFontTest, PenAdvancesByThreeQuartersOfTheWidthLessOnePixel)
{
    alignas(32) static uint8_t buffer[OSFontBufferSize];
    ASSERT_TRUE(OSInitFont(reinterpret_cast<OSFontHeader*>(buffer)));
    const OSFontHeader& font = *reinterpret_cast<OSFontHeader*>(buffer);
    void* image = nullptr;
    int32_t x = 0, y = 0, w = 0;
    OSGetFontTexture("M", &image, &x, &y, &w);
    // Pen units are sixteenths of a pixel, so 12 per cell pixel makes three quarters. A 24-pixel
    // cell gives 288 (18 pixels); a glyph 20 wide then advances 288 * 20 / 24 - 16 = 224, or 14
    // pixels.
    const int size = font.mCellWidth * 12;
    const int advance = size * w / font.mCellWidth - 16;

    // Adding 15 before the division rounds the pen up to a whole pixel.
    EXPECT_EQ(ClROMFont::printf(100, 50, 0, "MM"), (100 * 16 + 2 * advance + 15) / 16);
    EXPECT_STREQ(ClROMFont::hostGetLastText(), "MM");
    // A new line returns to x; a tab goes to the next stop of 8 glyph advances.
    EXPECT_EQ(ClROMFont::printf(100, 50, 0, "MMMM\nM"), (100 * 16 + advance + 15) / 16);
    // The stop counts from x, whatever the width of the M: with a 24-pixel cell, 8 * 272
    // sixteenths is 136 pixels.
    EXPECT_EQ(ClROMFont::printf(100, 50, 0, "M\t"), (100 * 16 + 8 * (size - 16) + 15) / 16);
    // Characters past the right edge are not drawn and do not advance.
    const int edge = int(ClDisplay::smWidthInt);
    EXPECT_LE(ClROMFont::printf(short(edge - 20), 50, 0, "MMMMMMMM"), edge);

    const std::string longText(400, 'x');
    ClROMFont::printf(0, 0, 0, "%s", longText.c_str());
    EXPECT_EQ(std::strlen(ClROMFont::hostGetLastText()), size_t(ClROMFont::scTextSize - 1));
}

TEST_F(ClROMFontTest, GlyphsDrawInTheirQuads)
{
    if (!GXHostHasContext())
    {
        GTEST_SKIP() << "no GL context";
    }
    const int end = ClROMFont::printf(100, 100, 0, "H\nH");
    const int glyph = 18; // three quarters of the 24-pixel cell
    EXPECT_GT(inkLevel(100, 100, glyph, glyph), 200) << "first line";
    EXPECT_LT(inkLevel(100 + glyph + 2, 100, 20, glyph), 10) << "nothing after the text";
    EXPECT_LT(inkLevel(100, 60, glyph, 30), 10) << "nothing above";
    EXPECT_GT(end, 100);
}
} // namespace
