#include "QzMachine/Dev/ClROMFont.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "QzMachine/Dev/ClDevFont.h"

namespace
{
struct ClROMFontData
{
    char maLast[512] = {};
    int mX = 0;
    int mY = 0;
};
ClROMFontData sData;
} // namespace

void ClROMFont::printf(int x, int y, const char* format, ...)
{
    char text[sizeof(sData.maLast)];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    std::memcpy(sData.maLast, text, sizeof(text));
    sData.mX = x;
    sData.mY = y;
    // One line at a time: the development font prints a line per call.
    int line = 0;
    for (char* start = text; start;)
    {
        char* end = std::strchr(start, '\n');
        if (end)
        {
            *end = 0;
        }
        ClDevFont::print(x, y + line * ClDevFont::getHeight(), start);
        ++line;
        start = end ? end + 1 : nullptr;
    }
    ClDevFont::draw(1.0f);
}

const char* ClROMFont::hostGetLastText()
{
    return sData.maLast;
}

void ClROMFont::hostGetLastPosition(int& x, int& y)
{
    x = sData.mX;
    y = sData.mY;
}

void ClROMFont::hostReset()
{
    sData = ClROMFontData();
}
