/*
 * Routes HUD calls to two manager objects kept in static slots, and holds one focus stack that
 * belongs to neither of them. Calls for one manager go through its slot and do nothing much when
 * it is empty; lookups by name or element try the slots in order and stop at the first that
 * answers. Tick and draw pass over a manager that is not enabled, so a manager is initialized
 * first and enabled after. Focus changes raise the lost trigger while the old focus is still on
 * top of the stack, and the got trigger once the new one is there.
 */
#include "QzEngine/EngineGUI/QzHudManagement.h"

#include <atomic>
#include <new>

#include "QzEngine/EngineGUI/ClHudInputManager.h"
#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/QzHudSound.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMutex.h"

namespace
{
// One entry of the focus stack. The stack holds a name at most once: pushing a held name updates
// it, is refused, or removes the old entry first.
struct ClFocusRequest
{
    ClHashedString mName;
    int mPriority;
    unsigned int mPlayer;
};

struct ClHudManagementData
{
    // Raw, aligned memory for the managers: placement new builds them here and the destructor is
    // called by hand, so nothing is allocated or freed for the object itself.
    alignas(ClHudManager) unsigned char maStorage[QzHudManagement::eManagerCount][sizeof(ClHudManager)];
    // Null marks a manager that does not exist; the storage behind a null slot holds no live
    // object.
    ClHudManager* mpaManagers[QzHudManagement::eManagerCount];
    // Entries 0 to mFocusCount - 1 are in use, bottom to top, with priorities that never fall on
    // the way up.
    ClFocusRequest maFocus[QzHudManagement::scFocusRequestCount];
    unsigned int mFocusCount;
    // The player reported while the stack is empty.
    unsigned int mUnfocusedPlayer = 1;
    // Atomic because it is counted and read without the HUD lock.
    std::atomic<uint32_t> mDrawCount;
};
ClHudManagementData sData;
// Recursive: an action run under it may change the tree again.
ClMutex sHudPriorityMutex;

// Holds the HUD lock for a scope.
bool isManager(QzHudManagement::eManager manager)
{
    // Guards the array index: eManagerCount itself and negative values are refused.
    return manager >= 0 && manager < QzHudManagement::eManagerCount;
}

// Index of the request with this symbol, or -1. The caller holds the HUD lock, as the index is
// only good until the stack changes.
int findFocus(SYMBOL name)
{
    for (int i = int(sData.mFocusCount) - 1; i >= 0; --i)
    {
        if (sData.maFocus[i].mName.getSymbol() == name)
        {
            return i;
        }
    }
    return -1;
}

// The walk, telling `leave` when it leaves an element (nothing for a plain
// visitor). Decorators answer tree queries with their widget's links, so the
// walk follows the widgets' links and hands the visitor their top layers.
template <typename Leave> void walk(InHudVisitor* visitor, InHudElement* root, Leave leave)
{
    // Without a root the first existing manager supplies it, enabled or not; if that manager has
    // no root, nothing is visited.
    if (!root)
    {
        for (ClHudManager* manager : sData.mpaManagers)
        {
            if (manager)
            {
                root = manager->getRoot();
                break;
            }
        }
        if (!root)
        {
            return;
        }
    }
    ClWidget* const start = root->getWidget();
    if (!start)
    {
        // A decorator that wraps nothing is an element without children.
        visitor->visit(root);
        leave(root);
        return;
    }
    // With A the start, B and C its children and D a child of B, the visits run A, B, D, C and the
    // leaves D, B, C, A.
    ClWidget* node = start;
    for (;;)
    {
        // A visit may take the element out of its parent (a widget that
        // deactivates itself as it ticks): the walk goes on from the links it
        // had, and not into the element's children.
        ClWidget* parent = node->getParentWidget();
        // Read before the visit, since an element that unlinks itself loses its sibling link and
        // the walk could not go on.
        ClWidget* const next = node->getSiblingWidget();
        InHudElement* const top = node->topLayer();
        visitor->visit(top);
        // The start counts as linked whatever its parent, because the walk never needs to go above
        // or beside it.
        const bool linked = node == start || node->getParentWidget() == parent;
        ClWidget* const child = linked ? node->getChildWidget() : nullptr;
        if (child && visitor->visitChildren(top))
        {
            node = child;
            continue;
        }
        // Checked before the siblings: the start's own siblings are outside the subtree.
        if (node == start)
        {
            leave(start->topLayer());
            return;
        }
        // A linked node is asked again, so a sibling added or removed by the visit is respected;
        // an unlinked one falls back on the saved link.
        if (ClWidget* sibling = linked ? node->getSiblingWidget() : next)
        {
            leave(top);
            node = sibling;
            continue;
        }
        leave(top);
        // Climbs past ancestors whose children are finished and that have no sibling, leaving each
        // on the way. It stops at the start or at an ancestor with a sibling to visit next.
        while (parent && parent != start && !parent->getSiblingWidget())
        {
            node = parent;
            parent = node->getParentWidget();
            leave(node->topLayer());
        }
        if (!parent)
        {
            // An ancestor left the tree while its children were visited.
            return;
        }
        // The ancestor where the climb stopped has not been left yet; this happens before moving
        // to its sibling or ending at the start.
        leave(parent->topLayer());
        if (parent == start)
        {
            return;
        }
        node = parent->getSiblingWidget();
    }
}
} // namespace

