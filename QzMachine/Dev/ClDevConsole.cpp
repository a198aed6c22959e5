/*
 * Collects formatted log text in a ring of fixed-length lines and copies it to stderr. printf
 * formats into one shared buffer, splits it at newlines into the ring, hands each finished line to
 * the watcher and passes the whole text to mirror, where toTerminal turns the colour markup into
 * escape codes or removes it. printf holds the lock throughout, mirror and watcher included.
 */
#include "QzMachine/Dev/ClDevConsole.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "QzMath/QzString.h"

namespace
{
// The ring; the page keeps what it shows in ClDevConsolePage.cpp.
struct ClDevConsoleData
{
    char maLines[ClDevConsole::scLineCount][ClDevConsole::scLineLength];
    char maFormatBuffer[512];
    uint32_t mOldestLine;
    uint32_t mCurrentLine;
    uint32_t mCurrentColumn;
};
ClDevConsoleData sData;

bool sMirror = true;
void (*sWatcher)(const char* line) = nullptr;
int sColourTerminal = -1;
// Threads other than the main one may log on the host (file and stream threads),
// and the console thread reads the ring to draw the page.
std::mutex sLock;

// Terminal colour of a tag letter, or null for a tag that keeps the colour it
// inherits (digits: palette entries, unknown letters).
const char* terminalColour(char tag)
{
    // Setting this bit folds upper case to lower: R is 0x52 and becomes 0x72, r.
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
            if (sWatcher)
            {
                // Runs with the lock held, so a watcher must not call printf, copyLine or anything
                // else here that takes the lock. It gets the line before the ring moves on.
                sWatcher(sData.maLines[sData.mCurrentLine]);
            }
            sData.mCurrentLine = (sData.mCurrentLine + 1) % scLineCount;
            // When the ring is full the oldest line is given up, so at most scLineCount - 1
            // finished lines are kept beside the one being written.
            if (sData.mCurrentLine == sData.mOldestLine)
            {
                sData.mOldestLine = (sData.mOldestLine + 1) % scLineCount;
            }
            sData.mCurrentColumn = 0;
            sData.maLines[sData.mCurrentLine][0] = 0;
        }
        else if (sData.mCurrentColumn < scLineLength - 1)
        {
            // Characters beyond the width are dropped until the next newline. Ending the text
            // after each one keeps a half-written line readable, and a later printf continues it.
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

uint32_t ClDevConsole::getCurrentLine()
{
    std::lock_guard<std::mutex> guard(sLock);
    return sData.mCurrentLine;
}
uint32_t ClDevConsole::getOldestLine()
{
    return sData.mOldestLine;
}
const char* ClDevConsole::getLine(uint32_t index)
{
    // Points into the ring, where a later printf can overwrite the text; copyLine gives a lasting
    // copy.
    return sData.maLines[index % scLineCount];
}
void ClDevConsole::copyLine(uint32_t index, char* out, unsigned int size)
{
    if (size == 0)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(sLock);
    QzStrcpy(out, size, sData.maLines[index % scLineCount]);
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
            // The leading 0 resets first, since dim (2) and blink (5) would otherwise carry on
            // into the next colour.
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
            // For {rERROR}: this gives code 31, the word ERROR, then code 0 at the closing brace
            // and a plain colon.
            ++p;
            const char* code = terminalColour(*p);
            const char* inherited = stack[depth < scDepthLimit ? depth : scDepthLimit - 1];
            // Counts on past the limit so that closing braces still pair up; levels from 16 on are
            // not stored and read slot 15 instead.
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
        // An unclosed tag must not colour what the terminal prints next.
        setColour("0");
    }
    out[n] = 0;
}

void ClDevConsole::setMirrorToStderr(bool mirrorOn)
{
    sMirror = mirrorOn;
}

void ClDevConsole::setLineWatcher(void (*watcher)(const char* line))
{
    std::lock_guard<std::mutex> guard(sLock);
    sWatcher = watcher;
}

void ClDevConsole::reset()
{
    std::lock_guard<std::mutex> guard(sLock);
    // Clears the ring and its positions; the mirror switch and the watcher lie outside sData and
    // are kept.
    std::memset(&sData, 0, sizeof(sData));
}
