/*
 * Builds two small fonts into a wad on a test disc, then measures and draws text through the style
 * stack. A style names a font collection, the retriever turns that name into a font, and the font
 * supplies glyph figures and the sheet each glyph lies on. Results are checked by counting
 * recorded GX calls and by probing drawn pixels. The repository, retriever pointer and style stack
 * are static, so setup builds them in order and teardown takes them down again.
 */
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "HostSdk/GX/GX.h"
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzEngine/EngineGUI/ClStringExpander.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/DisplayTest.h"
#include "support/FontWriter.h"
#include "support/TestDisc.h"
#include "support/TextFixtures.h"
#include "support/WadWriter.h"

namespace
{
using Tsm = QzTextStyleManagement;

// Text in bound fonts, drawn headless: "one" has one sheet and the icons,
// "two" puts upper case on a second sheet.
class QzTextStyleFontTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The base fixture may skip the test. Nothing has been set up at that point, and TearDown
        // makes the same check so that it undoes nothing.
        if (IsSkipped())
        {
            return;
        }
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ASSERT_TRUE(mDisc.startFileLayer());
        QzAssetRepository::setLocales("ww");
        WadWriter writer;
        AssetMapWriter map;
        writer.add("OneFont", "Font", FontWriter::rasterise({16, false, true}).write());
        writer.add("TwoFont", "Font", FontWriter::rasterise({16, true, false}).write());
        // The collections link the style's font names to the font assets. The map travels in the
        // same wad, so one load brings in both.
        map.addCollection("one", "Font", {{"font", "OneFont"}});
        map.addCollection("two", "Font", {{"font", "TwoFont"}});
        writer.add("FontsAssets", "AssetMap", map.write());
        mDisc.addFile("ww/Wads/Fonts.wad", writer.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad("Fonts"));
        // A static pointer to a member of this fixture, so it has to be cleared before the fixture
        // is destroyed.
        InAssetRetriever::smpRetriever = &mRetriever;
        for (ClTextStyle* style : {&mOne, &mTwo})
        {
            style->setFontName(style == &mOne ? "one" : "two");
            style->setColor({{200, 100, 50, 255}});
            style->setPropertyMask(ClTextStyle::PROPERTY_FONT | ClTextStyle::PROPERTY_COLOR |
                                   ClTextStyle::PROPERTY_STROKE_WIDTH);
        }
        Tsm::lock();
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            // The stack goes first, since it was given styles owned by this fixture and their
            // fonts come from the wad unloaded below.
            Tsm::resetStack(nullptr);
            Tsm::unlock();
            InAssetRetriever::smpRetriever = nullptr;
            QzAssetRepository::unloadWad("Fonts");
            TestDisc::stopFileLayer();
        }
        GXHostRecord(false);
    }
    static unsigned int count(const char* call)
    {
        unsigned int n = 0;
        for (uint32_t i = 0; i < GXHostRecordedCount(); ++i)
        {
            // The recorded name is turned into a string so that text is compared, not addresses. A
            // match adds 1.
            n += std::string(GXHostRecordedCall(i)) == call;
        }
        return n;
    }

    TestDisc mDisc{testing::TempDir()};
    WadFontRetriever mRetriever;
    ClTextStyle mOne;
    ClTextStyle mTwo;
};

TEST_F(QzTextStyleFontTest, MetricsComeFromTheFontInTheStylesScale)
{
    Tsm::resetStack(&mOne);
    const ClFont* font = Tsm::getFont();
    ASSERT_NE(font, nullptr);
    float width, advance, height, line, ascent;
    ASSERT_TRUE(Tsm::getGlyphMetrics('M', width, advance, height, line, ascent));
    const ClFont::ClGlyph* m = font->getCharacter('M');
    // Font figures are scaled by display height over 480, so a height of 480 would leave them
    // unchanged.
    const float scale = float(ClDisplay::smHeight) / 480.0f;
    EXPECT_FLOAT_EQ(width, float(m->mWidth) * scale);
    EXPECT_FLOAT_EQ(advance, float(m->mAdvance) * scale);
    EXPECT_FLOAT_EQ(line, float(font->getAscent() - font->getDescent()) * scale);
    EXPECT_FLOAT_EQ(ascent, float(font->getAscent()) * scale);
    // A glyph the font lacks measures nothing.
    EXPECT_FALSE(Tsm::getGlyphMetrics(0x3042, width, advance, height, line, ascent));
    EXPECT_EQ(width + advance + height + line + ascent, 0.0f);
}

