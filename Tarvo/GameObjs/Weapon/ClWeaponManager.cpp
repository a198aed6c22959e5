/*
 * Creates and frees weapons for level scripts on a private heap and keeps them in a singly linked
 * list of slots. initialize() must succeed before createWeapon() can give anything, and reset()
 * returns to the state without a heap. Script calls enter through sauCreateWeapon() and
 * sauFreeWeapon(), which check their input and pass to createWeapon() and releaseWeapon(). The
 * heap, the list, the weapon count and the statistics share one static record, and the statistics
 * are read again after each change.
 */
#include "Tarvo/GameObjs/Weapon/ClWeaponManager.h"

#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

#include <iterator>
#include <new>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"

namespace
{
ClWeaponManagerData sData = {};
// Tells whether mMemoryManager may be used. It is separate from the block pointer because the
// manager can refuse a block it was given.
bool sHeapReady = false;
} // namespace

const ClWeaponManagerData& ClWeaponManager::getData()
{
    return sData;
}

void ClWeaponManager::refreshStats()
{
    if (sHeapReady)
    {
        sData.mMemoryManager.getStats(sData.mMemoryStats);
    }
    else
    {
        sData.mMemoryStats = ClMemoryManager::Stats{0, 0};
    }
}

bool ClWeaponManager::initialize(int heapBytes)
{
    QzCallLog::record("ClWeaponManager::initialize");
    // Drops an earlier heap first, so initialize() can be called again for the next level.
    reset();
    // A size of zero or less asks for no memory and takes the failure path below, which leaves
    // sHeapReady false and mHeapBytes at 0.
    sData.mpHeapBlock = heapBytes > 0 ? ClMemory::allocate(heapBytes, 16) : nullptr;
    if (!sData.mpHeapBlock || !sData.mMemoryManager.initialize(sData.mpHeapBlock, heapBytes))
    {
        ClDevConsole::printf("ClWeaponManager: {rERROR}: no weapon heap of %d bytes\n", heapBytes);
        sData.mpHeapBlock = nullptr;
        return false;
    }
    sData.mHeapBytes = heapBytes;
    sHeapReady = true;
    refreshStats();
    return true;
}

// Weapons still in the list are forgotten, not deactivated or destroyed, and pointers to them must
// not be used afterwards.
void ClWeaponManager::reset()
{
    QzCallLog::record("ClWeaponManager::reset");
    sData.mpRootSlot = nullptr;
    sData.mNumWeapons = 0;
    if (sHeapReady)
    {
        sData.mMemoryManager.terminate();
        sHeapReady = false;
    }
    // The block itself goes with the level memory.
    sData.mpHeapBlock = nullptr;
    sData.mHeapBytes = 0;
    refreshStats();
}

// Takes three blocks: the slot, the object and a reserve for the script's memory. They succeed or
// fail together, so no half-built weapon enters the list. Without a ready heap, the three pointers
// are null and the call fails in the same way as on a full heap.
template <typename T> T* ClWeaponManager::createWeapon(ClObjHeader* header)
{
    ClMemoryManager& heap = sData.mMemoryManager;
    void* const slotMemory = sHeapReady ? heap.allocate(sizeof(ClWeaponSlot), 16) : nullptr;
    void* const objectMemory = sHeapReady ? heap.allocate(sizeof(T), 16) : nullptr;
    void* const extra = sHeapReady ? heap.allocate(scScriptMemoryReserve, 16) : nullptr;
    if (!slotMemory || !objectMemory || !extra)
    {
        ClDevConsole::printf("{rERROR}: The Weapon manager is out of Memory!\n");
        heap.free(slotMemory);
        heap.free(objectMemory);
        heap.free(extra);
        refreshStats();
        return nullptr;
    }
    // Built in place on the weapon heap, so its memory must go back through heap.free() and never
    // through delete.
    T* const weapon = new (objectMemory) T();
    ClWeaponSlot* const slot = new (slotMemory) ClWeaponSlot{weapon, extra, 0, sData.mpRootSlot};
    sData.mpRootSlot = slot;

    // While the script object starts, its allocations come out of the reserve, and remaining is
    // left holding the unused bytes. If 14336 of 15360 are left, used is 1024 and the reserve is
    // cut to that size.
    unsigned int remaining = scScriptMemoryReserve;
    ClMemory::pushTempHeap(extra, &remaining, "Weapon Memory");
    ClScript::initializeObject(header, weapon);
    ClMemory::popTempHeap();

    const int used = scScriptMemoryReserve - static_cast<int>(remaining);
    // A script that took nothing needs no block, so the whole reserve goes back at once.
    if (used == 0)
    {
        heap.free(extra);
        slot->mpExtra = nullptr;
    }
    else if (remaining > 0)
    {
        // In place: the script's memory must not move.
        heap.reallocate(extra, used);
    }
    slot->mExtraSize = used;
    ++sData.mNumWeapons;
    refreshStats();
    return weapon;
}

