#include <gtest/gtest.h>

#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/StillActor.h"

namespace
{
// Goblins whose action machines have the states "Idle" (the initial one),
// "Charge" and "Ram".
class ClCharacterObjMachineTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer actions;
        for (const char* state : {"Idle", "Charge", "Ram"})
        {
            actions.addState(state, act("ACTION_PLAY_ANIM"), {});
        }
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors, {{"BEHAVIOR_LOITER", actions}});
    }

    TestCharacter* goblin(int hp = 10)
    {
        TestCharacter* c = makeCharacter();
        c->mpActor = &mActor;
        c->mCharacterStats.mHP = c->mCharacterStats.mMaxHP = hp;
        c->mCharacterStats.mFaction = 2;
        EXPECT_NE(c->mpCurActionStateMachine, nullptr);
        return c;
    }

    // The machine enters the state named at once, as a rule would take it there.
    static void enter(TestCharacter* c, const char* state)
    {
        ClActionStateMachine* m = c->mpCurActionStateMachine;
        const ClStateMachineData* data = m->mpStateMachineData;
        for (int i = 0; i < data->mNumStates; ++i)
        {
            if (std::string(data->getState(i)->getName()) == state)
            {
                m->mpNextState = data->getState(i);
            }
        }
        m->handleStateEnter();
    }

    StillActor mActor;
};

// The struck-by history tells one attack state's blows from the next one's:
// a charge and then a ram, both with the attacker's own body, both land.
TEST_F(ClCharacterObjMachineTest, BodyBlowsFromTwoAttackStatesWithinASecondBothLand)
{
    TestCharacter* attacker = goblin();
    TestCharacter* victim = goblin(20);
    ClAttackRecord charge{};
    charge.mDamagesFriends = charge.mDamagesEnemies = 1;
    ClMsgStruckByShoulderCharge blow;
    blow.mpAttacker = attacker;
    blow.mFactionId = 2;
    blow.mDamage = 3;
    blow.mpAttackRecord = &charge;

    enter(attacker, "Charge");
    EXPECT_TRUE(victim->handleMessage(&blow));
    EXPECT_EQ(victim->mCharacterStats.mHP, 17);
    EXPECT_TRUE(victim->handleMessage(&blow)) << "the same charge, a frame later";
    EXPECT_EQ(victim->mCharacterStats.mHP, 17);

    victim->mStruckByHistory.mCurTime += 0.5f;
    enter(attacker, "Ram");
    EXPECT_TRUE(victim->handleMessage(&blow));
    EXPECT_EQ(victim->mCharacterStats.mHP, 14) << "a new attack state is a new blow";
    EXPECT_EQ(victim->getLastCharacterToStrikeMe(), attacker);

    // Without a machine every blow of the character is one attack.
    attacker->mpCurActionStateMachine = nullptr;
    EXPECT_EQ(attacker->getNumActionStateChanges(), 0u);
}

// A cinematic takes the character over from its first state, and hands it
// back in its initial state, whatever the machine was doing.
TEST_F(ClCharacterObjMachineTest, PossessionLeavesTheActionAndDispossessionStartsFromTheInitialState)
{
    for (const bool cinematicOnly : {false, true})
    {
        SCOPED_TRACE(cinematicOnly ? "the cinematic's own character" : "a level character");
        TestCharacter* c = goblin();
        enter(c, "Charge");
        mMessages.clear();

        c->possess(cinematicOnly);
        EXPECT_EQ(c->take(MSG_ON_EXIT_ACTION), std::vector<std::string>{"Charge"});
        EXPECT_STREQ(curAction(c), "Idle");
        EXPECT_STREQ(c->mpCurActionStateMachine->mpNextState->getName(), "Idle") << "entered at the next frame";

        // The machine moves on while the cinematic plays; the character comes back at the start.
        enter(c, "Ram");
        c->dispossess();
        EXPECT_STREQ(curAction(c), "Idle");
        ASSERT_NE(c->mpCurActionStateMachine->mpNextState, nullptr);
        EXPECT_STREQ(c->mpCurActionStateMachine->mpNextState->getName(), "Idle");
        EXPECT_TRUE(c->take(MSG_ON_EXIT_ACTION).empty()) << "handing back runs no exit";
    }
}
} // namespace
