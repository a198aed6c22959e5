#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"

class ClSignalTranslator;

// The physical inputs behind a control: (device channel, button or axis name)
// pairs in the order the control's expression reaches them, kept in a block the
// caller supplies. It never allocates.
class ClInputDescription
{
public:
    static constexpr uint32_t scEmptyChannel = 0xFFFFFFFF;

    struct Entry
    {
        uint32_t mChannel;
        SYMBOL mName;
    };

    ClInputDescription() : mCount(0), mCapacity(0), mpBuffer(nullptr) {}

    // Room for bytes / 8 entries; empties the description.
    void setBuffer(unsigned char* buffer, unsigned int bytes);
    void clear();
    // -1 when full (nothing stored), else 0.
    int appendButton(unsigned int channel, SYMBOL name);
    // The inputs of the named control; 0 when the translator lacks it.
    unsigned int build(const ClSignalTranslator* translator, SYMBOL control);

    uint32_t getCount() const { return mCount; }
    uint32_t getCapacity() const { return mCapacity; }
    // An empty entry past the capacity.
    Entry getEntry(uint32_t index) const;

private:
    uint32_t mCount;
    uint32_t mCapacity;
    unsigned char* mpBuffer;
};
