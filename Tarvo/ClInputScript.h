#pragma once
#include <cstdint>

// The program's --input script: controller steps, shots and the run's end,
// each at a frame counted from the run's start or, below an `after "TEXT"`
// line, from the frame that logged the first line holding TEXT (after the
// previous such line's), in the same scale. Runs then key on what the game
// does, not on how long it took to get there. The format is in docs/host.md.
class ClInputScript
{
public:
    // Reads and checks the file; false after one line naming the file, the line
    // and what is wrong. `shotFolder`: whether shots have a folder to go to.
    static bool load(const char* path, bool shotFolder);
    // The same for a text, `name` standing for the file in what is refused.
    static bool loadText(const char* name, const char* text, bool shotFolder);
    // No script, no watching.
    static void reset();
    // Called after the tick of each shown frame (from 0): the lines waited for
    // that came, and the steps they key, take their frames.
    static void frameShown(long frame);
    // The names of the shots of this frame, one a call from `cursor` on (0 to
    // begin), then null.
    static const char* shotName(long frame, uint32_t& cursor);
    static bool hasShots();
    // Whether the script ends the run with this frame.
    static bool endsWith(long frame);
    // A line on standard error for each line the script still waited for.
    static void reportWaiting();
};
