/*
 * Checks that one swing of a weapon strikes an object once. The history keeps an attacker with its
 * swing count and the time of the strike, refuses that pair for 1.0 s and lets a changed count
 * through at once. Its clock moves by advance alone, so the tests decide how old a strike is
 * before they ask canBeStruckBy. The last test drives the static ClCombatStatus through its
 * comparison numbers and back to its defaults.
 */
#include "Tarvo/GameObjs/ClStruckByHistory.h"

#include <gtest/gtest.h>

#include "Tarvo/GameObjs/ClCombatStatus.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

namespace
{
TEST(ClStruckByHistory, OneSwingStrikesOnceAndANewSwingAtOnce)
{
    ClWeaponObj sword;
    ClStruckByHistory history;
    ASSERT_TRUE(history.canBeStruckBy(&sword));
    history.isStruckBy(&sword);
    // The same swing reported on the following frames, up to 1.0 s inclusive.
    for (int frame = 0; frame < 4; ++frame)
    {
        // Four steps of 0.25 add up to exactly 1.0 in floating point, so the fourth pass tests the
        // limit itself and the 1/60 s step after the loop goes just past it.
        history.advance(0.25f);
        EXPECT_FALSE(history.canBeStruckBy(&sword)) << frame;
    }
    history.advance(1.0f / 60.0f);
    EXPECT_TRUE(history.canBeStruckBy(&sword));

    // A new swing of the same weapon strikes at once.
    history.isStruckBy(&sword);
    EXPECT_FALSE(history.canBeStruckBy(&sword));
    ++sword.mWeaponCollisionCount;
    EXPECT_TRUE(history.canBeStruckBy(&sword));
    EXPECT_EQ(history.numTimesSruck(0.5f), 1);
    // A window of zero counts nothing, not even a strike recorded at the present time.
    EXPECT_EQ(history.numTimesSruck(0.0f), 0);

    history.reset();
    EXPECT_TRUE(history.canBeStruckBy(&sword));
    EXPECT_FLOAT_EQ(history.mCurTime, 0.0f);
}

TEST(ClStruckByHistory, AttackersWhoseAddressPlusCountMatchStayApart)
{
    // The second weapon's address equals the first's plus its swing count.
    ClWeaponObj weapons[2];
    // With a key of address plus count, weapons[0] after sizeof(ClWeaponObj) swings would equal
    // weapons[1] after none, and the second weapon would be refused.
    weapons[0].mWeaponCollisionCount = static_cast<uint32_t>(sizeof(ClWeaponObj));
    ClStruckByHistory history;
    history.isStruckBy(&weapons[0]);
    EXPECT_FALSE(history.canBeStruckBy(&weapons[0]));
    EXPECT_TRUE(history.canBeStruckBy(&weapons[1]));
    // Nothing strikes as null.
    history.isStruckBy(nullptr);
    EXPECT_EQ(history.numTimesSruck(10.0f), 1);
}

TEST(ClStruckByHistory, ANinthAttackerReplacesTheOldestEntry)
{
    ClWeaponObj weapons[ClStruckByHistory::scNumEntries + 1];
    ClStruckByHistory history;
    history.advance(5.0f);
    for (int i = 0; i < ClStruckByHistory::scNumEntries; ++i)
    {
        history.isStruckBy(&weapons[i]);
        history.advance(0.1f);
    }
    // The oldest struck again moves to now; the next oldest goes.
    history.isStruckBy(&weapons[0]);
    history.isStruckBy(&weapons[ClStruckByHistory::scNumEntries]);
    EXPECT_FALSE(history.canBeStruckBy(&weapons[0]));
    // weapons[1] struck at 5.1 and the clock stands near 5.8, so its 1.0 s has not run out: it may
    // strike again because its entry was replaced, not because it aged.
    EXPECT_TRUE(history.canBeStruckBy(&weapons[1]));
    for (int i = 2; i <= ClStruckByHistory::scNumEntries; ++i)
    {
        EXPECT_FALSE(history.canBeStruckBy(&weapons[i])) << i;
    }
    EXPECT_EQ(history.numTimesSruck(10.0f), ClStruckByHistory::scNumEntries);
}

TEST(ClStruckByHistory, StrikesBeforeTheClockRunsEachKeepTheirEntry)
{
    ClWeaponObj weapons[3];
    ClStruckByHistory history;
    // These strikes all fall at time 0, so a stored time of 0 must not pass for an unused entry,
    // or a later strike would overwrite an earlier one.
    for (ClWeaponObj& w : weapons)
    {
        history.isStruckBy(&w);
    }
    history.advance(0.5f);
    for (const ClWeaponObj& w : weapons)
    {
        EXPECT_FALSE(history.canBeStruckBy(&w)) << "the same swing strikes once";
    }
    EXPECT_EQ(history.numTimesSruck(1.0f), 3);
}

TEST(ClCombatStatus, ComparisonsByTheirNumber)
{
    struct Case
    {
        int mComparison;
        bool mLess, mEqual, mGreater;
    };
    // Numbers 0 to 4 mean <, <=, ==, >= and >; a number outside that range, here 5 and -1,
    // compares false whatever the values.
    const Case cases[] = {
        {0, true, false, false}, {1, true, true, false},   {2, false, true, false},   {3, false, true, true},
        {4, false, false, true}, {5, false, false, false}, {-1, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mComparison);
        ClCombatStatus::setStatusTest(2.0f, 1, c.mComparison, 3);
        const ClCombatStatusData& data = ClCombatStatus::getStatusData();
        EXPECT_EQ(data.compare(1.0f, 2.0f), c.mLess);
        EXPECT_EQ(data.compare(2.0f, 2.0f), c.mEqual);
        EXPECT_EQ(data.compare(3.0f, 2.0f), c.mGreater);
    }
    ClCombatStatus::initialize();
    const ClCombatStatusData& data = ClCombatStatus::getStatusData();
    EXPECT_FLOAT_EQ(data.mScale, 1.0f);
    EXPECT_EQ(data.mTest, 0);
    EXPECT_EQ(data.mComparison, 1);
    EXPECT_EQ(data.mCount, 0);
}
} // namespace
