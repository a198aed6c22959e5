/*
 * Fills a type table to its capacity and looks entries up by symbol, to pin down which entry a
 * repeated key yields and what a full table does with one more.
 */
#include <gtest/gtest.h>

#include "support/LogLines.h"
#include "QzEngine/AssetRepository/ClAssetTypeMap.h"

namespace
{
InAsset* spawnA(InMemoryAllocator*, void*)
{
    return nullptr;
}
InAsset* spawnB(InMemoryAllocator*, void*)
{
    return nullptr;
}
} // namespace

TEST(ClAssetTypeMap, FirstEntryWinsAndAFullTableRefusesOnce)
{
    ClDevConsole::reset();
    ClAssetTypeMap types;
    EXPECT_EQ(types[static_cast<SYMBOL>(1)], nullptr);
    types.add(static_cast<SYMBOL>(1), spawnA);
    types.add(static_cast<SYMBOL>(1), spawnB);
    EXPECT_EQ(types[static_cast<SYMBOL>(1)], spawnA);

    // The repeated key 1 already took two slots, so keys 2 to scMaxTypes - 1 fill the remaining
    // scMaxTypes - 2 exactly.
    for (uint32_t i = 2; i < ClAssetTypeMap::scMaxTypes; ++i)
    {
        types.add(static_cast<SYMBOL>(i), spawnB);
    }
    EXPECT_EQ(types.getCount(), ClAssetTypeMap::scMaxTypes);
    EXPECT_EQ(logCount("Unable to register new type"), 0);
    types.add(static_cast<SYMBOL>(100), spawnA);
    EXPECT_EQ(types.getCount(), ClAssetTypeMap::scMaxTypes);
    EXPECT_EQ(types[static_cast<SYMBOL>(100)], nullptr);
    EXPECT_EQ(logCount("{rUnable to register new type in ClAssetTypeMap}"), 1);
}
