/*
 * Walks a pointer between the head and tail of the text, so reading stops at the tail and stepping
 * back stops at the head.
 */
#include "QzMachine/Dev/ClMemoryDataStream.h"

ClMemoryDataStream::ClMemoryDataStream(const char* text, unsigned int size)
    : mpHead(text), mpTail(text ? text + size : text), mpCurrent(text)
{
}

bool ClMemoryDataStream::getNextCharacter(char* character)
{
    if (mpCurrent == mpTail)
    {
        return false;
    }
    *character = *mpCurrent++;
    return true;
}

bool ClMemoryDataStream::ungetCharacter(char)
{
    if (mpCurrent == mpHead)
    {
        return false;
    }
    --mpCurrent;
    return true;
}
