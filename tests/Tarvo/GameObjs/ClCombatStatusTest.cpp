/*
 * Checks the combat status, which compares the player's health with the scaled health of engaged
 * enemies, or their number with a given count. Characters enter through the active list, and each
 * case sets the parameters before asking. Both classes keep static state, so it is reset before
 * and after each test.
 */
#include "Tarvo/GameObjs/ClCombatStatus.h"

#include <gtest/gtest.h>

#include "Tarvo/AI/AiWorldFixture.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"

namespace
{
class ClCombatStatusTest : public AiWorldTest
{
protected:
    void SetUp() override
    {
        AiWorldTest::SetUp();
        ClCharacterManager::reset();
        ClCombatStatus::initialize();
    }
    void TearDown() override
    {
        ClCharacterManager::reset();
        ClCombatStatus::initialize();
        AiWorldTest::TearDown();
    }
    AiCharacter& active(int faction, int hp, bool player = false)
    {
        AiCharacter& c = character(ClVector3d(0, 0, 0), faction);
        c.mCharacterStats.mHP = hp;
        c.mbHuman = player;
        ClCharacterManager::addToActiveList(&c);
        return c;
    }
};

TEST_F(ClCombatStatusTest, PlayersHealthAgainstTheEngagedEnemies)
{
    // No player: the faction is -1 and every faction counts against it.
    active(1, 10);
    EXPECT_TRUE(ClCombatStatus::getStatus()) << "0 <= 10";
    active(0, 30, true);
    active(0, 5); // a friend of the player
    AiCharacter& untargetable = active(2, 100);
    // Without this, its 100 health would make the first case true and it would raise the count of
    // engaged enemies to two.
    ClTargetableManager::smManager.removeAttribute(&untargetable.mTargetableAttrib, false);
    struct Case
    {
        float mScale;
        int mTest, mComparison, mCount;
        bool mStatus;
    };
    // The scale applies to the enemies' side: 3 x 10 just reaches the player's 30.
    const Case cases[] = {
        {1.0f, 0, 1, 0, false}, // 30 <= 10
        {3.0f, 0, 1, 0, true},  // 30 <= 30
        {1.0f, 1, 2, 1, true},  // one engaged enemy == 1
        {1.0f, 1, 4, 1, false}, // 1 > 1
        {1.0f, 7, 1, 0, false}, // no such test
    };
    for (const Case& c : cases)
    {
        ClCombatStatus::setStatusTest(c.mScale, c.mTest, c.mComparison, c.mCount);
        EXPECT_EQ(ClCombatStatus::getStatus(), c.mStatus) << c.mScale << " " << c.mTest << " " << c.mComparison;
    }
}
} // namespace
