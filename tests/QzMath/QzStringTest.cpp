/*
 * Checks that the bounded string functions stay within the size they are given and leave
 * terminated text. The copy, append and format tests write into a Guarded buffer and then look for
 * damaged filler behind the allowed area. A size of 0 means that nothing may be written, not even
 * a terminator. The last tests cover case handling and conversion to 16-bit units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "QzMath/QzString.h"

namespace
{
// A destination whose bytes past the given size (and past its initial contents)
// are guard bytes; they must survive.
struct Guarded
{
    char mBytes[32];
    unsigned int mGuardStart;

    // With initial text the guard begins after the larger of size and text plus terminator, so the
    // text itself is not taken for damage when size is smaller. Without it the whole buffer is
    // filler and unterminated.
    Guarded(const char* initial, unsigned int size) : mGuardStart(size)
    {
        std::memset(mBytes, '#', sizeof(mBytes));
        if (initial)
        {
            const unsigned int length = static_cast<unsigned int>(std::strlen(initial)) + 1;
            std::memcpy(mBytes, initial, length);
            mGuardStart = std::max(size, length);
        }
    }
    bool guardIntact() const
    {
        for (unsigned int i = mGuardStart; i < sizeof(mBytes); ++i)
        {
            if (mBytes[i] != '#')
            {
                return false;
            }
        }
        return true;
    }
};

struct CopyCase
{
    const char* mDestination; // initial contents (null: unterminated '#' bytes)
    unsigned int mSize;
    const char* mSource;
    const char* mExpected; // null: nothing written at all
};
} // namespace

TEST(QzString, StrcpyNeverOverflows)
{
    // The size includes the terminator: 4 leaves room for "abc", and 1 for the terminator alone.
    const CopyCase cases[] = {
        {"", 4, "abcdef", "abc"},   {"", 7, "abcdef", "abcdef"},
        {"", 1, "abcdef", ""},      {"xyz", 8, nullptr, ""}, // a null source empties
        {"xyz", 0, "abc", nullptr},
    };
    for (const CopyCase& c : cases)
    {
        Guarded buffer(c.mDestination, c.mSize);
        QzStrcpy(buffer.mBytes, c.mSize, c.mSource);
        EXPECT_TRUE(buffer.guardIntact()) << c.mSource;
        EXPECT_STREQ(buffer.mBytes, c.mExpected ? c.mExpected : c.mDestination);
    }
}

TEST(QzString, StrcatNeverOverflows)
{
    // With size 3 the existing "abc" has no terminator in its first two bytes, so it is cut to
    // "ab" and nothing is appended. Unterminated filler with size 5 likewise ends up as four
    // characters.
    const CopyCase cases[] = {
        {"abc", 6, "def", "abcde"},  {"abc", 16, "def", "abcdef"}, {"abc", 4, "def", "abc"},
        {"abc", 3, "def", "ab"}, // no terminator within size - 1: cut there
        {nullptr, 5, "def", "####"}, {"abc", 8, nullptr, "abc"},   {"abc", 0, "def", nullptr},
    };
    for (const CopyCase& c : cases)
    {
        Guarded buffer(c.mDestination, c.mSize);
        QzStrcat(buffer.mBytes, c.mSize, c.mSource);
        EXPECT_TRUE(buffer.guardIntact()) << c.mExpected;
        if (c.mExpected)
        {
            EXPECT_STREQ(buffer.mBytes, c.mExpected);
        }
        else
        {
            EXPECT_STREQ(buffer.mBytes, c.mDestination);
        }
    }
}

TEST(QzString, SnprintfAlwaysTerminates)
{
    Guarded small(nullptr, 4);
    QzSnprintf(small.mBytes, 4, "%s", "0123456789");
    EXPECT_STREQ(small.mBytes, "012");
    EXPECT_TRUE(small.guardIntact());

    Guarded shortResult(nullptr, 4);
    // "42" ends at index 2, so index 3 would still hold '#' if the last byte were not cleared
    // separately.
    QzSnprintf(shortResult.mBytes, 4, "%d", 42);
    EXPECT_STREQ(shortResult.mBytes, "42");
    EXPECT_EQ(shortResult.mBytes[3], 0); // the last byte is always cleared

    Guarded none(nullptr, 0);
    QzSnprintf(none.mBytes, 0, "%s", "x");
    EXPECT_TRUE(none.guardIntact());
}

TEST(QzString, CaseHandling)
{
    EXPECT_EQ(QzStricmp("Abc", "aBC", 3), 0);
    // The third argument limits the comparison: two characters match, and the third, c against d,
    // decides the next check.
    EXPECT_EQ(QzStricmp("abc", "ABD", 2), 0);
    EXPECT_LT(QzStricmp("abc", "ABD", 3), 0);
    EXPECT_GT(QzStricmp("b", "A", 8), 0);

    char text[] = "ABC\xC3\x89 Z";
    QzStrToLower(text);
    EXPECT_STREQ(text, "abc\xC3\x89 z"); // the UTF-8 bytes are not touched
}

TEST(QzString, ConvertToUnits)
{
    struct Case
    {
        const char* mText;
        unsigned int mSize;
        std::u16string mExpected;
    };
    // mSize counts units including the terminator, so 4 leaves three characters. Malformed bytes
    // decode to 0xFFFFFFFF and are stored as 0xFFFF. The literals are split before the letter a
    // because it would otherwise be read as another hex digit of the escape.
    const Case cases[] = {
        {"h\xC3\xA9llo", 4, u"h\u00e9l"},
        {"h\xC3\xA9llo", 16, u"h\u00e9llo"},
        {"\xF0\x9F\x98\x80", 4, u"\xF600"}, // beyond U+FFFF: the low 16 bits
        {"\x80"
         "a\xC3",
         8,
         u"\xFFFF"
         u"a\xFFFF"},
        {"abc", 1, u""},
    };
    for (const Case& c : cases)
    {
        unsigned short units[20];
        std::fill(std::begin(units), std::end(units), 0xAAAA);
        QzStringConvert(units, c.mSize, ClUtf8Ptr(c.mText));
        const std::u16string got(reinterpret_cast<const char16_t*>(units), c.mExpected.size());
        EXPECT_EQ(got, c.mExpected) << c.mText;
        EXPECT_EQ(units[c.mExpected.size()], 0);
        // The unit just past the permitted size must still hold the filler.
        EXPECT_EQ(units[c.mSize], 0xAAAA);
    }
    unsigned short untouched = 0xAAAA;
    QzStringConvert(&untouched, 0, ClUtf8Ptr("abc"));
    EXPECT_EQ(untouched, 0xAAAA);
}
