/*
 * Calls the script character natives through a small script image and checks the state they leave
 * on characters and their AI. SetUp loads two enemy records, makes a goblin and the child that
 * player 1 controls, and adds a prop and three objectives to the image. The bind function ties
 * these to engine objects through static members. Tests pass 32-bit words, use call for natives
 * with a result and run for the rest, and read the engine objects directly. Whatever a test lends
 * the goblin, such as a record or an AI on the stack, it takes back at its end.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/LevelCharacters.h"
#include "support/NativeCallHarness.h"

namespace
{
// Floats travel to a native as one 32-bit word; NativeCallHarness::asFloat turns a result word
// back.
uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

// For signed arguments and references: -1 goes over as 0xFFFFFFFF, which is also how a native's
// answer of -1 compares.
uint32_t u(int value)
{
    return static_cast<uint32_t>(value);
}

// Builds the object in place in the engine's own memory, with the type's alignment. It must not be
// given to delete, which expects memory from new.
template <typename T> T* make()
{
    return new (ClMemory::allocate(sizeof(T), alignof(T))) T();
}

// A goblin, the human player's child, a prop and three objectives, each bound to an object of the image.
class QzCharacterWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClCharacterManager::reset();
        // Two records are needed: the default row serves the goblin, and the changed one, with
        // faction 0, the child. There is no row for a Tavik, which the player lookup relies on.
        ASSERT_TRUE(LevelCharacters::loadEnemies({EnemyRow{}, []
                                                  {
                                                      EnemyRow r;
                                                      r.mName = "Brenna";
                                                      r.mFaction = 0;
                                                      return r;
                                                  }()}));
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        sGoblin = LevelCharacters::make("Goblin", ClVector3d(0, 0, 0));
        sChild = LevelCharacters::make<ClPlayerObj>("Brenna", ClVector3d(4, 0, 0));
        // Only player 1 is made human and given a character; player 2 exists without either.
        QzPlayerManagement::findPlayer(1)->setHuman(true);
        QzPlayerManagement::findPlayer(1)->setCharacter(sChild->getEngineCharacter());
        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing");
        for (int* ref :
             {&sGoblinRef, &sChildRef, &sPropRef, &maObjectiveRefs[0], &maObjectiveRefs[1], &maObjectiveRefs[2]})
        {
            *ref = b.addObject(cls, "thing" + std::to_string(ref - &sGoblinRef));
        }
        // Each entry is name, argument words, result words. A vector counts as three, so the jump
        // target's 4 are the character and x, y, z. The first entry spells out std::tuple, and
        // that fixes the type for the braced ones after it.
        for (const auto& [name, words, results] : {std::tuple{"sauSetJumpTarget", 4, 0},
                                                   {"sauGetPlayer", 1, 1},
                                                   {"sauResolvePlayer", 1, 1},
                                                   {"sauSetFollowDistances", 4, 0},
                                                   {"sauSetVisionData", 3, 0},
                                                   {"sauSetFactionID", 2, 0},
                                                   {"sauGetFactionID", 1, 1},
                                                   {"sauGetNearestObjectiveInChain", 2, 1},
                                                   {"sauSetHP", 3, 0},
                                                   {"sauCompareCharacterHealth", 3, 1},
                                                   {"sauGetCharacterHealth", 1, 1},
                                                   {"sauAdjustDamageToPlayers", 1, 0},
                                                   {"sauGiveItem", 3, 0},
                                                   {"sauIsPlayer", 1, 1},
                                                   {"sauIsActivePlayer", 1, 1},
                                                   {"sauAddToAiTargetList", 3, 0},
                                                   {"sauRemoveFromAiTargetList", 3, 0},
                                                   {"sauClearAiTargetList", 2, 0},
                                                   {"sauSetTetherObject", 5, 0},
                                                   {"sauClearTetherObject", 1, 0},
                                                   {"sauStartPersistentInput", 3, 0},
                                                   {"sauStopPersistentInput", 3, 0},
                                                   {"sauStartPersistentTimedInput", 3, 0}})
        {
            mHarness.declare(name, words, results);
        }
        // Has to follow the objects and declarations, which become part of the image that is
        // loaded.
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        // The characters' manager is reset before the records are unloaded, since a character
        // points at its record through mpEnemyRecord.
        ClCharacterManager::reset();
        LevelCharacters::unloadEnemies();
        QzPlayerManagement::hostReset();
        ScriptTest::TearDown();
    }

    // A plain function without a fixture object, which is why the characters and references it
    // uses are static. It makes the prop and the objectives itself; the two characters must
    // already exist.
    static void bind()
    {
        QzRegCharacterWrappers();
        ClScript::initializeObject(header(sGoblinRef), sGoblin);
        ClScript::initializeObject(header(sChildRef), sChild);
        ClScript::initializeObject(header(sPropRef), QzMakeScriptObject());
        for (int i = 0; i < 3; ++i)
        {
            ClScript::initializeObject(header(maObjectiveRefs[i]), make<ClObjectiveObj>());
        }
    }
    // The way back from a reference to the engine object bound to it, for comparing pointers and
    // setting up objectives.
    static ClScriptObj* object(int ref) { return ClScript::getNativeObject(header(ref)); }
    // Takes the first result word, and at() throws if there is none, so a native declared with no
    // results goes through run instead.
    uint32_t call(const char* name, const std::vector<uint32_t>& words) { return mHarness.invoke(name, words).at(0); }
    void run(const char* name, const std::vector<uint32_t>& words) { mHarness.invoke(name, words); }

    static inline ClCharacterObj* sGoblin = nullptr;
    static inline ClPlayerObj* sChild = nullptr;
    static inline int sGoblinRef = 0;
    static inline int sChildRef = 0;
    static inline int sPropRef = 0;
    static inline int maObjectiveRefs[3] = {};
    NativeCallHarness mHarness{&bind};
};
} // namespace

TEST_F(QzCharacterWrappersTest, PlayersAreFoundByNumberNameAndKind)
{
    EXPECT_EQ(call("sauGetPlayer", {0u}), u(sChildRef)) << "0 counts as 1";
    // SetUp initializes two players, so 3 is past the end; the answer is the null reference 0, as
    // it is for a negative number.
    EXPECT_EQ(call("sauGetPlayer", {3u}), 0u);
    EXPECT_EQ(call("sauGetPlayer", {u(-1)}), 0u);
    // This native numbers players by who they are: 1 asks for Tavik and 2 for Brenna, while 0
    // gives the human player whoever that is.
    EXPECT_EQ(call("sauResolvePlayer", {0u}), u(sChildRef));
    EXPECT_EQ(call("sauResolvePlayer", {2u}), u(sChildRef)) << "Brenna";
    EXPECT_EQ(call("sauResolvePlayer", {1u}), 0u) << "no Tavik";
    EXPECT_EQ(call("sauIsPlayer", {u(sChildRef)}), 1u);
    EXPECT_EQ(call("sauIsPlayer", {u(sGoblinRef)}), 0u);
    EXPECT_EQ(call("sauIsActivePlayer", {u(sChildRef)}), 1u);
    // A null reference is answered with 0 rather than taken for some default player.
    EXPECT_EQ(call("sauIsActivePlayer", {0u}), 0u);
}

TEST_F(QzCharacterWrappersTest, RangesFallBackToTheRecordOnTheirOwnUnsetValue)
{
    // A copy on the stack, so the ranges can be changed without touching the loaded record that
    // other characters may use.
    ClEnemyRecord record = *sGoblin->mpEnemyRecord;
    record.mCloseFollowRange = 3.0f;
    record.mFarFollowRange = 6.0f;
    record.mExtremeFollowRange = 9.0f;
    record.mVisionRange = 20.0f;
    record.mVisionCone = 1.5f;
    sGoblin->mpEnemyRecord = &record;
    // For follow distances 0 means unset. The close and extreme ranges fall back to the record's 3
    // and 9, while 12 replaces the record's 6.
    run("sauSetFollowDistances", {u(sGoblinRef), f(0.0f), f(12.0f), f(0.0f)});
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mCloseFollowRange, 3.0f);
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mFarFollowRange, 12.0f);
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mExtremeFollowRange, 9.0f);
    // For vision data a negative value means unset, so -1 falls back to the record's 20, but the
    // cone takes the 0 although the record has 1.5.
    run("sauSetVisionData", {u(sGoblinRef), f(-1.0f), f(0.0f)});
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mVisionRange, 20.0f);
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mVisionCone, 0.0f) << "0 is a value, not the default";

    run("sauSetFactionID", {u(sGoblinRef), 7u});
    EXPECT_EQ(call("sauGetFactionID", {u(sGoblinRef)}), 7u);
    // The prop has no faction; the answer is -1, which can't be mistaken for faction 0.
    EXPECT_EQ(call("sauGetFactionID", {u(sPropRef)}), u(-1));

    // The first call sets the jump target, the second only clears it.
    run("sauSetJumpTarget", {u(sGoblinRef), f(1.0f), f(2.0f), f(3.0f)});
    EXPECT_TRUE(sGoblin->mHasJumpTarget);
    EXPECT_FLOAT_EQ(sGoblin->mJumpTarget.y, 2.0f);
    // With a target already set the call drops it and ignores its own numbers, so y stays at 2 and
    // does not become 7. A script that wants to move the target has to call twice.
    run("sauSetJumpTarget", {u(sGoblinRef), f(7.0f), f(7.0f), f(7.0f)});
    EXPECT_FALSE(sGoblin->mHasJumpTarget);
    EXPECT_FLOAT_EQ(sGoblin->mJumpTarget.y, 2.0f);
    // The record is a local of this test, so the pointer must go before the function returns.
    sGoblin->mpEnemyRecord = nullptr;
}

TEST_F(QzCharacterWrappersTest, HealthIsSetComparedAndReadAsARatio)
{
    // The words are health, then maximum. A maximum below the health is raised to it, so 50 with
    // 30 gives 50 of 50.
    run("sauSetHP", {u(sGoblinRef), 50u, 30u});
    EXPECT_EQ(sGoblin->mCharacterStats.mHP, 50);
    EXPECT_EQ(sGoblin->mCharacterStats.mMaxHP, 50);
    // -1 leaves the value as it is.
    run("sauSetHP", {u(sGoblinRef), u(-1), u(-1)});
    EXPECT_EQ(sGoblin->mCharacterStats.mHP, 50);
    run("sauSetHP", {u(sGoblinRef), 30u, 40u});
    // The result word holds a float's bits: 30 / 40 = 0.75.
    EXPECT_FLOAT_EQ(NativeCallHarness::asFloat(call("sauGetCharacterHealth", {u(sGoblinRef)})), 0.75f);
    struct Case
    {
        int mOp, mValue;
        uint32_t mAnswer;
    };
    // Health is 30 here. The rows fit the operators <, <=, ==, >= and > for 0 to 4: 30 < 31 is
    // true, 30 >= 31 is false, 30 > 29 is true. Operators 5 and -1 do not exist and answer 0.
    const Case cases[] = {{0, 31, 1u}, {1, 30, 1u}, {2, 30, 1u}, {3, 31, 0u}, {4, 29, 1u}, {5, 0, 0u}, {-1, 0, 0u}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(call("sauCompareCharacterHealth", {u(sGoblinRef), u(c.mOp), u(c.mValue)}), c.mAnswer) << c.mOp;
    }
    // The prop has no health. Were that read as 0, this comparison with 0 would be true, so the
    // expected 0 shows that a non-character fails outright.
    EXPECT_EQ(call("sauCompareCharacterHealth", {u(sPropRef), 2u, 0u}), 0u);
    // A maximum of 0 would mean dividing by zero; the ratio is 0 instead.
    sGoblin->mCharacterStats.mMaxHP = 0;
    EXPECT_FLOAT_EQ(NativeCallHarness::asFloat(call("sauGetCharacterHealth", {u(sGoblinRef)})), 0.0f);

    // Players only: half, twice, leaves a quarter.
    sChild->mDamageFactor = 2.0f;
    sGoblin->mDamageFactor = 2.0f;
    // The factor is multiplied in and not replaced: 2 * 0.5 * 0.5 = 0.5 for the child. The goblin
    // keeps its 2.
    run("sauAdjustDamageToPlayers", {f(0.5f)});
    run("sauAdjustDamageToPlayers", {f(0.5f)});
    EXPECT_FLOAT_EQ(sChild->mDamageFactor, 0.5f);
    EXPECT_FLOAT_EQ(sGoblin->mDamageFactor, 2.0f);
    // No expectation follows; the call only has to return.
    run("sauGiveItem", {u(sChildRef), 0u, 0u});
}

TEST_F(QzCharacterWrappersTest, TheNearestObjectiveOfAChainEndsOnAnyCycle)
{
    ClObjectiveObj* o[3];
    for (int i = 0; i < 3; ++i)
    {
        // The cast holds because bind made these three objects as ClObjectiveObj.
        o[i] = static_cast<ClObjectiveObj*>(object(maObjectiveRefs[i]));
    }
    // From the goblin at the origin: 5, 2 and 2; ties keep the earlier one.
    o[0]->setPosition(ClVector3d(5, 0, 0));
    o[1]->setPosition(ClVector3d(0, 2, 0));
    o[2]->setPosition(ClVector3d(0, -2, 0));
    o[0]->mpNextObjective = o[1];
    o[1]->mpNextObjective = o[2];
    // The walk starts at the objective passed in: 5 is beaten by 2, and the third's equal 2 does
    // not displace the second.
    EXPECT_EQ(call("sauGetNearestObjectiveInChain", {u(maObjectiveRefs[0]), u(sGoblinRef)}), u(maObjectiveRefs[1]));
    // The chain now runs 0, 1, 2, 0, so a walk that waits for a null link would not end.
    o[2]->mpNextObjective = o[0];
    EXPECT_EQ(call("sauGetNearestObjectiveInChain", {u(maObjectiveRefs[0]), u(sGoblinRef)}), u(maObjectiveRefs[1]));
    // A cycle that never comes back to the first still ends.
    o[2]->mpNextObjective = o[1];
    // Here the links run 0, 1, 2, 1, so a walk that stops only on meeting its starting objective
    // would go round for good.
    EXPECT_EQ(call("sauGetNearestObjectiveInChain", {u(maObjectiveRefs[0]), u(sGoblinRef)}), u(maObjectiveRefs[1]));
    EXPECT_EQ(call("sauGetNearestObjectiveInChain", {u(sGoblinRef), u(sGoblinRef)}), 0u) << "not an objective";
}

// The AI's target lists by kind: 0 consider, 1 ignore, 2 both; other kinds,
// a prop and a null target change nothing.
TEST_F(QzCharacterWrappersTest, AiTargetListsTakeOnlyTheirThreeKinds)
{
    ClAIObj ai(sGoblin);
    // The AI is a local lent to the goblin; the last line of the test takes the pointer back
    // before it goes out of scope.
    sGoblin->mpAI = &ai;
    ClObjHeader* const child = header(sChildRef);
    ClObjHeader* const prop = header(sPropRef);
    // Gives the target's membership as (consider, ignore), so one comparison covers both lists.
    const auto lists = [&](ClObjHeader* h)
    {
        return std::pair{ai.isInTargetList(ClAIObj::TARGET_LIST_TYPE_CONSIDER, h),
                         ai.isInTargetList(ClAIObj::TARGET_LIST_TYPE_IGNORE, h)};
    };
    // The steps build on each other: a row's expectation includes what the rows before it left.
    // Removing kind 0 after adding 0 and 1 leaves (false, true), and the two unknown kinds then
    // keep exactly that.
    const struct
    {
        const char* mNative;
        int mKind;
        std::pair<bool, bool> mChild, mProp; // in (consider, ignore) after the call
    } steps[] = {
        {"sauAddToAiTargetList", 0, {true, false}, {false, false}},
        {"sauAddToAiTargetList", 1, {true, true}, {false, false}},
        {"sauRemoveFromAiTargetList", 0, {false, true}, {false, false}},
        {"sauAddToAiTargetList", 3, {false, true}, {false, false}},  // no such kind
        {"sauAddToAiTargetList", -1, {false, true}, {false, false}}, // no such kind
        {"sauRemoveFromAiTargetList", 2, {false, false}, {false, false}},
        {"sauAddToAiTargetList", 2, {true, true}, {false, false}},
    };
    for (const auto& step : steps)
    {
        run(step.mNative, {u(sGoblinRef), u(sChildRef), u(step.mKind)});
        EXPECT_EQ(lists(child), step.mChild) << step.mNative << " " << step.mKind;
        // The prop is never the target in these steps, so its column shows that the lists do not
        // answer yes for just anything.
        EXPECT_EQ(lists(prop), step.mProp) << step.mNative << " " << step.mKind;
    }
    // A prop and a null character are passed over.
    for (const int who : {sPropRef, 0})
    {
        // Here the prop and null stand in the place of the character whose lists are to change,
        // with the prop as target.
        run("sauAddToAiTargetList", {u(who), u(sPropRef), 0u});
    }
    EXPECT_EQ(lists(prop), std::pair(false, false));
    run("sauAddToAiTargetList", {u(sGoblinRef), 0u, 0u});
    // The one entry is the child from the last step; the null target added nothing.
    EXPECT_EQ(ai.getNumTargetListEntries(ClAIObj::TARGET_LIST_TYPE_CONSIDER), 1);
    run("sauClearAiTargetList", {u(sGoblinRef), 5u});
    EXPECT_EQ(lists(child), std::pair(true, true)) << "no such kind";
    // Both lists hold the child at this point. Clearing kind 1 empties only the ignore list, and
    // kind 2 below empties what remains.
    run("sauClearAiTargetList", {u(sGoblinRef), 1u});
    EXPECT_EQ(lists(child), std::pair(true, false));
    run("sauClearAiTargetList", {u(sGoblinRef), 2u});
    EXPECT_EQ(lists(child), std::pair(false, false));
    sGoblin->mpAI = nullptr;
}

// A tether needs an object to be tied to; clearing unties it whatever it was.
TEST_F(QzCharacterWrappersTest, ATetherTiesTheAiToAnObjectAndClearingUntiesIt)
{
    ClAIObj ai(sGoblin);
    sGoblin->mpAI = &ai;
    // The words are character, tether object, close distance, far distance and whether the tether
    // affects targeting.
    run("sauSetTetherObject", {u(sGoblinRef), u(sPropRef), f(2.0f), f(8.0f), 1u});
    EXPECT_EQ(ai.mpTetherObj, object(sPropRef));
    EXPECT_EQ(ai.mCloseTetherDist, 2.0f);
    EXPECT_EQ(ai.mFarTetherDist, 8.0f);
    EXPECT_TRUE(ai.mTetherAffectsTargeting);
    run("sauSetTetherObject", {u(sGoblinRef), 0u, f(1.0f), f(3.0f), 0u});
    EXPECT_EQ(ai.mpTetherObj, object(sPropRef)) << "a null tether changes nothing";
    // A null tether drops the whole call, distances included: the far distance stays 8 and does
    // not become 3.
    EXPECT_EQ(ai.mFarTetherDist, 8.0f);
    run("sauClearTetherObject", {u(sGoblinRef)});
    // Clearing resets the distances and the targeting flag along with the object, so nothing of
    // the old tether carries over to a later one.
    EXPECT_EQ(ai.mpTetherObj, nullptr);
    EXPECT_EQ(ai.mCloseTetherDist, 0.0f);
    EXPECT_EQ(ai.mFarTetherDist, 0.0f);
    EXPECT_FALSE(ai.mTetherAffectsTargeting);
    // A prop and a null character have no AI to tether; these two calls only have to return.
    run("sauClearTetherObject", {u(sPropRef)});
    run("sauSetTetherObject", {0u, u(sPropRef), f(2.0f), f(8.0f), 1u});
    sGoblin->mpAI = nullptr;
}

// Persistent inputs by source: sources 0 to 5 are taken (the timed source only
// through the timed native, in whole milliseconds); others change nothing.
TEST_F(QzCharacterWrappersTest, PersistentInputsAreKeptBySourceAndTimedOnesByTheirMilliseconds)
{
    // Lists the entries as (source, input) in array order. Only the first mNumPersistentInputs
    // elements count as held.
    const auto entries = [&]
    {
        std::vector<std::pair<int, int>> list;
        for (int i = 0; i < sGoblin->mNumPersistentInputs; ++i)
        {
            list.emplace_back(sGoblin->maPersistentInputs[i].getType(), sGoblin->maPersistentInputs[i].getInput());
        }
        return list;
    };
    // Starts from an empty list, since the checks below compare the whole of it.
    sGoblin->stopAllPersistentInputs();
    run("sauStartPersistentInput", {u(sGoblinRef), 2u, 17u});
    run("sauStartPersistentInput", {u(sGoblinRef), 5u, 18u});
    for (const int kind : {6, -1, 4}) // no such source; the timed source
    {
        run("sauStartPersistentInput", {u(sGoblinRef), u(kind), 19u});
    }
    run("sauStartPersistentInput", {u(sPropRef), 2u, 20u});
    // The two accepted inputs stand in the order they were started; 19 and 20 appear nowhere.
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{2, 17}, {5, 18}}));
    run("sauStopPersistentInput", {u(sGoblinRef), 2u, 17u});
    // Input 18 is held, but under source 5, so stopping it under a source that does not exist
    // leaves it alone.
    run("sauStopPersistentInput", {u(sGoblinRef), 9u, 18u});
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{5, 18}}));

    // The time is in seconds and is stored in milliseconds: 1.5 becomes 1500. The source is not an
    // argument here, as the native files the input under source 4.
    run("sauStartPersistentTimedInput", {u(sGoblinRef), 21u, f(1.5f)});
    run("sauStartPersistentTimedInput", {u(sGoblinRef), 21u, f(0.5f)}); // the longer time stays
    run("sauStartPersistentTimedInput", {u(sGoblinRef), 22u, f(0.0f)}); // no time: refused
    // Stops the test if the list differs, because the next check reads entry 1 by its index.
    ASSERT_EQ(entries(), (std::vector<std::pair<int, int>>{{5, 18}, {4, 21}}));
    // The second call's 0.5 s would be 500, less than the 1500 already there, so it neither
    // shortens the time nor adds an entry.
    EXPECT_EQ(sGoblin->maPersistentInputs[1].mData, 1500);
    sGoblin->stopAllPersistentInputs();
}
