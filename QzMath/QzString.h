#pragma once
#include <cstdarg>

#include "QzMath/ClUtf8Ptr.h"

// Bounded helpers for fixed-size name and message buffers. Sizes are in bytes and
// include the terminator; the result is always terminated and a size of 0 writes
// nothing.

void QzSnprintf(char* buffer, unsigned int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void QzVsnprintf(char* buffer, unsigned int size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// A null source gives an empty destination.
void QzStrcpy(char* destination, unsigned int size, const char* source);

// Appends as much of source as fits; a destination without a terminator in its
// first size - 1 bytes is cut there.
void QzStrcat(char* destination, unsigned int size, const char* source);

// Compares at most n characters without regard to case, like strcmp.
int QzStricmp(const char* a, const char* b, unsigned int n);

// ASCII letters to lower case in place; bytes from 0x80 up (UTF-8) are untouched.
void QzStrToLower(char* text);

// UTF-8 to 16-bit units (the low 16 bits of each code point), at most size - 1
// units and a terminating 0; size counts units.
void QzStringConvert(unsigned short* destination, unsigned int size, ClUtf8Ptr source);
