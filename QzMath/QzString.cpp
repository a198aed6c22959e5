/*
 * Formats, copies, appends, compares and converts text in buffers the caller owns. Text that
 * doesn't fit is cut without any report, so a caller that needs to know must check the length
 * itself.
 */
#include "QzMath/QzString.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

void QzSnprintf(char* buffer, unsigned int size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    QzVsnprintf(buffer, size, format, args);
    va_end(args);
}

void QzVsnprintf(char* buffer, unsigned int size, const char* format, va_list args)
{
    if (size == 0)
    {
        return;
    }
    std::vsnprintf(buffer, size, format, args);
    // Written even when the text is shorter, so the buffer must really have size bytes.
    buffer[size - 1] = 0;
}

void QzStrcpy(char* destination, unsigned int size, const char* source)
{
    if (size == 0)
    {
        return;
    }
    unsigned int n = 0;
    if (source)
    {
        while (n < size - 1 && source[n])
        {
            destination[n] = source[n];
            ++n;
        }
    }
    destination[n] = 0;
}

void QzStrcat(char* destination, unsigned int size, const char* source)
{
    if (size == 0)
    {
        return;
    }
    // If no terminator is found, length is size - 1: the loop is skipped and the last byte becomes
    // the terminator.
    unsigned int length = static_cast<unsigned int>(strnlen(destination, size - 1));
    for (const char* p = source; p && *p && length < size - 1; ++p)
    {
        destination[length++] = *p;
    }
    destination[length] = 0;
}

int QzStricmp(const char* a, const char* b, unsigned int n)
{
    return strncasecmp(a, b, n);
}

void QzStrToLower(char* text)
{
    // Unsigned because a plain char may be negative: 0xC3 would then pass the test below and reach
    // tolower outside its range.
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p)
    {
        if (*p < 0x80)
        {
            *p = static_cast<unsigned char>(std::tolower(*p));
        }
    }
}

void QzStringConvert(unsigned short* destination, unsigned int size, ClUtf8Ptr source)
{
    if (size == 0)
    {
        return;
    }
    unsigned int n = source.getLength();
    if (n >= size)
    {
        n = size - 1;
    }
    for (unsigned int i = 0; i < n; ++i)
    {
        // U+1F600 is stored as 0xF600, not as a surrogate pair.
        destination[i] = static_cast<unsigned short>(source.getCodepointAndIncrement() & 0xFFFFu);
    }
    destination[n] = 0;
}
