/*
 * Asks an AI character whether it may target a sprite, directly and through a part that points to
 * that sprite. The fixture's sprite starts as a valid target, alive and of another faction. The
 * test then breaks one condition at a time and mends it before the next, so each refusal has a
 * single cause.
 */
#include <gtest/gtest.h>

#include "Tarvo/AI/AiWorldFixture.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"

namespace
{
class CanTargetSpritePartTest : public AiWorldTest
{
protected:
    void SetUp() override
    {
        AiWorldTest::SetUp();
        // The flag is static and outlives the test, so its old value is kept here for TearDown to
        // put back.
        mEnemiesOnNPCs = ClTargeting::mEnemiesOnNPCs;
        ClTargeting::mEnemiesOnNPCs = true;
        mSprite.mCharacterStats.mHP = 10;
        mSprite.mCharacterStats.mFaction = 2;
        mSprite.mbIsTargetable = true;
    }
    void TearDown() override
    {
        ClTargeting::mEnemiesOnNPCs = mEnemiesOnNPCs;
        AiWorldTest::TearDown();
    }
    bool mEnemiesOnNPCs = false;
    ClSpriteObj mSprite;
};

// A sprite's body part is judged as its sprite, and refused with it.
TEST_F(CanTargetSpritePartTest, ABodyPartAnswersForItsSprite)
{
    AiCharacter& goblin = character(ClVector3d(0, 0, 0), 1);
    ClSpriteSubObj part(&mSprite);
    ClSpriteSubObj stray(nullptr);
    EXPECT_TRUE(goblin.canTargetThisObj(&mSprite));
    EXPECT_TRUE(goblin.canTargetThisObj(&part));
    EXPECT_FALSE(goblin.canTargetThisObj(&stray));

    mSprite.mCharacterStats.mHP = 0;
    EXPECT_FALSE(goblin.canTargetThisObj(&part)) << "a dead sprite";
    mSprite.mCharacterStats.mHP = 10;
    mSprite.mCharacterStats.mFaction = 1;
    EXPECT_FALSE(goblin.canTargetThisObj(&part)) << "a friend";
    mSprite.mCharacterStats.mFaction = 2;
    goblin.mbIgnoreSprites = true;
    EXPECT_FALSE(goblin.canTargetThisObj(&part));
    EXPECT_FALSE(goblin.canTargetThisObj(&mSprite));
}
} // namespace
