/*
 * Measures and draws text in the development font and compares the results with sizes taken from
 * that same font, so the expected values do not depend on its actual glyphs. Line breaks are
 * checked on the layout class alone, then the size modes of a widget, the style stack, placement
 * by anchors, the pixels read back after drawing, and last the profile that is active meanwhile.
 * The style stack, the players and the frame buffer are static and outlast a single case, so the
 * resets before use are part of the checks.
 */
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/ClHudAnchorFactory.h"
#include "QzEngine/EngineGUI/ClHudElementFactory.h"
#include "QzEngine/EngineGUI/ClTextLayout.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Signals/Translation/Adapters/ClBooleanProfileAdapter.h"
#include "support/DisplayTest.h"
#include "support/HudFactories.h"
#include "support/TextFixtures.h"

namespace
{
using Tsm = QzTextStyleManagement;

// The yardstick for the expected widths; it asks the font directly and goes through neither the
// layout nor the style stack.
float textWidth(const char* text)
{
    return float(ClDevFont::getStringWidth(text));
}

// Text in the development font (no style names a bound font), drawn headless.
class ClTextWidgetTest : public DisplayTest
{
protected:
    // The display metrics come from the hardware and video configuration and are in place before
    // the font, whose height is read last. A failed ASSERT in here keeps the test body from
    // running.
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClWii::initialize());
        ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
        ASSERT_TRUE(ClDevFont::initialize());
        mLineHeight = float(ClDevFont::getHeight());
    }
    void startDrawing() { DisplayTest::SetUp(); }

    struct Line
    {
        std::string mText;
        float mWidth;
        float mHeight;
    };
    // The lines of `text` as the widget breaks them.
    static std::vector<Line> layout(const char* text, float maxWidth, ClTextLayout::eWrapping wrap)
    {
        // A style left on the shared stack could change the font or the scale, and with them the
        // breaks.
        Tsm::resetStack(nullptr);
        const ClTextLayout layout(ClTextLayout::JUSTIFY_LEFT, wrap);
        std::vector<Line> lines;
        // The expander called line walks along the starts of lines, and end marks where each one
        // stops. The text between the two includes the white space at the break, which the
        // measured width leaves out.
        for (ClStringExpander line{ClUtf8Ptr(text)};;)
        {
            ClStringExpander ahead;
            if (line.getCodepoint(ahead, nullptr) == 0)
            {
                return lines;
            }
            ClStringExpander end;
            Line out{};
            float ascent = 0.0f;
            layout.getLineBreak(line, end, maxWidth, 0.0f, out.mWidth, out.mHeight, ascent, nullptr);
            out.mText.assign(reinterpret_cast<const char*>(line.getText()),
                             reinterpret_cast<const char*>(end.getText()));
            lines.push_back(out);
            // An end equal to the start means no progress, and going on would loop forever. The
            // line was stored before this, so a test sees it.
            if (end == line)
            {
                return lines;
            }
            // Sets line to the next start after end and drops spaces left at the break: of the
            // three spaces in the case with ab and cd, two stay on the first line and the third is
            // in neither.
            layout.getLineStart(end, line, nullptr);
        }
    }

    // The box around every pixel brighter than the clear colour, in display pixels.
    struct Ink
    {
        // The box starts inside out, so the first pixel found pulls all four edges to itself.
        // Until then mRight is -1 and any() is false.
        int mLeft = 1 << 30, mTop = 1 << 30, mRight = -1, mBottom = -1;
        bool any() const { return mRight >= 0; }
    };
    static Ink findInk()
    {
        const int w = ClDisplay::smWidthInt;
        const int h = ClDisplay::smHeightInt;
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        EXPECT_TRUE(GXHostReadPixels(0, 0, uint16_t(w), uint16_t(h), rgba.data()));
        Ink ink;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                // The first of a pixel's four bytes, red, is the one looked at, so text in a
                // colour without red would count as no ink.
                if (rgba[(size_t(y) * size_t(w) + size_t(x)) * 4] > 180)
                {
                    ink = {std::min(ink.mLeft, x), std::min(ink.mTop, y), std::max(ink.mRight, x),
                           std::max(ink.mBottom, y)};
                }
            }
        }
        return ink;
    }

    float mLineHeight = 0.0f;
};

} // namespace

