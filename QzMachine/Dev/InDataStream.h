#pragma once

// A stream of characters that can step back by one.
class InDataStream
{
public:
    virtual ~InDataStream() = default;
    // False when no character is left.
    virtual bool getNextCharacter(char* character) = 0;
    // False at the start of the stream.
    virtual bool ungetCharacter(char character) = 0;
};
