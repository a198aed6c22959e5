#pragma once

#include "QzMachine/Memory/ClMemoryManager.h"

class ClScriptObj;
class ClWeaponObj;
struct ClObjHeader;

// One live weapon of the weapon heap.
struct ClWeaponSlot
{
    ClWeaponObj* mpWeapon;
    // The weapon script's memory, or null when it used none.
    void* mpExtra;
    int mExtraSize;
    ClWeaponSlot* mpNext;
};

struct ClWeaponManagerData
{
    ClMemoryManager mMemoryManager;
    ClMemoryManager::Stats mMemoryStats;
    ClWeaponSlot* mpRootSlot;
    int mNumWeapons;
    // The block under mMemoryManager, from the level memory.
    void* mpHeapBlock;
    int mHeapBytes;
};

// Weapons that level scripts create and free at will, on a heap of their own
// sized per level, so weapon churn never fragments the level memory.
class ClWeaponManager
{
public:
    // Script memory each weapon may use while its script object starts.
    static constexpr int scScriptMemoryReserve = 15360;
    // The heap of a level without a configuration record.
    static constexpr int scDefaultHeapBytes = 131072;

    // Binds "sauCreateWeapon" and "sauFreeWeapon".
    static void registerScriptMethods();
    // False, with a log line, when the level memory cannot give the block.
    static bool initialize(int heapBytes);
    static void reset();

    // Null, with a log line, when the heap is exhausted.
    template <typename T> static T* createWeapon(ClObjHeader* header);
    static void releaseWeapon(ClWeaponObj* weapon);

    static const ClWeaponManagerData& getData();

private:
    static ClScriptObj* sauCreateWeapon(ClObjHeader* header);
    static void sauFreeWeapon();
    static void refreshStats();
};
