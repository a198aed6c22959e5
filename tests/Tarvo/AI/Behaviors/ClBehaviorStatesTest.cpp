// The small behaviors with code: combat and alternate combat re-target,
// combat's leaving input, distraction's cliff flags, conversation's targeting.
#include <gtest/gtest.h>

#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/AiWorldFixture.h"
#include "Tarvo/AI/Behaviors/ClBehaviorAltCom.h"
#include "Tarvo/AI/Behaviors/ClBehaviorCombat.h"
#include "Tarvo/AI/Behaviors/ClBehaviorConversation.h"
#include "Tarvo/AI/Behaviors/ClBehaviorDistract.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"

namespace
{
using V = ClVector3d;

class BehaviorStatesTest : public ActionTest
{
protected:
    // Filled in the constructor so that the extra input name is already there when SetUp runs.
    BehaviorStatesTest() { mExtraInputs = {"INP_LEAVING_COMBAT"}; }
    void SetUp() override
    {
        ActionTest::SetUp();
        mTargeting.initialize(&mMe);
        mMe.mpTargeting = &mTargeting;
        // A full circle of vision keeps the character's facing from deciding what it can target.
        mMe.mCharacterStats.mVisionRange = 20.0f;
        mMe.mCharacterStats.mVisionCone = 360.0f;
    }
    void TearDown() override
    {
        // The targeting belongs to this derived class and is destroyed before the members of its
        // bases, so the character must let go of it first.
        mMe.mpTargeting = nullptr;
        ActionTest::TearDown();
    }
    ClTargeting mTargeting;
};

TEST_F(BehaviorStatesTest, CombatLeavesWithItsInputAndConversationGivesTheTargetingTypeBack)
{
    ClBehaviorCombat combat;
    const int leaving = ClAiConstants::findId(ClAiConstants::eInputs, "INP_LEAVING_COMBAT");
    for (int next : {0, 7, 35})
    {
        // Without clearing, the input set by the first exit would satisfy the check for the later
        // values too.
        mMe.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        combat.exit(&mMachine, next);
        EXPECT_TRUE(mMe.isInputSet(leaving)) << "whatever follows: " << next;
    }

    ClBehaviorConversationInstanceData talk;
    // Enter and exit must see the same record, as the type to give back is kept between them.
    use(&talk);
    ClBehaviorConversation conversation;
    mTargeting.setTargetingType(TARGETING_NEAREST_ENEMY);
    conversation.enter(&mMachine);
    EXPECT_EQ(mTargeting.getTargetingType(), TARGETING_NEAREST_CHARACTER);
    conversation.exit(&mMachine, 0);
    EXPECT_EQ(mTargeting.getTargetingType(), TARGETING_NEAREST_ENEMY);
}

TEST_F(BehaviorStatesTest, DistractionLetsTheCharacterOverCliffsForGood)
{
    // Both flags start opposite to the values expected, so each check proves a change made by the
    // behavior.
    mMe.mCollideWithCliffs = true;
    mMe.mDieWhenCrossingCliffs = false;
    ClBehaviorDistract distract;
    distract.tick(&mMachine, 0.1f);
    distract.exit(&mMachine, 0);
    EXPECT_FALSE(mMe.mCollideWithCliffs);
    EXPECT_TRUE(mMe.mDieWhenCrossingCliffs) << "kept after leaving";
}

class FightingTest : public AiWorldTest
{
};

TEST_F(FightingTest, BothWaysOfFightingChooseATargetEachTick)
{
    // Two characters of another side stand 2 and 8 units away in the same direction, so distance
    // alone separates them.
    AiCharacter& near = character(V(0, -2, 0), 0);
    character(V(0, -8, 0), 0);
    ClBehaviorCombat combat;
    ClBehaviorAltCom altcom;
    AiCharacter& me = character(V(0, 0, 0), 2);
    ClStateMachine machine;
    machine.mpCharacterObj = &me;
    for (InStateCode* code : {static_cast<InStateCode*>(&combat), static_cast<InStateCode*>(&altcom)})
    {
        // Clears the choice made by the previous behavior, so that the second one has to find the
        // target itself.
        me.mOwnTargeting.mpCurTarget = nullptr;
        code->tick(&machine, 0.1f);
        EXPECT_EQ(me.mOwnTargeting.mpCurTarget, &near);
    }
}
} // namespace
