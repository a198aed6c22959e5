#pragma once

// Text in the console's boot-ROM font, for the screens shown while the game's
// own fonts may be unreadable (disc errors). On the host it is drawn with the
// development font; characters it lacks show as its blank glyph.
class ClROMFont
{
public:
    // Draws at once in the current frame; lines break at '\n'.
    static void printf(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Host: the last text printed and where, "" before any.
    static const char* hostGetLastText();
    static void hostGetLastPosition(int& x, int& y);
    static void hostReset();
};
