#include "QzMachine/Dev/ClDevConsole.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "QzMachine/Clock/ClClock.h"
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

// Writes the message to standard error: colour tags become terminal colours on a
// terminal and are stripped otherwise.
void mirror(const char* text)
{
    if (sColourTerminal < 0)
    {
        sColourTerminal = isatty(2) ? 1 : 0;
    }
    char out[1024];
    size_t n = 0;
    for (const char* p = text; *p && n + 8 < sizeof(out); ++p)
    {
        if (p[0] == '{' && p[1] && std::strchr("rgybcmwRGYBCMW", p[1]))
        {
            if (sColourTerminal)
            {
                const char* code = "0";
                switch (p[1] | 0x20)
                {
                case 'r':
                    code = "31";
                    break;
                case 'g':
                    code = "32";
                    break;
                case 'y':
                    code = "33";
                    break;
                case 'b':
                    code = "34";
                    break;
                case 'm':
                    code = "35";
                    break;
                case 'c':
                    code = "36";
                    break;
                default:
                    code = "37";
                    break;
                }
                n += static_cast<size_t>(std::snprintf(out + n, sizeof(out) - n, "\x1b[%sm", code));
            }
            ++p;
            continue;
        }
        if (p[0] == '}')
        {
            if (sColourTerminal)
            {
                n += static_cast<size_t>(std::snprintf(out + n, sizeof(out) - n, "\x1b[0m"));
            }
            continue;
        }
        out[n++] = *p;
    }
    std::fwrite(out, 1, n, stderr);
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
    const int count = (scDisplayHeight - 2 * scBorderSizeY) / scDevFontHeight - 2;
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
void ClDevConsole::setMirrorToStderr(bool mirrorOn)
{
    sMirror = mirrorOn;
}

void ClDevConsole::reset()
{
    std::lock_guard<std::mutex> guard(sLock);
    std::memset(&sData, 0, sizeof(sData));
}
