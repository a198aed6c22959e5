/*
 * Drives a character's behavior stack frame by frame and checks what its rules do to the stack, to
 * the action machine and to the messages sent. SetUp writes one behavior blob and two action
 * blobs, loads them and makes a character over them. An input set during a frame makes a rule true
 * at that frame's end. The action machine is switched in that same frame, but the new behavior is
 * entered at the start of the next one, so the tests run one more frame before they look at the
 * stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarvo/StateMachine/AiFixture.h"
#include "support/LogLines.h"

namespace
{
using Strings = std::vector<std::string>;

// Behaviors A (loiter), B (combat), C (objective, without an action blob)
// and D (a decision that never decides); each rule tests its own input.
class ClBehaviorStackMachineTest : public AiTest
{
protected:
    // The values are the indexes of the states in the order SetUp adds them, and the rules use
    // them as targets. Cs is not called C because the base fixture already uses that name for a
    // type alias.
    enum
    {
        A,
        B,
        Cs,
        D,
    };

    void SetUp() override
    {
        AiTest::SetUp();
        // One input for each rule name, so a test picks a rule by setting its input.
        const unsigned int ignored = uinp("INP_BLOCK"), replace = uinp("INP_RUN"), push = uinp("INP_JUMP"),
                           other = uinp("INP_EVADE"), ret = uinp("INP_RETURN"), toC = uinp("INP_STUN"),
                           nowhere = uinp("INP_DIE"), loop = uinp("INP_FALLING");
        Writer w;
        // The last argument is the rule's type: 0 replaces the top, 1 and 4 push, 2 returns and 3
        // is passed over. The type 3 rule comes first so that a frame with INP_BLOCK and INP_RUN
        // shows the evaluation going on to "replace".
        w.addState("A", beh("BEHAVIOR_LOITER"),
                   {w.addRule("ignored", {{B}}, Writer::on(ignored), 0, 3),
                    w.addRule("replace", {{B}}, Writer::on(replace), 0, 0),
                    w.addRule("push", {{B}}, Writer::on(push), 0, 1),
                    w.addRule("other", {{B}}, Writer::on(other), 0, 4), w.addRule("return", {}, Writer::on(ret), 0, 2),
                    w.addRule("nowhere", {{-1}}, Writer::on(nowhere), 0, 0),
                    w.addRule("loop", {{D}}, Writer::on(loop), 0, 0)});
        w.addState("B", beh("BEHAVIOR_COMBAT"),
                   {w.addRule("return", {}, Writer::on(ret), 0, 2), w.addRule("toC", {{Cs}}, Writer::on(toC), 0, 1),
                    w.addRule("push", {{B}}, Writer::on(push), 0, 1)});
        w.addState("C", beh("BEHAVIOR_OBJECTIVE"), {w.addRule("return", {}, Writer::on(ret), 0, 2)});
        // The rule can't become true, so a change that leads to D finds no way on and the machine
        // stays where it was.
        w.addState("D", beh("BEHAVIOR_DECISION"), {w.addRule("never", {{A}}, Writer::never())});
        // No rule leads to this state, so it is reached by name through reset().
        w.addState(mLongName, beh("BEHAVIOR_LOITER"), {});
        Writer loiter;
        loiter.addState("LoiterIdle", act("ACTION_NONE"), {});
        // mbMutex is read here, so a derived fixture has to set it before this SetUp runs.
        loiter.setMutex(0, mbMutex);
        Writer combat;
        combat.addState("CombatReady", act("ACTION_NONE"), {});
        // A second state makes it possible to tell a start in the named initial state from a start
        // in the first one.
        combat.addState("CombatSwing", act("ACTION_NONE"), {});
        load(w, {{"BEHAVIOR_LOITER", loiter}, {"BEHAVIOR_COMBAT", combat}});
        mpC = makeCharacter();
        ASSERT_NE(mpC->mpCurActionStateMachine, nullptr);
        // This frame enters the first behavior and action. Their entry messages are then dropped,
        // so a test sees just the messages it causes.
        frame(mpC);
        mMessages.clear();
    }

    // One frame with the named inputs set during it.
    void frameWith(std::vector<const char*> inputs)
    {
        // frame() begins by clearing the inputs, so they have to be set from its callback; set
        // before the call they would be lost.
        frame(mpC, 1.0f / 30.0f,
              [&]
              {
                  for (const char* name : inputs)
                  {
                      mpC->setInput(inp(name));
                  }
              });
    }

    TestCharacter* mpC = nullptr;
    bool mbMutex = false;
    // Past the 112 characters that fit the event name's buffer.
    const std::string mLongName = std::string(120, 'L');
};

TEST_F(ClBehaviorStackMachineTest, RulesReplacePushAndReturnOnTheStack)
{
    struct Case
    {
        const char* mpName;
        std::vector<std::vector<const char*>> maFrames; // inputs of each frame
        Strings maStack;                                // after one more frame
        const char* mpCurrent;
    } const cases[] = {
        {"replace", {{"INP_RUN"}}, {"B"}, "B"},
        {"push", {{"INP_JUMP"}}, {"A", "B"}, "B"},
        {"type 3 is passed over", {{"INP_BLOCK", "INP_RUN"}}, {"B"}, "B"},
        {"type 4 pushes", {{"INP_EVADE"}}, {"A", "B"}, "B"},
        {"return", {{"INP_JUMP"}, {}, {"INP_RETURN"}}, {"A"}, "A"},
        {"return from the bottom stays", {{"INP_RETURN"}}, {"A"}, "A"},
        {"a rule without a target is passed over", {{"INP_DIE"}}, {"A"}, "A"},
        {"a decision that never decides stays", {{"INP_FALLING"}}, {"A"}, "A"},
        {"push onto a behavior without actions", {{"INP_JUMP"}, {}, {"INP_STUN"}}, {"A", "B", "C"}, "C"},
    };
    // The order of the cases matters: the last one ends in C, and the check for a null action
    // machine after the loop relies on that.
    for (const Case& c : cases)
    {
        // The reset puts the stack back to A alone but leaves the action machine of the previous
        // case in place, so that is switched back separately. The frame after it enters A.
        mpC->mpAI->mBehaviorStackMachine.reset(nullptr);
        mpC->mpAI->switchActionStateMachines(A);
        frame(mpC);
        for (const auto& inputs : c.maFrames)
        {
            frameWith(inputs);
        }
        // The last decision is still pending at this point, and this frame enters it.
        frame(mpC);
        EXPECT_EQ(stack(mpC), c.maStack) << c.mpName;
        EXPECT_STREQ(curBehavior(mpC), c.mpCurrent) << c.mpName;
        EXPECT_EQ(mpC->mpAI->getCurBehaviorType(), mpC->mpAI->mBehaviorStackMachine.getTop()->mType.get()) << c.mpName;
    }
    // The console is not reset between cases, so each count covers the whole loop: one case
    // returns from the bottom and one runs into D.
    EXPECT_EQ(logCount("returns from the bottom of its stack"), 1);
    EXPECT_EQ(logCount("never ends"), 1);
    // The behavior without an action blob leaves the character without an action machine.
    EXPECT_EQ(mpC->mpCurActionStateMachine, nullptr);
}

TEST_F(ClBehaviorStackMachineTest, AChangeSwitchesTheActionsInItsFrameAndEntersTheBehaviorAtTheNext)
{
    ClActionStateMachine* loiter = mpC->mpCurActionStateMachine;
    ClActionStateMachine* combat = mpC->mpAI->getActionStateMachine(B);
    ASSERT_NE(combat, nullptr);
    EXPECT_NE(loiter, combat);
    // Set by hand to show the order of the switch. Had the combat machine been reset before the
    // old action's exit, it would have started in CombatSwing.
    mpC->mpInitialActionState = "CombatSwing";

    frameWith({"INP_JUMP"});
    // The old action got its exit; the new machine is current and reset, its state not yet entered.
    EXPECT_EQ(mpC->mpCurActionStateMachine, combat);
    EXPECT_STREQ(curAction(mpC), "CombatReady"); // the exit cleared the initial state's name
    // The counter goes up on entry, which tells a state that is merely selected from one that was
    // entered.
    EXPECT_EQ(combat->mNumStateChanges, 0);
    EXPECT_STREQ(curBehavior(mpC), "A");
    EXPECT_EQ(mpC->take(MSG_ON_EXIT_ACTION), Strings{"LoiterIdle"});

    frame(mpC);
    EXPECT_STREQ(curBehavior(mpC), "B");
    EXPECT_EQ(combat->mNumStateChanges, 1);
    // The behavior's event names, as generic messages of the host record's size.
    std::vector<std::string> behaviorEvents;
    // The loop below reads the raw list instead of using take(), so earlier messages have to go
    // first.
    mMessages.clear();
    frameWith({"INP_RETURN"});
    frame(mpC);
    for (const TestCharacter::Message& m : mMessages)
    {
        if (m.mType == ClMsg::MSG_GENERIC)
        {
            EXPECT_EQ(m.mSize, static_cast<int>(sizeof(ClMsgGeneric)));
            behaviorEvents.push_back(m.mName);
        }
    }
    EXPECT_EQ(behaviorEvents, (Strings{"OnExitBehaviorB", "OnEnterBehaviorA"}));
    EXPECT_EQ(mpC->mpCurActionStateMachine, loiter);
}

TEST_F(ClBehaviorStackMachineTest, AFullStackDropsThePushAndAResetLeavesOneState)
{
    // After the first push B is on top, and its own rule pushes B again. Twenty pushes on top of A
    // could reach a depth of 21, so the limit must not be above that for the size check to hold.
    for (int i = 0; i < 20; ++i)
    {
        frameWith({"INP_JUMP"});
    }
    frame(mpC);
    EXPECT_EQ(mpC->mpAI->mBehaviorStackMachine.mCurStackSize, ClBehaviorStackMachine::scMaxStackSize);
    EXPECT_STREQ(curBehavior(mpC), "B");
    mpC->mpAI->mBehaviorStackMachine.reset("B");
    EXPECT_EQ(stack(mpC), Strings{"B"});
}

TEST_F(ClBehaviorStackMachineTest, AFlagLeftBeforeAResetStillPushesAndAStateWithoutCodeIsStillEntered)
{
    ClBehaviorStackMachine& m = mpC->mpAI->mBehaviorStackMachine;
    // The push is decided but not yet entered when the reset comes. The reset selects A again and
    // keeps the push flag, so entering A puts it on top of the A already there, giving a depth of
    // 2.
    frameWith({"INP_JUMP"});
    m.reset(nullptr);
    frame(mpC);
    EXPECT_EQ(stack(mpC), (Strings{"A", "A"}));

    m.reset("D"); // a decision: no code
    mMessages.clear();
    frame(mpC);
    EXPECT_STREQ(curBehavior(mpC), "D");
    EXPECT_EQ(m.mNumStateChanges, 1);
    // Still zero after a frame of 1/30 s, although the entry was counted and its event sent.
    EXPECT_EQ(m.mTimeInState, 0.0f);
    EXPECT_EQ(mpC->take(ClMsg::MSG_GENERIC), Strings{"OnEnterBehaviorD"});

    // A name too long for the event's buffer is cut at its 127 characters.
    m.reset(mLongName.c_str());
    frame(mpC);
    // "OnEnterBehavior" has 15 characters, so 112 of the 120 in the name remain: 15 + 112 = 127.
    EXPECT_EQ(mpC->take(ClMsg::MSG_GENERIC), Strings{("OnEnterBehavior" + mLongName).substr(0, 127)});
}

// The same blobs and character, with the loiter action's state marked as a mutex.
class ClBehaviorMutexTest : public ClBehaviorStackMachineTest
{
protected:
    void SetUp() override
    {
        mbMutex = true;
        ClBehaviorStackMachineTest::SetUp();
    }
};

TEST_F(ClBehaviorMutexTest, AMutexActionHoldsDecisionsBackUnlessALinkInputIsSet)
{
    // INP_RUN would replace A with B, but the mutex action holds it back. With INP_LINK_VICTIM set
    // in the same frame the same rule goes through.
    frameWith({"INP_RUN"});
    frame(mpC);
    EXPECT_STREQ(curBehavior(mpC), "A");
    frameWith({"INP_RUN", "INP_LINK_VICTIM"});
    frame(mpC);
    EXPECT_STREQ(curBehavior(mpC), "B");
}
} // namespace
