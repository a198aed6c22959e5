/*
 * Feeds the map parser single bytes from a file handle that its creator opens and closes.
 */
#include "QzEngine/EngineHID/Impl/ClFileDataStream.h"

#include "QzMachine/File/ClFile.h"

bool ClFileDataStream::getNextCharacter(char* c)
{
    return ClFile::read(mHandle, c, 1);
}

bool ClFileDataStream::ungetCharacter(char c)
{
    return ClFile::unread(mHandle, static_cast<unsigned char>(c));
}
