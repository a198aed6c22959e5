#pragma once

// Stops the program with a message on standard error: for the last failures,
// when nothing is left to show a message on screen.
[[noreturn]] void OSPanic(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
