/*
 * Holds a set of boolean inputs whose usable size is fixed at construction; ids beyond it read as
 * false.
 */
#include "Tarvo/AI/ClInputs.h"

#include <cstring>

#include "Tarvo/AI/ClAiConstants.h"

namespace
{
// Limits the table's count to the storage: 600 becomes 512, and zero or a negative count becomes
// 0.
unsigned int boundCount(ClAiConstants::eType type, unsigned int capacity)
{
    const int count = ClAiConstants::getMaxId(type);
    return count <= 0 ? 0u
                      : (static_cast<unsigned int>(count) < capacity ? static_cast<unsigned int>(count) : capacity);
}
} // namespace

ClInputs::ClInputs() : mNumInputs(boundCount(ClAiConstants::eInputs, scCapacity)), mpInputList{}, mInputLocked(false)
{
}

void ClInputs::clearInputs(const bool* values)
{
    // The lock is not consulted here; it holds back setInput only.
    if (values)
    {
        std::memcpy(mpInputList, values, mNumInputs * sizeof(bool));
    }
    else
    {
        std::memset(mpInputList, 0, sizeof(mpInputList));
    }
}

void ClInputs::setInput(unsigned int id, bool value)
{
    if (!mInputLocked && id < mNumInputs)
    {
        mpInputList[id] = value;
    }
}
