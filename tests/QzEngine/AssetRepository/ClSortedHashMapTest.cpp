/*
 * Builds big-endian table images by hand and searches them, to show that stored keys are found and
 * others missed, in an empty table, at both ends and in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/AssetRepository/ClSortedHashMap.h"

namespace
{
// A table image of the given keys (values unused).
std::vector<uint8_t> table(const std::vector<uint32_t>& keys)
{
    // A 4-byte count is followed by 8 bytes per entry, key first: three keys take 4 + 8 * 3 = 28
    // bytes.
    std::vector<uint8_t> image(4 + 8 * keys.size());
    QzWriteBE32(image.data(), static_cast<uint32_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i)
    {
        QzWriteBE32(image.data() + 4 + 8 * i, keys[i]);
    }
    return image;
}

bool found(const std::vector<uint32_t>& keys, uint32_t key)
{
    std::vector<uint8_t> image = table(keys);
    const auto* map = reinterpret_cast<const ClSortedHashMap<char>*>(image.data());
    const auto* record = map->findRecord(static_cast<SYMBOL>(key));
    // Comparing the key as well makes a wrongly returned neighbour count as a miss.
    return record && record->mKey.get() == key;
}
} // namespace

TEST(ClSortedHashMap, FindsOnlyStoredKeysInUnsignedOrder)
{
    // Listed in ascending order, as the search expects. 0x7FFFFFFF and 0x80000000 lie on either
    // side of the sign bit, where a signed comparison would swap them.
    const std::vector<uint32_t> some = {3, 10, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu};
    struct Case
    {
        std::vector<uint32_t> keys;
        uint32_t key;
        bool found;
    } cases[] = {
        {{}, 0, false},
        {{42}, 42, true},
        {{42}, 41, false},
        {{42}, 43, false},
        {some, 3, true},
        {some, 0xFFFFFFFEu, true},
        {some, 0x80000000u, true},
        {some, 0x7FFFFFFFu, true},
        {some, 11, false},          // between two keys
        {some, 0xFFFFFFFFu, false}, // above every key
        {some, 2, false},           // below every key
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(found(c.keys, c.key), c.found) << "key " << c.key << " among " << c.keys.size();
    }
    for (uint32_t key : some)
    {
        EXPECT_TRUE(found(some, key)) << key;
    }
}
