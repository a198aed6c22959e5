/*
 * Parses a script into fixed arrays of steps and waits, then gives each step the shown frame it is
 * due in. Steps above the first wait have their frames at load, and the controller steps among
 * them are scheduled there. Steps below a wait stay at -1 until watchLine sees the wait's text in
 * the log and the next frameShown resolves them. The log side and the main thread meet in the
 * counter mCame; the waits are filled in before the watcher is installed. For a given frame,
 * frameShown has to run before shotName and endsWith, or steps keyed to that frame are not yet
 * known.
 */
#include "Tarvo/ClInputScript.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HostSdk/PAD/WPAD.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
enum class StepKind : uint8_t
{
    eInput,
    eShot,
    eEnd,
};

// The channel and state matter only for controller steps, and the name only for shots.
struct Step
{
    StepKind mKind;
    uint32_t mFrame; // from the start, or from the frame of the line waited for
    int32_t mChan;
    WPADHostState mState;
    char maName[48];
    long mAt; // the shown frame of a shot or the end, -1 until known
};

// A line the script waits for and the steps below it.
struct Wait
{
    char maText[200];
    uint32_t mLine;
    // Steps are appended in file order, so a wait's steps are the unbroken range of mStepCount
    // entries from this index.
    uint32_t mFirstStep;
    uint32_t mStepCount;
};

constexpr uint32_t scMaxSteps = 2048;
constexpr uint32_t scMaxInputSteps = 256; // what the scripted input source holds
constexpr uint32_t scMaxWaits = 64;
constexpr size_t scMaxScriptBytes = 1 << 20;
constexpr size_t scMaxLine = 512;

struct ScriptData
{
    Step maSteps[scMaxSteps];
    uint32_t mStepCount;
    Wait maWaits[scMaxWaits];
    uint32_t mWaitCount;
    // Written by the log watcher on any thread, read by the main thread.
    std::atomic<uint32_t> mCame;
    // Counts the waits whose steps have their frames; it catches up with mCame in frameShown.
    uint32_t mTaken;
    bool mbShots;
    bool mbWatching;
};
ScriptData sScript;

// Only the next wait in file order is compared, so a log line fulfils at most one wait. With two
// waits for the same text, two matching lines are needed, and a text logged ahead of its turn does
// not count.
void watchLine(const char* line)
{
    const uint32_t next = sScript.mCame.load();
    if (next >= sScript.mWaitCount)
    {
        return;
    }
    char plain[ClDevConsole::scLineLength];
    ClDevConsole::toTerminal(line, plain, sizeof(plain), false);
    if (std::strstr(plain, sScript.maWaits[next].maText))
    {
        sScript.mCame.store(next + 1);
    }
}

// Only digits pass, which refuses an empty text and the signs and blanks that strtoll would
// accept. The value is written even on failure, so it may be used only after true: "4294967296"
// overflows the cast to 0 but is refused by the range check.
bool readWhole(const char* text, long long high, uint32_t& value)
{
    if (!*text || std::strspn(text, "0123456789") != std::strlen(text))
    {
        return false;
    }
    errno = 0;
    const long long number = std::strtoll(text, nullptr, 10);
    value = uint32_t(number);
    return errno == 0 && number <= high;
}

// `after "TEXT"`: false with the reason.
bool parseWait(const char* line, Wait& wait, char* reason, size_t size)
{
    // The caller has already matched the word "after", so skipping its length stays inside the
    // line.
    const char* open = line + std::strlen("after");
    open += std::strspn(open, " \t");
    // The first quote after the opening one closes the text, so the text cannot hold a quote
    // itself. Only blanks may follow it, and an empty text is refused because it would match any
    // log line.
    const char* close = *open == '"' ? std::strchr(open + 1, '"') : nullptr;
    const char* rest = close ? close + 1 + std::strspn(close + 1, " \t\r") : nullptr;
    if (!close || close == open + 1 || *rest)
    {
        std::snprintf(reason, size, "not after \"TEXT\" (a log line's text in double quotes)");
        return false;
    }
    const size_t length = size_t(close - open - 1);
    if (length >= sizeof(wait.maText))
    {
        std::snprintf(reason, size, "the text is longer than %zu characters", sizeof(wait.maText) - 1);
        return false;
    }
    std::memcpy(wait.maText, open + 1, length);
    wait.maText[length] = 0;
    return true;
}

