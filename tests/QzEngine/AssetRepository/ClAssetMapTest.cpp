/*
 * Checks that an asset map loaded as raw bytes is either set up in place and answers lookups, or
 * refused without being relocated. AssetMapWriter builds a good image, place() copies it into heap
 * memory, and initialize() runs the map's own checks on that copy. The vector stays as it was, so
 * it serves as the reference for what the block held before. The refusal tests damage the image
 * before it is placed, mostly through offsets read from the good one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/LogLines.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/ClAssetMap.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/WadWriter.h"
#include "support/MachineFixtures.h"

namespace
{
std::vector<uint8_t> heroesMap()
{
    return AssetMapWriter().addCollection("Heroes", "Recording", {{"lead", "hero"}, {"buddy", "sidekick"}}).write();
}

class ClAssetMapTest : public HeapTest
{
protected:
    // Initializes the map with scratch memory lent to its overlap check.
    bool initialize(ClAssetMap* map, size_t size)
    {
        // The spans object borrows maScratch for this one call, so the next call can use the same
        // bytes again.
        ClImageSpans spans(maScratch, sizeof(maScratch));
        return map->initialize(ClImageView(map, static_cast<uint32_t>(size), "ClAssetMap"), spans);
    }

    // The map is not constructed: the copied bytes are the object, and initialize() changes them
    // where they lie. Code that looks things up must call initialize() first.
    ClAssetMap* place(const std::vector<uint8_t>& image)
    {
        void* block = ClMemory::allocate(static_cast<unsigned int>(image.size()), 16);
        std::memcpy(block, image.data(), image.size());
        return static_cast<ClAssetMap*>(block);
    }

    uint8_t maScratch[4096];
};

TEST_F(ClAssetMapTest, RelocatesItsTablesAndAnswersNamesAndCollections)
{
    const std::vector<uint8_t> image = heroesMap();
    ClAssetMap* map = place(image);
    ASSERT_TRUE(initialize(map, image.size()));

    EXPECT_STREQ(map->resolveHash(QzMakeSymbol("buddy")), "buddy");
    EXPECT_STREQ(map->resolveHash(QzMakeSymbol("Recording")), "Recording");
    EXPECT_EQ(map->resolveHash(QzMakeSymbol("nobody")), nullptr);
    EXPECT_EQ(map->getAssetCollectionCount(), 1u);
    EXPECT_EQ(map->getAssetCollectionName(0), QzMakeSymbol("Heroes"));
    // With one collection, index 1 is just past the end and gives the null symbol.
    EXPECT_EQ(map->getAssetCollectionName(1), SYMBOL_NULL);
    const ClAssetCollection* heroes = map->getAssetCollection(QzMakeSymbol("Heroes"));
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->getType(), QzMakeSymbol("Recording"));
    EXPECT_EQ(map->getAssetCollection(QzMakeSymbol("Villains")), nullptr);
}

TEST_F(ClAssetMapTest, TablesAndNamesOutsideTheMapAreRefusedBeforeRelocation)
{
    const std::vector<uint8_t> good = heroesMap();
    // The offsets used below follow from the layout: a table starts with its count, then has
    // entries of 8 bytes whose second word is an offset, so the first offset is at +8 and the next
    // at +16. A collection has its type at +0, its item count at +4 and its items from +8.
    const uint32_t names = QzImageRead32(good, 8);
    const uint32_t collections = QzImageRead32(good, 12);
    const uint32_t firstCollection = QzImageRead32(good, collections + 8);
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> corrupt;
    } cases[] = {
        {"shorter than its header", [](auto& m) { m.resize(12); }},
        {"name table past the end", [](auto& m) { QzImageWrite32(m, 8, static_cast<uint32_t>(m.size())); }},
        {"name count past the end", [&](auto& m) { QzImageWrite32(m, names, 0x10000000u); }},
        {"name text past the end", [&](auto& m) { QzImageWrite32(m, names + 8, 0xFFFFFFFFu); }},
        {"name text without terminator",
         [&](auto& m)
         {
             // The text starts on the last byte of the image, which is no longer zero, so no
             // terminator follows inside the map.
             m.back() = 'x';
             QzImageWrite32(m, names + 8, static_cast<uint32_t>(m.size()) - 1);
         }},
        {"collection table past the end", [](auto& m) { QzImageWrite32(m, 12, 0x80000000u); }},
        {"collection past the end",
         [&](auto& m) { QzImageWrite32(m, collections + 8, static_cast<uint32_t>(m.size())); }},
        {"item count past the end", [&](auto& m) { QzImageWrite32(m, firstCollection + 4, 0x7FFFFFFFu); }},
        // Padded so that each fits, but relocating or resolving one rewrites another's count or text.
        {"collection on the map header",
         [&](auto& m)
         {
             // Placed at 8, the collection would take its item count from offset 12, which holds
             // the collection table's offset. The padding makes room for that many items, so the
             // overlap is what remains to be refused.
             m.resize(m.size() + 4096);
             QzImageWrite32(m, collections + 8, 8);
         }},
        {"collection on the collection table",
         [&](auto& m)
         {
             m.resize(m.size() + 4096);
             QzImageWrite32(m, collections + 8, collections + 4);
         }},
        {"name table on the collection table",
         [&](auto& m)
         {
             m.resize(m.size() + 4096);
             QzImageWrite32(m, 8, collections);
         }},
        {"name text on a collection's items",
         [&](auto& m)
         {
             m.resize(m.size() + 4096);
             QzImageWrite32(m, names + 8, firstCollection + 8);
         }},
    };
    for (const Case& c : cases)
    {
        // Clears the lines of the case before, so that the count of exactly one error belongs to
        // this case.
        ClDevConsole::reset();
        std::vector<uint8_t> image = good;
        c.corrupt(image);
        ClAssetMap* map = place(image);
        EXPECT_FALSE(initialize(map, image.size())) << c.what;
        EXPECT_EQ(logCount("ClAssetMap: {rERROR}: "), 1) << c.what;
        // The name table offset must still read as it did in the image, which shows that
        // relocation had not begun. It ends at byte 12, so even the shortest image holds it.
        EXPECT_EQ(QzReadBE32(reinterpret_cast<uint8_t*>(map) + 8), QzImageRead32(image, 8)) << c.what;
    }
}
TEST_F(ClAssetMapTest, CollectionsSharingItemsAreRefused)
{
    // Resolving the first collection would write an asset pointer over the second one's item count.
    std::vector<uint8_t> image = AssetMapWriter()
                                     .addCollection("Heroes", "Recording", {{"lead", "hero"}, {"buddy", "sidekick"}})
                                     .addCollection("Villains", "Recording", {{"boss", "villain"}})
                                     .write();
    const uint32_t collections = QzImageRead32(image, 12);
    const uint32_t first = QzImageRead32(image, collections + 8);
    // The second collection now starts at the first one's items. Its count is then at first + 12,
    // set to 1 below, and its single item at first + 16 is the first collection's second item.
    // Everything fits in the map, so bounds checks alone would let it pass.
    QzImageWrite32(image, collections + 16, first + 8);
    QzImageWrite32(image, first + 12, 1);
    ClAssetMap* map = place(image);
    EXPECT_FALSE(initialize(map, image.size()));
    EXPECT_EQ(logCount("ClAssetMap: {rERROR}: "), 1);
}

TEST_F(ClAssetMapTest, AnotherMagicOrVersionIsRefusedWithoutAWrite)
{
    for (uint32_t field : {0u, 4u})
    {
        std::vector<uint8_t> image = heroesMap();
        // Flipping a bit makes the value differ from the right one whatever that is. Offset 0
        // spoils the magic and offset 4 the version.
        image[field] ^= 0x40;
        image[5] = 1; // resolved, as a neighbour's byte might read
        ClAssetMap* map = place(image);
        EXPECT_FALSE(initialize(map, image.size())) << field;
        // Compares the whole block, so a refused map must also keep the byte at 5 as it came.
        EXPECT_EQ(std::memcmp(map, image.data(), image.size()), 0) << field;
    }
}
} // namespace