void QzHudManagement::lock()
{
    sHudPriorityMutex.lock();
}

void QzHudManagement::unlock()
{
    sHudPriorityMutex.unlock();
}

// Builds the manager in its slot with the engine-wide asset retriever. False also for an index out
// of range; enabling is a separate call.
bool QzHudManagement::initialize(eManager manager)
{
    if (!isManager(manager))
    {
        return false;
    }
    ClHudLock hold;
    if (sData.mpaManagers[manager])
    {
        // The controllers may have started anew under a living manager.
        ClHudInputManager::instance().attachValidators();
        return false;
    }
    ClDevConsole::printf("QzHudManagement: Initialize manager %d\n", manager);
    sData.mpaManagers[manager] = new (sData.maStorage[manager]) ClHudManager(InAssetRetriever::smpRetriever);
    return true;
}

void QzHudManagement::enable(eManager manager)
{
    ClHudLock hold;
    if (ClHudManager* hud = getManager(manager))
    {
        ClDevConsole::printf("QzHudManagement: Enable manager %d\n", manager);
        hud->enable();
    }
}

// Answers true even when there was no manager to end.
bool QzHudManagement::terminate(eManager manager)
{
    ClHudLock hold;
    if (ClHudManager* hud = getManager(manager))
    {
        ClDevConsole::printf("QzHudManagement: Terminate manager %d\n", manager);
        // The slot is still filled while destruct() runs, so lookups made from there find the
        // manager. It is cleared only after the destructor.
        hud->destruct();
        hud->~ClHudManager();
        sData.mpaManagers[manager] = nullptr;
    }
    return true;
}

// Holding the recursive lock across both steps keeps a tick or draw on another thread from running
// while the slot is empty. The answer is that of initialize; enable is not called here.
bool QzHudManagement::reset(eManager manager)
{
    QzCallLog::record("QzHudManagement::reset");
    ClHudLock hold;
    terminate(manager);
    return initialize(manager);
}

// Takes no lock: the pointer stays good only while the caller keeps the manager from being
// terminated, normally by holding the HUD lock.
ClHudManager* QzHudManagement::getManager(eManager manager)
{
    return isManager(manager) ? sData.mpaManagers[manager] : nullptr;
}

InAssetRetriever* QzHudManagement::getAssetRetriever(eManager manager)
{
    ClHudLock hold;
    const ClHudManager* hud = getManager(manager);
    return hud ? hud->getAssetRetriever() : InAssetRetriever::smpRetriever;
}

InMemoryAllocator* QzHudManagement::getMemoryAllocator(eManager manager)
{
    ClHudLock hold;
    const ClHudManager* hud = getManager(manager);
    return hud ? hud->getMemoryAllocator() : nullptr;
}

void QzHudManagement::tick(float machineDt, float gameDt)
{
    ClHudLock hold;
    for (ClHudManager* manager : sData.mpaManagers)
    {
        if (manager && manager->isEnabled())
        {
            manager->tick(machineDt, gameDt);
        }
    }
}

void QzHudManagement::draw()
{
    // Counts calls, also those in which no manager is enabled, and before waiting for the lock.
    ++sData.mDrawCount;
    ClHudLock hold;
    if (ClPfxDecorator::getLiveEffectCount() > 0)
    {
        ClPfxMachine::resetPatternQueues();
    }
    // Layers are the outer loop, so both managers finish a layer before the next begins: layer 1
    // of manager 1 is drawn before layer 2 of manager 0.
    for (int priority = PRIORITY_BEGIN; priority < PRIORITY_COUNT; ++priority)
    {
        for (ClHudManager* manager : sData.mpaManagers)
        {
            if (manager && manager->isEnabled())
            {
                manager->draw(ePriority(priority));
            }
        }
    }
    // Runs after the last layer, so the queued particles land on top of what the managers drew
    // directly.
    ClHudManager::renderQueuedHudParticles();
    QzHudSound::play();
}