TEST_F(ClTextWidgetTest, LinesBreakAtWordsWithinTheWidth)
{
    struct Case
    {
        const char* mName;
        const char* mText;
        // Taken from a piece of the text, often one that ends inside a word: the width of "one tw"
        // has no room for "two", so the line ends after the space.
        float mMaxWidth;
        ClTextLayout::eWrapping mWrap;
        std::vector<std::string> mLines;
    };
    const auto W = ClTextLayout::WRAP_WORD_TRUNCATE;
    // A word wider than its line is kept whole, so a width of 0 gives one word a line and still
    // gets to the end. The space or hyphen at a break stays with the line it ends.
    const Case cases[] = {
        {"two words", "one two", textWidth("one tw"), W, {"one ", "two"}},
        {"after a hyphen", "well-known", textWidth("well-kn"), W, {"well-", "known"}},
        {"a word wider than the line", "extraordinary words", textWidth("extra"), W, {"extraordinary ", "words"}},
        {"newlines", "a\n\nb", 1000.0f, W, {"a\n", "\n", "b"}},
        {"leading spaces kept on the first line", "  ab cd", textWidth("  ab c"), W, {"  ab ", "cd"}},
        {"leading spaces dropped later", "ab   cd", textWidth("ab "), W, {"ab  ", "cd"}},
        {"overflow breaks at newlines only",
         "one two three\nfour",
         textWidth("one"),
         ClTextLayout::WRAP_OVERFLOW,
         {"one two three\n", "four"}},
        {"a line separator is no word break",
         "a\xE2\x80\xA8"
         "b",
         1000.0f,
         W,
         {"a\xE2\x80\xA8"
          "b"}},
        {"zero width", "ab cd", 0.0f, W, {"ab ", "cd"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const std::vector<Line> lines = layout(c.mText, c.mMaxWidth, c.mWrap);
        ASSERT_EQ(lines.size(), c.mLines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i].mText, c.mLines[i]) << i;
            // This holds for the empty line as well: a newline on its own is as high as a line of
            // text.
            EXPECT_EQ(lines[i].mHeight, mLineHeight) << i;
        }
    }
    // White space at a break is not counted in the line's width.
    EXPECT_EQ(layout("one two", textWidth("one tw"), W)[0].mWidth, textWidth("one"));
}

TEST_F(ClTextWidgetTest, SizeModesTakeTheWidestLineAndTheSumOfLineHeights)
{
    const float displayWidth = float(ClDisplay::smWidthInt);
    const float displayHeight = float(ClDisplay::smHeightInt);
    struct Case
    {
        const char* mName;
        ClTextWidget::eSizeMode mMode;
        ClTextLayout::eWrapping mWrap;
        // A limit of two lines tells truncation from overflow: of the five lines, truncating wraps
        // count 2 and overflowing ones 5.
        float mHeightLines; // the widget's own height in lines (0: the display's)
        float mWidth, mHeight;
    };
    const float lh = mLineHeight;
    const float half = 0.5f * displayWidth;
    // Five lines in half the display's width, the widest the first.
    const char* text = "first line\nsecond\nthird\nfourth\nfifth";
    // A mode replaces the sides it names by the size of the text. The other side keeps what was
    // set: half the display's width, or the full height where mHeightLines is 0.
    const Case cases[] = {
        {"both", ClTextWidget::SIZEMODE_AUTOSIZE_BOTH, ClTextLayout::WRAP_WORD_TRUNCATE, 0, textWidth("first line"),
         5 * lh},
        {"height", ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT, ClTextLayout::WRAP_WORD_TRUNCATE, 0, half, 5 * lh},
        {"width", ClTextWidget::SIZEMODE_AUTOSIZE_WIDTH, ClTextLayout::WRAP_WORD_TRUNCATE, 0, textWidth("first line"),
         displayHeight},
        {"none", ClTextWidget::SIZEMODE_AUTOSIZE_NONE, ClTextLayout::WRAP_WORD_TRUNCATE, 0, half, displayHeight},
        {"truncated to two lines", ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT, ClTextLayout::WRAP_WORD_TRUNCATE, 2, half,
         2 * lh},
        {"overflowing", ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT, ClTextLayout::WRAP_WORD_OVERFLOW, 2, half, 5 * lh},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ClTextWidget widget;
        widget.setString(text);
        widget.setWrapping(c.mWrap);
        widget.setSizeMode(c.mMode);
        widget.setWidth(0.5f);
        // Sizes are set as fractions of the display, so two lines become 2 x lh / displayHeight.
        widget.setHeight(c.mHeightLines > 0 ? c.mHeightLines * lh / displayHeight : 1.0f);
        EXPECT_FLOAT_EQ(widget.getResolvedWidth(), c.mWidth);
        EXPECT_FLOAT_EQ(widget.getResolvedHeight(), c.mHeight);
    }
    // Text that is not UTF-8 is ignored.
    ClTextWidget widget;
    widget.setString("kept");
    // 0xC3 opens a sequence of two bytes, and the parenthesis after it is no continuation byte, so
    // the call leaves the earlier text in place.
    widget.setString("\xC3(");
    EXPECT_STREQ(widget.getText(), "kept");
}

