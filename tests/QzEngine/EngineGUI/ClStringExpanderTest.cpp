/*
 * Reads strings that carry markup among their code points and checks what comes out: the code
 * points returned, the pushes and pops that reach the text style stack, and the names the marker
 * resolver is asked for. The expander acts on markup while it looks for the next code point, so a
 * style change has taken effect by the time the following letter is returned. The style list and
 * the stack are static and outlast a test, so the fixture sets them up and clears them around each
 * one.
 */
#include "QzEngine/EngineGUI/ClStringExpander.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzMath/ClHashedString.h"
#include "support/TextFixtures.h"

namespace
{
using Tsm = QzTextStyleManagement;

std::string utf8(const std::vector<uint32_t>& codepoints)
{
    return QzUtf8(codepoints);
}

// The 32-bit argument is split into two 16-bit halves, each a code point of its own. A half from
// 0xD800 to 0xDFFF is a surrogate and cannot be written in UTF-8, so a name used in these tests
// must have a symbol without one; the check reports a name that does not.
std::vector<uint32_t> markup(uint32_t op, uint32_t argument)
{
    for (const uint32_t half : {argument >> 16, argument & 0xFFFF})
    {
        EXPECT_FALSE(half >= 0xD800 && half < 0xE000) << "no UTF-8 form for " << half;
    }
    return QzMarkup(op, argument);
}

std::vector<uint32_t> operator+(std::vector<uint32_t> a, const std::vector<uint32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every code point read, with the style stack's depth after each.
struct Read
{
    std::vector<uint32_t> mCodepoints;
    std::vector<unsigned int> mDepths;
};
Read readAll(const std::string& text, ClStringExpander::Context* context)
{
    Read read;
    ClStringExpander at{ClUtf8Ptr(text.c_str())};
    // Zero is the end of the text. Markup that yields nothing is passed over within the call and
    // adds no entry here.
    for (uint32_t c; (c = at.getCodepointAndIncrement(context)) != 0;)
    {
        read.mCodepoints.push_back(c);
        read.mDepths.push_back(Tsm::getDepth());
    }
    // The end stays the end.
    EXPECT_EQ(at.getCodepointAndIncrement(context), 0u);
    // The expander must still point at the terminator, even where the text ended in the middle of
    // an argument.
    EXPECT_EQ(*at.getText(), 0);
    return read;
}

class Markers final : public InStringMarkerResolver
{
public:
    const char* getString(SYMBOL marker) const override
    {
        // Logged before the answer, so a marker the resolver does not know is seen as well. Null
        // for such a marker reads as no text.
        maAsked.push_back(uint32_t(marker));
        return marker == QzMakeSymbol("who") ? mText.c_str() : nullptr;
    }
    std::string mText;
    mutable std::vector<uint32_t> maAsked;
};

class ClStringExpanderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Tsm::clearList();
        for (int i = 0; i < 7; ++i)
        {
            // The red value tells which style is current: 10 for s1 up to 70 for s7. The mask
            // makes colour the one property these styles set.
            maStyles[i].setColor({{uint8_t(10 * (i + 1)), 0, 0, 255}});
            maStyles[i].setPropertyMask(ClTextStyle::PROPERTY_COLOR);
            Tsm::registerStyle(ClHashedString(maNames[i]), &maStyles[i]);
        }
        Tsm::resetStack(nullptr);
    }
    void TearDown() override
    {
        // The styles were registered by address and live in the fixture, so the list is emptied
        // before they are destroyed.
        Tsm::clearList();
        Tsm::resetStack(nullptr);
    }
    std::vector<uint32_t> push(int style) { return markup(0x10, QzMakeSymbol(maNames[style])); }

    const char* const maNames[7] = {"s1", "s2", "s3", "s4", "s5", "s6", "s7"};
    ClTextStyle maStyles[7];
};