bool QzHudManagement::isEnabled(eManager manager)
{
    ClHudLock hold;
    const ClHudManager* hud = getManager(manager);
    return hud && hud->isEnabled();
}

uint32_t QzHudManagement::getDrawCount()
{
    return sData.mDrawCount;
}

bool QzHudManagement::registerNamedElement(const ClHashedString& name, InHudElement* element, eManager manager)
{
    ClHudLock hold;
    ClHudManager* hud = getManager(manager);
    return hud && hud->registerNamedElement(name, element);
}

bool QzHudManagement::unregisterNamedElement(InHudElement* element)
{
    ClHudLock hold;
    for (ClHudManager* manager : sData.mpaManagers)
    {
        if (manager && manager->unregisterNamedElement(element))
        {
            return true;
        }
    }
    return false;
}

// When both managers hold the name, manager 0's element hides the other's.
InHudElement* QzHudManagement::getUntypedNamedElement(const ClHashedString& name)
{
    ClHudLock hold;
    for (ClHudManager* manager : sData.mpaManagers)
    {
        if (InHudElement* element = manager ? manager->getNamedElement(name) : nullptr)
        {
            return element;
        }
    }
    return nullptr;
}

ClHashedString QzHudManagement::getElementName(const InHudElement* element)
{
    ClHudLock hold;
    for (ClHudManager* manager : sData.mpaManagers)
    {
        const ClHashedString name = manager ? manager->getElementName(element) : ClHashedString();
        // An unset name means this manager does not know the element, so the next one is asked.
        if (name.hasBeenSet())
        {
            return name;
        }
    }
    return ClHashedString();
}

// Stops at the first manager that accepts the name, so at most one subtree is activated.
bool QzHudManagement::activateElementSubtree(const ClHashedString& name, ePriority priority)
{
    ClHudLock hold;
    for (ClHudManager* manager : sData.mpaManagers)
    {
        if (manager && manager->activateElementSubtree(name, priority))
        {
            return true;
        }
    }
    return false;
}

bool QzHudManagement::deactivateElementSubtree(const ClHashedString& name)
{
    ClHudLock hold;
    for (ClHudManager* manager : sData.mpaManagers)
    {
        if (manager && manager->deactivateElementSubtree(name))
        {
            return true;
        }
    }
    return false;
}

void QzHudManagement::visitSubtree(InHudVisitor* visitor, InHudElement* root)
{
    ClHudLock hold;
    walk(visitor, root, [](InHudElement*) {});
}

void QzHudManagement::visitSubtree(InHudReturnVisitor* visitor, InHudElement* root)
{
    ClHudLock hold;
    // The top layer is passed, the same kind of element the visitor was handed on entry.
    walk(visitor, root, [visitor](InHudElement* top) { visitor->endVisit(top); });
}

ClDecorator* QzHudManagement::wrap(InHudElement* element, ClDecorator* decorator)
{
    ClHudLock hold;
    if (decorator->getWrappedComponent())
    {
        // Starts from the old chain's top layer, because unwrap searches inward and could not find
        // a layer outside its starting point.
        unwrap(decorator->getTopLayer(), decorator);
    }
    decorator->wrapComponent(element);
    return decorator;
}

// For a chain where A wraps B and B wraps widget W, taking out B leaves A around W and returns the
// element passed in; taking out A returns B as the new top.
InHudElement* QzHudManagement::unwrap(InHudElement* element, ClDecorator* decorator)
{
    ClHudLock hold;
    if (!element)
    {
        // With no chain to repair, the decorator just lets go of what it wraps.
        decorator->wrapComponent(nullptr);
        return nullptr;
    }
    InHudElement* top = element->getTopLayer();
    if (top == decorator)
    {
        // Fetched before the decorator is emptied, or the rest of the chain would be lost.
        InHudElement* inner = decorator->getWrappedComponent();
        decorator->wrapComponent(nullptr);
        if (inner)
        {
            inner->setTopLayer(inner);
        }
        return inner;
    }
    // Inward from the top layer: only decorators wrap something.
    ClDecorator* previous = top == top->getWidget() ? nullptr : static_cast<ClDecorator*>(top);
    while (previous)
    {
        InHudElement* current = previous->getWrappedComponent();
        if (current == decorator)
        {
            // The outer neighbour takes over the inner part before the decorator lets go of it.
            previous->wrapComponent(decorator->getWrappedComponent());
            decorator->wrapComponent(nullptr);
            // The chain's top layer stays the outermost decorator.
            previous->setTopLayer(top);
            return element;
        }
        // The cast holds only for a layer that is not its own widget; reaching the widget ends the
        // search.
        previous = current && current != current->getWidget() ? static_cast<ClDecorator*>(current) : nullptr;
    }
    // The decorator is not in this chain, and nothing was changed.
    return element;
}

