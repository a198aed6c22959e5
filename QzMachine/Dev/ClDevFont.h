#pragma once
#include <cstdint>

#include "QzMath/ClColor.h"

// The development font: diagnostic text queued during a frame and drawn in one
// pass with one of two built-in bitmap fonts (type 0, 13 pixels high; type 1,
// 15). Text carries colour markup: "{r" .. "}" pushes and pops a colour, "{{"
// and "}}" are literal braces, tabs advance to 32-pixel stops.
class ClDevFont
{
public:
    static constexpr int scTypeCount = 2;
    static constexpr int scEntryCount = 256;
    static constexpr int scTextSize = 16384;
    static constexpr int scColorDepth = 16;
    static constexpr int scFormatSize = 256;
    static constexpr int scTabSize = 32;

    // Resets the state and loads both built-in types; always true.
    static bool initialize();
    // Built-in type 0 or 1 from its block; a named (external) font is refused.
    static bool loadType(int type, const char* name);
    // Checks an "FT" block of `size` bytes in console memory and relocates it
    // in place: a bad block is refused with a log line.
    static bool loadBlock(int type, void* block, uint32_t size);

    static void print(int x, int y, const char* text);
    static void print(float x, float y, const char* text);
    static void printf(float x, float y, const char* format, ...) __attribute__((format(printf, 3, 4)));
    static void printf(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // Draws every queued entry with its alpha scaled by `alpha`, then clears.
    static void draw(float alpha);
    static void purge();
    static void tick(float seconds);
    static void beginDraw();
    static void endDraw();

    static int getWidth(char character);
    static int getStringWidth(const char* text);
    static int getHeight();
    // The palette entry of a digit tag "0" to "9" (callers may change it); any
    // other character gives the entry of "0".
    static ClColor& getColor(char digit);
    static int getLastCharacterX();
    static int getLastCharacterY();
    static int getUseCount(int type);
};
