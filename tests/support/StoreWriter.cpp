/*
 * Gathers key, type and default triples and lays them out as one sorted big-endian table. The key
 * helpers append fixed groups of entries, and setWords then changes values by name. It belongs
 * after them, since adding a key does not look for an earlier entry and would leave two. Sorting
 * waits until build, so entries may be added in any order.
 */
#include "support/StoreWriter.h"

#include <cstdio>
#include <string>

#include "support/ImageBytes.h"

#include <algorithm>

StoreWriter& StoreWriter::add(SYMBOL key, uint32_t type, uint32_t value)
{
    mEntries.push_back({key, type, value});
    return *this;
}

StoreWriter& StoreWriter::setWords(const std::vector<std::pair<std::string, uint32_t>>& values)
{
    for (const auto& [name, value] : values)
    {
        const SYMBOL key = QzMakeSymbol(name.c_str());
        // Takes the first entry with the key and changes only its value, so a flag added with
        // addBool keeps its type.
        auto found = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.mKey == key; });
        if (found == mEntries.end())
        {
            addWord(name.c_str(), value);
        }
        else
        {
            found->mValue = value;
        }
    }
    return *this;
}

StoreWriter& StoreWriter::addPlayerKeys(const char* player, uint32_t health)
{
    const std::string name = player;
    addWord(("/Player/" + name + "/Health").c_str(), health);
    for (const char* kind : {"MeleeWeapon", "RangedWeapon", "ButterflyNet", "Sight"})
    {
        addWord(("/Game/Characters/" + name + "/" + kind).c_str(), 0);
    }
    return *this;
}

StoreWriter& StoreWriter::addSharedPlayerKeys(uint32_t character, uint32_t maxHealth)
{
    return addWord("/Player/Character", character)
        .addWord("/Player/MaxHealth", maxHealth)
        .addWord("/Player/Health", 0)
        .addWord("/Level/MGArenas/SessionType", 0)
        .addBool("/Cheats/LorebookUnlocked", false)
        .addBool("/Items/Collectibles/GobstoneUpgrade", false);
}

// Adds 126 entries plus two for each type id: 101 for the total and the list, 9 for each of the
// two players and 7 at the end. An id listed twice gets its keys twice.
StoreWriter& StoreWriter::addSpriteKeys(const std::vector<int>& spriteTypeIds)
{
    constexpr uint32_t scEmpty = 0xFFFFFFFFu;
    char key[128];
    addWord("/SpriteCaptures/TotalCaught", 0);
    for (int i = 0; i < 100; ++i)
    {
        std::snprintf(key, sizeof(key), "/SpriteCaptures/%d", i);
        addWord(key, 0);
    }
    for (const int id : spriteTypeIds)
    {
        std::snprintf(key, sizeof(key), "/SpriteCaptures/TypeCounts/%d", id);
        addWord(key, 0);
        std::snprintf(key, sizeof(key), "/SpriteCaptures/TypeBoolsAllCaught/%d", id);
        addBool(key, false);
    }
    for (int p = 0; p < 2; ++p)
    {
        for (int s = 0; s < 3; ++s)
        {
            std::snprintf(key, sizeof(key), "/Player/SpriteInventory/Player%d/Slot%d/id", p, s);
            addWord(key, scEmpty);
            std::snprintf(key, sizeof(key), "/Player/SpriteInventory/Player%d/Slot%d/type", p, s);
            addWord(key, scEmpty);
        }
        std::snprintf(key, sizeof(key), "/Player/SpriteInventory/Player%d/SelectedSlot", p);
        addWord(key, scEmpty);
        // The score keys count players from 1 while the inventory keys count from 0: p = 0 fills
        // the slots of Player0 and the score of Player1.
        std::snprintf(key, sizeof(key), "/Player/Player%dScore", p + 1);
        addWord(key, 0);
        std::snprintf(key, sizeof(key), "/Player/Player%dSpritesCapturedArena", p + 1);
        addWord(key, 0);
    }
    return addBool("/Player/SpriteInventory/AllowCapturedSpritesToRespawn", false)
        .addWord("/Story/Index", 0)
        .addBool("/SpriteCaptures/ThreeSpriteMaxWarningGiven", false)
        .addBool("/Game/Achievements/GobTrap", false)
        .addBool("/SpriteCaptures/SproutsGiveFruitMessageGiven", false)
        .addBool("/SpriteCaptures/SodsGiveStonesMessageGiven", false)
        .addBool("/SpriteCaptures/StraySodCaptureInstructionsGiven", false);
}

StoreWriter& StoreWriter::setCount(uint32_t count)
{
    // A separate flag rather than a special count, so that a count of 0 can be forced too.
    mHasCount = true;
    mCount = count;
    return *this;
}

std::vector<uint8_t> StoreWriter::build() const
{
    std::vector<Entry> sorted = mEntries;
    // Keys compare as unsigned numbers. The sort is stable, so entries sharing a key stay in the
    // order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.mKey < b.mKey; });
    std::vector<uint8_t> out;
    QzImageAppend32(out, 0);
    // A forced count changes only this word, and all entries are still written: three entries with
    // a count of 5 give 8 + 3 * 12 = 44 bytes.
    QzImageAppend32(out, mHasCount ? mCount : static_cast<uint32_t>(sorted.size()));
    for (const Entry& e : sorted)
    {
        QzImageAppend32(out, e.mKey);
        QzImageAppend32(out, e.mType);
        QzImageAppend32(out, e.mValue);
    }
    return out;
}

std::vector<uint8_t> StoreWriter::devStoreFile(const std::vector<std::pair<uint32_t, uint32_t>>& records)
{
    std::vector<uint8_t> out;
    // No header and no sorting: records keep the given order at 8 bytes each, and an empty list
    // gives an empty file.
    for (const auto& record : records)
    {
        QzImageAppend32LE(out, record.first);
        QzImageAppend32LE(out, record.second);
    }
    return out;
}

StoreWriter& StoreWriter::addSkipIgcKeys()
{
    addWord("/SkipIGC/Count", 0);
    for (int i = 0; i < 50; ++i)
    {
        const std::string key = "/SkipIGC/Viewed/" + std::to_string(i);
        addWord(key.c_str(), 0);
    }
    return *this;
}
