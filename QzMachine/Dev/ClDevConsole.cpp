#include "QzMachine/Dev/ClDevConsole.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/MachineConfiguration/QzVersion.h"
#include "QzMath/QzString.h"

namespace
{
struct ClDevConsoleData
{
    char maLines[ClDevConsole::scLineCount][ClDevConsole::scLineLength];
    char maFormatBuffer[512];
    uint32_t mFirstShownLine;
    uint32_t mOldestLine;
    uint32_t mFollowingLine;
    uint32_t mCurrentLine;
    uint32_t mCurrentColumn;
    uint32_t mShownCount;
    ClClock::RequestId mFreezeRequest;
    uint32_t mFlags;
};
constexpr uint32_t scShownFlag = 0x80000000u;
ClDevConsoleData sData;

bool sMirror = true;
int sColourTerminal = -1;
// Threads other than the main one may log on the host (file and stream threads).
std::mutex sLock;

// Terminal colour of a tag letter, or null for a tag that keeps the colour it
// inherits (digits: palette entries, unknown letters).
const char* terminalColour(char tag)
{
    switch (tag | 0x20)
    {
    case 'r':
        return "31";
    case 'o':
        return "33";
    case 'y':
        return "93";
    case 'g':
        return "32";
    case 'b':
        return "34";
    case 'v':
        return "35";
    case 'c':
        return "36";
    case 'w':
        return "37";
    case 'a':
        return "2";
    case 'd':
        return "90";
    case 'f':
        return "5";
    default:
        return nullptr;
    }
}

void mirror(const char* text)
{
    if (sColourTerminal < 0)
    {
        sColourTerminal = isatty(2) ? 1 : 0;
    }
    char out[4096];
    ClDevConsole::toTerminal(text, out, sizeof(out), sColourTerminal != 0);
    std::fputs(out, stderr);
}
} // namespace

bool ClDevConsole::initialize()
{
    return true;
}

void ClDevConsole::printf(const char* format, ...)
{
    std::lock_guard<std::mutex> guard(sLock);
    va_list args;
    va_start(args, format);
    QzVsnprintf(sData.maFormatBuffer, sizeof(sData.maFormatBuffer), format, args);
    va_end(args);

    for (const char* p = sData.maFormatBuffer; *p; ++p)
    {
        if (*p == '\n')
        {
            sData.mCurrentLine = (sData.mCurrentLine + 1) % scLineCount;
            if (sData.mCurrentLine == sData.mOldestLine)
            {
                sData.mOldestLine = (sData.mOldestLine + 1) % scLineCount;
            }
            sData.mCurrentColumn = 0;
            sData.maLines[sData.mCurrentLine][0] = 0;
        }
        else if (sData.mCurrentColumn < scLineLength - 1)
        {
            char* line = sData.maLines[sData.mCurrentLine];
            line[sData.mCurrentColumn++] = *p;
            line[sData.mCurrentColumn] = 0;
        }
    }
    if (sMirror)
    {
        mirror(sData.maFormatBuffer);
    }
}

void ClDevConsole::setVisible(bool show)
{
    if (show)
    {
        ++sData.mShownCount;
    }
    else if (sData.mShownCount > 0)
    {
        --sData.mShownCount;
    }
    ClClock::removeFreezeRequest(sData.mFreezeRequest);
    sData.mFreezeRequest = ClClock::NO_REQUEST;
    if (sData.mShownCount > 0)
    {
        sData.mFlags |= scShownFlag;
        sData.mFreezeRequest = ClClock::addFreezeRequest();
    }
    else
    {
        sData.mFlags &= ~scShownFlag;
    }
}

bool ClDevConsole::isVisible()
{
    return (sData.mFlags & scShownFlag) != 0;
}

int ClDevConsole::getVisibleLineCount()
{
    const int count = (ClDisplay::smHeightInt - 2 * ClDisplay::smBorderSizeY) / ClDevFont::getHeight() - 2;
    return count < 1 ? 1 : count;
}

void ClDevConsole::tick(float, bool)
{
    std::lock_guard<std::mutex> guard(sLock);
    int following = static_cast<int>(sData.mCurrentLine) - getVisibleLineCount();
    if (following < 0)
    {
        following += scLineCount;
    }
    sData.mFollowingLine = static_cast<uint32_t>(following);
    sData.mFirstShownLine = sData.mFollowingLine;
}

uint32_t ClDevConsole::getFirstShownLine()
{
    return sData.mFirstShownLine;
}