// Multiplies along the parent links: 0.5 on the element and 0.5 on its parent give 0.25. Levels
// without a modulation decorator count as 1.
float QzHudManagement::getAlphaModulation(const InHudElement* element)
{
    float alpha = 1.0f;
    for (; element; element = element->getParent())
    {
        if (const auto* mod = QzFindElement<ClColorModulationDecorator>(element))
        {
            alpha *= mod->getModulationAlpha();
        }
    }
    return alpha;
}

namespace
{
// Truncated; a factor outside 0..1 stays within a component's range.
uint8_t modulate(uint8_t component, float factor)
{
    // Limited before the cast, since converting a float outside the byte's range is undefined. 255
    // at 0.5 is 127.5 and becomes 127.
    const float value = float(component) * factor;
    return value <= 0.0f ? 0 : value >= 255.0f ? 255 : uint8_t(value);
}
} // namespace

// Colour (200, 100, 50, 255) with factors (0.5, 1, 2) and alpha 0.25 becomes (100, 100, 100, 63).
// Alpha scales only the fourth channel.
ClColor QzHudManagement::getModulatedColor(const InHudElement* element, const ClColor& colour)
{
    const float alpha = getAlphaModulation(element);
    const ClVector3d factors = getColorModulation(element);
    return ClColor{{modulate(colour.maRgba[0], factors.x), modulate(colour.maRgba[1], factors.y),
                    modulate(colour.maRgba[2], factors.z), modulate(colour.maRgba[3], alpha)}};
}

ClVector3d QzHudManagement::getColorModulation(const InHudElement* element)
{
    ClVector3d colour(1.0f, 1.0f, 1.0f);
    for (; element; element = element->getParent())
    {
        if (const auto* mod = QzFindElement<ClColorModulationDecorator>(element))
        {
            const ClVector3d factor = mod->getModulationColor();
            colour = ClVector3d(colour.x * factor.x, colour.y * factor.y, colour.z * factor.z);
        }
    }
    return colour;
}

ClHashedString QzHudManagement::getFocus()
{
    ClHudLock hold;
    return sData.mFocusCount > 0 ? sData.maFocus[sData.mFocusCount - 1].mName : ClHashedString();
}

unsigned int QzHudManagement::getFocusPlayerIndex()
{
    ClHudLock hold;
    return sData.mFocusCount > 0 ? sData.maFocus[sData.mFocusCount - 1].mPlayer : sData.mUnfocusedPlayer;
}

// Returns the previous value so that a caller can put it back. Requests already on the stack keep
// their own player.
unsigned int QzHudManagement::setUnfocusedPlayerIndex(unsigned int player)
{
    ClHudLock hold;
    const unsigned int previous = sData.mUnfocusedPlayer;
    sData.mUnfocusedPlayer = player;
    return previous;
}

// The new request inherits the player of the current focus, or the unfocused player when the stack
// is empty.
bool QzHudManagement::pushFocusRequest(const ClHashedString& name, eFocusPriority priority)
{
    return pushFocusRequest(name, getFocusPlayerIndex(), priority);
}

