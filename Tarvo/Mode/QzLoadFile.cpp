/*
 * Opens, measures, reads and closes a file in one call, writing *buffer only on success so that a
 * failed call leaves the caller's pointer as it was.
 */
#include "Tarvo/Mode/QzLoadFile.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"

int QzLoadFile(const char* name, char** buffer, int maxSize, bool log)
{
    if (!name || !buffer)
    {
        return -1;
    }
    if (log)
    {
        ClDevConsole::printf("Loading {g%s} ", name);
    }
    int handle = ClFile::open(name);
    if (handle == 0)
    {
        if (log)
        {
            ClDevConsole::printf("({yNot found})\n");
        }
        return -1;
    }
    const int size = ClFile::getSize(handle);
    // Empty files are refused first, so a maximum of 0 accepts no file at all.
    if (size <= 0 || (maxSize >= 0 && size > maxSize))
    {
        if (log)
        {
            ClDevConsole::printf("Unable to get size\n");
        }
        ClFile::close(handle);
        return -1;
    }
    if (log)
    {
        // Rounds up to whole kilobytes: 1 byte shows as 1K and 1025 bytes as 2K.
        ClDevConsole::printf("(%dK)... ", (size + 1023) / 1024);
    }
    char* target = *buffer;
    if (maxSize < 0)
    {
        target = static_cast<char*>(ClMemory::allocate(unsigned(size), 4096));
    }
    // A null target, from the caller or a failed allocation, skips the read and ends as a failure.
    const bool read = target && ClFile::read(handle, target, size);
    ClFile::close(handle);
    if (!read)
    {
        if (log)
        {
            ClDevConsole::printf("Unable to load\n");
        }
        return -1;
    }
    if (log)
    {
        ClDevConsole::printf("Done\n");
    }
    *buffer = target;
    return size;
}