TEST_F(ClStringExpanderTest, StyleMarkupPushesAndPopsWithinTheStack)
{
    const std::vector<uint32_t> pop{0xE011};
    // Seven pushes: the seventh is refused, so the sixth is current; a pop goes to the fifth.
    std::vector<uint32_t> text;
    for (int i = 0; i < 7; ++i)
    {
        text = text + push(i);
    }
    Read read = readAll(utf8(text + std::vector<uint32_t>{'a'} + pop + std::vector<uint32_t>{'b'}), nullptr);
    EXPECT_EQ(read.mCodepoints, (std::vector<uint32_t>{'a', 'b'}));
    EXPECT_EQ(read.mDepths, (std::vector<unsigned int>{6, 5}));
    // 10 x (4 + 1) = 50 is the red of s5, the fifth style.
    EXPECT_EQ(Tsm::getColor().maRgba[0], 50);

    // A pop with nothing pushed stays on the base style; an unknown name pushes the current style.
    Tsm::resetStack(nullptr);
    read = readAll(utf8(pop + std::vector<uint32_t>{'c'} + markup(0x10, QzMakeSymbol("nobody")) +
                        std::vector<uint32_t>{'d'}),
                   nullptr);
    EXPECT_EQ(read.mDepths, (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(Tsm::getColor().maRgba[0], 255);
}

TEST_F(ClStringExpanderTest, MarkupReadsItsArgumentsAndUnknownOpsShowTheUnknownGlyph)
{
    Markers markers;
    // 0xE011 is the pop markup of the test above. Coming from a marker's text it is handed out as
    // a code point and not carried out.
    markers.mText = utf8({'R', 'o', 0xE011, 'n'});
    // With no controller in the context, a control reads as nothing, while a glyph name reads as
    // 0xF3FF, the same as an unknown op. An unknown op takes no argument with it: the x and y
    // after 0xE0FF are still read.
    ClStringExpander::Context context{nullptr, &markers};
    struct Case
    {
        const char* mWhat;
        std::vector<uint32_t> mText;
        std::vector<uint32_t> mRead;
    } const cases[] = {
        {"an unknown op, then text", std::vector<uint32_t>{0xE0FF, 'x', 'y'}, {0xF3FF, 'x', 'y'}},
        {"a marker's text, its markup as it stands",
         std::vector<uint32_t>{'<'} + markup(0x30, QzMakeSymbol("who")) + std::vector<uint32_t>{'>'},
         {'<', 'R', 'o', 0xE011, 'n', '>'}},
        {"an unknown marker: nothing", markup(0x30, QzMakeSymbol("what")) + std::vector<uint32_t>{'!'}, {'!'}},
        {"form 1 halves read no code point", std::vector<uint32_t>{0xE030 | (1 << 8) | (1 << 10), 'z'}, {'z'}},
        {"a control without a controller: nothing", markup(0x20, QzMakeSymbol("jump")) + std::vector<uint32_t>{'j'},
         {'j'}},
        {"a glyph name without a controller", markup(0xD1, QzMakeSymbol("wii_a")), {0xF3FF}},
        {"an argument cut off ends the text", std::vector<uint32_t>{'A', 0xE010, 0x1234}, {'A'}},
        {"an argument missing ends the text", std::vector<uint32_t>{'A', 'B', 0xE0D1}, {'A', 'B'}},
    };
    for (const Case& c : cases)
    {
        Tsm::resetStack(nullptr);
        markers.maAsked.clear();
        EXPECT_EQ(readAll(utf8(c.mText), &context).mCodepoints, c.mRead) << c.mWhat;
    }
    // The form-1 case asked for 0xFFFE in the high half and 0 in the low.
    markers.maAsked.clear();
    // 0xE030 + 0x100 + 0xC00 makes the single code point 0xED30. Nothing follows it, so the
    // argument has to come from its own bits.
    readAll(utf8({0xE030 | (1 << 8) | (3 << 10)}), &context);
    EXPECT_EQ(markers.maAsked, std::vector<uint32_t>{0xFFFE0000u});
}
} // namespace
