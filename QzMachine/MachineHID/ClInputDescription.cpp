/*
 * Collects the inputs behind a control into a caller's memory block. build finds the control's
 * expression and lets it report into this object, while the capacity set by setBuffer limits what
 * is stored. setBuffer has to come first, because without a block the capacity is 0 and nothing
 * can be appended.
 */
#include "QzMachine/MachineHID/ClInputDescription.h"

#include <cstring>

#include "QzMachine/Signals/Translation/ClDataSource.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"

static_assert(sizeof(ClInputDescription::Entry) == 8);

// The caller's block need not be aligned: entries are copied in and out whole.
ClInputDescription::Entry ClInputDescription::getEntry(uint32_t index) const
{
    Entry entry = {scEmptyChannel, SYMBOL_NULL};
    if (index < mCapacity)
    {
        std::memcpy(&entry, mpBuffer + index * sizeof(Entry), sizeof(Entry));
    }
    return entry;
}

void ClInputDescription::setBuffer(unsigned char* buffer, unsigned int bytes)
{
    mpBuffer = buffer;
    // Leftover bytes are not used: 20 bytes make 2 entries. A null buffer gets capacity 0, which
    // keeps the other methods from touching it.
    mCapacity = buffer ? bytes / sizeof(Entry) : 0;
    clear();
}

void ClInputDescription::clear()
{
    mCount = 0;
    const Entry empty = {scEmptyChannel, SYMBOL_NULL};
    for (uint32_t i = 0; i < mCapacity; ++i)
    {
        std::memcpy(mpBuffer + i * sizeof(Entry), &empty, sizeof(Entry));
    }
}

int ClInputDescription::appendButton(unsigned int channel, SYMBOL name)
{
    if (mCount >= mCapacity)
    {
        return -1;
    }
    const Entry entry = {channel, name};
    std::memcpy(mpBuffer + mCount * sizeof(Entry), &entry, sizeof(Entry));
    ++mCount;
    return 0;
}

unsigned int ClInputDescription::build(const ClSignalTranslator* translator, SYMBOL control)
{
    // Cleared before the lookup, so an unknown control does not leave the previous one's inputs
    // behind.
    clear();
    ClDataSource* expression = translator ? translator->getSource(control) : nullptr;
    if (!expression)
    {
        return 0;
    }
    expression->buildDescription(this);
    return mCount;
}
