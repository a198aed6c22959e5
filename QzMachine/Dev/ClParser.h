#pragma once

// A reserved word of a parser and the token kind it stands for.
struct ClReservedWordMap
{
    int mToken;
    const char* mpTokenName;
};

// A small tokenizer shared by the machine layer's text formats. A derived class
// supplies the characters; each parseNextToken() leaves the token's kind and
// value in the fields. Errors are kept as a number and a readable text with the
// line and column; they never stop the caller by themselves.
class ClParser
{
public:
    enum eToken
    {
        TOKEN_INTEGER = 2,
        TOKEN_FLOAT = 3,
        // An identifier or quoted string that matches no reserved word.
        TOKEN_STRING = 4,
        TOKEN_EOF = 5,
        TOKEN_LPAREN = 6,
        TOKEN_RPAREN = 7,
        TOKEN_LBRACE = 8,
        TOKEN_RBRACE = 9,
        TOKEN_LBRACKET = 10,
        TOKEN_RBRACKET = 11,
        TOKEN_LESS = 12,
        TOKEN_GREATER = 13,
        TOKEN_EQUALS = 14,
        TOKEN_COMMA = 15,
        TOKEN_SLASH = 16,
        // A '-' that starts no number.
        TOKEN_MINUS = 17,
        // Only while line-end tokens are enabled.
        TOKEN_RETURN = 18
    };

    enum eError
    {
        ERROR_NONE = 0,
        ERROR_IO = 1,
        ERROR_LEXICAL = 2,
        ERROR_SYNTAX = 3,
        ERROR_SEMANTIC = 4,
        ERROR_MEMORY = 5
    };

    static constexpr int scTextLength = 256;
    // getCharacterStatus() once the data is used up.
    static constexpr int scStatusEndOfData = 2;

    ClParser();
    virtual ~ClParser() = default;
    virtual void initialize();

    // True when the token was read without a new error. At the end of the data,
    // and after a read failure, the token is TOKEN_EOF; a lexical or syntax error
    // leaves the previous token in the fields.
    bool parseNextToken();
    // The next parseNextToken() gives the current token again.
    void pushToken() { mIsTokenPushed = true; }

    void setErrorNumber(int error);
    void matchReservedWord(const char* word);
    void setReturnTokenEnabled(bool enabled) { mIsReturnTokenEnabled = enabled; }

    int getToken() const { return mToken; }
    int getTokenValueInteger() const { return mTokenValueInteger; }
    float getTokenValueFloat() const { return mTokenValueFloat; }
    const char* getTokenValueString() const { return maTokenValueString; }
    int getLineNumber() const { return mLineNumber; }
    int getColumnNumber() const { return mColumnNumber; }
    int getErrorNumber() const { return mErrorNumber; }
    const char* getErrorString() const { return maErrorString; }

protected:
    virtual bool getNextCharacter(char* character) = 0;
    virtual void ungetCharacter(char character) = 0;
    // scStatusEndOfData when the data is used up; anything else is a read failure.
    virtual int getCharacterStatus() = 0;

    int mToken;
    bool mIsReturnTokenEnabled;
    bool mIsTokenPushed;
    int mTokenValueInteger;
    float mTokenValueFloat;
    char maTokenValueString[scTextLength];
    int mLineNumber;
    int mColumnNumber;
    int mErrorNumber;
    char maErrorString[scTextLength];
    int mReservedWordCount;
    ClReservedWordMap* mpReservedWordMap;

private:
    enum eRead
    {
        READ_OK,
        READ_END,
        READ_FAILED
    };

    eRead readCharacter(char* character);
    void putBack(char character);
    bool endOfData(eRead read);
    void setToken(int kind, const char* text);
    // Adds characters to `text` while `accept` takes them; the first other one
    // is put back. False (and ERROR_IO) when a read fails.
    template <typename Text, typename Accept> bool readWhile(Text& text, Accept&& accept);
    bool parseNumber(char first);
    bool parseQuotedString();
    bool parseIdentifier(char first);

    // Where the last character read started, so that putting it back also puts
    // back the counters.
    int mPreviousColumnNumber;
};
