/*
 * Runs the merge callback on pairs of profile stores and compares both stores with the expected
 * progress values. Each table row is turned into two stores, merged in one mode, then read back
 * into plain structs, so a row shows the effect on either side. The callback may change its
 * arguments, so fresh stores are built for each row.
 */
#include <gtest/gtest.h>

#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMachine/MachineProfile/Impl/ClProfileStore.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"

namespace
{
using QzLoadGameManagement::QzMergeCallback;

struct Values
{
    int mMultiplayer;
    int mChapter;
    int maArenas[4];
};

ClProfileStore storeOf(const Values& values)
{
    ClProfileStore store;
    store.setEntry(QzMakeSymbol("MultiplayerUnlocked"), values.mMultiplayer);
    store.setEntry(QzMakeSymbol("HighestChapterSeen"), values.mChapter);
    for (int i = 0; i < 4; ++i)
    {
        // "ArenaFinished" has 13 characters, so with one digit and the terminator a key needs 15
        // of the 20 bytes. Keys count from 1 while the array counts from 0.
        char key[20];
        std::snprintf(key, sizeof(key), "ArenaFinished%d", i + 1);
        store.setEntry(QzMakeSymbol(key), values.maArenas[i]);
    }
    return store;
}

Values valuesOf(const ClProfileStore& store)
{
    Values values = {
        store.getEntry(QzMakeSymbol("MultiplayerUnlocked")), store.getEntry(QzMakeSymbol("HighestChapterSeen")), {}};
    for (int i = 0; i < 4; ++i)
    {
        char key[20];
        std::snprintf(key, sizeof(key), "ArenaFinished%d", i + 1);
        values.maArenas[i] = store.getEntry(QzMakeSymbol(key));
    }
    return values;
}

void expectValues(const Values& got, const Values& expected, int row)
{
    EXPECT_EQ(got.mMultiplayer, expected.mMultiplayer) << row;
    EXPECT_EQ(got.mChapter, expected.mChapter) << row;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(got.maArenas[i], expected.maArenas[i]) << row << " arena " << i + 1;
    }
}

TEST(ProfileMergeTest, ModesCopyOrMergeTheProgressKeys)
{
    struct Row
    {
        int mMode;
        Values mFirst;
        Values mSecond;
        Values mFirstAfter;
        Values mSecondAfter;
    };
    const Values a = {0, 3, {0, 0, 2, 0}};
    const Values b = {1, 5, {0, 7, 0, 0}};
    // The first two rows swap the inputs to show that a save-slot merge gives the same result in
    // either order: the larger chapter, 5, and arena values 2 and 7 both reduced to 1. Only the
    // first store is written there. The next two copy in opposite directions, and the last changes
    // nothing.
    const Row rows[] = {
        {ClProfileManager_Base::MERGE_SAVE_SLOT, a, b, {1, 5, {0, 1, 1, 0}}, b},
        {ClProfileManager_Base::MERGE_SAVE_SLOT, b, a, {1, 5, {0, 1, 1, 0}}, a},
        {ClProfileManager_Base::MERGE_DEFAULT_LOADED, a, b, a, a},
        {ClProfileManager_Base::MERGE_SAVE_DEFAULT, a, b, b, b},
        {ClProfileManager_Base::MERGE_SLOT_LOADED, a, b, a, b},
    };
    int index = 0;
    for (const Row& row : rows)
    {
        ClProfileStore first = storeOf(row.mFirst);
        ClProfileStore second = storeOf(row.mSecond);
        QzMergeCallback(&first, &second, row.mMode);
        expectValues(valuesOf(first), row.mFirstAfter, index);
        expectValues(valuesOf(second), row.mSecondAfter, index);
        ++index;
    }
    // Keys missing from both are written as 0.
    ClProfileStore empty, other;
    QzMergeCallback(&empty, &other, ClProfileManager_Base::MERGE_SAVE_SLOT);
    EXPECT_TRUE(empty.hasEntry(QzMakeSymbol("ArenaFinished2")));
    EXPECT_EQ(empty.getEntry(QzMakeSymbol("ArenaFinished2")), 0);
    // The chapter key is the exception: it is not created when neither store has it.
    EXPECT_FALSE(empty.hasEntry(QzMakeSymbol("HighestChapterSeen")));
}
} // namespace
