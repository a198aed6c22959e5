#pragma once
#include <cstdint>

#include "QzMath/ClColor.h"
#include "QzMath/ClHashedString.h"
#include "QzMath/ClVector3d.h"

class ClDecorator;
class ClHudManager;
class InHudElement;
class InHudReturnVisitor;
class InHudVisitor;

// The two HUD managers: created, enabled and destroyed by the engine, ticked and
// drawn while enabled. Tick and draw also run on the loading console's thread
// (the engine's HUD draw listener) while the main thread loads, and the main
// thread meanwhile still registers, activates and deactivates elements and
// ends and starts manager 0. One HUD lock (recursive) serialises every tree
// change, tick and draw (docs/hud.md); text is measured and drawn under the
// text-style mutex, taken inside it.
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
    // Callers may pass a priority outside the layers, which activation clamps.
    enum ePriority : int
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

    // False when the manager exists already.
    static bool initialize(eManager manager);
    static void enable(eManager manager);
    static bool terminate(eManager manager);
    // Machine and game frame times.
    static void tick(float machineDt, float gameDt);
    static void draw();

    static bool isEnabled(eManager manager);
    static uint32_t getDrawCount();
    static bool reset(eManager manager);
    // Null while the manager does not exist.
    static ClHudManager* getManager(eManager manager);
    // The manager's asset retriever, or the engine-wide one without the manager.
    static class InAssetRetriever* getAssetRetriever(eManager manager);
    // The manager's texture-buffer allocator; null without the manager.
    static class InMemoryAllocator* getMemoryAllocator(eManager manager);
    static void unlockUI();
    static void enableScreenPointer(bool showCursor);
    static void disableScreenPointer();
    static bool isScreenPointerEnabled();
    static bool isCursorHidden();
    static void lockUI();
    static bool isUILocked();

    // Named elements, a table in each manager; manager 0 is asked first. False
    // when the manager does not exist or its table is full; a name held
    // already is given to the new element.
    static bool registerNamedElement(const ClHashedString& name, InHudElement* element, eManager manager);
    static bool unregisterNamedElement(InHudElement* element);
    // The element's top layer; null when the name is not registered.
    static InHudElement* getUntypedNamedElement(const ClHashedString& name);
    template <typename T> static T* getNamedElement(const ClHashedString& name)
    {
        InHudElement* element = getUntypedNamedElement(name);
        return element ? T::findInstance(element) : nullptr;
    }
    static ClHashedString getElementName(const InHudElement* element);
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
    // The port whose input is being handled, -1 outside input handling.
    static int getCurrentControllerPort();

    // Walks the subtree without recursion, parents before children; a null
    // root is the root of the first manager that exists.
    static void visitSubtree(InHudVisitor* visitor, InHudElement* root);
    // The same, telling the visitor once per element when the walk leaves it.
    static void visitSubtree(InHudReturnVisitor* visitor, InHudElement* root);
    // The decorator becomes the top layer of the element's chain (taken out
    // of an earlier chain first).
    static ClDecorator* wrap(InHudElement* element, ClDecorator* decorator);
    // Takes the decorator out of the element's chain and closes the chain;
    // answers the element to use from now on.
    static InHudElement* unwrap(InHudElement* element, ClDecorator* decorator);

    // The products of the outermost colour-modulation decorator's values on
    // the element and on each ancestor.
    static float getAlphaModulation(const InHudElement* element);
    static ClVector3d getColorModulation(const InHudElement* element);
    // `colour` with both products applied, each channel truncated.
    static ClColor getModulatedColor(const InHudElement* element, const ClColor& colour);

    // The HUD lock: every tree change, tick and draw holds it.
    static void lock();
    static void unlock();

    // Host tests: both managers fresh and enabled, their old elements
    // forgotten without a destruct walk (they may be gone); no focus, input
    // unlocked, the pointer on.
    static void hostResetElements();
};

// Holds the HUD lock for its scope: a change to a tree the loading console
// may tick and draw from its thread.
class ClHudLock
{
public:
    ClHudLock() { QzHudManagement::lock(); }
    ~ClHudLock() { QzHudManagement::unlock(); }
    ClHudLock(const ClHudLock&) = delete;
    ClHudLock& operator=(const ClHudLock&) = delete;
};