// "<frame> shot NAME", "<frame> end" or a controller step.
bool parseStep(const char* line, Step& step, char* reason, size_t size)
{
    // strtok_r writes zeros into what it splits, so it works on a copy and the controller parser
    // below still gets the whole line.
    char copy[scMaxLine];
    std::snprintf(copy, sizeof(copy), "%s", line);
    char* save = nullptr;
    const char* frame = strtok_r(copy, " \t\r", &save);
    const char* word = strtok_r(nullptr, " \t\r", &save);
    const bool shot = word && std::strcmp(word, "shot") == 0;
    // Whatever is not a shot or an end goes to the controller parser, even a lone frame number,
    // and that parser supplies the reason for a refusal.
    if (!shot && !(word && std::strcmp(word, "end") == 0))
    {
        step.mKind = StepKind::eInput;
        return WPADHostParseStep(line, step.mFrame, step.mChan, step.mState, reason, size);
    }
    if (!readWhole(frame, 0x7FFFFFFF, step.mFrame))
    {
        std::snprintf(reason, size, "the frame \"%s\" is not a whole number", frame);
        return false;
    }
    step.mKind = shot ? StepKind::eShot : StepKind::eEnd;
    const char* name = shot ? strtok_r(nullptr, " \t\r", &save) : nullptr;
    // The allowed characters leave out the slash, and a leading dot is refused, so a name cannot
    // lead out of its folder or make a hidden file.
    if (shot &&
        (!name || std::strlen(name) >= sizeof(step.maName) || *name == '.' ||
         std::strspn(name, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.-") != std::strlen(name)))
    {
        std::snprintf(reason, size, "a shot needs a name of up to %zu letters, digits, '_', '-' and '.'",
                      sizeof(step.maName) - 1);
        return false;
    }
    std::snprintf(step.maName, sizeof(step.maName), "%s", name ? name : "");
    // An end takes no name, so in "90 end now" the word "now" is already the unexpected one.
    if (const char* extra = strtok_r(nullptr, " \t\r", &save))
    {
        std::snprintf(reason, size, "unexpected \"%s\" after the %s", extra, shot ? "shot's name" : "end");
        return false;
    }
    return true;
}

bool refuseLine(const char* path, uint32_t line, const char* reason)
{
    std::fprintf(stderr, "tarvo: --input %s:%u: %s\n", path, line, reason);
    return false;
}

// Checks one step against the script so far and adds it.
bool addStep(const Step& step, uint32_t& inputSteps, char* reason, size_t size)
{
    const bool waited = sScript.mWaitCount > 0;
    Wait* wait = waited ? &sScript.maWaits[sScript.mWaitCount - 1] : nullptr;
    // Walks back to the nearest earlier controller step of the same port, no further than the
    // current wait's first step, since frames count anew below each wait. That one comparison is
    // enough because earlier steps were checked when added. With port 0 at frame 10 and port 1 at
    // frame 5, another step for port 0 at 8 is refused, while port 1 at 5 again is accepted.
    for (uint32_t i = sScript.mStepCount; step.mKind == StepKind::eInput && i > (wait ? wait->mFirstStep : 0); --i)
    {
        const Step& before = sScript.maSteps[i - 1];
        if (before.mKind == StepKind::eInput && before.mChan == step.mChan)
        {
            if (step.mFrame < before.mFrame)
            {
                std::snprintf(reason, size, "frame %u comes after frame %u: a port's steps go in frame order",
                              step.mFrame, before.mFrame);
                return false;
            }
            break;
        }
    }
    if (waited && step.mKind == StepKind::eInput && step.mFrame < 2)
    {
        std::snprintf(reason, size, "a controller step below an after line is at frame 2 at the earliest");
        return false;
    }
    if (step.mKind == StepKind::eShot && !sScript.mbShots)
    {
        std::snprintf(reason, size, "a shot needs --shots FOLDER to write it to");
        return false;
    }
    // Shot names are compared over the whole script, not just within the current wait, and with
    // regard to case.
    for (uint32_t i = 0; step.mKind == StepKind::eShot && i < sScript.mStepCount; ++i)
    {
        if (sScript.maSteps[i].mKind == StepKind::eShot && std::strcmp(sScript.maSteps[i].maName, step.maName) == 0)
        {
            std::snprintf(reason, size, "a second shot named \"%s\"", step.maName);
            return false;
        }
    }
    // Both limits are checked before anything is stored, so a refused step leaves the counts as
    // they were.
    if (sScript.mStepCount == scMaxSteps || (step.mKind == StepKind::eInput && inputSteps == scMaxInputSteps))
    {
        std::snprintf(reason, size, "more than %u steps (%u of them controller steps)", scMaxSteps, scMaxInputSteps);
        return false;
    }
    inputSteps += step.mKind == StepKind::eInput;
    Step& added = sScript.maSteps[sScript.mStepCount++];
    added = step;
    // Without a wait the frame already counts from the start; below one it is an offset, and -1
    // matches no shown frame.
    added.mAt = waited ? -1 : long(step.mFrame);
    if (wait)
    {
        ++wait->mStepCount;
    }
    return true;
}

bool parseScript(const char* path, const char* text)
{
    uint32_t inputSteps = 0;
    const char* line = text;
    for (uint32_t number = 1; *line; ++number)
    {
        const char* end = std::strchr(line, '\n');
        const size_t length = end ? size_t(end - line) : std::strlen(line);
        // One byte of the copy is kept for the closing zero, so 511 characters is the longest
        // line.
        if (length >= scMaxLine)
        {
            char reason[64];
            std::snprintf(reason, sizeof(reason), "longer than %zu characters", scMaxLine - 1);
            return refuseLine(path, number, reason);
        }
        char copy[scMaxLine];
        std::memcpy(copy, line, length);
        copy[length] = 0;
        const char* first = copy + std::strspn(copy, " \t\r");
        char reason[160];
        // The character after the word is checked as well, so "afterwards" is not taken for a
        // wait.
        if (std::strncmp(first, "after", 5) == 0 && (first[5] == ' ' || first[5] == '\t' || first[5] == '"'))
        {
            if (sScript.mWaitCount == scMaxWaits)
            {
                std::snprintf(reason, sizeof(reason), "more than %u lines to wait for", scMaxWaits);
                return refuseLine(path, number, reason);
            }
            Wait& wait = sScript.maWaits[sScript.mWaitCount];
            if (!parseWait(first, wait, reason, sizeof(reason)))
            {
                return refuseLine(path, number, reason);
            }
            wait.mLine = number;
            wait.mFirstStep = sScript.mStepCount;
            wait.mStepCount = 0;
            // The wait is counted only once its text has parsed; until then addStep would not see
            // it.
            ++sScript.mWaitCount;
        }
        else if (*first && *first != '#')
        {
            Step step{};
            if (!parseStep(first, step, reason, sizeof(reason)) || !addStep(step, inputSteps, reason, sizeof(reason)))
            {
                return refuseLine(path, number, reason);
            }
        }
        // The last line may lack a newline, and stepping over one that is not there would run past
        // the closing zero.
        line += length + (end ? 1 : 0);
    }
    return true;
}
} // namespace

bool ClInputScript::load(const char* path, bool shotFolder)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
    {
        std::fprintf(stderr, "tarvo: --input %s: cannot be opened: %s\n", path, std::strerror(errno));
        return false;
    }
    // The buffer has one byte more than the limit. Reading that byte reveals a file that is too
    // large, and for a file within the limit it leaves room for the closing zero.
    static char sText[scMaxScriptBytes + 1];
    const size_t length = std::fread(sText, 1, scMaxScriptBytes + 1, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || length > scMaxScriptBytes)
    {
        std::fprintf(stderr, "tarvo: --input %s: %s\n", path, failed ? "cannot be read" : "larger than 1048576 bytes");
        return false;
    }
    sText[length] = 0;
    // Parsing stops at the first zero byte, so the rest of such a file would be dropped without a
    // word.
    if (std::strlen(sText) != length)
    {
        std::fprintf(stderr, "tarvo: --input %s: not a text file (it holds a zero byte)\n", path);
        return false;
    }
    return loadText(path, sText, shotFolder);
}

bool ClInputScript::loadText(const char* name, const char* text, bool shotFolder)
{
    // The old script is gone even if the new one is refused. The shot flag has to be set between
    // this and the parsing, because reset clears it and addStep reads it.
    reset();
    sScript.mbShots = shotFolder;
    if (!parseScript(name, text))
    {
        reset();
        return false;
    }
    // Stops at the first wait's steps, whose frames are not known yet.
    for (uint32_t i = 0; i < sScript.mStepCount && (sScript.mWaitCount == 0 || i < sScript.maWaits[0].mFirstStep); ++i)
    {
        const Step& step = sScript.maSteps[i];
        if (step.mKind == StepKind::eInput)
        {
            WPADHostScheduleState(step.mFrame, step.mChan, step.mState);
        }
    }
    sScript.mbWatching = sScript.mWaitCount > 0;
    if (sScript.mbWatching)
    {
        // Installed last, since the watcher may run on another thread and reads the waits and
        // their count.
        ClDevConsole::setLineWatcher(watchLine);
    }
    return true;
}

void ClInputScript::reset()
{
    // The watcher is taken out before the counts and texts it reads change.
    ClDevConsole::setLineWatcher(nullptr);
    sScript.mStepCount = 0;
    sScript.mWaitCount = 0;
    sScript.mCame.store(0);
    sScript.mTaken = 0;
    sScript.mbShots = false;
    sScript.mbWatching = false;
}

void ClInputScript::frameShown(long frame)
{
    // The counter is read once, so a line that comes during the loop is taken by the next shown
    // frame.
    const uint32_t came = sScript.mCame.load();
    for (; sScript.mTaken < came; ++sScript.mTaken)
    {
        const Wait& wait = sScript.maWaits[sScript.mTaken];
        std::fprintf(stderr, "tarvo: frame %ld logged \"%s\" (--input line %u)\n", frame, wait.maText, wait.mLine);
        for (uint32_t i = wait.mFirstStep; i < wait.mFirstStep + wait.mStepCount; ++i)
        {
            Step& step = sScript.maSteps[i];
            // An offset of 45 below a line taken at frame 300 gives frame 345. A controller step
            // at offset 2 gets 302, which the library reaches during shown frame 301.
            step.mAt = frame + long(step.mFrame);
            // As from the start of the run: the controller library's frame
            // counts one ahead of the shown frames, so the step of frame 2 is
            // read by the frame after the line's, the first not yet over.
            if (step.mKind == StepKind::eInput)
            {
                WPADHostScheduleState(uint32_t(step.mAt), step.mChan, step.mState);
            }
        }
    }
    if (sScript.mbWatching && sScript.mTaken == sScript.mWaitCount)
    {
        ClDevConsole::setLineWatcher(nullptr);
        sScript.mbWatching = false;
    }
}

// The cursor moves past the step it returns, so repeated calls yield several shots of one frame in
// script order. Each frame has to begin again at 0, because steps below different waits need not
// be in frame order.
const char* ClInputScript::shotName(long frame, uint32_t& cursor)
{
    for (; cursor < sScript.mStepCount; ++cursor)
    {
        const Step& step = sScript.maSteps[cursor];
        if (step.mKind == StepKind::eShot && step.mAt == frame)
        {
            return sScript.maSteps[cursor++].maName;
        }
    }
    return nullptr;
}

// Shots below a wait count even while their frame is still unknown.
bool ClInputScript::hasShots()
{
    for (uint32_t i = 0; i < sScript.mStepCount; ++i)
    {
        if (sScript.maSteps[i].mKind == StepKind::eShot)
        {
            return true;
        }
    }
    return false;
}

bool ClInputScript::endsWith(long frame)
{
    for (uint32_t i = 0; i < sScript.mStepCount; ++i)
    {
        const Step& step = sScript.maSteps[i];
        // An end already passed still counts, so a late query does not miss it. The test for 0
        // keeps out unresolved ends, whose -1 would otherwise be below every frame.
        if (step.mKind == StepKind::eEnd && step.mAt >= 0 && step.mAt <= frame)
        {
            return true;
        }
    }
    return false;
}

// Meant for the end of a run: with the watcher gone, no further wait can be fulfilled.
void ClInputScript::reportWaiting()
{
    ClDevConsole::setLineWatcher(nullptr);
    for (uint32_t i = sScript.mTaken; i < sScript.mWaitCount; ++i)
    {
        std::fprintf(stderr, "tarvo: --input line %u still waited for a log line holding \"%s\"\n",
                     sScript.maWaits[i].mLine, sScript.maWaits[i].maText);
    }
}
