#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"

// The console thread: while the main thread is busy for long (start-up, level
// loads), it owns the display and draws the game's loading screen (or the log
// page), fading in from black when enabled and out to black when disabled.
// The graphics context is handed to it at enable and back at disable, so the
// two threads never draw at once. On headless console time the thread draws one
// frame per main-thread retrace wait (docs/determinism.md): a main-thread loop
// that waits for something the thread does must wait for retraces, not spin.
class ClConsole
{
public:
    // Resets the state and calls `callback` (the game's loading-screen reset).
    static void initialize(void (*callback)());
    // Starts the thread (mode 1 draws) and returns once the fade-in is over.
    static void enable(int mode);
    // Fades out, waits for the thread to end and takes the display back.
    static void disable();
    static bool isEnabled();
    // Seconds since the last enable, advanced by the thread.
    static float getEnableTime();
    static void displayDebugConsole(bool show);
    static void setUserDrawCallback(void (*callback)(float));
    static void setHudDrawCallback(ClListener<float>* listener);

    // The state the main thread polls: the fader's state, 0 once faded out.
    static unsigned int getFadeState();
};
