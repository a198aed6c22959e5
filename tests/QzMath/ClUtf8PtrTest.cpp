/*
 * Checks decoding, walking, encoding and classifying UTF-8 text through ClUtf8Ptr, with much
 * attention to broken sequences. Decoding and walking run as parameterized tests over tables, on
 * heap copies of exactly the text's size. Malformed input yields 0xFFFFFFFF, and the cursor still
 * moves on by at least one byte, so a walk ends. The value 0 marks the end of the text, and a loop
 * must stop there, since getCodepointAndIncrement steps over the terminator too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzMath/ClUtf8Ptr.h"

namespace
{
// The text in a heap block of exactly its size, so a read past the terminator is caught.
std::vector<unsigned char> exact(const std::string& text)
{
    // The extra byte is the terminator that c_str() guarantees.
    return std::vector<unsigned char>(text.c_str(), text.c_str() + text.size() + 1);
}

// The two numbers differ for broken text. The length is what the first byte announces; the step
// counts the bytes that really belong together. For E2 82 and then the terminator, the length is 3
// and the step 2.
struct DecodeCase
{
    std::string mBytes;
    uint32_t mCodepoint;
    unsigned int mLength; // as getCodepoint reports it
    unsigned int mStep;   // how far getCodepointAndIncrement moves
};

class Utf8Decode : public testing::TestWithParam<DecodeCase>
{
};
} // namespace

TEST_P(Utf8Decode, CodepointLengthAndStep)
{
    const DecodeCase& c = GetParam();
    const std::vector<unsigned char> text = exact(c.mBytes);
    // A value no case expects, so a length that is never written fails.
    unsigned int length = 99;
    EXPECT_EQ(ClUtf8Ptr::getCodepoint(text.data(), &length), c.mCodepoint);
    EXPECT_EQ(length, c.mLength);
    ClUtf8Ptr cursor(text.data());
    EXPECT_EQ(cursor.getCodepointAndIncrement(), c.mCodepoint);
    EXPECT_EQ(cursor.mPtr - text.data(), static_cast<long>(c.mStep));
}

// A stray continuation byte announces length 0 but still moves the cursor by 1, or a loop would
// hang on it. In the last case the lead byte keeps its low three bits, 7, shifted up by 18.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         testing::Values(DecodeCase{"", 0, 1, 1}, // the terminator: moves one past it
                                         DecodeCase{"A", 0x41, 1, 1}, DecodeCase{"\xC3\xA9", 0xE9, 2, 2},
                                         DecodeCase{"\xE2\x82\xAC", 0x20AC, 3, 3},
                                         DecodeCase{"\xF0\x9F\x98\x80", 0x1F600, 4, 4},
                                         DecodeCase{"\xC3", 0xFFFFFFFFu, 2, 1},             // cut by the terminator
                                         DecodeCase{"\xE2\x82", 0xFFFFFFFFu, 3, 2},         //
                                         DecodeCase{"\xF0\x9F\x98", 0xFFFFFFFFu, 4, 3},     //
                                         DecodeCase{"\x80", 0xFFFFFFFFu, 0, 1},             // stray continuation
                                         DecodeCase{"\xE2\x41\x82", 0xFFFFFFFFu, 3, 1},     // the A is kept
                                         DecodeCase{"\xFF\x80\x80\x80", 0x7 << 18, 4, 4})); // 0xF8-0xFF lead 4

TEST(ClUtf8Ptr, NullPointerIsTheEnd)
{
    unsigned int length = 7;
    EXPECT_EQ(ClUtf8Ptr::getCodepoint(nullptr, &length), 0u);
    // With a null pointer the length output is left as the caller had it.
    EXPECT_EQ(length, 7u);
    ClUtf8Ptr cursor;
    EXPECT_EQ(cursor.getCodepointAndIncrement(), 0u);
    EXPECT_EQ(cursor.getLength(), 0u);
    EXPECT_TRUE(cursor.isValid());
}

namespace
{
// mLength counts codepoints, not bytes: the second case has 6 bytes but 5 codepoints. A broken
// sequence counts as one, so E2 82 followed by A makes 2.
struct WalkCase
{
    std::string mBytes;
    unsigned int mLength;
    bool mValid;
};

class Utf8Walk : public testing::TestWithParam<WalkCase>
{
};
} // namespace

TEST_P(Utf8Walk, LengthValidityAndStoppingAtTheEnd)
{
    const WalkCase& c = GetParam();
    const std::vector<unsigned char> text = exact(c.mBytes);
    const ClUtf8Ptr start(text.data());
    EXPECT_EQ(start.getLength(), c.mLength);
    EXPECT_EQ(start.isValid(), c.mValid);

    ClUtf8Ptr cursor = start;
    for (unsigned int i = 0; i < c.mLength; ++i)
    {
        EXPECT_NE(cursor.getCodepointAndIncrement(), 0u);
    }
    EXPECT_EQ(cursor.mPtr, text.data() + c.mBytes.size()); // on the terminator, not past it
    EXPECT_EQ(start.mPtr, text.data());                    // copies move alone
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Walk,
                         testing::Values(WalkCase{"", 0, true}, WalkCase{"h\xC3\xA9llo", 5, true},
                                         WalkCase{"\x80\x80\x61", 3, false}, // each stray byte counts one
                                         WalkCase{"a\xC3", 2, false}, WalkCase{"\xE2\x82", 1, false},
                                         WalkCase{"\xE2\x82\x41", 2, false}, WalkCase{"\xF0\x9F\x98\x80!", 2, true}));

TEST(ClUtf8Ptr, Encoding)
{
    struct Case
    {
        unsigned int mCodepoint;
        unsigned int mSize;
        std::string mBytes; // empty: nothing written
    };
    // mSize is the room in the buffer. A character that does not fit is dropped whole and 0 is
    // returned, and so is 0x110000, one past the last Unicode codepoint. For 0xE9 the bytes are C0
    // + 3 and 80 + 29 in hex, its top two and low six bits.
    const Case cases[] = {
        {0x41, 1, "A"},
        {0xE9, 2, "\xC3\xA9"},
        {0x7FF, 2, "\xDF\xBF"},
        {0x20AC, 3, "\xE2\x82\xAC"},
        {0xD800, 3, "\xED\xA0\x80"}, // surrogates encode like anything else
        {0x1F600, 4, "\xF0\x9F\x98\x80"},
        {0x1F600, 3, ""},
        {0xE9, 1, ""},
        {0x110000, 4, ""},
    };
    for (const Case& c : cases)
    {
        // The filler is not zero, so a terminator written after the character would show. When n
        // is 0, the check on buffer[n] also proves that the first byte was left alone.
        unsigned char buffer[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        const unsigned int n = ClUtf8Ptr::getUtf8Encoding(c.mCodepoint, buffer, c.mSize);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), n), c.mBytes) << std::hex << c.mCodepoint;
        EXPECT_EQ(buffer[n], 0xAA) << "no terminator is written";
        if (n)
        {
            // getCodepoint needs terminated text, so the test adds the zero itself before decoding
            // back.
            buffer[n] = 0;
            EXPECT_EQ(ClUtf8Ptr::getCodepoint(buffer, nullptr), c.mCodepoint);
        }
    }
}

TEST(ClUtf8Ptr, CharacterClasses)
{
    const unsigned int whitespace[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                                       0x180E, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                                       0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    // The range goes past the last entry, 0x3000, so codepoints wrongly accepted between or after
    // the listed ones are found too. ASSERT stops at the first mismatch instead of reporting
    // thousands.
    for (unsigned int cp = 0; cp < 0x3100; ++cp)
    {
        bool expected = false;
        for (unsigned int w : whitespace)
        {
            expected = expected || w == cp;
        }
        ASSERT_EQ(ClUtf8Ptr::isWhitespace(cp), expected) << std::hex << cp;
        const bool newline = (cp >= 0x0A && cp <= 0x0D) || cp == 0x85 || cp == 0x2028 || cp == 0x2029;
        ASSERT_EQ(ClUtf8Ptr::isNewline(cp), newline) << std::hex << cp;
    }
    // Control characters count as printable here; the limit that matters is 0x80.
    EXPECT_TRUE(ClUtf8Ptr::isPrintableAscii(0x01u));
    EXPECT_FALSE(ClUtf8Ptr::isPrintableAscii(0x80u));
    EXPECT_TRUE(ClUtf8Ptr("plain\ttext").isPrintableAscii());
    EXPECT_FALSE(ClUtf8Ptr("caf\xC3\xA9").isPrintableAscii());
}

TEST(ClUtf8Ptr, MarkupArgument)
{
    // U+E000 marker, then U+1234 and U+5678 as the argument.
    std::vector<unsigned char> text = exact("\xEE\x80\x80\xE1\x88\xB4\xE5\x99\xB8x");
    ClUtf8Ptr cursor(text.data());
    EXPECT_EQ(cursor.getCodepointAndIncrement(), 0xE000u);
    // The first codepoint becomes the high 16 bits and the second the low 16: 0x1234 << 16 |
    // 0x5678.
    EXPECT_EQ(cursor.getArg32AndIncrement(0xE000), 0x12345678u);
    EXPECT_EQ(cursor.getCodepointAndIncrement(), static_cast<uint32_t>('x'));

    // Cut off after one half: the cursor stays on the terminator.
    text = exact("\xE1\x88\xB4");
    // The assignment to text replaced its storage, so the old cursor pointer must not be used
    // again.
    cursor = ClUtf8Ptr(text.data());
    EXPECT_EQ(cursor.getArg32AndIncrement(0xE000), 0x12340000u);
    EXPECT_EQ(cursor.mPtr, text.data() + 3);
    // At the end of the text a further call returns 0 and does not move, unlike
    // getCodepointAndIncrement.
    EXPECT_EQ(cursor.getArg32AndIncrement(0xE000), 0u);
    EXPECT_EQ(cursor.mPtr, text.data() + 3);
}

TEST(ClUtf8Ptr, BoundedLengthNeverSplitsACharacter)
{
    struct Case
    {
        const char* mpText;
        unsigned int mMax;
        unsigned int mExpected;
    };
    // "caf\xC3\xA9" is 5 bytes, the euro sign 3.
    const Case cases[] = {{nullptr, 8, 0},           {"", 8, 0},
                          {"abc", 3, 3},             {"abcd", 3, 3},
                          {"caf\xC3\xA9", 4, 3},     {"caf\xC3\xA9", 5, 5},
                          {"\xE2\x82\xAC!", 2, 0},   {"\xE2\x82\xAC!", 3, 3},
                          {"a\xE2\x82\xAC", 3, 1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClUtf8Ptr::getBoundedLength(c.mpText, c.mMax), c.mExpected)
            << (c.mpText ? c.mpText : "null") << " within " << c.mMax;
    }
}