uint32_t ClDevConsole::getCurrentLine()
{
    return sData.mCurrentLine;
}
uint32_t ClDevConsole::getOldestLine()
{
    return sData.mOldestLine;
}
const char* ClDevConsole::getLine(uint32_t index)
{
    return sData.maLines[index % scLineCount];
}
void ClDevConsole::toTerminal(const char* text, char* out, unsigned int size, bool colour)
{
    if (size == 0)
    {
        return;
    }
    // The colour markup of the development font: "{x" pushes colour x, "}" pops,
    // doubled braces stand for themselves.
    constexpr int scDepthLimit = 16;
    const char* stack[scDepthLimit] = {"0"};
    int depth = 0;
    unsigned int n = 0;
    auto put = [&](const char* bytes)
    {
        for (; *bytes && n + 1 < size; ++bytes)
        {
            out[n++] = *bytes;
        }
    };
    auto setColour = [&](const char* code)
    {
        if (colour)
        {
            char escape[16];
            QzSnprintf(escape, sizeof(escape), "\x1b[0;%sm", code);
            put(escape);
        }
    };
    for (const char* p = text; *p; ++p)
    {
        const char single[2] = {*p, 0};
        if ((p[0] == '{' && p[1] == '{') || (p[0] == '}' && p[1] == '}'))
        {
            put(single);
            ++p;
        }
        else if (p[0] == '{' && p[1] == '}')
        {
            continue; // an empty tag leaves its level at once, then the brace pops
        }
        else if (p[0] == '{' && p[1])
        {
            ++p;
            const char* code = terminalColour(*p);
            const char* inherited = stack[depth < scDepthLimit ? depth : scDepthLimit - 1];
            ++depth;
            if (depth < scDepthLimit)
            {
                stack[depth] = code ? code : inherited;
            }
            setColour(code ? code : inherited);
        }
        else if (p[0] == '}')
        {
            if (depth > 0)
            {
                --depth;
                setColour(stack[depth < scDepthLimit ? depth : scDepthLimit - 1]);
            }
        }
        else
        {
            put(single);
        }
    }
    if (colour && depth > 0)
    {
        setColour("0");
    }
    out[n] = 0;
}

void ClDevConsole::setMirrorToStderr(bool mirrorOn)
{
    sMirror = mirrorOn;
}

void ClDevConsole::reset()
{
    std::lock_guard<std::mutex> guard(sLock);
    std::memset(&sData, 0, sizeof(sData));
}

namespace
{
ClColor colour(uint8_t red, uint8_t green, uint8_t blue)
{
    ClColor result;
    result.maRgba[0] = red;
    result.maRgba[1] = green;
    result.maRgba[2] = blue;
    result.maRgba[3] = 255;
    return result;
}
} // namespace

void ClDevConsole::draw()
{
    ClDraw2D::gradientBox(0, 0, ClDisplay::smWidthInt, ClDisplay::smHeightInt, colour(0, 0, 96), colour(0, 0, 0));
    const int lines = getVisibleLineCount();
    const int height = ClDevFont::getHeight();
    {
        // The main thread logs while the console thread draws the page.
        std::lock_guard<std::mutex> guard(sLock);
        for (int i = 0; i < lines; ++i)
        {
            const uint32_t line = (sData.mFirstShownLine + uint32_t(i)) % scLineCount;
            ClDevFont::print(ClDisplay::smBorderSizeX, ClDisplay::smBorderSizeY + i * height, sData.maLines[line]);
        }
    }
    const int y = ClDisplay::smBorderSizeY + lines * height;
    const char* loading = ClFile::getQueueLoadFilename();
    if (loading && *loading)
    {
        int transferred = 0;
        int size = 0;
        ClFile::getQueueLoadProgress(transferred, size);
        const float fraction = size ? float(transferred) / float(size) : 0.0f;
        if (fraction != 0.0f)
        {
            ClDevFont::print(ClDisplay::smBorderSizeX, y, loading);
            drawProgressBar(fraction, colour(128, 128, 128), colour(64, 64, 64));
        }
    }
    const float seconds = ClConsole::getEnableTime();
    const int tenths = int(seconds * 10.0f);
    if (tenths != 0)
    {
        char time[32];
        std::snprintf(time, sizeof(time), "%02d:%02d.%d", (tenths / 600) % 60, (tenths / 10) % 60, tenths % 10);
        const char* label = QzVersion::getVersionLabel();
        const int labelWidth = ClDevFont::getStringWidth(label);
        ClDevFont::print(ClDisplay::smWidthInt - ClDisplay::smBorderSizeX - labelWidth, y, label);
        ClDevFont::print(ClDisplay::smBorderSizeX, y + height, time);
    }
}

void ClDevConsole::drawProgressBar(float fraction, const ClColor& border, const ClColor& fill)
{
    const int x = ClDevFont::getLastCharacterX() + 6;
    const int y = ClDevFont::getLastCharacterY() + (ClDevFont::getHeight() - 10) / 2;
    ClDraw2D::box(x, y, 128, 10, border);
    ClDraw2D::box(x + 1, y + 1, 126, 8, colour(0, 0, 0));
    ClDraw2D::box(x + 3, y + 2, int(122.0f * fraction), 6, fill);
}
