// The link behavior: the attacker pulls its victim in within the frame, the
// move's and the partner's inputs, the slide over the record's window.
#include <gtest/gtest.h>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "Tarvo/StateMachine/ClAiInputs.h"

namespace
{
// Two characters with hand-filled linked data stand in for a link already chosen from the
// database. The tests run frames of the attacker and read what happens to both.
class LinkBehaviorTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer w;
        // Idle takes the link on the attack or the victim input; Stubborn never does.
        w.addState("Idle", beh("BEHAVIOR_LOITER"),
                   {w.addRule("pulled", {{1}}, Writer::on(uinp("INP_LINK_VICTIM"))),
                    w.addRule("attack", {{1}}, Writer::on(uinp("INP_ATTACK1")))});
        // The numbers in the rules are places in the order of the addState() calls: 1 is Link and
        // 0 is Idle. A state added before these would send the rules elsewhere.
        w.addState("Link", beh("BEHAVIOR_LINK"), {w.addRule("back", {{0}}, Writer::on(uinp("INP_RETURN")))});
        w.addState("Stubborn", beh("BEHAVIOR_COMBAT"), {});
        Writer actions;
        actions.addState("Ready", act("ACTION_NONE"), {});
        load(w, {{"BEHAVIOR_LOITER", actions}, {"BEHAVIOR_LINK", actions}, {"BEHAVIOR_COMBAT", actions}});
        mpAttacker = makeCharacter();
        mpVictim = makeCharacter();
        // Both start at the origin with 10 hit points, well above the kill threshold of 3 set
        // below, and have run a frame before a test begins.
        for (TestCharacter* c : {mpAttacker, mpVictim})
        {
            c->mLocation.mMatrix.loadIdentity();
            c->mCharacterStats.mHP = 10;
            frame(c);
        }
        // The slide lasts 0.4 s, from 0.2 to 0.6.
        mAttackRecord.mPosBlendStartTime = 0.2f;
        mAttackRecord.mPosBlendEndTime = 0.6f;
        mAttackRecord.mKillDamageThreshold = 3;
        mAttackRecord.mNumInputs = 1;
        mAttackRecord.mInputs[0] = inp("INP_BLOCK");
        mVictimRecord.mPosBlendStartTime = -1.0f; // no window: placed at once
        mVictimRecord.mNumInputs = 99;            // past the eight slots: only those count
        for (int& input : mVictimRecord.mInputs)
        {
            input = inp("INP_RUN");
        }
        mpAttacker->mpActor = &mAttackerActor;
        mpVictim->mpActor = &mVictimActor;
        // Start point, end point, heading and partner come first, the record last. Each side names
        // the other as its partner, and the attacker slides from y 0 to y 2 while the victim's end
        // point is y -3.
        mAttackerActor.mLinkedData = {{0, 0, 0}, {0, 2, 0}, 1.0f, mpVictim, false, false, &mAttackRecord};
        mVictimActor.mLinkedData = {{0, -1, 0}, {0, -3, 0}, -2.0f, mpAttacker, false, true, &mVictimRecord};
    }
    void TearDown() override
    {
        // The actors are members of the fixture and not owned by the characters, so the pointers
        // are taken back before the base class cleans up.
        mpAttacker->mpActor = nullptr;
        mpVictim->mpActor = nullptr;
        AiTest::TearDown();
    }
    bool has(TestCharacter* c, const char* input) { return c->isInputSet(inp(input)); }
    // The attacker chooses the link this frame and enters it in the next.
    void startLink()
    {
        frame(mpAttacker, 0.1f, [&] { mpAttacker->setInput(inp("INP_ATTACK1")); });
        frame(mpAttacker, 0.1f);
    }

    TestCharacter* mpAttacker = nullptr;
    TestCharacter* mpVictim = nullptr;
    ClRuvoActor mAttackerActor, mVictimActor;
    // Zeroed, so a field that SetUp() does not name is 0.
    ClLinkedAnimRecord mAttackRecord{}, mVictimRecord{};
};

