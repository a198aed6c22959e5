#include <gtest/gtest.h>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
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
uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

uint32_t u(int value)
{
    return static_cast<uint32_t>(value);
}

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
        ASSERT_TRUE(LevelCharacters::loadEnemies({EnemyRow{}, [] {
                                                      EnemyRow r;
                                                      r.mName = "Brenna";
                                                      r.mFaction = 0;
                                                      return r;
                                                  }()}));
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        sGoblin = LevelCharacters::make("Goblin", ClVector3d(0, 0, 0));
        sChild = LevelCharacters::make<ClPlayerObj>("Brenna", ClVector3d(4, 0, 0));
        QzPlayerManagement::findPlayer(1)->setHuman(true);
        QzPlayerManagement::findPlayer(1)->setCharacter(sChild->getEngineCharacter());
        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing");
        for (int* ref : {&sGoblinRef, &sChildRef, &sPropRef, &maObjectiveRefs[0], &maObjectiveRefs[1],
                         &maObjectiveRefs[2]})
        {
            *ref = b.addObject(cls, "thing" + std::to_string(ref - &sGoblinRef));
        }
        for (const auto& [name, words, results] :
             {std::tuple{"sauSetJumpTarget", 4, 0}, {"sauGetPlayer", 1, 1}, {"sauResolvePlayer", 1, 1},
              {"sauSetFollowDistances", 4, 0}, {"sauSetVisionData", 3, 0}, {"sauSetFactionID", 2, 0},
              {"sauGetFactionID", 1, 1}, {"sauGetNearestObjectiveInChain", 2, 1}, {"sauSetHP", 3, 0},
              {"sauCompareCharacterHealth", 3, 1}, {"sauGetCharacterHealth", 1, 1},
              {"sauAdjustDamageToPlayers", 1, 0}, {"sauGiveItem", 3, 0}, {"sauIsPlayer", 1, 1},
              {"sauIsActivePlayer", 1, 1}})
        {
            mHarness.declare(name, words, results);
        }
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        ClCharacterManager::reset();
        LevelCharacters::unloadEnemies();
        QzPlayerManagement::hostReset();
        ScriptTest::TearDown();
    }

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
    static ClScriptObj* object(int ref) { return ClScript::getNativeObject(header(ref)); }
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
    EXPECT_EQ(call("sauGetPlayer", {3u}), 0u);
    EXPECT_EQ(call("sauGetPlayer", {u(-1)}), 0u);
    EXPECT_EQ(call("sauResolvePlayer", {0u}), u(sChildRef));
    EXPECT_EQ(call("sauResolvePlayer", {2u}), u(sChildRef)) << "Brenna";
    EXPECT_EQ(call("sauResolvePlayer", {1u}), 0u) << "no Tavik";
    EXPECT_EQ(call("sauIsPlayer", {u(sChildRef)}), 1u);
    EXPECT_EQ(call("sauIsPlayer", {u(sGoblinRef)}), 0u);
    EXPECT_EQ(call("sauIsActivePlayer", {u(sChildRef)}), 1u);
    EXPECT_EQ(call("sauIsActivePlayer", {0u}), 0u);
}

TEST_F(QzCharacterWrappersTest, RangesFallBackToTheRecordOnTheirOwnUnsetValue)
{
    ClEnemyRecord record = *sGoblin->mpEnemyRecord;
    record.mCloseFollowRange = 3.0f;
    record.mFarFollowRange = 6.0f;
    record.mExtremeFollowRange = 9.0f;
    record.mVisionRange = 20.0f;
    record.mVisionCone = 1.5f;
    sGoblin->mpEnemyRecord = &record;
    run("sauSetFollowDistances", {u(sGoblinRef), f(0.0f), f(12.0f), f(0.0f)});
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mCloseFollowRange, 3.0f);
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mFarFollowRange, 12.0f);
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mExtremeFollowRange, 9.0f);
    run("sauSetVisionData", {u(sGoblinRef), f(-1.0f), f(0.0f)});
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mVisionRange, 20.0f);
    EXPECT_FLOAT_EQ(sGoblin->mCharacterStats.mVisionCone, 0.0f) << "0 is a value, not the default";

    run("sauSetFactionID", {u(sGoblinRef), 7u});
    EXPECT_EQ(call("sauGetFactionID", {u(sGoblinRef)}), 7u);
    EXPECT_EQ(call("sauGetFactionID", {u(sPropRef)}), u(-1));

    // The first call sets the jump target, the second only clears it.
    run("sauSetJumpTarget", {u(sGoblinRef), f(1.0f), f(2.0f), f(3.0f)});
    EXPECT_TRUE(sGoblin->mHasJumpTarget);
    EXPECT_FLOAT_EQ(sGoblin->mJumpTarget.y, 2.0f);
    run("sauSetJumpTarget", {u(sGoblinRef), f(7.0f), f(7.0f), f(7.0f)});
    EXPECT_FALSE(sGoblin->mHasJumpTarget);
    EXPECT_FLOAT_EQ(sGoblin->mJumpTarget.y, 2.0f);
    sGoblin->mpEnemyRecord = nullptr;
}

