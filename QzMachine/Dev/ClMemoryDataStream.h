#pragma once
#include "QzMachine/Dev/InDataStream.h"

// Characters of a text in memory; the text is not copied and need not be terminated.
class ClMemoryDataStream : public InDataStream
{
public:
    ClMemoryDataStream(const char* text, unsigned int size);

    bool getNextCharacter(char* character) override;
    // The character is not stored: stepping back re-reads the text.
    bool ungetCharacter(char character) override;

private:
    const char* mpHead;
    const char* mpTail;
    const char* mpCurrent;
};
