/*
 * Turns the characters a derived class supplies into tokens. parseNextToken() skips blanks and
 * comments, chooses by the first character and hands numbers, quoted strings and identifiers to
 * their own readers, which collect the text in a TokenText and fill the value fields. Characters
 * come in through readCharacter() and go back through putBack(), which keep the line and column in
 * step with the data. One character of look-ahead is enough for the whole grammar.
 */
#include "QzMachine/Dev/ClParser.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "QzMath/QzString.h"

namespace
{
// The text of a token being read; a longer token is cut to what fits.
struct TokenText
{
    char maText[ClParser::scTextLength];
    int mLength = 0;

    TokenText() { maText[0] = 0; }
    void add(char c)
    {
        // One place stays reserved for the terminator: of 256 places 255 take characters, and the
        // rest of a longer token is consumed but dropped.
        if (mLength < ClParser::scTextLength - 1)
        {
            maText[mLength++] = c;
            maText[mLength] = 0;
        }
    }
};

struct ClPunctuation
{
    char mCharacter;
    ClParser::eToken mToken;
};
constexpr ClPunctuation scaPunctuation[] = {
    {'=', ClParser::TOKEN_EQUALS},   {',', ClParser::TOKEN_COMMA},    {'(', ClParser::TOKEN_LPAREN},
    {')', ClParser::TOKEN_RPAREN},   {'{', ClParser::TOKEN_LBRACE},   {'}', ClParser::TOKEN_RBRACE},
    {'[', ClParser::TOKEN_LBRACKET}, {']', ClParser::TOKEN_RBRACKET}, {'<', ClParser::TOKEN_LESS},
    {'>', ClParser::TOKEN_GREATER},
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    // isspace() is asked only about codes below 0x80, so a locale that counts higher bytes as
    // blanks has no effect.
    return (static_cast<unsigned char>(c) & 0x80) == 0 && std::isspace(static_cast<unsigned char>(c));
}

const char* errorWord(int error)
{
    switch (error)
    {
    case ClParser::ERROR_NONE:
        return "ok";
    case ClParser::ERROR_IO:
        return "i/o";
    case ClParser::ERROR_LEXICAL:
        return "lexical";
    case ClParser::ERROR_SYNTAX:
        return "syntax";
    case ClParser::ERROR_SEMANTIC:
        return "semantic";
    case ClParser::ERROR_MEMORY:
        return "memory";
    default:
        return "unknown";
    }
}
} // namespace

ClParser::ClParser() : mReservedWordCount(0), mpReservedWordMap(nullptr)
{
    // initialize() leaves mToken and the reserved words alone, so they are set here. Called from a
    // constructor, it runs this class's version and not an override.
    mToken = 0;
    initialize();
}

void ClParser::initialize()
{
    mLineNumber = 1;
    mColumnNumber = 1;
    mPreviousColumnNumber = 1;
    mErrorNumber = ERROR_NONE;
    QzStrcpy(maErrorString, sizeof(maErrorString), errorWord(ERROR_NONE));
    maTokenValueString[0] = 0;
    mTokenValueFloat = 0.0f;
    mTokenValueInteger = 0;
    mIsReturnTokenEnabled = false;
    mIsTokenPushed = false;
}

void ClParser::setErrorNumber(int error)
{
    mErrorNumber = error;
    if (error == ERROR_NONE)
    {
        QzStrcpy(maErrorString, sizeof(maErrorString), errorWord(error));
        return;
    }
    // The counters have already moved past the last character read, so a bad character in column 5
    // is reported with column 6.
    QzSnprintf(maErrorString, sizeof(maErrorString), "%s error, line %d, column %d", errorWord(error), mLineNumber,
               mColumnNumber);
}

void ClParser::matchReservedWord(const char* word)
{
    // The first entry that compares equal wins. Without a map, or without a match, the word is a
    // plain string.
    for (int i = 0; mpReservedWordMap && i < mReservedWordCount; ++i)
    {
        if (QzStricmp(word, mpReservedWordMap[i].mpTokenName, scTextLength) == 0)
        {
            mToken = mpReservedWordMap[i].mToken;
            return;
        }
    }
    mToken = TOKEN_STRING;
}

ClParser::eRead ClParser::readCharacter(char* character)
{
    if (!getNextCharacter(character))
    {
        return getCharacterStatus() == scStatusEndOfData ? READ_END : READ_FAILED;
    }
    // Saved before the counters move: once a newline at column 12 is read the column is 1, and
    // only this copy still knows the 12.
    mPreviousColumnNumber = mColumnNumber;
    ++mColumnNumber;
    if (*character == '\n')
    {
        ++mLineNumber;
        mColumnNumber = 1;
    }
    return READ_OK;
}

void ClParser::putBack(char character)
{
    // Undoes one readCharacter() and no more, since a single earlier column is kept.
    ungetCharacter(character);
    mColumnNumber = mPreviousColumnNumber;
    if (character == '\n')
    {
        --mLineNumber;
    }
}

// The data ends the token; a failed read is an error as well, but never one that
// leaves a stale token for the caller to read again.
bool ClParser::endOfData(eRead read)
{
    setToken(TOKEN_EOF, "");
    if (read == READ_FAILED)
    {
        setErrorNumber(ERROR_IO);
        return false;
    }
    return true;
}

