#pragma once
#include <cstdint>

// The two HUD managers: created, enabled and destroyed by the engine, ticked and
// drawn while enabled.
class QzHudManagement
{
public:
    enum eManager
    {
        eManager0 = 0,
        eManager1 = 1,
        eManagerCount = 2
    };

    static void initialize(eManager manager);
    static void enable(eManager manager);
    static void terminate(eManager manager);
    // Machine and game frame times.
    static void tick(float machineDt, float gameDt);
    static void draw();

    static bool isEnabled(eManager manager);
    static uint32_t getDrawCount();
    static void reset(eManager manager);
    static void unlockUI();
    static void enableScreenPointer(bool showCursor);
    static void disableScreenPointer();
};