TEST_F(ClTextWidgetTest, TheStyleStackInheritsWhatAStyleDoesNotSet)
{
    ClTextStyle red;
    red.setColor({{255, 0, 0, 255}});
    red.setBonusLeading(3.0f);
    red.setPropertyMask(ClTextStyle::PROPERTY_COLOR | ClTextStyle::PROPERTY_BONUS_LEADING);
    ClTextStyle dim;
    dim.setColor({{0, 255, 0, 255}});
    dim.setAlphaModulation(0.5f);
    // The mask decides what a style sets, not the values in it: dim's green is left out here, so
    // the colour of the style below shows through.
    dim.setPropertyMask(ClTextStyle::PROPERTY_MODULATION);
    Tsm::resetStack(&red);
    Tsm::push(&dim);
    EXPECT_EQ(Tsm::getColor().maRgba[0], 255) << "the colour is inherited";
    EXPECT_FLOAT_EQ(Tsm::getAlphaModulation(), 0.5f);
    EXPECT_FLOAT_EQ(Tsm::getBonusLeading(), 3.0f);
    Tsm::push(&dim);
    EXPECT_FLOAT_EQ(Tsm::getAlphaModulation(), 0.25f) << "factors multiply";
    // Two styles' worth of state is on the stack already, and null is a push like any other. Once
    // the limit is reached, further pushes leave the depth as it is.
    for (int i = 0; i < 10; ++i)
    {
        Tsm::push(nullptr);
    }
    EXPECT_EQ(Tsm::getDepth(), Tsm::scStackDepth - 2) << "pushes stop at the top";
    // These are more pops than there were pushes that took effect; the base style given to
    // resetStack is not popped.
    for (int i = 0; i < 10; ++i)
    {
        Tsm::pop();
    }
    EXPECT_EQ(Tsm::getDepth(), 0u);
    // Green is 0 in the red style and 255 in the defaults, so this check tells the base style from
    // having no style.
    EXPECT_EQ(Tsm::getColor().maRgba[1], 0) << "the base style stays";
    ClTextStyle big;
    big.setScale(2.0f);
    big.setPropertyMask(ClTextStyle::PROPERTY_SCALE);
    Tsm::resetStack(&big);
    // The style's factor is multiplied by the display's height over 480: on a display of 480 lines
    // it would be exactly 2.
    EXPECT_FLOAT_EQ(Tsm::getScaleY(), 2.0f * float(ClDisplay::smHeight) / 480.0f);
    Tsm::resetStack(nullptr);
    EXPECT_EQ(Tsm::getColor().maRgba[1], 255) << "no style: the defaults";
    EXPECT_EQ(Tsm::getFont(), nullptr);
}

