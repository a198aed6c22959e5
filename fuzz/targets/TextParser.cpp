// The tokenizer of the text formats: the first byte picks line-end tokens (bit
// 0) and the end-of-data status (bit 1: a read failure instead); the rest is
// the text, read token by token to its end.
#include "QzMachine/Dev/ClMemoryDataStream.h"
#include "QzMachine/Dev/ClParser.h"
#include "fuzz/FuzzTarget.h"

namespace
{
ClReservedWordMap saWords[] = {{20, "Signals"}, {21, "SET"}, {22, "STEPS"}};

class TextParser : public ClParser
{
public:
    TextParser(const uint8_t* text, size_t size, int endStatus)
        : mStream(reinterpret_cast<const char*>(text), static_cast<unsigned int>(size)), mEndStatus(endStatus)
    {
        mpReservedWordMap = saWords;
        mReservedWordCount = 3;
    }

protected:
    bool getNextCharacter(char* character) override { return mStream.getNextCharacter(character); }
    void ungetCharacter(char character) override { mStream.ungetCharacter(character); }
    int getCharacterStatus() override { return mEndStatus; }

private:
    ClMemoryDataStream mStream;
    int mEndStatus;
};

void setUp()
{
}

void run(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return;
    }
    TextParser parser(data + 1, size - 1, (data[0] & 2) ? 0 : ClParser::scStatusEndOfData);
    parser.setReturnTokenEnabled((data[0] & 1) != 0);
    // Every token takes at least one character or ends the text; the bound only
    // keeps a parser that stalls from hanging the run.
    for (size_t i = 0; i < 2 * size + 16; ++i)
    {
        parser.parseNextToken();
        if (parser.getToken() == ClParser::TOKEN_EOF)
        {
            break;
        }
    }
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {
        QzFuzzBytes(std::string(1, '\1') + "Signals [ \"Main\" ] = { Jump = -12 Tilt = 0.5e3 }\n/ < > , - ( )\n"),
        QzFuzzBytes(std::string(1, '\0') + "SET STEPS \"unterminated"),
        QzFuzzBytes(std::string(1, '\2') + "1.5.5 -x 077 0x1F"),
    };
}
} // namespace

TARVO_FUZZ_TARGET(TextParser, setUp, run, seeds)