void ClParser::setToken(int kind, const char* text)
{
    mToken = kind;
    QzStrcpy(maTokenValueString, sizeof(maTokenValueString), text);
}

bool ClParser::parseNextToken()
{
    // The kind and the values of a pushed token still lie in the fields, so clearing the flag is
    // enough.
    if (mIsTokenPushed)
    {
        mIsTokenPushed = false;
        return true;
    }

    char c = 0;
    for (;;)
    {
        const eRead read = readCharacter(&c);
        if (read != READ_OK)
        {
            return endOfData(read);
        }
        // Tested before isSpace(), which would swallow the newline as a blank.
        if (c == '\n' && mIsReturnTokenEnabled)
        {
            setToken(TOKEN_RETURN, "");
            return true;
        }
        if (isSpace(c))
        {
            continue;
        }
        if (c != '/')
        {
            break;
        }
        // Two slashes open a comment. Any other character goes back and the slash is a token of
        // its own; at the end of the data there is nothing to put back.
        char next = 0;
        const eRead slash = readCharacter(&next);
        if (slash != READ_OK || next != '/')
        {
            if (slash == READ_OK)
            {
                putBack(next);
            }
            setToken(TOKEN_SLASH, "/");
            return true;
        }
        // A comment runs to the end of the line; the line end still counts.
        for (;;)
        {
            const eRead comment = readCharacter(&next);
            if (comment != READ_OK)
            {
                return endOfData(comment);
            }
            if (next == '\n')
            {
                break;
            }
        }
        // The loop above consumed the newline, so its line-end token has to be issued here;
        // otherwise scanning goes on with the next line.
        if (mIsReturnTokenEnabled)
        {
            setToken(TOKEN_RETURN, "");
            return true;
        }
    }

    if (c == '"')
    {
        return parseQuotedString();
    }
    for (const ClPunctuation& mark : scaPunctuation)
    {
        if (mark.mCharacter == c)
        {
            const char single[2] = {c, 0};
            setToken(mark.mToken, single);
            return true;
        }
    }
    if (isDigit(c) || c == '+' || c == '-' || c == '.')
    {
        return parseNumber(c);
    }
    if (isLetter(c) || c == '_' || c == '\\')
    {
        return parseIdentifier(c);
    }
    // The character is already consumed, so the next call goes on behind it rather than failing on
    // it again.
    setErrorNumber(ERROR_LEXICAL);
    return false;
}

template <typename Text, typename Accept> bool ClParser::readWhile(Text& text, Accept&& accept)
{
    for (;;)
    {
        char c = 0;
        const eRead read = readCharacter(&c);
        if (read != READ_OK)
        {
            // Reaching the end of the data is a normal end of the token; reporting it is left to
            // the next parseNextToken().
            if (read == READ_FAILED)
            {
                setErrorNumber(ERROR_IO);
                return false;
            }
            return true;
        }
        if (!accept(c))
        {
            putBack(c);
            return true;
        }
        text.add(c);
    }
}

bool ClParser::parseNumber(char first)
{
    TokenText text;
    text.add(first);
    bool isFloat = first == '.';
    const bool read = readWhile(text,
                                [&isFloat](char c)
                                {
                                    // Only the first point is taken: 1.5.2 gives 1.5, and the
                                    // second point starts the next token, .2.
                                    if (c == '.' && !isFloat)
                                    {
                                        isFloat = true;
                                        return true;
                                    }
                                    return isDigit(c);
                                });
    // Only the value field of the token's own kind is written; the other keeps what an earlier
    // token left there.
    if (isFloat)
    {
        setToken(TOKEN_FLOAT, text.maText);
        mTokenValueFloat = static_cast<float>(std::atof(text.maText));
    }
    else if (std::strcmp(text.maText, "-") == 0)
    {
        // With a digit right behind it the sign belongs to the number: "-5" is one integer, "- 5"
        // a minus and an integer.
        setToken(TOKEN_MINUS, text.maText);
    }
    else
    {
        setToken(TOKEN_INTEGER, text.maText);
        mTokenValueInteger = std::atoi(text.maText);
    }
    return read;
}

bool ClParser::parseQuotedString()
{
    TokenText text;
    for (;;)
    {
        char c = 0;
        const eRead read = readCharacter(&c);
        if (read != READ_OK)
        {
            // An unterminated string at the end of the data: nothing more to read.
            setToken(TOKEN_EOF, "");
            setErrorNumber(read == READ_FAILED ? ERROR_IO : ERROR_SYNTAX);
            return false;
        }
        if (c == '\n')
        {
            // The newline is consumed and counted, so the next call resumes on the following line.
            setErrorNumber(ERROR_SYNTAX);
            return false;
        }
        if (c == '"')
        {
            break;
        }
        text.add(c);
    }
    QzStrcpy(maTokenValueString, sizeof(maTokenValueString), text.maText);
    // The text is looked up without its quotes, so a quoted reserved word yields that word's kind,
    // as an unquoted one does.
    matchReservedWord(text.maText);
    return true;
}

bool ClParser::parseIdentifier(char first)
{
    TokenText text;
    text.add(first);
    // Points and backslashes may follow the first character, so that a path such as dir\file.ext
    // stays one token.
    const bool read =
        readWhile(text, [](char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '\\'; });
    QzStrcpy(maTokenValueString, sizeof(maTokenValueString), text.maText);
    matchReservedWord(text.maText);
    return read;
}
