/*
 * Serves a state type's two needs from one array of rows: a table that finds its shared code by
 * id, and a scan that makes its instance record. Both skip rows whose id is not held, and both
 * take memory from ClMemory.
 */
#include "Tarvo/StateMachine/ClStateRegistry.h"

#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/StateMachine/ClStateMachineData.h"

InStateCode** QzFillStateRegistry(ClAiConstants::eType type, ClStateRegistryRow* rows, int numRows, int& count)
{
    count = 0;
    const int numIds = ClAiConstants::getMaxId(type);
    if (numIds <= 0)
    {
        return nullptr;
    }
    auto* table =
        static_cast<InStateCode**>(ClMemory::allocate(static_cast<unsigned int>(numIds) * sizeof(InStateCode*), 16));
    if (!table)
    {
        ClDevConsole::printf("ClStateRegistry: {rERROR}: no level memory for the %d %s codes\n", numIds,
                             ClAiConstants::getContainerName(type));
        return nullptr;
    }
    // Ids that no row claims must read as null, not as leftover bytes.
    std::memset(table, 0, static_cast<size_t>(numIds) * sizeof(InStateCode*));
    for (int i = 0; i < numRows; ++i)
    {
        ClStateRegistryRow& row = rows[i];
        const int id = row.mId.get();
        // Ids index the table directly: with numIds 40, id 39 takes the last slot and id 40 is
        // left out.
        if (!row.mId.isHeld() || id >= numIds)
        {
            ClDevConsole::printf("ClStateRegistry: {yWARNING}: %s has no slot among the %d %s; its code is left out\n",
                                 row.mId.getName(), numIds, ClAiConstants::getContainerName(type));
            continue;
        }
        table[id] = row.mpCode;
    }
    // Set only once the table is filled, so each early return leaves 0 beside its null.
    count = numIds;
    return table;
}

ClStateInstanceData* QzCreateStateRecord(ClStateRegistryRow* rows, int numRows, const ClStateData* pStateData)
{
    const int type = pStateData->mType.get();
    ClStateRegistryRow* found = nullptr;
    for (int i = 0; i < numRows; ++i)
    {
        if (rows[i].mId.isHeld() && rows[i].mId.get() == type)
        {
            // The scan goes on after a match, so the last duplicate wins, as it does in the table.
            found = &rows[i];
        }
    }
    return found ? found->mpCreate(pStateData) : nullptr;
}

void* QzAllocateStateRecord(unsigned int size)
{
    void* block = ClMemory::allocate(size, 16);
    if (!block)
    {
        ClDevConsole::printf("ClStateRegistry: {rERROR}: no level memory for a state record of %u bytes\n", size);
        return nullptr;
    }
    // Must precede the constructor createRecord runs in this block, or it would wipe what that
    // set.
    std::memset(block, 0, size);
    return block;
}