// No frame is run for the victim after SetUp(), so whatever changes on it here was done from
// within the attacker's frames.
TEST_F(LinkBehaviorTest, TheVictimIsPulledInWithinTheAttackersFrameAndBothSlideOrArePlaced)
{
    // A player's controller input buffered for the victim's next latch survives the pull.
    const int run = inp("INP_RUN");
    mpVictim->mpAI->mpInputs->setBufferedInput(static_cast<unsigned int>(run), true);
    startLink();
    EXPECT_STREQ("Link", curBehavior(mpAttacker));
    EXPECT_STREQ("Link", curBehavior(mpVictim)) << "in the same frame";
    EXPECT_TRUE(mpAttacker->isInLinkedMove());
    EXPECT_TRUE(mpVictim->isInLinkedMove());
    EXPECT_EQ(mpVictim, mpAttacker->getLinkedMovePartner());
    EXPECT_TRUE(mpVictim->mpAI->mpInputs->mpaBufferedInputs[run]);
    EXPECT_TRUE(has(mpVictim, "INP_LINK_VICTIM"));
    // The return input would send the attacker back to Idle; it stays clear because the victim did
    // come in.
    EXPECT_FALSE(has(mpAttacker, "INP_RETURN"));
    EXPECT_TRUE(has(mpAttacker, "INP_BLOCK")) << "the record's own inputs";
    EXPECT_TRUE(has(mpAttacker, "INP_LINK_ATTACK"));
    EXPECT_FLOAT_EQ(1.0f, mpAttacker->mLocation.getRotation().z);
    EXPECT_TRUE(mpAttacker->mLocation.mbHeadingLocked);
    EXPECT_FLOAT_EQ(-3.0f, mpVictim->mLocation.mPosition.y) << "no window: placed at the final point";
    EXPECT_FLOAT_EQ(-2.0f, mpVictim->mLocation.getRotation().z);

    // Window 0.2 to 0.6 s over 2 units, 0.1 s a frame, entry at 0.1.
    const float expected[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.0f, 2.0f};
    // The first frame of the loop brings the time to 0.2, the start of the window, hence 0. At 0.3
    // it is (0.3 - 0.2) / 0.4 * 2 = 0.5, at 0.6 the full 2, and after that the end point is held.
    for (float y : expected)
    {
        frame(mpAttacker, 0.1f);
        EXPECT_NEAR(y, mpAttacker->mLocation.mPosition.y, 1e-5f);
    }
}

// The conditions are read anew in each tick: the link is entered once and the victim's hit points
// are lowered while it runs.
TEST_F(LinkBehaviorTest, ThePartnersConditionBecomesInputs)
{
    startLink();
    frame(mpAttacker, 0.1f);
    EXPECT_FALSE(has(mpAttacker, "INP_LINK_KILL")) << "10 hit points, above the threshold";
    struct Case
    {
        const char* mName;
        int mHp;
        const char* mInput;
    };
    // Exactly 3 already counts for the kill, so the threshold itself is included.
    const Case cases[] = {
        {"at the kill threshold", 3, "INP_LINK_KILL"},
        {"dead", 0, "INP_LINK_PARTNER_DIED"},
    };
    for (const Case& c : cases)
    {
        mpVictim->mCharacterStats.mHP = c.mHp;
        frame(mpAttacker, 0.1f);
        EXPECT_TRUE(has(mpAttacker, c.mInput)) << c.mName;
        EXPECT_FALSE(has(mpAttacker, "INP_LINK_PARTNER_PLAYER_CONTROL")) << c.mName;
    }
}

TEST_F(LinkBehaviorTest, AVictimThatStaysOutSendsTheAttackerBack)
{
    // Stubborn has no rules, so the victim input cannot move it into Link.
    mpVictim->mpAI->mBehaviorStackMachine.reset("Stubborn");
    startLink();
    EXPECT_STREQ("Stubborn", curBehavior(mpVictim));
    EXPECT_TRUE(has(mpAttacker, "INP_RETURN")) << "from the first tick";
    // The input set in the last frame is acted on in this one, where the "back" rule leads to
    // Idle.
    frame(mpAttacker, 0.1f);
    EXPECT_STREQ("Idle", curBehavior(mpAttacker));
    EXPECT_FALSE(mpAttacker->isInLinkedMove()) << "leaving the link forgets the partner";
}
} // namespace
