#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarvo/StateMachine/AiFixture.h"
#include "SampleGame/SampleAi.h"

namespace
{
// The sample player's unarmed actions run by a real action machine: each
// state's code reads its record from the blob's aux data.
class PlayerUnarmedActionsTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Unarmed", beh("BEHAVIOR_LOITER"), {});
        SamplePlayerAnims anims;
        load(behaviors, {{"BEHAVIOR_LOITER", QzSamplePlayerUnarmedActions(mConstants, anims)}});
        mpC = makeCharacter();
        ASSERT_NE(mpC->mpCurActionStateMachine, nullptr);
    }
    // Frames of dt with the named inputs held.
    void hold(const std::vector<const char*>& inputs, int frames = 1, float dt = 0.1f)
    {
        for (int i = 0; i < frames; ++i)
        {
            frame(mpC, dt,
                  [&]
                  {
                      for (const char* name : inputs)
                      {
                          mpC->setInput(inp(name));
                      }
                  });
        }
    }
    TestCharacter* mpC = nullptr;
};

TEST_F(PlayerUnarmedActionsTest, WalkSwingBlockReadyAndRecoverFromAHit)
{
    hold({});
    EXPECT_STREQ(curAction(mpC), "Loco");
    hold({"INP_MOVING"});
    EXPECT_TRUE(mpC->mbWalking);
    hold({"INP_MOVING", "INP_RUN"});
    EXPECT_TRUE(mpC->mbRunning);

    mpC->mCurVelocity = ClVector3d(1.0f, 1.0f, -2.0f);
    hold({"INP_ATTACK1"}, 2);
    EXPECT_STREQ(curAction(mpC), "Attack");
    EXPECT_FALSE(mpC->mbRunning) << "cleared on leaving the loco";
    EXPECT_EQ(ClVector3d(0.0f, 0.0f, -2.0f), mpC->mCurVelocity);
    hold({}, 7); // past the 0.6 s maximum
    EXPECT_STREQ(curAction(mpC), "Loco");

    hold({"INP_BLOCK"}, 3);
    EXPECT_STREQ(curAction(mpC), "Block");
    // Without an enemy record the reset timeout is -1: run out at once.
    EXPECT_TRUE(mpC->isInputSet(inp("INP_BLOCK_TIMEOUT")));
    hold({"INP_BLOCK", "INP_MOVING"}, 3);
    EXPECT_STREQ(curAction(mpC), "Ready");
    EXPECT_TRUE(mpC->isInputSet(inp("INP_EVADE_FRONT")));
    hold({}, 2);
    EXPECT_STREQ(curAction(mpC), "Loco");

    hold({"INP_TAKEHIT"}, 2);
    EXPECT_STREQ(curAction(mpC), "TakeHit");
    EXPECT_EQ(0.5f, mpC->mStunTimer);
    hold({}, 8);
    EXPECT_STREQ(curAction(mpC), "Face");
    hold({}, 4);
    EXPECT_STREQ(curAction(mpC), "Loco");

    // The kill move finds no victim here, plays and ends at its 1 s maximum.
    hold({"INP_ATTACK2"}, 2);
    EXPECT_STREQ(curAction(mpC), "Killmove");
    hold({}, 10);
    EXPECT_STREQ(curAction(mpC), "Loco");
    EXPECT_EQ(mpC->take(MSG_ON_ENTER_ACTION),
              (std::vector<std::string>{"Loco", "Attack", "Loco", "Block", "Ready", "Loco", "TakeHit", "Face", "Loco",
                                        "Killmove", "Loco"}));
}
// A blow that hurts throws the child out of a swing or a guard as a deflected
// one does; standing or walking it keeps its way.
TEST_F(PlayerUnarmedActionsTest, ADamagingBlowInterruptsASwingOrAGuard)
{
    const struct
    {
        std::vector<const char*> mEnter;
        const char* mpState;
        const char* mpAfter;
    } cases[] = {{{}, "Loco", "Loco"}, {{"INP_ATTACK1"}, "Attack", "TakeHit"}, {{"INP_BLOCK"}, "Block", "TakeHit"}};
    for (const auto& c : cases)
    {
        hold({}, 12);
        ASSERT_STREQ(curAction(mpC), "Loco");
        std::vector<const char*> held = c.mEnter;
        hold(held, 2);
        ASSERT_STREQ(curAction(mpC), c.mpState);
        held.push_back("INP_TAKEDAMAGE");
        hold(held, 2);
        EXPECT_STREQ(curAction(mpC), c.mpAfter) << c.mpState;
    }
    EXPECT_EQ(0.5f, mpC->mStunTimer);
}
} // namespace