// The template's body is in this source file, so other files can link only to the types listed
// here. A new weapon class needs a line here and a branch in sauCreateWeapon().
template ClInvisibleWeaponObj* ClWeaponManager::createWeapon<ClInvisibleWeaponObj>(ClObjHeader*);
template ClPropWeaponObj* ClWeaponManager::createWeapon<ClPropWeaponObj>(ClObjHeader*);
template ClRuvoWeaponObj* ClWeaponManager::createWeapon<ClRuvoWeaponObj>(ClObjHeader*);

void ClWeaponManager::releaseWeapon(ClWeaponObj* weapon)
{
    if (!weapon)
    {
        ClDevConsole::printf("{yWARNING}: Tried to release a Weapon that was NULL\n");
        return;
    }
    // Walks the links rather than the slots, so the first slot needs no special case. With C, B, A
    // in the list and B to be released, link ends at C's mpNext, which then receives A.
    ClWeaponSlot** link = &sData.mpRootSlot;
    while (*link && (*link)->mpWeapon != weapon)
    {
        link = &(*link)->mpNext;
    }
    ClWeaponSlot* const slot = *link;
    if (!slot)
    {
        // A weapon of this heap that is no longer listed was released already:
        // its memory is not read again.
        const char* const at = static_cast<const char*>(static_cast<const void*>(weapon));
        const char* const heap = static_cast<const char*>(sData.mpHeapBlock);
        // The end is exclusive: in a heap of 131072 bytes, offset 131071 is inside and 131072 is
        // not.
        const bool released = heap && at >= heap && at < heap + sData.mHeapBytes;
        const char* const name = released ? "released" : (weapon->mpObjName ? weapon->mpObjName : "(null)");
        ClDevConsole::printf("{yWARNING}: Tried to release a Weapon that was not created by the Weapon manager! (%s)\n",
                             name);
        return;
    }
    *link = slot->mpNext;
    // No wielder keeps a pointer to freed memory.
    weapon->clearWielderSlots();
    ClPlayerObj::forgetWeapon(weapon);
    // The slot has already left the list, so a nested release of the same weapon would stop at the
    // check above. Deactivation comes before destroy() and the frees, while the object is still
    // whole.
    weapon->deactivate();
    ClObjRepository::removeObject(weapon);
    weapon->destroy();
    ClMemoryManager& heap = sData.mMemoryManager;
    heap.free(weapon);
    heap.free(slot->mpExtra);
    heap.free(slot);
    --sData.mNumWeapons;
    refreshStats();
}

ClScriptObj* ClWeaponManager::sauCreateWeapon(ClObjHeader* header)
{
    ClVector3d position(0.0f, 0.0f, 0.0f);
    ClVector3d rotation(0.0f, 0.0f, 0.0f);
    int sector = 0;
    // Read in the order of the "vvi" signature: position, rotation, sector.
    ClScript::getParam(position);
    ClScript::getParam(rotation);
    ClScript::getParam(sector);
    static const SYMBOL scInvisible = QzMakeSymbol("ClInvisibleWeaponObj");
    static const SYMBOL scProp = QzMakeSymbol("ClPropWeaponObj");
    static const SYMBOL scRuvo = QzMakeSymbol("ClRuvoWeaponObj");
    // The type must match exactly. A null header or an unknown type creates nothing and returns
    // null without a log line.
    const SYMBOL type = header ? header->getBaseTypeId() : SYMBOL_NULL;
    ClWeaponObj* weapon = nullptr;
    if (type == scInvisible)
    {
        weapon = createWeapon<ClInvisibleWeaponObj>(header);
    }
    else if (type == scProp)
    {
        weapon = createWeapon<ClPropWeaponObj>(header);
    }
    else if (type == scRuvo)
    {
        weapon = createWeapon<ClRuvoWeaponObj>(header);
    }
    if (!weapon)
    {
        return nullptr;
    }
    // Placement follows the script's own start, so the values passed by the caller replace what
    // the script may have set.
    weapon->setPosition(position);
    weapon->setRotation(rotation);
    weapon->teleported();
    weapon->setSectorIndex(sector);
    return weapon;
}

void ClWeaponManager::sauFreeWeapon()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    // The type is checked before the downcast. A null object passes through, and releaseWeapon()
    // logs it.
    if (object && !object->isKindOf(&ClWeaponObj::msRTTI))
    {
        ClDevConsole::printf("{yWARNING}: Tried to release a Weapon that was not created by the Weapon manager! (%s)\n",
                             object->mpObjName ? object->mpObjName : "(null)");
        return;
    }
    releaseWeapon(static_cast<ClWeaponObj*>(object));
}

void ClWeaponManager::registerScriptMethods()
{
    // In registration order.
    static constexpr ClScriptNativeDef scaWeaponManagerNatives[] = {
        {.mpName = "sauCreateWeapon", .mKind = ClScriptNativeDef::KIND_ALLOCATOR, .mpParams = "vvi", .mResult = 'o',
         .mpAllocator = &ClWeaponManager::sauCreateWeapon},
        {.mpName = "sauFreeWeapon", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-',
         .mpFunc = &ClWeaponManager::sauFreeWeapon},
    };
    QzCallLog::record("ClWeaponManager::registerScriptMethods");
    QzBindNatives<scaWeaponManagerNatives, std::size(scaWeaponManagerNatives)>();
}
