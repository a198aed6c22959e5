/*
 * Writes the source position, the formatted message and a newline to standard error, then ends the
 * process with abort.
 */
#include "HostSdk/OS/OSError.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void OSPanic(const char* file, int line, const char* format, ...)
{
    std::fprintf(stderr, "OSPanic in %s on line %d: ", file, line);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::abort();
}
