#pragma once
#include "QzMachine/Dev/InDataStream.h"

// Characters of an open file, one byte at a time.
class ClFileDataStream final : public InDataStream
{
public:
    explicit ClFileDataStream(int handle) : mHandle(handle) {}
    bool getNextCharacter(char* c) override;
    bool ungetCharacter(char c) override;

private:
    int mHandle;
};
