#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QzMath/ClSymbol.h"

// Builds a persistent-store definition ("ww\db\store.bin"): a word not read, the
// entry count, then {key, type, default} per entry, big-endian, sorted by key.
class StoreWriter
{
public:
    static constexpr uint32_t scBoolean = 1;
    static constexpr uint32_t scWord = 2;

    StoreWriter& add(SYMBOL key, uint32_t type, uint32_t value);
    StoreWriter& addBool(const char* key, bool value) { return add(QzMakeSymbol(key), scBoolean, value ? 1 : 0); }
    StoreWriter& addWord(const char* key, uint32_t value) { return add(QzMakeSymbol(key), scWord, value); }
    // The keys a player character reads and writes under its name, with the
    // shared ones: the played character, maximum health, the cheats' and the
    // gobstone's flags.
    StoreWriter& addPlayerKeys(const char* player, uint32_t health = 0);
    StoreWriter& addSharedPlayerKeys(uint32_t character, uint32_t maxHealth);
    // The sprite keys: the capture list's 100 ids, total and per-type count
    // and all-caught flag of each type id, both players' slots (empty) and
    // selections (none), the respawn flag, arena scores, the story index, the
    // full-inventory hint flag and the ring's goblin achievement.
    StoreWriter& addSpriteKeys(const std::vector<int>& spriteTypeIds);
    // The viewing history of the cinematics: "/SkipIGC/Count" and the 50
    // "/SkipIGC/Viewed/%d" keys, all 0.
    StoreWriter& addSkipIgcKeys();
    // Gives keys already added these values (a key not yet added is added as a word).
    StoreWriter& setWords(const std::vector<std::pair<std::string, uint32_t>>& values);
    // A count other than the number of entries, for broken files.
    StoreWriter& setCount(uint32_t count);

    std::vector<uint8_t> build() const;

    // A development store file: {key, value} records, little-endian.
    static std::vector<uint8_t> devStoreFile(const std::vector<std::pair<uint32_t, uint32_t>>& records);

private:
    struct Entry
    {
        uint32_t mKey;
        uint32_t mType;
        uint32_t mValue;
    };
    std::vector<Entry> mEntries;
    bool mHasCount = false;
    uint32_t mCount = 0;
};