TEST_F(QzCharacterWrappersTest, HealthIsSetComparedAndReadAsARatio)
{
    run("sauSetHP", {u(sGoblinRef), 50u, 30u});
    EXPECT_EQ(sGoblin->mCharacterStats.mHP, 50);
    EXPECT_EQ(sGoblin->mCharacterStats.mMaxHP, 50);
    run("sauSetHP", {u(sGoblinRef), u(-1), u(-1)});
    EXPECT_EQ(sGoblin->mCharacterStats.mHP, 50);
    run("sauSetHP", {u(sGoblinRef), 30u, 40u});
    EXPECT_FLOAT_EQ(NativeCallHarness::asFloat(call("sauGetCharacterHealth", {u(sGoblinRef)})), 0.75f);
    struct Case
    {
        int mOp, mValue;
        uint32_t mAnswer;
    };
    const Case cases[] = {{0, 31, 1u}, {1, 30, 1u}, {2, 30, 1u}, {3, 31, 0u}, {4, 29, 1u}, {5, 0, 0u}, {-1, 0, 0u}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(call("sauCompareCharacterHealth", {u(sGoblinRef), u(c.mOp), u(c.mValue)}), c.mAnswer) << c.mOp;
    }
    EXPECT_EQ(call("sauCompareCharacterHealth", {u(sPropRef), 2u, 0u}), 0u);
    sGoblin->mCharacterStats.mMaxHP = 0;
    EXPECT_FLOAT_EQ(NativeCallHarness::asFloat(call("sauGetCharacterHealth", {u(sGoblinRef)})), 0.0f);

    // Players only: half, twice, leaves a quarter.
    sChild->mDamageFactor = 2.0f;
    sGoblin->mDamageFactor = 2.0f;
    run("sauAdjustDamageToPlayers", {f(0.5f)});
    run("sauAdjustDamageToPlayers", {f(0.5f)});
    EXPECT_FLOAT_EQ(sChild->mDamageFactor, 0.5f);
    EXPECT_FLOAT_EQ(sGoblin->mDamageFactor, 2.0f);
    run("sauGiveItem", {u(sChildRef), 0u, 0u});
}

TEST_F(QzCharacterWrappersTest, TheNearestObjectiveOfAChainEndsOnAnyCycle)
{
    ClObjectiveObj* o[3];
    for (int i = 0; i < 3; ++i)
    {
        o[i] = static_cast<ClObjectiveObj*>(object(maObjectiveRefs[i]));
    }
    // From the goblin at the origin: 5, 2 and 2; ties keep the earlier one.
    o[0]->setPosition(ClVector3d(5, 0, 0));
    o[1]->setPosition(ClVector3d(0, 2, 0));
    o[2]->setPosition(ClVector3d(0, -2, 0));
    o[0]->mpNextObjective = o[1];
    o[1]->mpNextObjective = o[2];
    EXPECT_EQ(call("sauGetNearestObjectiveInChain", {u(maObjectiveRefs[0]), u(sGoblinRef)}), u(maObjectiveRefs[1]));
    o[2]->mpNextObjective = o[0];
    EXPECT_EQ(call("sauGetNearestObjectiveInChain", {u(maObjectiveRefs[0]), u(sGoblinRef)}), u(maObjectiveRefs[1]));
    // A cycle that never comes back to the first still ends.
    o[2]->mpNextObjective = o[1];
    EXPECT_EQ(call("sauGetNearestObjectiveInChain", {u(maObjectiveRefs[0]), u(sGoblinRef)}), u(maObjectiveRefs[1]));
    EXPECT_EQ(call("sauGetNearestObjectiveInChain", {u(sGoblinRef), u(sGoblinRef)}), 0u) << "not an objective";
}
