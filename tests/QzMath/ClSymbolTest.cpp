/*
 * Pins the exact hash numbers for a few names, including how bytes of 0x80 and up count, and
 * checks the flag that tells a set ClHashedString from an unset one.
 */
#include <gtest/gtest.h>

#include "QzMath/ClHashedString.h"
#include "QzMath/ClSymbol.h"

TEST(ClSymbol, HashesNamesAsStoredDataExpects)
{
    struct Case
    {
        const char* name;
        uint32_t hash;
    };
    // For "ab" the value is 97 * 4 + 97 + 98 = 583: the shift, here 2, depends on the character
    // being added.
    const Case cases[] = {
        {nullptr, 0},
        {"", 0},
        {"a", 97},
        {"ab", 583},
        {"abc", 5346},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(static_cast<uint32_t>(QzMakeSymbol(c.name)), c.hash) << (c.name ? c.name : "(null)");
    }
    EXPECT_NE(QzMakeSymbol("Level"), QzMakeSymbol("level"));
}

TEST(ClSymbol, BytesAboveAsciiCountAsNegative)
{
    // 0xC3: shift 3, add -61; 0xA9: shift 1, add -87.
    uint32_t h = 0;
    h = (h << 3) + (h - 61u);
    h = (h << 1) + (h - 87u);
    EXPECT_EQ(static_cast<uint32_t>(QzMakeSymbol("\xC3\xA9")), h);
}

TEST(ClHashedString, RemembersWhetherSet)
{
    EXPECT_FALSE(ClHashedString().mHasBeenSet);
    EXPECT_EQ(ClHashedString::scEmptyString.mSymbolValue, SYMBOL_NULL);
    EXPECT_FALSE(ClHashedString::scEmptyString.mHasBeenSet);
    const ClHashedString empty("");
    EXPECT_TRUE(empty.mHasBeenSet);
    EXPECT_EQ(empty.mSymbolValue, SYMBOL_NULL);
}
