#pragma once
#include <cstdint>

// The program's single log: a ring of 256 lines of up to 255 characters, kept
// as written (with the brace colour markup). Every line is also written to
// standard error, in colour on a terminal.
class ClDevConsole
{
public:
    static constexpr uint32_t scLineCount = 256;
    static constexpr uint32_t scLineLength = 256;

    // The page's layout until the display metrics exist: a 480-line display with
    // 46-pixel title-safe borders, lines at the development font's height.
    static constexpr int scDisplayHeight = 480;
    static constexpr int scBorderSizeY = 46;
    static constexpr int scDevFontHeight = 15;

    static bool initialize();
    static void printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Nested show and hide of the console page; the game time stands still (a clock
    // freeze request is held) while it is shown.
    static void setVisible(bool show);
    static bool isVisible();
    // Works out which lines the page shows: always the newest.
    static void tick(float seconds, bool flag);
    static int getVisibleLineCount();
    static uint32_t getFirstShownLine();

    // Ring access for the console page and for tests.
    static uint32_t getCurrentLine();
    static uint32_t getOldestLine();
    static const char* getLine(uint32_t index);

    // Host settings: mirror the log to standard error (default on).
    static void setMirrorToStderr(bool mirror);
    // Host: the text as the mirror writes it, colour markup turned into terminal
    // colours, or removed when colour is false. Always terminated within size.
    static void toTerminal(const char* text, char* out, unsigned int size, bool colour);
    // Test hook: clears the ring.
    static void reset();
};
