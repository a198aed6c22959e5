/*
 * Runs a goblin's AI frame by frame on state machines and script images built in memory, and
 * checks what each frame leaves behind: inputs, current behavior and action, target lists and
 * script events. ClAIObjTest loads two small behaviors and runs one frame before its tests;
 * ClAiScriptObjTest adds a scripted brain on top of that. The sample goblin tests load the sample
 * game's own machines instead and compare the frames in which behaviors change. Inputs are raised
 * in the callback passed to frame, or the AI's condition step is called directly after the inputs
 * are cleared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "SampleGame/SampleAi.h"
#include "support/LogLines.h"
#include "support/ScriptEventRecorder.h"

namespace
{
using Strings = std::vector<std::string>;

// A goblin with two behaviors, loiter (A) and combat (B), each with a
// two-state action blob: "Ready" and "Swing".
class ClAIObjTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer w;
        // The numbers in the rules are state indexes: fight leads to state 1, which is B, and calm
        // to state 0, which is A. The order of the addState calls therefore matters.
        w.addState("A", beh("BEHAVIOR_LOITER"), {w.addRule("fight", {{1}}, Writer::on(uinp("INP_BEHAVIOR_COMBAT")))});
        w.addState("B", beh("BEHAVIOR_COMBAT"), {w.addRule("calm", {{0}}, Writer::on(uinp("INP_BEHAVIOR_LOITER")))});
        Writer actions;
        actions.addState("Ready", act("ACTION_NONE"),
                         {actions.addRule("swing", {{1}}, Writer::on(uinp("INP_ATTACK1")))});
        // Swing has no rules, so once entered it lasts for as long as the behavior does.
        actions.addState("Swing", act("ACTION_NONE"), {});
        // Both behaviors are given the same action blob, yet each gets a machine of its own, which
        // the first test checks.
        load(w, {{"BEHAVIOR_LOITER", actions}, {"BEHAVIOR_COMBAT", actions}});
        mpC = makeCharacter();
        mpC->mLocation.mMatrix.loadIdentity();
        mpC->mLocation.mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
        mpAI = mpC->mpAI;
        // Tests begin after one frame, with the action machine of behavior A current.
        frame(mpC);
    }

    // Which of the names are set now.
    std::set<std::string> setOf(const std::vector<const char*>& names) const
    {
        // Only the names passed in are looked at, so a comparison with this set proves the absence
        // of those inputs and says nothing about others.
        std::set<std::string> set;
        for (const char* name : names)
        {
            if (mpC->isInputSet(inp(name)))
            {
                set.insert(name);
            }
        }
        return set;
    }

    TestCharacter* mpC = nullptr;
    ClAIObj* mpAI = nullptr;
};

TEST_F(ClAIObjTest, SetUpBuildsOneActionMachinePerBehaviorStateFromTheCollection)
{
    ClActionStateMachine* a = mpAI->getActionStateMachine(0);
    ClActionStateMachine* b = mpAI->getActionStateMachine(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(mpC->mpCurActionStateMachine, a);
    EXPECT_EQ(a->mpInputs, mpAI->mpInputs);
    // Indexes follow the behavior states, 0 for A and 1 for B, so 2 is the first one out of range
    // and gives null.
    EXPECT_EQ(mpAI->getActionStateMachine(2), nullptr);

    // Without the collection's "ai_smt": no machines, one line.
    ClDevConsole::reset();
    TestCharacter* stray = makeCharacter("Nobody");
    EXPECT_EQ(stray->mpCurActionStateMachine, nullptr);
    EXPECT_EQ(logCount("Could not find an AI state machine for this character (goblin)"), 1);
    // A character without machines must still get through a frame; its behavior type then reads 0.
    frame(stray);
    EXPECT_EQ(stray->mpAI->getCurBehaviorType(), 0);
}

TEST_F(ClAIObjTest, SpentLevelMemoryLeavesTheCharacterWithoutAI)
{
    TestCharacter* c = QzMakeScriptObject<TestCharacter>();
    c->mCollectionName = QzMakeSymbol("Goblin");
    ClDevConsole::reset();
    // The lock covers just the constructor, which then finds no memory for its inputs. It is
    // lifted at once so that the frame below runs under normal conditions.
    ClMemory::lock();
    ClAIObj ai(c);
    ClMemory::unlock();
    EXPECT_EQ(ai.mpInputs, nullptr);
    EXPECT_EQ(logCount("no level memory for the inputs"), 1);
    // This character does not come from makeCharacter, so its AI and its message list have to be
    // connected by hand before frame can run it.
    c->mpAI = &ai;
    c->mpMessages = &mMessages;
    // Setting an input with no storage behind it is quietly dropped: the frame completes and the
    // input reads as not set.
    frame(c, 0.25f, [&] { c->setInput(inp("INP_RUN")); });
    EXPECT_FALSE(c->isInputSet(inp("INP_RUN")));
    EXPECT_EQ(c->mpCurActionStateMachine, nullptr);
    EXPECT_EQ(ai.getCurBehaviorType(), 0);
}

TEST_F(ClAIObjTest, ATestCharacterReplacesBehaviorsAndSwitchesActionsInOneFrame)
{
    frame(mpC, 1.0f / 30.0f, [&] { mpC->setInput(inp("INP_ATTACK1")); });
    // The action is read after a second frame, by which time the attack input has taken Ready to
    // Swing. Leaving Ready first matters, because otherwise the check for Ready after the behavior
    // switch would prove nothing.
    frame(mpC);
    EXPECT_STREQ(curAction(mpC), "Swing");
    EXPECT_EQ(mpC->getCurActionType(), act("ACTION_NONE"));
    frame(mpC, 1.0f / 30.0f, [&] { mpC->setInput(inp("INP_BEHAVIOR_COMBAT")); });
    // Switched this frame, and the new machine was evaluated from its reset state.
    EXPECT_EQ(mpC->mpCurActionStateMachine, mpAI->getActionStateMachine(1));
    EXPECT_STREQ(curAction(mpC), "Ready");
    // The two machines are out of step for one frame: the action machine is already B's while the
    // behavior still reads A. It reads B after the next frame.
    EXPECT_STREQ(curBehavior(mpC), "A");
    frame(mpC);
    EXPECT_STREQ(curBehavior(mpC), "B");
    EXPECT_EQ(mpAI->getCurBehaviorType(), beh("BEHAVIOR_COMBAT"));
}

TEST_F(ClAIObjTest, ObjectivesBecomeInputs)
{
    using O = ClObjectiveObj;
    const std::vector<const char*> names = {"INP_DO_OBJECTIVE",
                                            "INP_OBJECTIVE_WALK_TO",
                                            "INP_OBJECTIVE_NAV",
                                            "INP_OBJECTIVE_SIDESTEP",
                                            "INP_OBJECTIVE_LEFT",
                                            "INP_OBJECTIVE_ATTACK",
                                            "INP_ATTACK1",
                                            "INP_ATTACK3",
                                            "INP_OBJECTIVE_SHOOT",
                                            "INP_OBJECTIVE_SALUTE",
                                            "INP_OBJECTIVE_SPRITE_FLY_TO"};
    // Direction 0 raises the left input and 1 does not. Attack types count from zero, so 2 raises
    // INP_ATTACK3, while 100000 matches no attack and leaves just the two objective inputs. A
    // shoot objective raises INP_ATTACK1 whatever its attack type of 0 says. OBJECTIVE_NONE still
    // counts as having an objective, so INP_DO_OBJECTIVE is set alone.
    struct Case
    {
        int mType;
        bool mNav;
        int mDir;
        int mAttack;
        std::set<std::string> mSet;
    } const cases[] = {
        {O::OBJECTIVE_WALK_TO, true, 0, 0, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_WALK_TO", "INP_OBJECTIVE_NAV"}},
        {O::OBJECTIVE_WALK_TO, false, 0, 0, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_WALK_TO"}},
        {O::OBJECTIVE_SIDESTEP, false, 0, 0, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_SIDESTEP", "INP_OBJECTIVE_LEFT"}},
        {O::OBJECTIVE_SIDESTEP, false, 1, 0, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_SIDESTEP"}},
        {O::OBJECTIVE_ATTACK, false, 0, 2, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_ATTACK", "INP_ATTACK3"}},
        {O::OBJECTIVE_SHOOT, false, 0, 0, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_SHOOT", "INP_ATTACK1"}},
        {O::OBJECTIVE_SALUTE, false, 0, 0, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_SALUTE"}},
        {O::OBJECTIVE_SPRITE_FLY_TO, false, 0, 0, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_SPRITE_FLY_TO"}},
        {O::OBJECTIVE_NONE, false, 0, 0, {"INP_DO_OBJECTIVE"}},
        {O::OBJECTIVE_ATTACK, false, 0, 100000, {"INP_DO_OBJECTIVE", "INP_OBJECTIVE_ATTACK"}},
    };
    auto* objective = QzMakeScriptObject<ClObjectiveObj>();
    for (const Case& c : cases)
    {
        objective->mType = c.mType;
        objective->mUseNavMesh = c.mNav;
        objective->mDir = c.mDir;
        objective->mAttackType = c.mAttack;
        // Starting from 5 shows that setObjective zeroes the counter, and from the second case on
        // that it does so even when given the objective it already has.
        mpAI->mObjectiveCounter = 5;
        EXPECT_TRUE(mpAI->setObjective(objective));
        EXPECT_EQ(mpAI->mObjectiveCounter, 0);
        // tickCondition is called outside a frame here, so the inputs of the previous case have to
        // be cleared by hand or they would show up in this one's set.
        mpC->clearInputs();
        mpAI->tickCondition(0.0f);
        EXPECT_EQ(setOf(names), c.mSet) << c.mType << " attack " << c.mAttack;
    }
    // Null takes the objective away, and then not even INP_DO_OBJECTIVE is raised.
    mpAI->setObjective(nullptr);
    mpC->clearInputs();
    mpAI->tickCondition(0.0f);
    EXPECT_TRUE(setOf(names).empty());
}

TEST_F(ClAIObjTest, TetherRingsAndSidesAreHorizontal)
{
    // The character faces -y; its right is -x.
    const std::vector<const char*> names = {"INP_HAS_TETHER",     "INP_CLOSE_TETHER",  "INP_FAR_TETHER",
                                            "INP_TETHER_TORIGHT", "INP_TETHER_TOLEFT", "INP_TETHER_TOREAR"};
    // INP_FAR_TETHER means inside the far ring, not beyond it. With rings of 3 and 10, a tether at
    // distance 1 sets both ring inputs, one at exactly 3 sets the far one alone because the close
    // ring is strict, and one at 20 sets neither. Height does not count: (0, 5, 100) is 5 away.
    struct Case
    {
        ClVector3d mAt;
        // A tether straight ahead sets none of the three direction inputs. The one at (-4, 1) lies
        // a little behind but mostly to the right, and only the right input is set, so the rear is
        // a sector and not the whole half behind the character.
        std::set<std::string> mSet;
    } const cases[] = {
        {{0, -5, 0}, {"INP_HAS_TETHER", "INP_FAR_TETHER"}},
        {{0, 5, 100}, {"INP_HAS_TETHER", "INP_FAR_TETHER", "INP_TETHER_TOREAR"}},
        {{-4, 1, 0}, {"INP_HAS_TETHER", "INP_FAR_TETHER", "INP_TETHER_TORIGHT"}},
        {{1, 0, 0}, {"INP_HAS_TETHER", "INP_CLOSE_TETHER", "INP_FAR_TETHER", "INP_TETHER_TOLEFT"}},
        {{3, 0, 0}, {"INP_HAS_TETHER", "INP_FAR_TETHER", "INP_TETHER_TOLEFT"}},
        {{20, 0, 0}, {"INP_HAS_TETHER", "INP_TETHER_TOLEFT"}},
    };
    auto* tether = QzMakeScriptObject<ClScriptObj>();
    mpAI->setTetherObj(tether, 3.0f, 10.0f, false);
    for (const Case& c : cases)
    {
        // The tether moves after it was handed over, and the inputs follow it: its position is
        // read in each tick, not once in setTetherObj.
        tether->mLocation.mPosition = c.mAt;
        mpC->clearInputs();
        mpAI->tickCondition(0.0f);
        EXPECT_EQ(setOf(names), c.mSet) << c.mAt.x << "," << c.mAt.y;
    }
}

TEST_F(ClAIObjTest, PercentTablesAndLinkTimeOuts)
{
    // Rows: the action states Ready (0) and Swing (1); columns: attacks 0 to 2.
    const uint8_t cells[] = {0, 100, 150, 50, 0, 0};
    // The current action state picks the row, and a cell passes when a roll from 0 to 99 is below
    // it. In Ready, attack 0 with its 0 can't pass, while attacks 1 and 2 with 100 and 150 can't
    // fail.
    ClAiTable table = {2, 3, cells};
    // There is one table pointer per behavior state, and null marks a behavior without a table.
    // The test stays in the first behavior, so the first entry is the one in use.
    ClAiTable* perBehavior[2] = {&table, nullptr};
    mpAI->mapBlockTables = perBehavior;
    mpAI->mapEvadeTables = perBehavior;
    mpAI->mapCombatTables = perBehavior;
    // The checks roll random numbers, so they are repeated to show that these outcomes hold
    // whatever the roll.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_FALSE(mpAI->checkBlockTable(0));
        EXPECT_TRUE(mpAI->checkBlockTable(1));
        EXPECT_TRUE(mpAI->checkEvadeTable(2));
        EXPECT_FALSE(mpAI->checkCombatTable(0, true));
        EXPECT_TRUE(mpAI->checkCombatTable(2, true));
        // The flag comes before the roll: with false, even the cell of 150 is refused.
        EXPECT_FALSE(mpAI->checkCombatTable(2, false));
    }
    // Cells outside the table and missing tables never pass.
    EXPECT_FALSE(mpAI->checkBlockTable(3));
    EXPECT_FALSE(mpAI->checkBlockTable(-1));
    // Here the whole array is missing, not just one behavior's entry. Attack 1 passed in Ready
    // with the table in place, so the refusal comes from the missing array.
    mpAI->mapEvadeTables = nullptr;
    EXPECT_FALSE(mpAI->checkEvadeTable(1));

    // 50 in the Swing row passes exactly when the seeded rand() % 100 is below it.
    frame(mpC, 1.0f / 30.0f, [&] { mpC->setInput(inp("INP_ATTACK1")); });
    frame(mpC);
    // The row depends on the action state, so the comparison below would read Ready's 0 instead of
    // Swing's 50 if this did not hold.
    ASSERT_STREQ(curAction(mpC), "Swing");
    std::vector<bool> expected;
    // The generator is seeded twice with the same value, first to predict the outcomes and then to
    // replay them. That works only because each table check draws exactly one number and nothing
    // else draws in between.
    QzSRand(7);
    for (int i = 0; i < 32; ++i)
    {
        expected.push_back(QzRand() % 100 < 50);
    }
    QzSRand(7);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ(mpAI->checkBlockTable(0), expected[i]) << i;
    }

    const unsigned int ids[] = {4, 9};
    const float times[] = {1.0f, 2.0f, 3.0f, 4.0f};
    // Times are stored row by row, one row per id and two columns each. Id 9 is row 1, so its
    // column 1 is cell 1 * 2 + 1 = 3, which holds 4.0.
    const ClLinkTimeoutTable links = {2, 2, ids, times};
    EXPECT_EQ(mpAI->getLinkTimeout(9, 1), -1.0f); // no table yet
    mpAI->mpLinkTimeoutTable = &links;
    EXPECT_EQ(mpAI->getLinkTimeout(9, 1), 4.0f);
    EXPECT_EQ(mpAI->getLinkTimeout(4, 0), 1.0f);
    // An unknown id and a column out of range both give -1. The column needs its own check: for id
    // 9, column -1 would work out to cell 1, which exists but belongs to id 4.
    EXPECT_EQ(mpAI->getLinkTimeout(5, 0), -1.0f);
    EXPECT_EQ(mpAI->getLinkTimeout(9, 2), -1.0f);
    EXPECT_EQ(mpAI->getLinkTimeout(9, -1), -1.0f);
}

TEST_F(ClAIObjTest, TargetListsKeepOrderAndDecideWhatCanBeTargeted)
{
    std::vector<ClScriptObj*> objects;
    for (int i = 0; i < 10; ++i)
    {
        objects.push_back(QzMakeScriptObject<ClScriptObj>());
        // These headers are made-up addresses, 16 apart so that they differ. The lists need them
        // only as identities, and nothing may read through them.
        objects.back()->mpObjHeader = reinterpret_cast<ClObjHeader*>(uintptr_t(0x1000 + 16 * i));
    }
    auto h = [&](int i) { return objects[size_t(i)]->mpObjHeader; };
    using T = ClAIObj;
    // While the consider list is empty it restricts nothing. As soon as it has one entry,
    // everything not in it is refused.
    EXPECT_TRUE(mpAI->canTargetThisObj(objects[0]));
    EXPECT_TRUE(mpAI->addToTargetList(h(1), T::TARGET_LIST_TYPE_CONSIDER));
    // Adding an entry again succeeds but stores nothing, so the count stays at 1.
    EXPECT_TRUE(mpAI->addToTargetList(h(1), T::TARGET_LIST_TYPE_CONSIDER));
    EXPECT_EQ(mpAI->getNumTargetListEntries(T::TARGET_LIST_TYPE_CONSIDER), 1);
    EXPECT_FALSE(mpAI->canTargetThisObj(objects[0])); // not among those considered
    EXPECT_TRUE(mpAI->canTargetThisObj(objects[1]));
    // The object is now in both lists, and being ignored outweighs being considered.
    mpAI->addToTargetList(h(1), T::TARGET_LIST_TYPE_IGNORE);
    EXPECT_FALSE(mpAI->canTargetThisObj(objects[1]));
    EXPECT_TRUE(mpAI->isInTargetList(T::TARGET_LIST_TYPE_ALL, h(1)));
    mpAI->clearTargetList(T::TARGET_LIST_TYPE_ALL);
    EXPECT_FALSE(mpAI->isInTargetList(T::TARGET_LIST_TYPE_ALL, h(1)));

    // Eight entries fill the list. The test for room comes before the test for duplicates, which
    // is why adding h(3) again fails below although it succeeded for h(1) above.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE(mpAI->addToTargetList(h(i), T::TARGET_LIST_TYPE_CONSIDER));
    }
    EXPECT_FALSE(mpAI->addToTargetList(h(3), T::TARGET_LIST_TYPE_CONSIDER)); // full, though present
    // Removal closes the gap and keeps the order: after h(3) goes, h(4) moves from index 3 + 1 to
    // 3, and index 7 is empty.
    mpAI->removeFromTargetList(h(3), T::TARGET_LIST_TYPE_CONSIDER);
    EXPECT_EQ(mpAI->getNumTargetListEntries(T::TARGET_LIST_TYPE_ALL), 7);
    EXPECT_EQ(mpAI->getTargetListEntry(T::TARGET_LIST_TYPE_ALL, 3), h(4));
    EXPECT_EQ(mpAI->getTargetListEntry(T::TARGET_LIST_TYPE_CONSIDER, 7), nullptr);
    EXPECT_EQ(mpAI->getTargetListEntry(T::TARGET_LIST_TYPE_IGNORE, 0), nullptr);
    // Without this, objects[3] would be refused for no longer being in the consider list, and the
    // tether check below would not be what decides.
    mpAI->clearTargetList(T::TARGET_LIST_TYPE_CONSIDER);

    // A tether that limits targeting: nothing beyond its far ring (in 3-D).
    auto* tether = QzMakeScriptObject<ClScriptObj>();
    tether->mLocation.mPosition = ClVector3d(0, 0, 0);
    // This object is straight above the tether and 11 away by height alone. The ring inputs ignore
    // height and would call it 0 away, but the targeting limit measures in three dimensions and
    // refuses it.
    objects[2]->mLocation.mPosition = ClVector3d(0, 0, 11);
    objects[3]->mLocation.mPosition = ClVector3d(0, 9, 0);
    mpAI->setTetherObj(tether, 3.0f, 10.0f, true);
    EXPECT_FALSE(mpAI->canTargetThisObj(objects[2]));
    EXPECT_TRUE(mpAI->canTargetThisObj(objects[3]));
}

// The level script side: a brain attached to the goblin, notes of the events
// it and the goblin receive.
class ClAiScriptObjTest : public ClAIObjTest
{
protected:
    void SetUp() override
    {
        ClAIObjTest::SetUp();
        ScriptImageBuilder b;
        b.addNative("Note");
        ScriptEventRecorder::declare(b);
        const int brainCls = b.addClass("Brain", "ClAiScriptObj");
        for (const char* m : {"sauAttach", "sauSetBehavior", "sauSetTargetingType", "sauGetTargetingType"})
        {
            b.addMethod(brainCls, m);
        }
        const int gobCls = b.addClass("Gob");
        mBrain = b.addObject(brainCls, "brain");
        mGob = b.addObject(gobCls, "gob");
        // One global serves as the result cell: the Target handlers store into it, and
        // targetingType reads it back.
        mResult = b.addGlobals(1);
        using R = ScriptCode::Reg;
        b.addHandler(brainCls, 0, "Attach",
                     ScriptCode().pushInt(mBrain).pushInt(mGob).method("Brain", "sauAttach", 2).ret(1, 0));
        // The brain is passed as its own target here. It is an object of the level but no
        // character, so there is nothing to attach to.
        b.addHandler(brainCls, 0, "AttachToNothing",
                     ScriptCode().pushInt(mBrain).pushInt(mBrain).method("Brain", "sauAttach", 2).ret(1, 0));
        b.addHandler(brainCls, 0, "AskCombat",
                     ScriptCode()
                         .pushInt(mBrain)
                         .pushInt(beh("BEHAVIOR_COMBAT"))
                         .method("Brain", "sauSetBehavior", 2)
                         .ret(1, 0));
        // Each handler sets a type and then asks for the current one, so the stored result tells
        // whether the request was taken or the old type was kept.
        for (int type : {9, 3})
        {
            b.addHandler(brainCls, 0, "Target" + std::to_string(type),
                         ScriptCode()
                             .pushInt(mBrain)
                             .pushInt(type)
                             .method("Brain", "sauSetTargetingType", 2)
                             .pushInt(mBrain)
                             .method("Brain", "sauGetTargetingType", 1)
                             .store(R::BASE, int16_t(mResult))
                             .ret(1, 0));
        }
        mEvents.handle(b, brainCls, "OnAiTick", 2);
        mEvents.handle(b, brainCls, "OnAiDoAttack");
        mEvents.handle(b, gobCls, "OnEnterBehaviorB");
        mEvents.handle(b, brainCls, "OnAiNewObjective");
        mEvents.handle(b, brainCls, "OnAiObjectiveDone");
        // The builder only describes the image. Native methods are bound and C++ objects are tied
        // to their script objects once it is loaded.
        loadWithNote(b);
        ScriptEventRecorder::bind();
        ClAiScriptObj::registerScriptMethods();
        mpBrain = QzMakeScriptObject<ClAiScriptObj>();
        ClScript::initializeObject(header(mBrain), mpBrain);
        ClScript::initializeObject(header(mGob), mpC);
        // The targeting type is kept in the owner's targeting, so the goblin needs one for the
        // brain's requests to have an effect.
        mTargeting.initialize(mpC);
        mpC->mpTargeting = &mTargeting;
    }
    void TearDown() override
    {
        // mTargeting belongs to the fixture, so the character has to let go of it before the base
        // class tears the world down.
        mpC->mpTargeting = nullptr;
        ClAIObjTest::TearDown();
    }

    // Script memory is big-endian. The cast to a signed type turns the stored 0xFFFFFFFF into the
    // -1 that means no type.
    int targetingType() const { return int32_t(QzReadBE32(ClScript::refToPtr(mResult))); }

    int mBrain = 0, mGob = 0, mResult = 0;
    ClAiScriptObj* mpBrain = nullptr;
    ScriptEventRecorder mEvents;
    ClTargeting mTargeting;
};

TEST_F(ClAiScriptObjTest, RequestsRaiseInputsUntilTheBehaviorFollowsAndEventsReachTheScript)
{
    // Unattached: neutral answers; a prop-like object leaves it unattached.
    ASSERT_TRUE(run(mBrain, "Target3"));
    // The handler asked for type 3, but without an owner the request has no effect and the answer
    // is -1.
    EXPECT_EQ(targetingType(), -1);
    ASSERT_TRUE(run(mBrain, "AttachToNothing"));
    EXPECT_EQ(mpBrain->mpOwner, nullptr);
    ASSERT_TRUE(run(mBrain, "Attach"));
    ASSERT_EQ(mpBrain->mpOwner, mpC);
    // The link runs both ways: the brain knows its owner, and the owner's AI knows the brain that
    // gets its events.
    EXPECT_EQ(mpAI->mpScriptObj, mpBrain);

    // Asking for the behavior it is in raises nothing; combat is asked for until it is entered.
    mpBrain->mBehavior = beh("BEHAVIOR_LOITER");
    frame(mpC);
    EXPECT_FALSE(mpC->isInputSet(inp("INP_NEW_BEHAVIOR")));
    ASSERT_TRUE(run(mBrain, "AskCombat"));
    mEvents.clear();
    frame(mpC);
    EXPECT_TRUE(mpC->isInputSet(inp("INP_NEW_BEHAVIOR")));
    EXPECT_TRUE(mpC->isInputSet(inp("INP_BEHAVIOR_COMBAT")));
    // Combat is entered at the start of this frame. When the brain compares its request with the
    // current behavior they already agree, so the input is not raised again.
    frame(mpC);
    EXPECT_STREQ(curBehavior(mpC), "B");
    EXPECT_FALSE(mpC->isInputSet(inp("INP_NEW_BEHAVIOR")));
    // A tick, the goblin's own script hearing it enter combat at the frame's start, a tick.
    EXPECT_EQ(mEvents.events(), (std::vector<std::string>{"OnAiTick", "OnEnterBehaviorB", "OnAiTick"}));

    // The script position's rings are strict.
    mpBrain->mScriptPos = ClVector3d(3.0f, 4.0f, 50.0f);
    // The position is 5 away horizontally, from 3 and 4, and the height of 50 is ignored. A
    // distance of 5 is not below the close ring's 5 but is below the far ring's 5.5.
    mpBrain->mCloseScriptPosDist = 5.0f;
    mpBrain->mFarScriptPosDist = 5.5f;
    frame(mpC);
    EXPECT_FALSE(mpC->isInputSet(inp("INP_CLOSE_SCRIPT_POS")));
    EXPECT_TRUE(mpC->isInputSet(inp("INP_FAR_SCRIPT_POS")));

    // An attack objective counts the attacks; any other objective does not.
    auto* objective = QzMakeScriptObject<ClObjectiveObj>();
    objective->mType = ClObjectiveObj::OBJECTIVE_ATTACK;
    mEvents.clear();
    mpAI->setObjective(objective);
    mpBrain->handleAiEvent("OnAiDoAttack");
    EXPECT_EQ(mpAI->mObjectiveCounter, 1);
    // The type is changed in place, without setObjective, so the counter is not reset and keeps
    // its 1. A shot counted by mistake would make it 2.
    objective->mType = ClObjectiveObj::OBJECTIVE_SHOOT;
    mpBrain->handleAiEvent("OnAiDoAttack");
    EXPECT_EQ(mpAI->mObjectiveCounter, 1);
    mpAI->setObjective(nullptr);
    EXPECT_EQ(mEvents.events(),
              (std::vector<std::string>{"OnAiNewObjective", "OnAiDoAttack", "OnAiDoAttack", "OnAiObjectiveDone"}));

    // Targeting types outside -1 to 7 are refused.
    ASSERT_TRUE(run(mBrain, "Target3"));
    EXPECT_EQ(targetingType(), 3);
    ClDevConsole::reset();
    // The handler itself still runs to its end. The refusal shows in the type, which stays at 3,
    // and in the log line.
    ASSERT_TRUE(run(mBrain, "Target9"));
    EXPECT_EQ(targetingType(), 3);
    EXPECT_EQ(logCount("targeting type 9 is not one of -1 to 7"), 1);
}
} // namespace

namespace
{
// The sample tests load machines of their own, so they start from AiTest and not from the
// two-behavior goblin of ClAIObjTest.
class ClSampleGoblinAiTest : public AiTest
{
};

TEST_F(ClSampleGoblinAiTest, TheGoblinChangesBehaviorOnItsTimersAndTakesARequestedPushAndReturn)
{
    const SampleGoblinAi ai = QzSampleGoblinAi(mConstants);
    std::map<std::string, Writer> actions(ai.maActions.begin(), ai.maActions.end());
    load(ai.mBehaviors, actions);
    TestCharacter* goblin = makeCharacter();
    // Frames of 0.25 s: the entries of behaviors by frame.
    std::vector<std::pair<int, std::string>> entries;
    for (int f = 0; f < 40; ++f)
    {
        // Messages pile up across frames, so they are cleared first to tie each behavior entry to
        // the frame that sent it.
        mMessages.clear();
        frame(goblin, 0.25f,
              [&]
              {
                  // The request is made in frame 20 and the behavior is entered in frame 21, the
                  // same delay of one frame as for a timed change.
                  if (f == 20)
                  {
                      goblin->setInput(inp("INP_BEHAVIOR_DISTRACTED"));
                  }
              });
        for (const TestCharacter::Message& m : mMessages)
        {
            if (m.mType == ClMsg::MSG_GENERIC && m.mName.rfind("OnEnterBehavior", 0) == 0)
            {
                // The prefix "OnEnterBehavior" is 15 characters long, and the behavior's name is
                // what follows it.
                entries.emplace_back(f, m.mName.substr(15));
            }
        }
    }
    // Loiter's action passes 2 s in its ninth tick, combat's 1 s in its fifth;
    // the distraction returns to the behavior below it after its third.
    const std::vector<std::pair<int, std::string>> expected = {{0, "Loiter"},      {9, "Combat"},  {14, "Loiter"},
                                                               {21, "Distracted"}, {24, "Loiter"}, {33, "Combat"},
                                                               {38, "Loiter"}};
    // Passing 2 s takes nine ticks because eight make exactly 2.0, which is not yet past it. So
    // loiter runs from 0 to 9 and combat five ticks to 14. The push at 21 cuts loiter short,
    // returns after three ticks at 24, and loiter's time starts over: 24 + 9 = 33.
    EXPECT_EQ(entries, expected);
}
} // namespace

namespace
{
TEST_F(ClSampleGoblinAiTest, TheLevelScriptAnswersEachBehaviorByPlacingTheCrate)
{
    const SampleGoblinAi ai = QzSampleGoblinAi(mConstants);
    std::map<std::string, Writer> actions(ai.maActions.begin(), ai.maActions.end());
    load(ai.mBehaviors, actions);
    ScriptImageBuilder b;
    b.addNative("Note");
    const int goblinCls = b.addClass("SampleGoblin");
    const int crateCls = b.addClass("Crate1", "ClScriptObj");
    b.addMethod(crateCls, "sauSetPosition");
    const int goblin = b.addObject(goblinCls, "Goblin1");
    const int crate = b.addObject(crateCls, "Crate1");
    // The crate's home is (2, 3, 0), where loitering puts it. Combat moves it by one in x and the
    // distraction by one in y.
    const int brain = QzAddSampleGoblinBrain(b, mConstants, goblinCls, goblin, "Crate1", crate, 2.0f, 3.0f, 0.0f);
    loadWithNote(b);
    ClScriptObj::registerScriptMethods();
    ClAiScriptObj::registerScriptMethods();
    TestCharacter* c = makeCharacter();
    auto* crateObj = QzMakeScriptObject<ClScriptObj>();
    auto* brainObj = QzMakeScriptObject<ClAiScriptObj>();
    ClScript::initializeObject(header(goblin), c);
    ClScript::initializeObject(header(crate), crateObj);
    ClScript::initializeObject(header(brain), brainObj);
    // PostInit is where the script attaches the brain to the goblin, so both C++ objects must be
    // tied to their script objects before it runs.
    ASSERT_TRUE(run(brain, "PostInit"));
    ASSERT_EQ(brainObj->mpOwner, c);

    // Frames of 0.25 s: where the crate stands after each behavior change.
    std::vector<std::pair<int, std::string>> entries;
    std::vector<ClVector3d> places;
    for (int f = 0; f < 30; ++f)
    {
        // The count is compared across the frame, and the crate is read after it, when the script
        // has already answered the change.
        const int changes = c->mpAI->mBehaviorStackMachine.mNumStateChanges;
        frame(c, 0.25f);
        if (changes != c->mpAI->mBehaviorStackMachine.mNumStateChanges)
        {
            entries.emplace_back(f, curBehavior(c));
            places.push_back(crateObj->mLocation.mPosition);
        }
    }
    // The first combat asks for the distraction, pushed in combat's first
    // frame; after it the goblin returns to combat and on to loitering.
    const std::vector<std::pair<int, std::string>> expected = {{0, "Loiter"},  {9, "Combat"},  {10, "Distracted"},
                                                               {13, "Combat"}, {18, "Loiter"}, {27, "Combat"}};
    // The second combat runs its full five ticks, from 13 to 18, because the distraction is
    // requested only once. Nine ticks of loitering then lead to 27.
    EXPECT_EQ(entries, expected);
    const std::vector<std::pair<float, float>> placed = {{2, 3}, {3, 3}, {2, 4}, {3, 3}, {2, 3}, {3, 3}};
    // The loop below indexes both lists by the same number, so it must not start if their sizes
    // differ.
    ASSERT_EQ(places.size(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_EQ(places[i].x, placed[i].first) << i;
        EXPECT_EQ(places[i].y, placed[i].second) << i;
    }
}
} // namespace

namespace
{
TEST_F(ClAIObjTest, TheDecisionStepTicksTheTargetingOfALivingCharacter)
{
    ClTargeting targeting;
    targeting.initialize(mpC);
    mpC->mpTargeting = &targeting;
    // The timer shows whether targeting was ticked: it keeps its 1.0 through the dead character's
    // frame and drops by the frame's 0.25 once the character lives.
    targeting.mTargetingUpdateTimer = 1.0f;
    mpC->mCharacterStats.mHP = 0;
    frame(mpC, 0.25f);
    EXPECT_EQ(targeting.mTargetingUpdateTimer, 1.0f) << "dead: no targeting";
    mpC->mCharacterStats.mHP = 5;
    frame(mpC, 0.25f);
    EXPECT_EQ(targeting.mTargetingUpdateTimer, 0.75f);
    // The targeting is local to this test, so the character must not keep a pointer to it.
    mpC->mpTargeting = nullptr;
}
} // namespace
