#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"
#include "QzMath/QzBE.h"

// A player's settings: a small table of (name hash, 32-bit value) pairs sorted by
// key, stored in profile files exactly as in memory (264 bytes, big-endian).
// Booleans are 0 or 1, floats their bit pattern.
class ClProfileStore
{
public:
    static constexpr uint32_t scProfileStoreMagic = 0x50524F46; // "PROF"
    static constexpr uint16_t scVersion = 1;
    static constexpr uint8_t scMaxEntryCount = 32;

    ClProfileStore();
    bool clearAllEntries();

    // The image is 264 bytes with the store's magic and version.
    static bool isValidStore(const void* image);
    // Sets each of the image's pairs in order, stopping at the first refused; the
    // last outcome (false for an invalid image). A count above the store's limit
    // counts as the limit.
    bool load(const void* image);

    // The key's index, or 0 when it is absent.
    int findKeyIndex(SYMBOL key) const;
    bool hasEntry(SYMBOL key) const;
    // 0 when absent.
    int getEntry(SYMBOL key) const;
    // False only when the key is new and the store is full.
    bool setEntry(SYMBOL key, int value);
    int getEntryCount() const { return mEntryCount; }

    bool getBool(SYMBOL key) const { return getEntry(key) != 0; }
    float getFloat(SYMBOL key) const;
    bool setBool(SYMBOL key, bool value) { return setEntry(key, value ? 1 : 0); }
    bool setFloat(SYMBOL key, float value);

    QzBE<uint32_t> mMagic;
    QzBE<uint16_t> mVersion;
    uint8_t mMaxEntryCount;
    uint8_t mEntryCount;
    QzBE<uint32_t> maKeys[scMaxEntryCount];
    QzBE<int32_t> maValues[scMaxEntryCount];
};
static_assert(sizeof(ClProfileStore) == 264);