// Inserts by priority, newest on top among equals. Success does not mean the name has the focus: a
// request of higher priority may stay above it.
bool QzHudManagement::pushFocusRequest(const ClHashedString& name, unsigned int player, eFocusPriority priority)
{
    ClHudLock hold;
    if (sData.mFocusCount >= scFocusRequestCount || !getUntypedNamedElement(name))
    {
        return false;
    }
    const int held = findFocus(name.getSymbol());
    if (held >= 0)
    {
        if (sData.maFocus[held].mPriority != priority)
        {
            return false;
        }
        // Already the focus: only the player changes, and no focus trigger is raised.
        if (held == int(sData.mFocusCount) - 1)
        {
            sData.maFocus[held].mPlayer = player;
            sData.maFocus[held].mPriority = priority;
            return true;
        }
        // The held entry is below the top, so its removal raises no trigger; it is then inserted
        // anew above its equals.
        removeFocusRequest(name);
    }
    // Directly above the first request from the top whose priority is not higher.
    unsigned int position = 0;
    // With priorities 0, 1, 5 from the bottom, a push at 1 stops at index 1 and lands at 2, moving
    // the 5 up to 3. If nothing is low enough, the position stays 0.
    for (int i = int(sData.mFocusCount) - 1; i >= 0; --i)
    {
        if (sData.maFocus[i].mPriority <= priority)
        {
            position = unsigned(i) + 1;
            break;
        }
    }
    // Only an insertion at the top moves the focus; one further down raises no triggers.
    const bool top = position == sData.mFocusCount;
    if (top && sData.mFocusCount > 0)
    {
        ClHudManager::trigger(MASK_LOSTFOCUS, nullptr);
    }
    // Runs from the top down, so an entry is copied up before it is overwritten.
    for (unsigned int i = sData.mFocusCount; i > position; --i)
    {
        sData.maFocus[i] = sData.maFocus[i - 1];
    }
    sData.maFocus[position] = {name, priority, player};
    // Marks the stored copy as set, so a name returned by getFocus can be told from the unset one
    // of an empty stack.
    sData.maFocus[position].mName.mHasBeenSet = true;
    ++sData.mFocusCount;
    if (top)
    {
        ClHudManager::trigger(MASK_GOTFOCUS, nullptr);
    }
    return true;
}

// False when the name is not held. Removing an entry below the top leaves the focus alone and
// raises no triggers.
bool QzHudManagement::removeFocusRequest(const ClHashedString& name)
{
    ClHudLock hold;
    const int held = sData.mFocusCount > 0 ? findFocus(name.getSymbol()) : -1;
    if (held < 0)
    {
        return false;
    }
    const bool focus = held == int(sData.mFocusCount) - 1;
    if (focus)
    {
        ClHudManager::trigger(MASK_LOSTFOCUS, nullptr);
    }
    for (unsigned int i = unsigned(held) + 1; i < sData.mFocusCount; ++i)
    {
        sData.maFocus[i - 1] = sData.maFocus[i];
    }
    --sData.mFocusCount;
    // The vacated entry would otherwise keep a second copy of the old top request.
    sData.maFocus[sData.mFocusCount] = {};
    // The request below has become the focus; with an empty stack there is none to tell.
    if (focus && sData.mFocusCount > 0)
    {
        ClHudManager::trigger(MASK_GOTFOCUS, nullptr);
    }
    return true;
}

int QzHudManagement::getCurrentControllerPort()
{
    return ClHudInputManager::instance().getCurrentControllerPort();
}

void QzHudManagement::unlockUI()
{
    QzCallLog::record("QzHudManagement::unlockUI");
    ClHudInputManager::instance().unlockUI();
}

void QzHudManagement::lockUI()
{
    ClHudInputManager::instance().lockUI();
}

bool QzHudManagement::isUILocked()
{
    return ClHudInputManager::instance().isUILocked();
}

void QzHudManagement::enableScreenPointer(bool showCursor)
{
    QzCallLog::record("QzHudManagement::enableScreenPointer");
    ClHudInputManager::instance().enableScreenPointer(showCursor);
}

void QzHudManagement::disableScreenPointer()
{
    QzCallLog::record("QzHudManagement::disableScreenPointer");
    ClHudInputManager::instance().disableScreenPointer();
}

bool QzHudManagement::isScreenPointerEnabled()
{
    return ClHudInputManager::instance().isScreenPointerEnabled();
}

bool QzHudManagement::isCursorHidden()
{
    return ClHudInputManager::instance().isCursorHidden();
}

void QzHudManagement::hostResetElements()
{
    ClHudLock hold;
    // Forgotten, not destructed: the elements may be gone already.
    for (ClHudManager*& manager : sData.mpaManagers)
    {
        if (manager)
        {
            // Unlike terminate, destruct() is left out, as it would touch elements that may no
            // longer exist.
            manager->~ClHudManager();
            manager = nullptr;
        }
    }
    // Emptied directly, without triggers.
    sData.mFocusCount = 0;
    for (ClFocusRequest& request : sData.maFocus)
    {
        request = {};
    }
    sData.mUnfocusedPlayer = 1;
    ClHudInputManager::instance().hostReset();
    initialize(eManager1);
    initialize(eManager0);
    enable(eManager1);
    enable(eManager0);
}