TEST_F(ClTextWidgetTest, FactoriesCountWhatTheyMakeAndAnchorsPlaceTheChild)
{
    ClTestElementFactory elements;
    ClTestAnchorFactory anchors;
    // The factory returns the base type, and findInstance gets from it to the text widget; null
    // would mean it made some other kind.
    ClWidget* first = elements.createTextWidget();
    ASSERT_NE(ClTextWidget::findInstance(first), nullptr);
    elements.createTextWidget();
    EXPECT_EQ(elements.getElementCount(), 2u);
    EXPECT_EQ(elements.getWidgetCount(), 2u);
    elements.reset();
    EXPECT_EQ(elements.getElementCount(), 0u);
    // While this flag is set the factory answers with null. A refused anchor is not counted
    // either, which is why the three anchors made below bring the count to 3 and not 4.
    elements.mbRefuse = true;
    EXPECT_EQ(elements.createTextWidget(), nullptr);
    anchors.mbRefuse = true;
    EXPECT_EQ(anchors.createParentAnchor(0.5f, 0.5f, 0.5f, 0.5f), nullptr);
    EXPECT_EQ(anchors.getAnchorCount(), 0u);
    anchors.mbRefuse = false;

    const float w = float(ClDisplay::smWidthInt);
    const float h = float(ClDisplay::smHeightInt);
    struct Case
    {
        // The anchor lays a point of the child on a point of the parent, so the left edge is
        // (mParentX - 0.25 x mChildX) x w. With 0.5 and 0.5 that is 0.5 - 0.125 = 0.375; with 1
        // and 1 it is 0.75.
        float mChildX, mChildY, mParentX, mParentY;
        float mLeft, mTop;
    };
    // A quarter of the display each way.
    for (const Case& c : {Case{0.5f, 0.5f, 0.5f, 0.5f, 0.375f * w, 0.375f * h},
                          Case{0, 0, 0.5f, 0.5f, 0.5f * w, 0.5f * h}, Case{1, 1, 1, 1, 0.75f * w, 0.75f * h}})
    {
        ClTextWidget widget;
        widget.setWidth(0.25f);
        widget.setHeight(0.25f);
        widget.setAnchor(anchors.createParentAnchor(c.mChildX, c.mChildY, c.mParentX, c.mParentY));
        EXPECT_FLOAT_EQ(widget.getResolvedXPos(), c.mLeft) << c.mChildX << " " << c.mParentX;
        EXPECT_FLOAT_EQ(widget.getResolvedYPos(), c.mTop) << c.mChildY << " " << c.mParentY;
    }
    EXPECT_EQ(anchors.getAnchorCount(), 3u);
}

// The block of a centred text 0.7 of the display wide, sized to its lines.
TEST_F(ClTextWidgetTest, TextDrawsInsideItsWidgetJustifiedAndClamped)
{
    const float w = float(ClDisplay::smWidthInt);
    const float h = float(ClDisplay::smHeightInt);
    ClTestAnchorFactory anchors;
    const char* longText = "Take a break of ten minutes every hour, even if you do not think you need one, "
                           "and rest your eyes and hands before you play again.";
    struct Case
    {
        const char* mName;
        const char* mText;
        ClTextLayout::eJustification mJustify;
        int mMaxLength;
        bool mStyled;
    };
    const Case cases[] = {
        {"wrapped", longText, ClTextLayout::JUSTIFY_LEFT, -1, true},
        {"without a style", longText, ClTextLayout::JUSTIFY_LEFT, -1, false},
        {"centred", "MMMM", ClTextLayout::JUSTIFY_CENTER, -1, true},
        {"right", "MMMM", ClTextLayout::JUSTIFY_RIGHT, -1, true},
        {"clamped", "MMMMMM", ClTextLayout::JUSTIFY_LEFT, 3, true},
        {"empty", "", ClTextLayout::JUSTIFY_LEFT, -1, true},
    };
    ClTextStyle style;
    style.setPropertyMask(ClTextStyle::PROPERTY_COLOR);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The second argument clears the frame buffer after the copy, so the ink of the case
        // before is not found again.
        GXCopyDisp(ClWii::smpFrameBuffer0, true);
        ClTextWidget widget;
        widget.setStyle(c.mStyled ? &style : nullptr);
        widget.setString(c.mText);
        widget.setJustification(c.mJustify);
        // With -1 the text is drawn at its full length; the clamped case sets 3.
        widget.mMaxStringLength = c.mMaxLength;
        widget.setAnchor(anchors.createParentAnchor(0.5f, 0.5f, 0.5f, 0.5f));
        // With its height taken from its lines, the block is centred by the anchor, so the middle
        // of the ink can be compared with the middle of the display.
        widget.setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        widget.setWidth(0.7f);
        widget.draw();
        const Ink ink = findInk();
        // Without ink there is no box to compare, and the starting values of Ink would fail the
        // checks below.
        if (!*c.mText)
        {
            EXPECT_FALSE(ink.any());
            continue;
        }
        ASSERT_TRUE(ink.any());
        // A block 0.7 wide in the middle leaves 0.15 on either side, so it runs from 0.15 to 0.85
        // of the width.
        const float left = 0.15f * w;
        EXPECT_GE(ink.mLeft, int(left) - 1);
        EXPECT_LE(ink.mRight, int(0.85f * w) + 1);
        const float inkWidth = float(ink.mRight - ink.mLeft + 1);
        const float middle = 0.5f * float(ink.mTop + ink.mBottom);
        EXPECT_NEAR(middle, 0.5f * h, mLineHeight);
        // This compares pointers, not letters: both long cases point to longText. The clamped case
        // is justified left and falls through to the last branch, where its limit of 3 picks it
        // out.
        if (c.mText == longText)
        {
            EXPECT_GT(ink.mBottom - ink.mTop, int(2 * mLineHeight)) << "three lines or more";
            EXPECT_NEAR(ink.mLeft, left, 2.0f);
        }
        else if (c.mJustify == ClTextLayout::JUSTIFY_CENTER)
        {
            EXPECT_NEAR(0.5f * float(ink.mLeft + ink.mRight), 0.5f * w, 2.0f);
        }
        else if (c.mJustify == ClTextLayout::JUSTIFY_RIGHT)
        {
            EXPECT_NEAR(ink.mRight, 0.85f * w, 3.0f);
        }
        else if (c.mMaxLength > 0)
        {
            // Three of the six letters are drawn. Ink need not fill the full advance of a letter,
            // hence the tolerance.
            EXPECT_NEAR(inkWidth, textWidth("MMM"), 3.0f);
        }
    }
}

