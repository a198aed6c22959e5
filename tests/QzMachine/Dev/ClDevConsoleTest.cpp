/*
 * Exercises the console's line ring, its nested visibility, its page and the conversion of colour
 * markup for a terminal. The console and the clock are static, so the fixtures put them into a
 * known state before a test and switch the stderr mirror back on after it. Text goes in through
 * printf; tick then chooses the lines of the page, and the console's draw must be followed by the
 * font's own draw before anything can be read from the screen. The page test follows that whole
 * path and needs a graphics context, while the others check returned values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FontScreenFixture.h"
#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"

namespace
{
class DevConsoleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Time is put under manual control before the clock starts, so that it moves by the ticks
        // frozenAfterTick adds.
        ClDevConsole::reset();
        ClDevConsole::setMirrorToStderr(false);
        OSHostSetManualTime(true);
        ClClock::initialize();
    }
    void TearDown() override { ClDevConsole::setMirrorToStderr(true); }

    // Reads the frozen state after a clock tick, so that a change made by setVisible has been
    // taken up; 20 ms are added first to give the tick some time to pass.
    static bool frozenAfterTick()
    {
        OSHostAdvanceTicks(OSMillisecondsToTicks(20));
        ClClock::tick();
        return ClClock::isFrozen();
    }
};
} // namespace

TEST_F(DevConsoleTest, RingKeepsTheNewestLines)
{
    for (int i = 0; i < 300; ++i)
    {
        ClDevConsole::printf("line %d\n", i);
        // Once the ring is full, every new line pushes the oldest out.
        const uint32_t expectedOldest = i < 255 ? 0u : static_cast<uint32_t>(i - 254) % ClDevConsole::scLineCount;
        ASSERT_EQ(ClDevConsole::getOldestLine(), expectedOldest) << i;
    }
    const uint32_t current = ClDevConsole::getCurrentLine();
    EXPECT_EQ(current, 300u % ClDevConsole::scLineCount);
    EXPECT_STREQ(ClDevConsole::getLine(current), "");
    EXPECT_STREQ(ClDevConsole::getLine(current - 1), "line 299");
    EXPECT_STREQ(ClDevConsole::getLine(ClDevConsole::getOldestLine()), "line 45");

    // The page copies lines out; the index wraps like getLine and the copy is cut.
    char copy[6];
    ClDevConsole::copyLine(current - 1 + ClDevConsole::scLineCount, copy, sizeof(copy));
    EXPECT_STREQ(copy, "line ");
}

TEST_F(DevConsoleTest, LongTextIsCut)
{
    const std::string longLine(300, 'x');
    ClDevConsole::printf("%s\n", longLine.c_str());
    EXPECT_EQ(std::string(ClDevConsole::getLine(0)), longLine.substr(0, 255));

    // A message is cut to 511 characters before it reaches the ring.
    const std::string lines = std::string(200, 'a') + "\n" + std::string(200, 'b') + "\n" + std::string(200, 'c');
    ClDevConsole::printf("%s\n", lines.c_str());
    EXPECT_EQ(std::string(ClDevConsole::getLine(3)), std::string(109, 'c'));
    EXPECT_EQ(ClDevConsole::getCurrentLine(), 3u); // the final newline was cut too

    // Text without a newline is continued by the next message.
    ClDevConsole::printf("ab");
    ClDevConsole::printf("cd\n");
    EXPECT_EQ(std::string(ClDevConsole::getLine(3)), std::string(109, 'c') + "abcd");
}

TEST_F(DevConsoleTest, VisibilityNestsAndHoldsTheClock)
{
    EXPECT_FALSE(ClDevConsole::isVisible());
    ClDevConsole::setVisible(true);
    ClDevConsole::setVisible(true);
    // Two shows need two hides: after the first hide the console is still visible and the clock
    // still frozen.
    ClDevConsole::setVisible(false);
    EXPECT_TRUE(ClDevConsole::isVisible());
    EXPECT_TRUE(frozenAfterTick());
    ClDevConsole::setVisible(false);
    EXPECT_FALSE(ClDevConsole::isVisible());
    EXPECT_FALSE(frozenAfterTick());
    ClDevConsole::setVisible(false); // hiding more than shown stays hidden
    EXPECT_FALSE(ClDevConsole::isVisible());

    // Each change gives back the request it held: deep nesting never fills the table.
    for (int i = 0; i < 2 * ClClock::scFreezeRequestCount; ++i)
    {
        ClDevConsole::setVisible(true);
    }
    // A slot must still be free after twice as many shows as the table has entries. The extra
    // request is removed at once, or it would keep the clock frozen at the last check.
    const ClClock::RequestId other = ClClock::addFreezeRequest();
    EXPECT_NE(other, ClClock::NO_REQUEST);
    ClClock::removeFreezeRequest(other);
    for (int i = 0; i < 2 * ClClock::scFreezeRequestCount; ++i)
    {
        ClDevConsole::setVisible(false);
    }
    EXPECT_FALSE(frozenAfterTick());
}

TEST_F(DevConsoleTest, PageFollowsTheNewestLines)
{
    // (480 - 92) / 15 is 25, and 2 less gives the 23 rows used below.
    EXPECT_EQ(ClDevConsole::getVisibleLineCount(), (480 - 2 * 46) / 15 - 2);
    ClDevConsole::tick(0.0f, false);
    EXPECT_EQ(ClDevConsole::getFirstShownLine(), ClDevConsole::scLineCount - 23); // wraps below 0
    for (int i = 0; i < 30; ++i)
    {
        ClDevConsole::printf("%d\n", i);
    }
    ClDevConsole::tick(1.0f, true);
    EXPECT_EQ(ClDevConsole::getFirstShownLine(), 30u - 23u);
}

class DevConsolePageTest : public FontScreenTest
{
protected:
    void SetUp() override
    {
        // The base set-up starts console memory again, which drops the blocks of the built-in
        // types, so the font has to initialize after it.
        FontScreenTest::SetUp();
        ClDevConsole::setMirrorToStderr(false);
        ASSERT_TRUE(ClDevFont::initialize());
        openScreen();
    }
    void TearDown() override { ClDevConsole::setMirrorToStderr(true); }
};

// The page is drawn from lines copied out of the ring: the newest complete
// line on the last row, the one before it above, over the blue gradient.
TEST_F(DevConsolePageTest, NewestLinesLandOnTheLastRowsOverTheGradient)
{
    if (!GXHostHasContext())
    {
        GTEST_SKIP() << "no GL context";
    }
    ClDevConsole::printf("{gMMMM}\n{rMMMM}\n");
    ClDevConsole::tick(0.0f, false);
    ClDevConsole::draw();
    ClDevFont::draw(1.0f);

    const int rows = ClDevConsole::getVisibleLineCount();
    const int height = ClDevFont::getHeight();
    const int width = 4 * ClDevFont::getWidth('M');
    const int x = ClDisplay::smBorderSizeX;
    // Rows count from 0, so the last of 23 starts 22 text heights below the top border.
    const int last = ClDisplay::smBorderSizeY + (rows - 1) * height;
    const Pixel red = ink(x, last, width, height);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 100);
    const Pixel green = ink(x, last - height, width, height);
    EXPECT_GT(green[1], 200);
    EXPECT_LT(green[0], 100);

    const Pixel top = ink(0, 0, 1, 1);
    EXPECT_NEAR(top[2], 96, 2) << "the gradient starts blue";
    EXPECT_NEAR(top[0], 0, 2);
    const Pixel bottom = ink(0, ClDisplay::smHeightInt - 1, 1, 1);
    EXPECT_LT(bottom[2], 4) << "and ends black";
}

TEST(DevConsoleMirror, MarkupOnTheTerminal)
{
    struct Case
    {
        const char* mText;
        const char* mPlain;
        const char* mColour;
    };
    // A closing brace returns to the colour of the enclosing tag: in the Heap case 35 is sent
    // again after "low", and the reset follows once the outer tag ends. A tag left open still gets
    // a final reset, while a brace that opens or closes nothing stays in the text.
    const Case cases[] = {
        {"ClFile: Root is {g/disc}\n", "ClFile: Root is /disc\n", "ClFile: Root is \x1b[0;32m/disc\x1b[0;0m\n"},
        {"{vHeap {rlow} left}", "Heap low left", "\x1b[0;35mHeap \x1b[0;31mlow\x1b[0;35m left\x1b[0;0m"},
        {"{{r}} {7x}", "{r} x", "{r} \x1b[0;0mx\x1b[0;0m"}, // doubled braces; a digit keeps the colour
        {"{gA{}B", "AB", "\x1b[0;32mA\x1b[0;0mB"},          // an empty tag pops
        {"{rnever closed", "never closed", "\x1b[0;31mnever closed\x1b[0;0m"},
        {"}stray{", "stray{", "stray{"},
    };
    for (const Case& c : cases)
    {
        char out[256];
        ClDevConsole::toTerminal(c.mText, out, sizeof(out), false);
        EXPECT_STREQ(out, c.mPlain);
        ClDevConsole::toTerminal(c.mText, out, sizeof(out), true);
        EXPECT_STREQ(out, c.mColour);
    }

    // Room for three characters and the terminator; the markup uses up none of it.
    char small[4];
    ClDevConsole::toTerminal("{rabcdef}", small, sizeof(small), false);
    EXPECT_STREQ(small, "abc");
}
