/*
 * Checks the list of captured sprite ids and the counts per sprite type, both against the values
 * under /SpriteCaptures in the store. A list reads the store in init and writes it back on add or
 * writeStore, while the type counts work on the store through static methods.
 */
#include "Tarvo/GameCharacter/ClSpriteCaptureList.h"

#include "SpriteStoreFixture.h"
#include "support/LogLines.h"

namespace
{
using ClSpriteCaptureListTest = SpriteStoreFixture;

TEST_F(ClSpriteCaptureListTest, AnIdIsAddedOnceAndCountedOnce)
{
    ClSpriteCaptureList list;
    list.init();
    EXPECT_TRUE(list.add(77));
    EXPECT_FALSE(list.add(77));
    EXPECT_TRUE(list.hasBeenCaptured(77));
    EXPECT_FALSE(list.hasBeenCaptured(78));
    EXPECT_EQ(get("/SpriteCaptures/TotalCaught"), 1);
    EXPECT_EQ(get("/SpriteCaptures/0"), 77);
    EXPECT_EQ(get("/SpriteCaptures/1"), 0);
}

TEST_F(ClSpriteCaptureListTest, AFullListRefusesTheIdKeepsTheTotalAndSaysSo)
{
    ClSpriteCaptureList list;
    list.init();
    // Ids run from 1, so the hundredth lands at index 99, and 1000 is certain to be new when it is
    // refused.
    for (unsigned int id = 1; id <= ClSpriteCaptureList::scMaxCaptures; ++id)
    {
        ASSERT_TRUE(list.add(id));
    }
    EXPECT_FALSE(list.add(1000));
    EXPECT_FALSE(list.hasBeenCaptured(1000));
    EXPECT_EQ(get("/SpriteCaptures/TotalCaught"), 100);
    EXPECT_EQ(get("/SpriteCaptures/99"), 100);
    EXPECT_EQ(logCount("the list of 100 captures is full"), 1);
}

TEST_F(ClSpriteCaptureListTest, ReadingSkipsEmptyIndicesAndWritingLeavesThoseBeyondTheCount)
{
    set("/SpriteCaptures/0", 11);
    set("/SpriteCaptures/1", 12);
    set("/SpriteCaptures/3", 14);
    ClSpriteCaptureList list;
    list.init();
    ASSERT_EQ(list.getCount(), 3u);
    EXPECT_EQ(list[0], 11u);
    EXPECT_EQ(list[1], 12u);
    EXPECT_EQ(list[2], 14u);
    // The gap at index 2 was closed on reading, so 11, 12, 14 go to indices 0 to 2. Index 3 keeps
    // its old 14, and the next init therefore reads four entries, 14 twice.
    list.writeStore();
    EXPECT_EQ(get("/SpriteCaptures/2"), 14);
    EXPECT_EQ(get("/SpriteCaptures/3"), 14);
    // init starts again from the store rather than appending to what it held.
    list.init();
    EXPECT_EQ(list.getCount(), 4u);
}

TEST_F(ClSpriteCaptureListTest, TypeCountsRaiseTheAllCaughtFlagFromTheNumberInTheGame)
{
    const SYMBOL healers = ClSpriteCaptureList::getTypeCountHash(1);
    EXPECT_EQ(healers, QzMakeSymbol("/SpriteCaptures/TypeCounts/1"));
    for (int n = 1; n <= 4; ++n)
    {
        EXPECT_EQ(ClSpriteCaptureList::typeIncrement(healers, 1), n);
    }
    // Four catches are one short of this type's five in the game; the fifth raises the flag.
    EXPECT_FALSE(flag("/SpriteCaptures/TypeBoolsAllCaught/1"));
    EXPECT_EQ(ClSpriteCaptureList::typeIncrement(healers, 1), 5);
    EXPECT_TRUE(flag("/SpriteCaptures/TypeBoolsAllCaught/1"));
    EXPECT_EQ(ClSpriteCaptureList::typeCount("Healer"), 5);
    EXPECT_EQ(ClSpriteCaptureList::typeCount("Nobody"), 0);
    // A type the store does not define counts nothing.
    EXPECT_EQ(ClSpriteCaptureList::typeIncrement(ClSpriteCaptureList::getTypeCountHash(9), 9), 0);
    EXPECT_EQ(ClSpriteCaptureList::typeCount(ClSpriteCaptureList::getTypeCountHash(9)), 0);
}
} // namespace
