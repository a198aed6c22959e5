/*
 * Gives the controller library a fixed heap and serves its allocate and free hooks from it. The
 * hooks share one file-level state that initialize fills; while there is no heap, allocate returns
 * null and free leaves the block alone.
 */
#include "QzMachine/MachineHID/QzWPadMemoryHandler.h"

#include "HostSdk/MEM/MEM.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
struct WPadMemoryData
{
    MEMHeapHandle mHeap = nullptr;
    MEMAllocator mAllocator = {};
};
WPadMemoryData sData;
} // namespace

bool QzWPadMemoryHandler::initialize()
{
    void* block = ClMemory::permanentAllocate(scHeapSize, 32);
    sData.mHeap = block ? MEMCreateFrmHeap(block, scHeapSize) : nullptr;
    if (!sData.mHeap)
    {
        ClDevConsole::printf("QzWPadMemoryHandler: {rERROR}: no memory for the controller library\n");
        return false;
    }
    // The allocator is made ready before the hooks are registered, because the library may call
    // them from then on.
    MEMInitAllocatorForFrmHeap(&sData.mAllocator, sData.mHeap, 32);
    WPADRegisterAllocator(allocate, free);
    return true;
}

void* QzWPadMemoryHandler::allocate(uint32_t size)
{
    return sData.mHeap ? MEMAllocFromAllocator(&sData.mAllocator, size) : nullptr;
}

int32_t QzWPadMemoryHandler::free(void* block)
{
    if (sData.mHeap)
    {
        MEMFreeToAllocator(&sData.mAllocator, block);
    }
    return 1;
}
