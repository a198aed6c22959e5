#pragma once

// Text in the console's boot-ROM font, for the screens shown while the game's
// own fonts may be unreadable (disc errors). It needs nothing from the disc.
class ClROMFont
{
public:
    static constexpr int scTextSize = 264;

    // Formats and draws at once in the current frame; '\n' starts a new line
    // at x and '\t' advances to the next tab stop. Returns the pen's final x in
    // pixels, rounded up. Text past the buffer is cut, and characters past the
    // screen's right edge are not drawn.
    static int printf(short x, short y, short z, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Host: the last text printed and where, "" before any.
    static const char* hostGetLastText();
    static void hostGetLastPosition(int& x, int& y);
    static void hostReset();
};