TEST_F(QzTextStyleFontTest, AnOutlineOnlyAboveStrokeOneTenthAndIconsInWhite)
{
    // A stroke of exactly 0.1 still gives the one plain quad. At 0.11 a letter takes five, its own
    // and four for the outline, while the icon 0xF000 stays at one.
    struct Case
    {
        float mStroke;
        unsigned int mCodepoint;
        unsigned int mQuads;
    } const cases[] = {{0.1f, 'A', 1}, {0.11f, 'A', 5}, {0.11f, 0xF000, 1}, {0.0f, 0xF3FF, 1}};
    for (const Case& c : cases)
    {
        mOne.setStrokeWidth(c.mStroke);
        Tsm::resetStack(&mOne);
        const ClFont* font = Tsm::getFont();
        ASSERT_NE(font, nullptr);
        const ClFont::ClGlyph* glyph = font->getCharacter(c.mCodepoint);
        ASSERT_NE(glyph, nullptr);
        const ClTextureAsset* sheet = font->getSheetOf(*glyph);
        GXHostRecord(true);
        float pen = 100.0f;
        // The sheet is bound before the glyph is rendered. A null result means the glyph was drawn
        // from it; otherwise the result is the sheet that is needed.
        QzHudDisplay::platform::setFontSheet(sheet);
        EXPECT_EQ(Tsm::renderGlyph(c.mCodepoint, pen, 100.0f, sheet), nullptr);
        QzHudDisplay::platform::unsetFontSheet(sheet);
        EXPECT_EQ(count("GXBegin"), c.mQuads) << c.mStroke << " " << c.mCodepoint;
        GXHostRecord(false);
        EXPECT_FLOAT_EQ(pen, 100.0f + float(glyph->mAdvance) * Tsm::getScaleX());
        // Another sheet bound: nothing drawn, the pen moves all the same, the sheet is asked for.
        float other = 100.0f;
        // The pen moves even when nothing is drawn, so a later pass with the right sheet finds the
        // same positions.
        EXPECT_EQ(Tsm::renderGlyph(c.mCodepoint, other, 100.0f, nullptr), sheet);
        EXPECT_FLOAT_EQ(other, pen);
    }
    // The icon keeps its own colour: the A button's blue, not the style's orange.
    Tsm::resetStack(&mOne);
    ClDisplay::begin();
    const std::string text = "\xEF\x80\x80"; // U+F000
    QzHudDisplay::drawString(200.0f, 200.0f, ClStringExpander(ClUtf8Ptr(text.c_str())),
                             ClStringExpander(ClUtf8Ptr(text.c_str() + text.size())), nullptr);
    // The baseline minus the ascent is the top of the line, so the probe lands 8 pixels into the
    // icon both ways. The style's colour has red 200 and blue 50; the limits below demand the
    // reverse.
    const Pixel icon = probe(208, 200 - Tsm::getFont()->getAscent() + 8);
    EXPECT_GT(icon[2], 200);
    EXPECT_LT(icon[0], 150);
}

TEST_F(QzTextStyleFontTest, ALineBindsEachOfItsSheetsOnceAndKeepsItsPlaces)
{
    const std::string text = "aAbB";
    const ClStringExpander from{ClUtf8Ptr(text.c_str())};
    const ClStringExpander to{ClUtf8Ptr(text.c_str() + text.size())};
    for (const ClTextStyle* style : {&mOne, &mTwo})
    {
        Tsm::resetStack(style);
        GXHostRecord(true);
        QzHudDisplay::drawString(50.0f, 100.0f, from, to, nullptr);
        // Four letters make four quads with either font. Going over the line again for a second
        // sheet must not repeat glyphs of the first.
        EXPECT_EQ(count("GXBegin"), 4u) << "every glyph once";
        GXHostRecord(false);
    }
    // With two sheets the capitals land where one sheet puts them: the same
    // columns hold ink.
    const auto inkColumns = [&](const ClTextStyle* style) {
        ClDisplay::begin();
        Tsm::resetStack(style);
        QzHudDisplay::drawString(50.0f, 100.0f, from, to, nullptr);
        std::vector<int> columns;
        // The window surrounds the text, which starts at x 50 on baseline 100. A column counts
        // once one pixel's red exceeds 160, below the style's 200.
        for (int x = 40; x < 120; ++x)
        {
            bool ink = false;
            for (int y = 80; y < 104 && !ink; ++y)
            {
                ink = probe(x, y)[0] > 160;
            }
            if (ink)
            {
                columns.push_back(x);
            }
        }
        return columns;
    };
    const std::vector<int> one = inkColumns(&mOne);
    const std::vector<int> two = inkColumns(&mTwo);
    // Two empty lists would agree perfectly, so enough ink has to be present before the comparison
    // means anything.
    ASSERT_GT(one.size(), 10u);
    // Quads reach half a texel past their glyph, so an edge column may differ.
    std::vector<int> apart;
    // The algorithm needs sorted input, which holds because the columns were gathered from left to
    // right.
    std::set_symmetric_difference(one.begin(), one.end(), two.begin(), two.end(), std::back_inserter(apart));
    EXPECT_LE(apart.size(), 2u);
}
} // namespace
