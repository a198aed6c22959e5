/*
 * Keeps a character's boolean inputs in one zeroed array, whose length is fixed at construction.
 * The count stays 0 unless the array exists, so the range tests in the setters and getters also
 * guard the null pointer.
 */
#include "Tarvo/StateMachine/ClInputs.h"

#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAiConstants.h"

ClInputs::ClInputs() : mNumInputs(0), mpInputList(nullptr), mInputLocked(false), mbAllocated(true)
{
    const int count = ClAiConstants::getMaxId(ClAiConstants::eInputs);
    if (count > 0)
    {
        mpInputList = static_cast<bool*>(allocateZeroed(static_cast<unsigned int>(count), sizeof(bool)));
        // Set only once the array is there; a count without an array would let setInput write
        // through null.
        mNumInputs = mpInputList ? static_cast<unsigned int>(count) : 0;
    }
}

void* ClInputs::allocateZeroed(unsigned int count, unsigned int itemSize)
{
    if (count == 0)
    {
        return nullptr;
    }
    void* block = ClMemory::allocate(count * itemSize, 16);
    if (!block)
    {
        ClDevConsole::printf("ClInputs: {rERROR}: no level memory for %u inputs\n", count);
        mbAllocated = false;
        return nullptr;
    }
    std::memset(block, 0, count * itemSize);
    return block;
}

void ClInputs::clearInputs(const bool* values)
{
    // Clearing does not look at mInputLocked, which holds back setInput alone.
    if (mNumInputs == 0)
    {
        return;
    }
    if (values)
    {
        std::memcpy(mpInputList, values, mNumInputs * sizeof(bool));
    }
    else
    {
        std::memset(mpInputList, 0, mNumInputs * sizeof(bool));
    }
}

void ClInputs::setInput(unsigned int id, bool value)
{
    if (!mInputLocked && id < mNumInputs)
    {
        mpInputList[id] = value;
    }
}
