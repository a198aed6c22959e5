#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"

// Which keys the persistent store has, their kinds and their defaults, read once
// from the definition file. Booleans and words get their own slots, handed out in
// file order.
class ClPersistentStoreDefinition
{
public:
    static constexpr unsigned int scMaxFileSize = 30720;
    static constexpr uint32_t scTypeBoolean = 1;

    struct Entry
    {
        SYMBOL mKey;
        uint32_t mType;
        uint32_t mDefault;
        // In the boolean array for a boolean, else in the word array.
        uint32_t mSlot;
    };

    // Reads the file unless a definition is already loaded. A file that is
    // missing, unreadable or whose entries do not fit leaves the definition empty.
    void initializeBinary(const char* name);

    bool isValid(int index) const { return index >= 0 && static_cast<unsigned int>(index) < mNumEntries; }
    // False for an index outside the definition.
    bool isBoolean(int index) const { return isValid(index) && mpEntries[index].mType == scTypeBoolean; }

    // Host: forgets the definition, so that a test can load another.
    void hostReset();

    unsigned int mNumEntries = 0;
    unsigned int mNumBools = 0;
    unsigned int mNumWords = 0;
    Entry* mpEntries = nullptr;

private:
    bool readEntries(void* buffer, unsigned int size);
};
