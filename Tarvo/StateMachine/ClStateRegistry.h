#pragma once

#include <new>

#include "Tarvo/AI/ClAiConstants.h"

class InStateCode;
class ClStateInstanceData;
struct ClStateData;

// One row of a state-code registry: the type's name, the maker of its record
// and its code.
struct ClStateRegistryRow
{
    ClAiConstantId mId;
    ClStateInstanceData* (*mpCreate)(const ClStateData* pStateData);
    InStateCode* mpCode;
};

// A zeroed record of type T from the level memory, initialized from the
// state; null with a log line when the memory is spent.
template <typename T> ClStateInstanceData* createRecord(const ClStateData* pStateData);

// The table of getMaxId(type) codes from the level memory, each row's code at
// its type's id; rows whose name the table lacks or whose id has no slot are
// logged and left out. Null (count 0) for an unbound table or spent memory.
InStateCode** QzFillStateRegistry(ClAiConstants::eType type, ClStateRegistryRow* rows, int numRows, int& count);
// The record of the row whose type is the state's (the last such row); null
// when no held row has it.
ClStateInstanceData* QzCreateStateRecord(ClStateRegistryRow* rows, int numRows, const ClStateData* pStateData);
// Zeroed level memory for a record; null with a log line when it is spent.
void* QzAllocateStateRecord(unsigned int size);

template <typename T> ClStateInstanceData* createRecord(const ClStateData* pStateData)
{
    void* block = QzAllocateStateRecord(sizeof(T));
    if (!block)
    {
        return nullptr;
    }
    T* record = new (block) T();
    record->initialize(pStateData);
    return record;
}
