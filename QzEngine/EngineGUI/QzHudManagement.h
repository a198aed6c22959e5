#pragma once
#include <cstdint>

#include "QzMath/ClHashedString.h"

class ClWidget;

// The two HUD managers: created, enabled and destroyed by the engine, ticked and
// drawn while enabled. Tick and draw also run on the loading console's thread
// (the engine's HUD draw listener) while the main thread loads, and the main
// thread meanwhile still registers, activates and deactivates elements and
// ends and starts manager 0: anything tick and draw come to read must be
// guarded against those changes. Text is measured and drawn under the
// text-style mutex.
class QzHudManagement
{
public:
    enum eManager
    {
        eManager0 = 0,
        eManager1 = 1,
        eManagerCount = 2
    };

    // The layers elements are shown on, drawn in increasing order.
    enum ePriority
    {
        PRIORITY_UNDERLAY = 0,
        PRIORITY_BEGIN = 0,
        PRIORITY_HUD = 1,
        PRIORITY_DIALOG = 2,
        PRIORITY_OVERLAY = 3,
        PRIORITY_SUBTITLE = 4,
        PRIORITY_MENU = 5,
        PRIORITY_FADE = 6,
        PRIORITY_STORAGE = 7,
        PRIORITY_CRITICAL = 8,
        PRIORITY_COUNT = 9,
        PRIORITY_END = 10
    };
    // Requests of a higher priority stay above those of a lower one.
    using eFocusPriority = int;

    static constexpr unsigned int scNamedElementCount = 160;
    static constexpr unsigned int scFocusRequestCount = 32;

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
    static bool isScreenPointerEnabled();
    static bool isCursorHidden();
    static void lockUI();
    static bool isUILocked();

    // Named elements, one table for both managers. False when the table is
    // full or the name is already taken.
    static bool registerNamedElement(const ClHashedString& name, ClWidget* element, eManager manager);
    static bool unregisterNamedElement(ClWidget* element);
    // Null when the name is not registered.
    static ClWidget* getUntypedNamedElement(const ClHashedString& name);
    template <typename T> static T* getNamedElement(const ClHashedString& name)
    {
        ClWidget* element = getUntypedNamedElement(name);
        return element ? T::findInstance(element) : nullptr;
    }
    static ClHashedString getElementName(const ClWidget* element);
    static bool activateElementSubtree(const ClHashedString& name, ePriority priority);
    static bool deactivateElementSubtree(const ClHashedString& name);

    // The focus stack: the top request is the focus.
    static ClHashedString getFocus();
    static unsigned int getFocusPlayerIndex();
    static unsigned int setUnfocusedPlayerIndex(unsigned int player);
    static bool pushFocusRequest(const ClHashedString& name, eFocusPriority priority);
    // Refused for a name that is not registered, a full stack, or a request of
    // that name held at another priority.
    static bool pushFocusRequest(const ClHashedString& name, unsigned int player, eFocusPriority priority);
    static bool removeFocusRequest(const ClHashedString& name);

    // Host tests: no named elements, no focus, input unlocked, the pointer on.
    static void hostResetElements();
};
