/*
 * Tests the action state machine from its smallest part upward: boolean expressions, the weighted
 * choice of a target, chains of decision states, and then entry, exit, timers and instance records
 * on real states. Most tests write an action blob, hang it on the loiter behavior and set up a
 * bare machine over it, while the entry and exit test runs a whole character through frames.
 * evaluate() just selects the next state, and handleStateEnter() makes it current. The last tests
 * check that the registries supply a code and a record for the types the game uses.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tarvo/AI/Actions/ClActionBlock.h"
#include "Tarvo/AI/Actions/ClActionJump.h"
#include "Tarvo/AI/Actions/ClActionPlayAnim.h"
#include "Tarvo/AI/Actions/ClActionReturn.h"
#include "Tarvo/GameAssets/ClBehaviorStateAsset.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "support/LogLines.h"

namespace
{
using Node = StateMachineWriter::Node;
using Target = StateMachineWriter::Target;

class ClStateMachineTest : public AiTest
{
protected:
    // A behavior blob of one loitering state whose action blob the test gives.
    void loadActions(const Writer& actions)
    {
        // The behavior state needs no rules of its own. It is there so that the action blob can be
        // fetched as the item of "BEHAVIOR_LOITER".
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors, {{"BEHAVIOR_LOITER", actions}});
    }
};

TEST_F(ClStateMachineTest, ExpressionsEvaluateBothChildrenAndNegateAtTheNodeAbove)
{
    // The blob is empty, but loading it binds the constant tables. The input set takes its size
    // from them and uinp() its ids, so this has to come first.
    load(Writer());
    ClInputs inputs;
    const unsigned int a = uinp("INP_JUMP"), b = uinp("INP_RUN");
    auto node = [](unsigned op, unsigned value, uint8_t c1, uint8_t c2, bool not1 = false, bool not2 = false)
    {
        ClBoolExpData n;
        // The opcode takes the top three bits, 0x400 negates the first child, 0x200 the second,
        // and the low nine bits hold the value. node(3, 0, 1, 2, true) is 0x6000 | 0x400 = 0x6400.
        n.mBits.set(static_cast<uint16_t>(op << 13 | (not1 ? 0x400 : 0) | (not2 ? 0x200 : 0) | (value & 0x1ff)));
        // Children are indexes into the same node array, so a node can't be evaluated without its
        // array.
        n.mBoolExp1Index = c1;
        n.mBoolExp2Index = c2;
        return n;
    };
    // Opcode 1 is true, 2 tests an input, 3 is and, 4 or, 5 xor, and 7 passes on its first child.
    // The value 511 is the largest that nine bits hold.
    struct Case
    {
        const char* mpName;
        ClBoolExpData maNodes[3];
        bool maExpected[4]; // for (A, B) = (0,0), (1,0), (0,1), (1,1)
    } const cases[] = {
        {"and, first negated",
         {node(3, 0, 1, 2, true), node(2, a, 0, 0), node(2, b, 0, 0)},
         {false, false, true, false}},
        {"or, second negated",
         {node(4, 0, 1, 2, false, true), node(2, a, 0, 0), node(2, b, 0, 0)},
         {true, true, false, true}},
        {"xor", {node(5, 0, 1, 2), node(2, a, 0, 0), node(2, b, 0, 0)}, {false, true, true, false}},
        {"single negated", {node(7, 0, 1, 0, true), node(2, a, 0, 0), node(0, 0, 0, 0)}, {true, false, true, false}},
        {"opcode 6 ignores its children",
         {node(6, 0, 1, 2), node(1, 0, 0, 0), node(1, 0, 0, 0)},
         {false, false, false, false}},
        {"constant true", {node(1, 0, 0, 0), node(0, 0, 0, 0), node(0, 0, 0, 0)}, {true, true, true, true}},
        {"input id beyond the table",
         {node(2, 511, 0, 0), node(0, 0, 0, 0), node(0, 0, 0, 0)},
         {false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        // Bit 0 of k is input A and bit 1 is input B. For "and, first negated" k = 2 gives A = 0
        // and B = 1, so !A && B is true, the third expected value.
        for (int k = 0; k < 4; ++k)
        {
            inputs.clearInputs(nullptr);
            inputs.setInput(a, (k & 1) != 0);
            inputs.setInput(b, (k & 2) != 0);
            EXPECT_EQ(ClBoolExpData::evaluate(&inputs, c.maNodes, 0), c.maExpected[k]) << c.mpName << " case " << k;
        }
    }
}

TEST_F(ClStateMachineTest, TheWeightedChoiceDrawsOnceAndFallsBackToTheFirstEntry)
{
    Writer w;
    // addRule returns the rule's index, which getRule() takes later. The target numbers 1 and 2
    // are the states First and Second, added after Idle.
    const int oneToThree = w.addRule("w", {{1, 1.0f}, {2, 3.0f}}, Writer::always());
    const int zeros = w.addRule("z", {{1, 0.0f}, {2, 0.0f}}, Writer::always());
    const int single = w.addRule("s", {{2, 1.0f}}, Writer::always());
    const int empty = w.addRule("e", {}, Writer::always());
    w.addState("Idle", act("ACTION_NONE"), {oneToThree, zeros, single, empty});
    w.addState("First", act("ACTION_NONE"), {});
    w.addState("Second", act("ACTION_NONE"), {});
    loadActions(w);
    // A bare machine without a character is enough, since computeNewState() needs just the blob's
    // data.
    ClActionStateMachine machine;
    ASSERT_TRUE(machine.setup(actionData("BEHAVIOR_LOITER"), &ClActionStateMachineData::actionInstanceAllocator));
    const ClStateMachineData* data = machine.mpStateMachineData;

    std::vector<float> draws;
    // The sequence is recorded first and the generators are then reset, so the machine draws the
    // same numbers. A choice that drew twice, or not at all, would fall out of step with the list.
    ClMathUtil::resetGenerators();
    for (int i = 0; i < 16; ++i)
    {
        draws.push_back(ClMathUtil::randf());
    }
    ClMathUtil::resetGenerators();
    for (float draw : draws)
    {
        const ClStateData* chosen = machine.computeNewState(data->getRule(oneToThree));
        // The weights add up to 4 and First owns the part below 1. A draw of 0.2 gives 0.8 and
        // picks First; 0.25 gives 1.0 and picks Second.
        EXPECT_STREQ(chosen->getName(), draw * 4.0f < 1.0f ? "First" : "Second") << draw;
    }
    // With a sum of zero no entry can win by weight, so the first one is taken.
    EXPECT_STREQ(machine.computeNewState(data->getRule(zeros))->getName(), "First");
    // One entry draws nothing; no entry is no state.
    ClMathUtil::resetGenerators();
    EXPECT_STREQ(machine.computeNewState(data->getRule(single))->getName(), "Second");
    EXPECT_EQ(machine.computeNewState(data->getRule(empty)), nullptr);
    // The next number is still the first of the sequence, which proves that the two calls before
    // it drew none.
    EXPECT_EQ(ClMathUtil::randf(), draws[0]);
}

TEST_F(ClStateMachineTest, DecisionChainsContinueBreakAndAlwaysEnd)
{
    const int decision = act("ACTION_DECISION"), none = act("ACTION_NONE");
    const unsigned int x = uinp("INP_JUMP"), y = uinp("INP_RUN"), z = uinp("INP_FALLING"), n = uinp("INP_DIE"),
                       p = uinp("INP_BLOCK"), q = uinp("INP_EVADE"), r = uinp("INP_STUN"), s = uinp("INP_SCURRY");
    // State indexes in the order of the addState calls below; the two have to be kept in step.
    enum
    {
        Idle,
        Decide,
        Continue,
        Break,
        Walk,
        Run,
        Loop,
    };
    Writer w;
    // The rule to Walk comes last, so reaching Walk shows that the evaluation went past the rules
    // before it.
    w.addState("Idle", none,
               {w.addRule("x", {{Decide}}, Writer::on(x)), w.addRule("n", {{-1}}, Writer::on(n)),
                w.addRule("z", {{Loop}}, Writer::on(z)), w.addRule("y", {{Walk}}, Writer::on(y))});
    // Two rules lead to CONTINUE, the first and the last, because the position decides whether a
    // continue counts.
    w.addState("Decide", decision,
               {w.addRule("p", {{Continue}}, Writer::on(p)), w.addRule("q", {{Run}}, Writer::on(q)),
                w.addRule("r", {{Break}}, Writer::on(r)), w.addRule("s", {{Continue}}, Writer::on(s))});
    // Apart from their names these two are plain decisions without rules, so the names are what
    // gives them their meaning.
    w.addState("CONTINUE", decision, {});
    w.addState("BREAK", decision, {});
    w.addState("Walk", none, {});
    w.addState("Run", none, {});
    w.addState("Loop", decision, {w.addRule("loop", {{Loop}}, Writer::always())});
    loadActions(w);

    struct Case
    {
        const char* mpName;
        std::vector<unsigned int> maInputs;
        int mResult;
        const char* mpNext; // the pending state after a change
        bool mbLogsNeverEnds;
    } const cases[] = {
        {"a continue that is not the last rule is passed over", {x, p, q}, ClStateMachine::CHANGE, "Run", false},
        {"the last rule's continue goes on with the next rule", {x, s, y}, ClStateMachine::CHANGE, "Walk", false},
        {"break ends the evaluation", {x, r, y}, ClStateMachine::NO_CHANGE, nullptr, false},
        {"a decision without a true rule stops", {x, y}, ClStateMachine::NO_CHANGE, nullptr, true},
        {"a chain that leads back into itself stops", {z, y}, ClStateMachine::NO_CHANGE, nullptr, true},
        {"a rule without a target is passed over", {n, y}, ClStateMachine::CHANGE, "Walk", false},
        {"nothing true", {}, ClStateMachine::NO_CHANGE, nullptr, false},
    };
    // With {x, s, y}, Idle's rule x leads into Decide, where just the last rule, s, is true. Its
    // continue goes back to Idle after x, where n and z are false and y selects Walk. With {x, y}
    // no rule in Decide is true, so the evaluation stops there with a log line and y is not tried.
    for (const Case& c : cases)
    {
        ClInputs inputs;
        ClActionStateMachine machine;
        // No character owns this machine, so its inputs are connected by hand before it evaluates
        // anything.
        machine.mpInputs = &inputs;
        ASSERT_TRUE(machine.setup(actionData("BEHAVIOR_LOITER"), &ClActionStateMachineData::actionInstanceAllocator));
        // setup() leaves the first state pending. It has to be entered before evaluate() can judge
        // its rules.
        machine.handleStateEnter();
        for (unsigned int input : c.maInputs)
        {
            inputs.setInput(input, true);
        }
        // Drops the lines of the setup and of earlier cases, so the count at the end belongs to
        // this evaluation.
        ClDevConsole::reset();
        EXPECT_EQ(machine.evaluate(), c.mResult) << c.mpName;
        // A change is still pending after evaluate(): Idle stays current until the next
        // handleStateEnter().
        EXPECT_STREQ(machine.mpCurState->getName(), "Idle") << c.mpName;
        if (c.mpNext)
        {
            ASSERT_NE(machine.mpNextState, nullptr) << c.mpName;
            EXPECT_STREQ(machine.mpNextState->getName(), c.mpNext) << c.mpName;
            EXPECT_EQ(machine.mpLastState, machine.mpCurState) << c.mpName;
        }
        EXPECT_EQ(logCount("never ends"), c.mbLogsNeverEnds ? 1 : 0) << c.mpName;
    }
}

TEST_F(ClStateMachineTest, ActionStatesReportEntryExitTimersAndResults)
{
    const int anim = act("ACTION_PLAY_ANIM");
    Writer w;
    const int jump = w.addRule("jump", {{1}}, Writer::on(uinp("INP_JUMP")));
    const int run = w.addRule("run", {{2}}, Writer::on(uinp("INP_RUN")));
    // The last two numbers are the minimum and maximum time in the state.
    w.addState("Start", anim, {jump, run}, {}, 0.5f, 0.0f);
    w.addState("ATTACK_SUCCESS", anim, {}, {}, 1.0f, 2.0f);
    w.addState("HIT_SUCCESS_FAILURE", anim, {});
    loadActions(w);
    TestCharacter* c = makeCharacter();
    ASSERT_NE(c->mpCurActionStateMachine, nullptr);
    ClActionStateMachine* m = c->mpCurActionStateMachine;

    // Ticks of 0.25 s against a minimum of 0.5 (strict) and a maximum of 0.
    const struct
    {
        bool mMin, mMax;
    } ticks[] = {{false, true}, {false, true}, {true, true}};
    for (const auto& t : ticks)
    {
        // The time after each tick is 0.25, 0.5 and 0.75. At 0.5 the minimum is reached but not
        // exceeded, so INP_MIN_TIME first shows at 0.75, while the maximum of 0 is exceeded from
        // the first tick on.
        frame(c, 0.25f);
        EXPECT_EQ(c->isInputSet(inp("INP_MIN_TIME")), t.mMin);
        EXPECT_EQ(c->isInputSet(inp("INP_MAX_TIME")), t.mMax);
    }
    EXPECT_EQ(c->take(MSG_ON_ENTER_ACTION), std::vector<std::string>{"Start"});

    // The exit runs in the frame that decides; the entry at the next frame's start.
    c->startPersistentInput(ClCharacterObj::eSourceActionScript, inp("INP_BLOCK"));
    frame(c, 0.25f, [&] { c->setInput(inp("INP_JUMP")); });
    EXPECT_STREQ(curAction(c), "Start");
    ASSERT_EQ(mMessages.size(), 1u);
    EXPECT_EQ(mMessages[0].mType, MSG_ON_EXIT_ACTION);
    EXPECT_EQ(mMessages[0].mSize, static_cast<int>(sizeof(ClMsgOnExitAction)));
    EXPECT_EQ(c->take(MSG_ON_EXIT_ACTION), std::vector<std::string>{"Start"});
    frame(c, 0.25f);
    EXPECT_STREQ(curAction(c), "ATTACK_SUCCESS");
    EXPECT_EQ(c->take(MSG_ON_ENTER_ACTION), std::vector<std::string>{"ATTACK_SUCCESS"});
    // The input comes from "SUCCESS" in the state's name and lasts for the frame of entry: one
    // frame later it is gone.
    EXPECT_TRUE(c->isInputSet(inp("INP_SUCCESS")));
    EXPECT_FALSE(c->isInputSet(inp("INP_FAILURE")));
    // An input that the action script keeps going does not outlive the state it was started in.
    EXPECT_FALSE(c->isPersistentInputStarted(ClCharacterObj::eSourceActionScript, inp("INP_BLOCK")));
    // One tick has run since the entry, so the time started again from zero.
    EXPECT_EQ(m->mTimeInState, 0.25f);
    // The expiry time lies between the state's minimum and maximum, so the test can pin down just
    // the range.
    EXPECT_GE(m->mExpireTime, 1.0f);
    EXPECT_LE(m->mExpireTime, 2.0f);
    frame(c, 0.25f);
    EXPECT_FALSE(c->isInputSet(inp("INP_SUCCESS")));

    // Both names in one.
    m->reset(nullptr);
    // After the reset this frame enters Start again, the next one selects the third state through
    // "run", and the one after that enters it.
    frame(c, 0.25f);
    frame(c, 0.25f, [&] { c->setInput(inp("INP_RUN")); });
    frame(c, 0.25f);
    EXPECT_STREQ(curAction(c), "HIT_SUCCESS_FAILURE");
    EXPECT_TRUE(c->isInputSet(inp("INP_SUCCESS")));
    EXPECT_TRUE(c->isInputSet(inp("INP_FAILURE")));
}

TEST_F(ClStateMachineTest, TheRegistryHoldsOnlyNamesWithASlotAndLogsTheRest)
{
    // The constants are replaced before load(), because the registry is built from them there.
    mConstants.clear(C::eActionTypes)
        .add(C::eActionTypes, "UNKNOWN", 0)
        .add(C::eActionTypes, "ACTION_NONE")
        .add(C::eActionTypes, "ACTION_PLAY_ANIM")
        .add(C::eActionTypes, "ACTION_JUMP"); // the highest id: no slot
    load(Writer());
    // The count equals the highest id, 3, so the slots run from 0 to 2 and ACTION_JUMP falls just
    // outside.
    EXPECT_EQ(ClActionStateMachineData::getNumStateCodes(), 3);
    ClActionStateMachineData data;
    EXPECT_EQ(data.getStateCode(0), nullptr);
    ASSERT_NE(data.getStateCode(1), nullptr);
    EXPECT_STREQ(static_cast<ClActionStateCode*>(data.getStateCode(1))->getName(), "ActionNone");
    EXPECT_STREQ(static_cast<ClActionStateCode*>(data.getStateCode(2))->getName(), "ActionPlayAnim");
    EXPECT_EQ(data.getStateCode(3), nullptr);
    EXPECT_EQ(data.getStateCode(-1), nullptr);
    EXPECT_EQ(logCount("ACTION_JUMP has no slot"), 1);
    // There are 44 action codes and two of them found a slot, which leaves 42 lines, the one for
    // ACTION_JUMP included.
    EXPECT_EQ(logCount("has no slot among the 3 action_types"), 42);

    // Unbound: no table at all.
    ClActionStateMachineData::staticTerminate();
    EXPECT_EQ(data.getStateCode(1), nullptr);
}

TEST_F(ClStateMachineTest, RecordsReadTheirAuxDataInOrderAndStopAtTheFirstMiss)
{
    using Aux = Writer::Aux;
    Aux block;
    // Block data in reading order: the animation id, 26 more ids from 100 to 125, the pose id and
    // the parrying flag. The flag after that, mbBlockToBack, is left out on purpose.
    block.integer(5);
    for (int i = 0; i < 26; ++i)
    {
        block.integer(100 + i);
    }
    block.integer(77).boolean(true);
    Writer w;
    w.addState("Full", act("ACTION_PLAY_ANIM"), {},
               Aux().integer(12).boolean(true).real(1.5f).real(0.25f).boolean(false).boolean(true));
    // Ends after two values, so the record's remaining fields have to keep their defaults.
    w.addState("Short", act("ACTION_PLAY_ANIM"), {}, Aux().integer(12).boolean(true));
    w.addState("Return", act("ACTION_RETURN"), {}, Aux().text("Idle"));
    w.addState("Block", act("ACTION_BLOCK"), {}, block);
    // The last integer is the id of a navigation target, and the record keeps that target's name
    // as a symbol.
    w.addState("Jump", act("ACTION_JUMP"), {},
               Aux().integer(1).integer(2).real(3.0f).real(4.0f).integer(mConstants.id(C::eNavTargets, "NAV_TETHER")));
    w.addState("Decide", act("ACTION_DECISION"), {});
    loadActions(w);
    ClActionStateMachine m;
    ClDevConsole::reset();
    ASSERT_TRUE(m.setup(actionData("BEHAVIOR_LOITER"), &ClActionStateMachineData::actionInstanceAllocator));
    // Records sit at the index of their state. The casts here rely on the states having been added
    // in this order, as nothing checks the type.
    auto* full = static_cast<ClActionPlayAnimInstanceData*>(m.mappStateInstanceData[0]);
    EXPECT_EQ(full->mAnimId, 12);
    EXPECT_TRUE(full->mLooping);
    EXPECT_EQ(full->mSpeed, 1.5f);
    EXPECT_EQ(full->mFadeInTime, 0.25f);
    EXPECT_FALSE(full->mbHeadingLocked);
    EXPECT_TRUE(full->mbEnableHangDownTest);
    EXPECT_EQ(full->mFlags, 0u);
    auto* cut = static_cast<ClActionPlayAnimInstanceData*>(m.mappStateInstanceData[1]);
    EXPECT_EQ(cut->mAnimId, 12);
    EXPECT_EQ(cut->mSpeed, 1.0f); // not read: the record's default
    EXPECT_STREQ(static_cast<ClActionReturnInstanceData*>(m.mappStateInstanceData[2])->mNextInitialState, "Idle");
    auto* b = static_cast<ClActionBlockInstanceData*>(m.mappStateInstanceData[3]);
    EXPECT_EQ(b->mAnimId, 5);
    // The block ids fill two rows of six, so [1][5] is number 1 * 6 + 5 = 11 and holds 111. The
    // parry ids follow in two rows of seven, so [1][6] is number 12 + 13 = 25 and holds 125.
    EXPECT_EQ(b->maBlockAnimSet[1][5], 111);
    EXPECT_EQ(b->maParryAnimSet[1][6], 125);
    EXPECT_EQ(b->mBlockPoseId, 77);
    EXPECT_TRUE(b->mbParrying);
    EXPECT_FALSE(b->mbBlockToBack);
    EXPECT_EQ(static_cast<ClActionJumpInstanceData*>(m.mappStateInstanceData[4])->mNavTypeSymbol,
              QzMakeSymbol("NAV_TETHER"));
    // A decision has no code and so no record, which means that users of this array have to expect
    // null. The name in the log line is empty because this machine has no character.
    EXPECT_EQ(m.mappStateInstanceData[5], nullptr);
    EXPECT_EQ(logCount("Don't know how to create a state instance for state 'Decide' for character ''"), 1);

    // The flag helpers act on the current state's record, bits 0 to 31 only.
    m.reset("Full");
    // Bit 3 gives the value 8. Bit 40 has to be ignored; if the shift wrapped at 32 it would set
    // bit 8 and the flags would read 264.
    ClActionStateCode::setFlag(&m, 3);
    ClActionStateCode::setFlag(&m, 40);
    EXPECT_EQ(full->mFlags, 8u);
    EXPECT_TRUE(ClActionStateCode::isFlagSet(&m, 3));
    EXPECT_FALSE(ClActionStateCode::isFlagSet(&m, 32));
    ClActionStateCode::clrFlag(&m, 3);
    EXPECT_EQ(full->mFlags, 0u);
}

TEST(ClActionStateCodeTest, HeadingsWrapOnceEachWay)
{
    const struct
    {
        float mIn, mOut;
    } cases[] = {{4.0f, -2.2831855f}, {-4.0f, 2.2831855f}, {3.1415927f, 3.1415927f}, {1.0f, 1.0f}};
    // Headings outside -pi to pi are moved by one full turn: 4.0 - 6.2831855 = -2.2831855. Pi
    // itself is still inside and stays as it is.
    for (const auto& c : cases)
    {
        float h = c.mIn;
        ClActionStateCode::clampHeading(h);
        EXPECT_NEAR(h, c.mOut, 1e-5f) << c.mIn;
    }
    // Zero points along the positive second argument, and the angle grows toward the negative
    // first one.
    EXPECT_NEAR(ClActionStateCode::calcHeading(0.0f, 1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(ClActionStateCode::calcHeading(-1.0f, 0.0f), 1.5707964f, 1e-6f);
}
} // namespace

namespace
{
// A separate suite over the same fixture, so that its test can be run on its own.
class ClStateRegistryTest : public AiTest
{
};

TEST_F(ClStateRegistryTest, EveryActionAndBehaviorTypeHasItsCodeAndRecord)
{
    // Every type the code names but the decisions, which have no code.
    Writer actionBlob;
    // Each state is named after its type, which lets the loop further down work out the expected
    // code name from the state alone.
    for (const std::string& type : AiConstantsWriter::used(C::eActionTypes))
    {
        if (type != "ACTION_DECISION")
        {
            actionBlob.addState(type, act(type.c_str()), {});
        }
    }
    Writer behaviorBlob;
    for (const std::string& type : AiConstantsWriter::used(C::eBehaviorTypes))
    {
        if (type != "BEHAVIOR_DECISION")
        {
            behaviorBlob.addState(type, beh(type.c_str()), {});
        }
    }
    load(behaviorBlob, {{"BEHAVIOR_LOITER", actionBlob}});
    // The check for "Don't know how" at the end covers both machine setups from here on.
    ClDevConsole::reset();
    ClActionStateMachine actionMachine;
    ASSERT_TRUE(actionMachine.setup(actionData("BEHAVIOR_LOITER"), &ClActionStateMachineData::actionInstanceAllocator));
    std::set<const InStateCode*> actionCodes;
    for (int i = 0; i < actionMachine.mpStateMachineData->mNumStates; ++i)
    {
        const ClStateData* state = actionMachine.mpStateMachineData->getState(i);
        const auto* code = static_cast<const ClActionStateCode*>(actionMachine.getStateCode(state));
        ASSERT_NE(code, nullptr) << state->getName();
        // "ACTION_PLAY_ANIM" is the code "ActionPlayAnim", whatever the case.
        std::string expected = "Action";
        // Skips the seven characters of "ACTION_" and drops the other underscores.
        // "ACTION_PLAY_ANIM" gives "ActionPLAYANIM", which is why the comparison ignores case.
        for (const char* p = state->getName() + 7; *p; ++p)
        {
            if (*p != '_')
            {
                expected += *p;
            }
        }
        EXPECT_STRCASEEQ(code->getName(), expected.c_str());
        actionCodes.insert(code);
        EXPECT_NE(actionMachine.mappStateInstanceData[i], nullptr) << state->getName();
    }
    // The set holds addresses, so a code shared by two types would make it smaller than the number
    // of types.
    EXPECT_EQ(actionCodes.size(), 44u);

    const ClAssetCollection* goblin = QzAssetRepository::getAssetCollection("Goblin");
    ClBehaviorStackMachine behaviorMachine;
    // Set up straight from the collection's asset, without a character or its AI controller.
    ASSERT_TRUE(behaviorMachine.setup(goblin->getAsset<ClBehaviorStateAsset>("ai_smt")->getData(),
                                      &ClBehaviorStackMachineData::behaviorInstanceAllocator));
    std::set<const InStateCode*> behaviorCodes;
    for (int i = 0; i < behaviorMachine.mpStateMachineData->mNumStates; ++i)
    {
        const ClStateData* state = behaviorMachine.mpStateMachineData->getState(i);
        ASSERT_NE(behaviorMachine.getStateCode(state), nullptr) << state->getName();
        behaviorCodes.insert(behaviorMachine.getStateCode(state));
        EXPECT_NE(behaviorMachine.mappStateInstanceData[i], nullptr) << state->getName();
    }
    // Rows that share a class still have a code each.
    EXPECT_EQ(behaviorCodes.size(), 35u);
    EXPECT_EQ(logCount("Don't know how"), 0);
}
} // namespace
