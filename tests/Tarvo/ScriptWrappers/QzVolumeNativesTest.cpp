// The natives that act on every character in a volume, on characters wearing
// the goblin figure with their collision volumes registered.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/CharacterScene.h"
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

constexpr float scHalfPi = 1.5707964f;

// A goblin (faction 2) at the origin and a child (faction 0) 4 along x, and
// the script object that deals or gives, turned a quarter about z.
class QzVolumeNativesTest : public CharacterSceneTest
{
protected:
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startScene({"INP_FALLING"});
        EnemyRow child;
        child.mName = "Brenna";
        child.mFaction = 0;
        child.mMaxHitPoints = 40;
        loadEnemies({EnemyRow{}, child});
        // The area damage is the larger.
        AttackRow slash{7, "Slash", 3, "1"};
        slash.mAoeRadius = 1.0f;
        slash.mAoeDamage = 5;
        loadTable("AttackDB", writeAttackRows({slash}));
        ClScript::clearSavedState();
        ClScript::initialize();
        sGiverRef = mHarness.mBuilder.addObject(mHarness.mBuilder.addClass("Giver"), "giver");
        for (const auto& [name, words] : {std::pair{"sauApplyDamageToCylinder", 9},
                                          {"sauApplyHealthToCylinder", 7},
                                          {"sauApplyDamageToBox", 10},
                                          {"sauApplyHealthToBox", 8},
                                          {"sauActivateFallingAnims", 4}})
        {
            mHarness.declare(name, words, 0);
        }
        ASSERT_TRUE(mHarness.load());
        place(mGoblin, "Goblin", ClVector3d(0.0f, 0.0f, 0.0f));
        place(mChild, "Brenna", ClVector3d(4.0f, 0.0f, 0.0f));
        ClCollisionManager::smManager.process();
        mChild.mCharacterStats.mHP = 20;
    }
    void TearDown() override
    {
        if (!IsSkipped())
        {
            remove(mGoblin);
            remove(mChild);
            ClScript::reset();
        }
        CharacterSceneTest::TearDown();
    }
    static void bind()
    {
        QzRegUtilWrappers();
        QzRegCharacterWrappers();
        ClScriptObj* giver = QzMakeScriptObject();
        giver->setRotation(ClVector3d(0.0f, 0.0f, scHalfPi));
        ClScript::initializeObject(ClScript::refToHeader(sGiverRef), giver);
    }
    std::pair<int, int> hp() const { return {mGoblin.mCharacterStats.mHP, mChild.mCharacterStats.mHP}; }

    static inline int sGiverRef = 0;
    NativeCallHarness mHarness{&bind};
    ClCharacterObj mGoblin, mChild;
};

// Damage takes the attack's larger amount, to faction 0 by the first flag and
// to the other factions by the second; a box is turned by the attacker.
TEST_F(QzVolumeNativesTest, DamageInAVolumeStrikesTheFactionsItsFlagsName)
{
    const struct
    {
        const char* mWhat;
        const char* mNative;
        std::vector<uint32_t> mShape; // centre, then radius and height or width, height and depth
        int mAttack;
        bool mZero, mOthers;
        std::pair<int, int> mLoss; // goblin's, child's
    } cases[] = {
        {"cylinder on the child, faction 0",
         "sauApplyDamageToCylinder",
         {f(4), f(0), f(0), f(1), f(3)},
         7,
         true,
         false,
         {0, 5}},
        {"cylinder on the child, others only",
         "sauApplyDamageToCylinder",
         {f(4), f(0), f(0), f(1), f(3)},
         7,
         false,
         true,
         {0, 0}},
        {"cylinder on the goblin, others",
         "sauApplyDamageToCylinder",
         {f(0), f(0), f(0), f(1), f(3)},
         7,
         false,
         true,
         {5, 0}},
        {"no such attack", "sauApplyDamageToCylinder", {f(0), f(0), f(0), f(1), f(3)}, 8, true, true, {0, 0}},
        // 6 wide along x would reach both; turned a quarter it is 1 wide there.
        {"box turned by the attacker",
         "sauApplyDamageToBox",
         {f(2), f(0), f(1), f(6), f(3), f(1)},
         7,
         true,
         true,
         {0, 0}},
        {"box 6 deep: both", "sauApplyDamageToBox", {f(2), f(0), f(1), f(1), f(3), f(6)}, 7, true, true, {5, 5}},
    };
    for (const auto& c : cases)
    {
        mGoblin.mCharacterStats.mHP = 10;
        mChild.mCharacterStats.mHP = 20;
        // A blow lands once per striker in a while; each case starts afresh.
        mGoblin.mStruckByHistory.reset();
        mChild.mStruckByHistory.reset();
        std::vector<uint32_t> words = {u(sGiverRef)};
        words.insert(words.end(), c.mShape.begin(), c.mShape.end());
        words.insert(words.end(), {u(c.mAttack), u(c.mZero), u(c.mOthers)});
        mHarness.invoke(c.mNative, words);
        EXPECT_EQ(hp(), std::pair(10 - c.mLoss.first, 20 - c.mLoss.second)) << c.mWhat;
    }
}

// Health in a volume reaches faction 0 only, its amount cut toward zero (a
// NaN gives none); falling animations start for every character in a sphere.
TEST_F(QzVolumeNativesTest, HealthReachesFactionZeroAndFallingStartsInTheSphere)
{
    mGoblin.mCharacterStats.mHP = 4;
    const struct
    {
        const char* mWhat;
        const char* mNative;
        std::vector<uint32_t> mShape;
        float mAmount;
        std::pair<int, int> mHp;
    } cases[] = {
        {"cylinder over both", "sauApplyHealthToCylinder", {f(2), f(0), f(0), f(5), f(3)}, 2.9f, {4, 22}},
        {"box over both", "sauApplyHealthToBox", {f(2), f(0), f(1), f(1), f(3), f(8)}, 3.0f, {4, 25}},
        {"not a number",
         "sauApplyHealthToCylinder",
         {f(2), f(0), f(0), f(5), f(3)},
         std::numeric_limits<float>::quiet_NaN(),
         {4, 25}},
        {"missing the child", "sauApplyHealthToCylinder", {f(0), f(0), f(0), f(1), f(3)}, 5.0f, {4, 25}},
    };
    for (const auto& c : cases)
    {
        std::vector<uint32_t> words = {u(sGiverRef)};
        words.insert(words.end(), c.mShape.begin(), c.mShape.end());
        words.push_back(f(c.mAmount));
        mHarness.invoke(c.mNative, words);
        EXPECT_EQ(hp(), c.mHp) << c.mWhat;
    }

    const int falling = input("INP_FALLING");
    ASSERT_GT(falling, 0);
    mHarness.invoke("sauActivateFallingAnims", {f(0), f(0), f(1), f(1.5f)});
    EXPECT_TRUE(mGoblin.isInputSet(falling));
    EXPECT_FALSE(mChild.isInputSet(falling)) << "outside the sphere";
}
} // namespace
