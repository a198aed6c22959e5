#pragma once
#include <cstdint>

struct ClColor;

// The program's single log: a ring of 256 lines of up to 255 characters, kept
// as written (with the brace colour markup). Every line is also written to
// standard error, in colour on a terminal.
//
// The log (ClDevConsole.cpp) sits at the bottom of the machine layer and uses
// nothing of the display; the page that shows it (ClDevConsolePage.cpp) draws
// through the development font and 2D drawing, and only the console thread and
// the drawing modes call it.
class ClDevConsole
{
public:
    static constexpr uint32_t scLineCount = 256;
    static constexpr uint32_t scLineLength = 256;

    // The log.
    static bool initialize();
    static void printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Ring access for the console page and for tests.
    static uint32_t getCurrentLine();
    static uint32_t getOldestLine();
    static const char* getLine(uint32_t index);
    // A line copied out whole while no other thread writes it; always terminated.
    static void copyLine(uint32_t index, char* out, unsigned int size);

    // Host settings: mirror the log to standard error (default on).
    static void setMirrorToStderr(bool mirror);
    // Host: `watcher` sees every finished line as written (with its markup), on
    // the thread that logged it and under the log's lock, so it must not log.
    // Null for none.
    static void setLineWatcher(void (*watcher)(const char* line));
    // Host: the text as the mirror writes it, colour markup turned into terminal
    // colours, or removed when colour is false. Always terminated within size.
    static void toTerminal(const char* text, char* out, unsigned int size, bool colour);
    // Test hook: clears the ring.
    static void reset();

    // The page.
    // Nested show and hide of the console page; the game time stands still (a clock
    // freeze request is held) while it is shown.
    static void setVisible(bool show);
    static bool isVisible();
    // Works out which lines the page shows: always the newest.
    static void tick(float seconds, bool flag);
    // Lines of the development font between the display's vertical borders, less two.
    static int getVisibleLineCount();
    static uint32_t getFirstShownLine();
    // The page: a gradient over the screen, the newest lines, the file bar while
    // a load runs and the time since the console was enabled.
    static void draw();
    // A bar of `fraction` after the development font's last character.
    static void drawProgressBar(float fraction, const ClColor& border, const ClColor& fill);
};
