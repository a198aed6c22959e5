#pragma once
#include <string>
#include <vector>

#include "QzMachine/Dev/ClDevConsole.h"

// The log's lines from the oldest on, the unfinished last line included.
inline std::vector<std::string> logLines()
{
    std::vector<std::string> lines;
    for (uint32_t i = ClDevConsole::getOldestLine(); i != ClDevConsole::getCurrentLine();
         i = (i + 1) % ClDevConsole::scLineCount)
    {
        lines.push_back(ClDevConsole::getLine(i));
    }
    if (*ClDevConsole::getLine(ClDevConsole::getCurrentLine()))
    {
        lines.push_back(ClDevConsole::getLine(ClDevConsole::getCurrentLine()));
    }
    return lines;
}

// How many lines of the log contain `text`.
inline int logCount(const std::string& text)
{
    int count = 0;
    for (const std::string& line : logLines())
    {
        count += line.find(text) != std::string::npos;
    }
    return count;
}

// The last finished line of the log.
inline std::string lastLogLine()
{
    return ClDevConsole::getLine((ClDevConsole::getCurrentLine() + ClDevConsole::scLineCount - 1) %
                                 ClDevConsole::scLineCount);
}
