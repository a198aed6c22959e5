/*
 * Checks how the built-in font measures, places, limits and colours text, and how it refuses
 * damaged font blocks. Calls to print and printf queue texts, and draw then puts the queue on the
 * screen with the given opacity. Most tests read back the position of the last character drawn,
 * which works without a graphics context; the colour test reads pixels and is skipped without one.
 * Log lines are counted through the console, so a test that counts them per case resets the
 * console first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FontScreenFixture.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "support/LogLines.h"

namespace
{
// The built-in fonts drawn headless over a black screen.
class ClDevFontTest : public FontScreenTest
{
protected:
    void SetUp() override
    {
        FontScreenTest::SetUp();
        ASSERT_TRUE(ClDevFont::initialize());
        // Expected positions are built from this measured width, so the tests hold whatever the
        // exact glyph width is.
        mWidth = ClDevFont::getWidth('M');
        openScreen();
    }

    Pixel cell(int x, int y) const { return ink(x, y, mWidth, ClDevFont::getHeight()); }

    int mWidth = 0;
};

TEST_F(ClDevFontTest, BuiltInTypesHaveTheirHeightsAndEveryPrintableGlyph)
{
    EXPECT_EQ(ClDevFont::getHeight(), 15) << "style 0 uses type 1";
    EXPECT_GT(mWidth, 4);
    for (int c = 32; c < 127; ++c)
    {
        EXPECT_EQ(ClDevFont::getWidth(char(c)), mWidth) << c;
    }
    // 127 and the newline lie outside the range 32 to 126 that has glyphs, so their width is 0.
    EXPECT_EQ(ClDevFont::getWidth('\x7f'), 0);
    EXPECT_EQ(ClDevFont::getWidth('\n'), 0);
    EXPECT_EQ(ClDevFont::getStringWidth("{r}"), 3 * mWidth) << "markup counts as glyphs";
    EXPECT_EQ(ClDevFont::getStringWidth(nullptr), 0);
    EXPECT_TRUE(logLines().empty()) << lastLogLine();
}

// The built-in types' blocks lie in console memory: started again, it holds
// them no more, and the font measures and draws nothing until it starts too.
TEST_F(ClDevFontTest, ConsoleMemoryStartedAgainTakesTheTypesUntilTheFontStartsAgain)
{
    FontScreenTest::SetUp();
    EXPECT_EQ(ClDevFont::getWidth('M'), 0);
    EXPECT_EQ(ClDevFont::getStringWidth("abc"), 0);
    // The height still reads 15 while the widths are 0, so a caller can't tell from the height
    // alone whether glyphs are there. Queuing and drawing in this state must do no harm.
    EXPECT_EQ(ClDevFont::getHeight(), 15);
    ClDevFont::print(10, 10, "abc");
    ClDevFont::draw(1.0f);
    ASSERT_TRUE(ClDevFont::initialize());
    EXPECT_EQ(ClDevFont::getWidth('M'), mWidth);
}

TEST_F(ClDevFontTest, PenMovesOverMarkupTabsAndTheScreenEdges)
{
    const int w = mWidth;
    // Both tab texts reach x 42, 32 pixels from their start, so a tab moves to a stop instead of
    // adding a fixed distance. Control characters take no width; the literal holding them is split
    // because the b would otherwise be read as part of the hex escape. In the long text, glyphs
    // are drawn as long as they start left of 640: with a width of 8 that would be five, the last
    // at 632.
    struct Case
    {
        const char* mText;
        int mX;
        int mLastX;
    } cases[] = {
        {"a\tb", 10, 42},
        {"\tb", 10, 42},
        {"{rab}c", 10, 10 + 2 * w},
        {"{{r}}", 10, 10 + 2 * w},
        {"{}x", 10, 10},
        {"a\x01\x02"
         "b",
         10, 10 + w},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 600,
         600 + ((640 - 600 + w - 1) / w - 1) * w},
        {"{r", 10, 0},
    };
    for (const Case& c : cases)
    {
        ClDevFont::print(c.mX, 20, "");
        ClDevFont::draw(1.0f);
        // The space sets the last position to a known x of 0. The text "{r" has no glyph to draw
        // and must leave x at 0, though y still moves to 30.
        ClDevFont::print(0, 20, " ");
        ClDevFont::draw(1.0f);
        ClDevFont::print(c.mX, 30, c.mText);
        ClDevFont::draw(1.0f);
        EXPECT_EQ(ClDevFont::getLastCharacterX(), c.mLastX) << c.mText;
        EXPECT_EQ(ClDevFont::getLastCharacterY(), 30) << c.mText;
    }
}

TEST_F(ClDevFontTest, EntriesWhollyOffScreenAreSkippedAndEmptyFormatsQueueNothing)
{
    // With a height of 15, a text at -20 ends above the screen and one at 480 starts below it, so
    // both leave the 7 of the text drawn before. At -10 and 479 a part is still visible and the
    // text is drawn.
    const struct
    {
        int mY;
        int mLastY;
    } cases[] = {{-20, 7}, {-10, -10}, {479, 479}, {480, 7}};
    for (const auto& c : cases)
    {
        ClDevFont::print(0, 7, "a");
        ClDevFont::draw(1.0f);
        ClDevFont::print(0, c.mY, "a");
        ClDevFont::draw(1.0f);
        EXPECT_EQ(ClDevFont::getLastCharacterY(), c.mLastY) << c.mY;
    }
    ClDevFont::printf(0.0f, 50.0f, "%s", "");
    ClDevFont::printf(0, 60, "%s", "");
    ClDevFont::draw(1.0f);
    // The 7 is left over from the last case above; a queued empty text would have moved it to 50
    // or 60.
    EXPECT_EQ(ClDevFont::getLastCharacterY(), 7);
    ClDevFont::printf(0, 60, "%d", 5);
    ClDevFont::draw(1.0f);
    EXPECT_EQ(ClDevFont::getLastCharacterY(), 60) << "the integer form queues as well";
}

TEST_F(ClDevFontTest, QueueLimitsDropTheRestWithOneLogLine)
{
    for (int i = 0; i < 300; ++i)
    {
        ClDevFont::print(0, i, "a");
    }
    ClDevFont::draw(1.0f);
    // Texts 0 to 255 are kept and the other 44 dropped, yet the log gets a single line.
    EXPECT_EQ(ClDevFont::getLastCharacterY(), 255);
    EXPECT_EQ(logCount("more than 256 texts"), 1);

    // 999 characters and a terminator make 1000 bytes, so y 15 belongs to the sixteenth text and
    // the last four are dropped.
    const std::string line(999, 'a');
    for (int i = 0; i < 20; ++i)
    {
        ClDevFont::print(0, i, line.c_str());
    }
    ClDevFont::draw(1.0f);
    EXPECT_EQ(ClDevFont::getLastCharacterY(), 15) << "16 texts of 1000 bytes fit";
    EXPECT_EQ(logCount("bytes of text"), 1);

    const std::string longFormat(1000, 'b');
    ClDevFont::printf(0.0f, 3.0f, "%s", longFormat.c_str());
    ClDevFont::draw(1.0f);
    EXPECT_EQ(ClDevFont::getLastCharacterY(), 3) << "formatted text is cut to the buffer";
}

TEST_F(ClDevFontTest, BadBlocksAreRefused)
{
    alignas(32) static uint8_t block[4096];
    // Each case overwrites one 32-bit field of an otherwise unchanged block, or passes a shorter
    // size. The last case writes back the tag and version already there, so it is the size of 8
    // alone that gets the block refused.
    struct Case
    {
        const char* mWhy;
        uint32_t mOffset;
        uint32_t mValue;
        uint32_t mSize;
    } cases[] = {
        {"not an FT block", 0, 0x41420001, 4096},          {"unknown version", 0, 0x46540002, 4096},
        {"block size does not match", 4, 4095, 4096},      {"character table outside the block", 12, 4090, 4096},
        {"glyph image outside the block", 16, 4000, 4096}, {"not an FT block", 0, 0x46540001, 8},
    };
    for (const Case& c : cases)
    {
        std::memset(block, 0, sizeof(block));
        // Values are stored with the high byte first: 0, 0, 0x10, 0 at offset 4 is 4096, the size
        // of the block. Offset 12 holds 32, where the character table is copied to below.
        const uint8_t header[] = {'F', 'T', 0, 1, 0, 0, 0x10, 0, 0, 1, 0, 15, 0, 0, 0, 32, 0, 0, 0, 64};
        std::memcpy(block, header, sizeof(header));
        const uint8_t table[] = {0, 0, 0, 95, 0, 0, 0, 32, 0, 0, 0, 128};
        std::memcpy(block + 32, table, sizeof(table));
        const uint8_t field[] = {uint8_t(c.mValue >> 24), uint8_t(c.mValue >> 16), uint8_t(c.mValue >> 8),
                                 uint8_t(c.mValue)};
        std::memcpy(block + c.mOffset, field, 4);
        // An empty log for each case lets the count of 1 prove that the message came from this
        // block.
        ClDevConsole::reset();
        EXPECT_FALSE(ClDevFont::loadBlock(0, block, c.mSize)) << c.mWhy;
        EXPECT_EQ(logCount(c.mWhy), 1) << c.mWhy << ": " << lastLogLine();
    }
    EXPECT_FALSE(ClDevFont::loadType(1, "Fonts/Other.fnt"));
    EXPECT_FALSE(ClDevFont::loadType(2, nullptr));
}

TEST_F(ClDevFontTest, GlyphInkLandsInItsCellInTheMarkupColour)
{
    if (!GXHostHasContext())
    {
        GTEST_SKIP() << "no GL context";
    }
    const int w = mWidth;
    const int h = ClDevFont::getHeight();
    // getColor gives access to the palette entry itself, so the assignment changes what {9 draws.
    ClDevFont::getColor('9') = ClColor{{255, 255, 0, 255}};
    ClDevFont::print(100, 100, "M{rM}M{9M}{{");
    ClDevFont::print(100, 130, "{fM}{aM}");
    ClDevFont::tick(0.25f);
    ClDevFont::draw(1.0f);
    // Queued after the first draw, so that it alone gets the opacity of 0.5: 240 becomes 120.
    ClDevFont::print(100, 160, "M");
    ClDevFont::draw(0.5f);
    // Markup takes no cell, so the glyphs of the first text fill cells 0 to 4: default, red,
    // default again, palette 9 and the brace written as "{{". Cell 5 must stay black.
    struct Case
    {
        const char* mWhat;
        int mX;
        int mY;
        Pixel mInk;
        int mTolerance;
    } cases[] = {
        {"default", 100, 100, {240, 240, 240, 255}, 2},
        {"red", 100 + w, 100, {240, 32, 32, 255}, 2},
        {"default after the pop", 100 + 2 * w, 100, {240, 240, 240, 255}, 2},
        {"palette 9", 100 + 3 * w, 100, {255, 255, 0, 255}, 2},
        {"literal brace", 100 + 4 * w, 100, {240, 240, 240, 255}, 2},
        {"nothing after the text", 100 + 5 * w, 100, {0, 0, 0, 255}, 0},
        {"blink phase 0 hides", 100, 130, {0, 0, 0, 255}, 0},
        {"faint white", 100 + w, 130, {30, 30, 30, 255}, 3},
        {"half alpha", 100, 160, {120, 120, 120, 255}, 3},
        {"nothing above the cell", 100, 100 - h, {0, 0, 0, 255}, 0},
    };
    for (const Case& c : cases)
    {
        const Pixel found = cell(c.mX, c.mY);
        // Red, green and blue are compared; the alpha value is not.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(found[i], c.mInk[i], c.mTolerance) << c.mWhat << " channel " << i;
        }
    }

    // Half a second later the blinking tag shows.
    ClDevFont::tick(0.25f);
    ClDevFont::print(300, 130, "{fM}");
    ClDevFont::draw(1.0f);
    EXPECT_NEAR(cell(300, 130)[0], 240, 2);
}
} // namespace