// Button markup reads the control maps' profile settings: while a text is
// measured or drawn, the profile of the player with the HUD focus is active.
TEST_F(ClTextWidgetTest, TextIsMeasuredAndDrawnWithTheFocusPlayersProfileActive)
{
    // Asks the active profile, as a control map's profile setting does.
    class ProfileMarkers final : public InStringMarkerResolver
    {
    public:
        const char* getString(SYMBOL) const override
        {
            // The marker's name does not matter here. Each call notes what the setting reads at
            // that very moment, which is how the test looks inside measuring and drawing.
            maSeen.push_back(ClBooleanProfileAdapter(ClHashedString("Subtitles")).getBooleanValue(nullptr));
            return "x";
        }
        mutable std::vector<bool> maSeen;
    };
    class FirstProfile final : public ClDummyProfile
    {
    public:
        uint8_t getIndex() const override { return 0; }
    } profile;
    // The value true marks this profile: as the check after drawing shows, the adapter answers
    // false when no profile is active.
    profile.setBool(ClHashedString("Subtitles"), true);
    ASSERT_TRUE(ClMemory::initialize());
    // Players left from elsewhere are dropped before two new ones are set up. The profile then
    // goes to the player the HUD focus names and not to a fixed index.
    QzPlayerManagement::hostReset();
    QzPlayerManagement::initialize(2);
    ClPlayer* player = QzPlayerManagement::findPlayer(QzHudManagement::getFocusPlayerIndex());
    ASSERT_NE(player, nullptr);
    player->setProfile(&profile);

    ClTestAnchorFactory anchors;
    ProfileMarkers markers;
    // 0x30 is the marker op, so going through this text means asking the resolver for its marker.
    std::vector<uint32_t> codepoints = QzMarkup(0x30, QzMakeSymbol("who"));
    codepoints.push_back('!');
    const std::string text = QzUtf8(codepoints);
    ClTextWidget widget;
    widget.setString(text.c_str());
    widget.setMarkerResolver(&markers);
    widget.setAnchor(anchors.createParentAnchor(0.5f, 0.5f, 0.5f, 0.5f));
    widget.setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    // Measuring is asked for by itself first, so the count taken next separates its resolver calls
    // from those made while drawing, which must add to it.
    widget.computeSize();
    const size_t measured = markers.maSeen.size();
    EXPECT_GT(measured, 0u) << "measured";
    widget.draw();
    EXPECT_GT(markers.maSeen.size(), measured) << "drawn";
    // A single call made without the profile would leave a false in the list and fail the
    // comparison.
    EXPECT_EQ(markers.maSeen, std::vector<bool>(markers.maSeen.size(), true));
    EXPECT_FALSE(ClBooleanProfileAdapter(ClHashedString("Subtitles")).getBooleanValue(nullptr))
        << "no profile is active afterwards";
    // The profile is a local object and the player is not, so the pointer is taken back before the
    // test returns.
    player->setProfile(nullptr);
    QzPlayerManagement::hostReset();
}
