/*
 * Checks the tokenizer: token kinds and values, error numbers with their positions, reserved
 * words, pushed-back tokens and cut text. A small subclass feeds the parser from a text in memory,
 * and parseNextToken reads the next token, which the getters then describe until the following
 * call. A failed call records an error number, and parsing can go on after it. Most sequences are
 * compared as one string built by the tokens helper.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QzMachine/Dev/ClMemoryDataStream.h"
#include "QzMachine/Dev/ClParser.h"

namespace
{
// A parser over a text; the status at the end of the text is chosen by the test.
class TextParser : public ClParser
{
public:
    // The length comes from strlen, so the text must be non-null and ends at its first zero byte.
    explicit TextParser(const char* text, int endStatus = scStatusEndOfData)
        : mStream(text, static_cast<unsigned int>(std::strlen(text))), mEndStatus(endStatus)
    {
    }
    // Stores the pointer without copying, so the array has to live as long as the parser uses it.
    void setReservedWords(ClReservedWordMap* map, int count)
    {
        mpReservedWordMap = map;
        mReservedWordCount = count;
    }

protected:
    bool getNextCharacter(char* character) override { return mStream.getNextCharacter(character); }
    void ungetCharacter(char character) override { mStream.ungetCharacter(character); }
    // Returns the fixed status however far the stream has been read; any value but
    // scStatusEndOfData makes the end of the text look like something other than a normal end.
    int getCharacterStatus() override { return mEndStatus; }

private:
    ClMemoryDataStream mStream;
    int mEndStatus;
};

// "kind:text" for each token up to the end of the data, "!error" for a failed call.
std::string tokens(TextParser& parser)
{
    std::string out;
    // The limit of 64 calls ends the test with "(no end)" if the parser never reports the end of
    // the data.
    for (int i = 0; i < 64; ++i)
    {
        const bool ok = parser.parseNextToken();
        if (!out.empty())
        {
            out += ' ';
        }
        if (!ok)
        {
            out += '!';
            out += std::to_string(parser.getErrorNumber());
            out += ' ';
        }
        // The current token is written after an error as well, which shows what the failed call
        // left behind: for "F:a" the colon gives "!2 4:F", error 2 with the earlier token F still
        // in place.
        out += std::to_string(parser.getToken());
        const int kind = parser.getToken();
        if (kind == ClParser::TOKEN_STRING || kind == ClParser::TOKEN_INTEGER || kind == ClParser::TOKEN_FLOAT)
        {
            out += ':';
            out += parser.getTokenValueString();
        }
        if (kind == ClParser::TOKEN_EOF)
        {
            return out;
        }
    }
    out += " (no end)";
    return out;
}
} // namespace

TEST(ClParser, TokenSequences)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // A sign belongs to a number when a digit follows directly, so "- 3" gives a minus and 3; a
    // lone plus is an integer token. A second point starts a new number, as in 1.2 and .3. The
    // accented letter is two bytes and so fails twice. A string can't cross a line end: the last
    // case fails with token 0, as none came before, then reads end as a word, and its closing
    // quote opens another string that never closes.
    const Case cases[] = {
        {"Signals [ \"Wii Remote\" ] = {", "4:Signals 10 4:Wii Remote 11 14 8 5"},
        {"( ) } < > ,", "6 7 9 12 13 15 5"},
        {"-0.25", "3:-0.25 5"},
        {"- 3", "17 2:3 5"},
        {"+", "2:+ 5"},
        {"-x", "17 4:x 5"},
        {".5 1.2.3", "3:.5 3:1.2 3:.3 5"},
        {"F:a", "4:F !2 4:F 4:a 5"},
        {"\"F:a\"", "4:F:a 5"},
        {"a // text ) (\nb", "4:a 4:b 5"},
        {"a / b", "4:a 16 4:b 5"},
        {"a/", "4:a 16 5"},
        {"path\\to_x.y2", "4:path\\to_x.y2 5"},
        {"\"\"", "4: 5"},
        {"a \xC3\xA9 b", "4:a !2 4:a !2 4:a 4:b 5"},
        {"", "5"},
        {"\"open", "!3 5"},
        {"\"line\nend\" x", "!3 0 4:end !3 5"},
    };
    for (const Case& c : cases)
    {
        TextParser parser(c.text);
        EXPECT_EQ(tokens(parser), c.expected) << c.text;
    }
}

TEST(ClParser, NumberValues)
{
    TextParser parser("-0.25 42 - + -7");
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_FLOAT_EQ(parser.getTokenValueFloat(), -0.25f);
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getTokenValueInteger(), 42);
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getToken(), ClParser::TOKEN_MINUS);
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getToken(), ClParser::TOKEN_INTEGER);
    // The lone plus counts as an integer with the value 0, while the lone minus is a token of its
    // own.
    EXPECT_EQ(parser.getTokenValueInteger(), 0);
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getTokenValueInteger(), -7);
}

TEST(ClParser, ErrorTextsNameLineAndColumn)
{
    // The counters advance when the line end is read.
    TextParser quote("a\n\"broken\nrest\"");
    EXPECT_TRUE(quote.parseNextToken());
    EXPECT_FALSE(quote.parseNextToken());
    EXPECT_EQ(quote.getErrorNumber(), ClParser::ERROR_SYNTAX);
    EXPECT_STREQ(quote.getErrorString(), "syntax error, line 3, column 1");
    // The previous token stands after the error.
    EXPECT_EQ(quote.getToken(), ClParser::TOKEN_STRING);
    EXPECT_STREQ(quote.getTokenValueString(), "a");

    TextParser lexical("one\ntwo\n  abc #");
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(lexical.parseNextToken());
    }
    EXPECT_FALSE(lexical.parseNextToken());
    // The # stands in column 7, but the column already points past the character read, hence 8.
    EXPECT_STREQ(lexical.getErrorString(), "lexical error, line 3, column 8");

    // The text for 0 has no position, and a number without a text of its own reads as unknown.
    const struct
    {
        int number;
        const char* text;
    } words[] = {{0, "ok"},
                 {1, "i/o error, line 1, column 1"},
                 {4, "semantic error, line 1, column 1"},
                 {5, "memory error, line 1, column 1"},
                 {9, "unknown error, line 1, column 1"}};
    TextParser fresh("");
    for (const auto& w : words)
    {
        fresh.setErrorNumber(w.number);
        EXPECT_STREQ(fresh.getErrorString(), w.text);
    }
}

TEST(ClParser, PutBackCharactersAreNotCountedTwice)
{
    TextParser parser("ab\ncd");
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getLineNumber(), 1);
    EXPECT_EQ(parser.getColumnNumber(), 3);
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getLineNumber(), 2);
    EXPECT_EQ(parser.getColumnNumber(), 3);
}

TEST(ClParser, LineEndTokens)
{
    TextParser parser("a\n// note\nb");
    parser.setReturnTokenEnabled(true);
    // The line end after the comment gives a token too, so two 18s stand between a and b.
    EXPECT_EQ(tokens(parser), "4:a 18 18 4:b 5");
}

TEST(ClParser, ReservedWordsIgnoreCaseAndKeepTheText)
{
    ClReservedWordMap words[] = {{100, "true"}, {101, "false"}};
    TextParser parser("TRUE \"False\" maybe");
    parser.setReservedWords(words, 2);
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getToken(), 100);
    EXPECT_STREQ(parser.getTokenValueString(), "TRUE");
    // Quotes don't protect a word from the reserved list: "False" matches as well.
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getToken(), 101);
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(parser.getToken(), ClParser::TOKEN_STRING);
}

TEST(ClParser, PushedTokenIsReturnedAgain)
{
    TextParser parser("x y");
    ASSERT_TRUE(parser.parseNextToken());
    parser.pushToken();
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_STREQ(parser.getTokenValueString(), "x");
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_STREQ(parser.getTokenValueString(), "y");
}

TEST(ClParser, ReadFailureEndsTheWorkWithAnError)
{
    // A stream that never reports the end of its data.
    TextParser parser("word", 0);
    // The word runs into the failed read, so the call reports an error although its text is
    // complete. The next call fails again but sets the end token, which lets a loop waiting for
    // that token finish.
    EXPECT_FALSE(parser.parseNextToken());
    EXPECT_EQ(parser.getErrorNumber(), ClParser::ERROR_IO);
    EXPECT_STREQ(parser.getTokenValueString(), "word");
    EXPECT_FALSE(parser.parseNextToken());
    EXPECT_EQ(parser.getToken(), ClParser::TOKEN_EOF);
}

TEST(ClParser, LongTokensAreCutToTheField)
{
    std::string text(400, 'w');
    text += " next";
    TextParser parser(text.c_str());
    ASSERT_TRUE(parser.parseNextToken());
    EXPECT_EQ(std::strlen(parser.getTokenValueString()), size_t(ClParser::scTextLength - 1));
    ASSERT_TRUE(parser.parseNextToken());
    // The characters that don't fit are read and dropped, not returned as a second token.
    EXPECT_STREQ(parser.getTokenValueString(), "next");
}
