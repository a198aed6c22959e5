/*
 * Builds the requested device map in permanent memory and returns it through its interface.
 */
#include "QzMachine/MachineHID/QzDeviceMapFactory_WII.h"

#include "QzMachine/MachineHID/ClClassicDeviceMap_WII.h"
#include "QzMachine/MachineHID/ClFreestyleDeviceMap_WII.h"
#include "QzMachine/MachineHID/ClNullDeviceMap_WII.h"
#include "QzMachine/Memory/ClMemory.h"

#include <new>

namespace
{
template <typename T> InDeviceMap_WII* makeMap()
{
    // At least 16 bytes: a type aligned to 4 gets 16, one aligned to 32 keeps 32.
    constexpr unsigned int alignment = alignof(T) > 16 ? alignof(T) : 16;
    void* block = ClMemory::permanentAllocate(sizeof(T), alignment);
    // The object is constructed only in a real block; a refused allocation is passed on as null.
    return block ? new (block) T : nullptr;
}
} // namespace

InDeviceMap_WII* QzDeviceMapFactory_WII::createDeviceMap(eMapType type)
{
    switch (type)
    {
    case MAP_NULL:
        return makeMap<ClNullDeviceMap_WII>();
    case MAP_CORE:
        return makeMap<ClCoreDeviceMap_WII>();
    case MAP_FREESTYLE:
        return makeMap<ClFreestyleDeviceMap_WII>();
    case MAP_CLASSIC:
        return makeMap<ClClassicDeviceMap_WII>();
    }
    return nullptr;
}
