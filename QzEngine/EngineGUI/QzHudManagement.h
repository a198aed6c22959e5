#pragma once
#include <cstdint>

#include "QzMath/ClHashedString.h"

class InHudElement;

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

    // HUD input; while locked, the game opens nothing that waits for it.
    static void lockUI();
    static bool isUILocked();

    // Elements found by name (main thread only). A name registered again takes
    // the new element; null removes it. False (logged) when the table is full.
    static constexpr int scMaxNamedElements = 64;
    static bool registerNamedElement(const ClHashedString& name, InHudElement* element, eManager manager);
    // Null for a name not registered.
    static InHudElement* getUntypedNamedElement(const ClHashedString& name);
};
