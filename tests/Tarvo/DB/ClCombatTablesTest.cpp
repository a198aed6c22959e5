/*
 * Loads small hand-written images into the attack, weapon, projectile and difficulty tables and
 * checks the records that come out. In each test DbWriter lays out rows and columns, the fixture's
 * load hands the image to a table by name, and the test then asks that table's single instance()
 * for records. Fields whose column was written are compared with the derived value, and fields
 * without a column with their default. The difficulty test also depends on the engine's player
 * management, which is shared state, so it resets that before and after its own work.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClDifficultyDB.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "support/LogLines.h"

namespace
{
using Value = DbWriter::Value;
using Case = DbWriter::Case;
using ClCombatTablesTest = DbFixture;

// A profile that holds only its difficulty setting.
class DifficultyProfile final : public ClDummyProfile
{
public:
    uint8_t getIndex() const override { return 0; }
    // Reads mDifficulty afresh on each call, so a test can change the setting between two lookups
    // without attaching the profile again. Any other key answers 0.
    int getInt(const ClHashedString& key) const override
    {
        return key.getSymbol() == QzMakeSymbol("Difficulty") ? mDifficulty : 0;
    }
    int mDifficulty = 0;
};

TEST_F(ClCombatTablesTest, AttacksReadMasksInputsAndHitSounds)
{
    DbWriter attacks;
    attacks.row()
        .setInt("ID", 3)
        .setString("NAME", "Swipe")
        .setString("ATTACK_MASK", "0 3 33")
        .setString("META_ATTACK_MASK", "2")
        .setString("INPUTS", "4 5 6")
        .setInt("DOT_COUNT", 3)
        .setFloat("DOT_INTERVAL", 0.5f)
        .setInt("DOT_AMOUNT", 2)
        .setInt("DOT_RND", 50)
        .set("ON_HIT_SFX", Value::switchBlock({
                               Case{{int32_t(QzMakeSymbol("Goblin")), int32_t(QzMakeSymbol("Troll"))},
                                    Value::ints({1, 2, 3, 4, 5, 6, 7, 8})},
                               Case{{}, Value::ints({9, 10, 11, 12, 13, 14})},
                           }))
        .row()
        .setInt("ID", 4)
        .setString("NAME", "Slam")
        .setString("META_ATTACK_MASK", "2")
        .setString("AOE_META_ATTACK_MASK", "1");
    ASSERT_TRUE(load("AttackDB", attacks.write()));
    const ClAttackDB& db = ClAttackDB::instance();
    // The row says "Swipe", so the lookup by name ignores case. The lookup by id below must reach
    // the same record.
    const ClAttackRecord* swipe = db.getRecord("SWIPE");
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(db.getRecord(3u), swipe);
    EXPECT_EQ(db.getRecord(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(db.getRecord(9u), nullptr);
    // Each number in the text names a bit: 0 and 3 give 1 + 8 = 9, and 33 adds nothing.
    EXPECT_EQ(swipe->mAttackMask, 9u);
    // Without its own column the area's meta mask copies the attack's.
    EXPECT_EQ(swipe->mMetaAttackMask, 4u);
    EXPECT_EQ(swipe->mAOEMetaAttackMask, 4u);
    // Slam gives the area its own column, so bit 1 makes 2 here, although its meta mask is 4.
    EXPECT_EQ(db.getRecord("slam")->mAOEMetaAttackMask, 2u);
    // Swipe has no column for this field or the next two, so they show the table's defaults.
    EXPECT_EQ(swipe->mAOEFOV, 360.0f);
    EXPECT_EQ(swipe->mDamagesEnemies, 1);
    EXPECT_EQ(swipe->mStunTime, 3.0f);
    EXPECT_EQ(swipe->mNumInputs, 3);
    EXPECT_EQ(swipe->mInputs[2], 6);
    // Slots past the numbers that were read hold -1, not 0.
    EXPECT_EQ(swipe->mInputs[3], -1);
    // Damage over time with its amount; a row without one ticks for nothing.
    EXPECT_EQ(swipe->mDotCount, 3);
    EXPECT_EQ(swipe->mDotInterval, 0.5f);
    EXPECT_EQ(swipe->mDotAmount, 2);
    EXPECT_EQ(swipe->mDotRnd, 50);
    EXPECT_EQ(db.getRecord("slam")->mDotCount, 0);
    EXPECT_EQ(db.getRecord("slam")->mDotAmount, 0);

    struct Hit
    {
        const char* mCharacter;
        int mBank, mArmourBank;
    };
    // Only an entry's first name is compared; the nameless entry takes anyone.
    for (const Hit& hit : {Hit{"Goblin", 1, 7}, Hit{"Troll", 9, -1}, Hit{"Tavik", 9, -1}})
    {
        // Troll stands second in the first case's list, so it falls through to the nameless case,
        // whose bank is 9. That case lists six ids and so has no armour pair, which leaves the
        // armour bank at -1. Goblin's case lists eight, and the seventh is its armour bank.
        const ClSoundEffectMap* map = swipe->getSoundEffectMapForCharacter(ClHashedString(hit.mCharacter));
        ASSERT_NE(map, nullptr) << hit.mCharacter;
        EXPECT_EQ(map->mBankID, hit.mBank) << hit.mCharacter;
        EXPECT_EQ(map->mArmorAbsorbedBankID, hit.mArmourBank) << hit.mCharacter;
    }
    const ClSoundEffectMap* goblin = swipe->getSoundEffectMapForCharacter(ClHashedString("Goblin"));
    // Both names are counted, even though the lookup compares just the first.
    EXPECT_EQ(goblin->mCharacterIndexCount, 2);
    // The ids are told apart by position alone: the sixth is the killed cue and the eighth the
    // armour cue.
    EXPECT_EQ(goblin->mKilledCueID, 6);
    EXPECT_EQ(goblin->mArmorAbsorbedCueID, 8);
    // Slam has no ON_HIT_SFX column, so callers must be ready for a null map.
    EXPECT_EQ(db.getRecord("Slam")->getSoundEffectMapForCharacter(ClHashedString("Goblin")), nullptr);
}

// One malformed ON_HIT_SFX value makes the load of the whole table fail, so after each case the
// row's name must not be found.
TEST_F(ClCombatTablesTest, BadHitSoundsRefuseTheAttackTable)
{
    const std::vector<int32_t> seventeen(17, int32_t(QzMakeSymbol("Goblin")));
    struct Bad
    {
        const char* mWhat;
        Value mSounds;
        const char* mLog;
    };
    // The last case puts a plain zero word where an array belongs. It is reported with the same
    // text as an array of the wrong length.
    const Bad cases[] = {
        {"17 characters", Value::switchBlock({Case{seventeen, Value::ints({1, 2, 3, 4, 5, 6})}}), "17 characters"},
        {"5 ids", Value::switchBlock({Case{{}, Value::ints({1, 2, 3, 4, 5})}}), "needs 6 or 8"},
        {"no ids", Value::switchBlock({Case{{}, Value::word(0)}}), "needs 6 or 8"},
    };
    for (const Bad& bad : cases)
    {
        // The last two cases look for the same text. If the log were not cleared, the later one
        // would count two lines instead of one.
        ClDevConsole::reset();
        EXPECT_FALSE(load("AttackDB", DbWriter().row().setString("NAME", "x").set("ON_HIT_SFX", bad.mSounds).write()))
            << bad.mWhat;
        EXPECT_EQ(logCount(bad.mLog), 1) << bad.mWhat;
        EXPECT_EQ(ClAttackDB::instance().getRecord("x"), nullptr) << bad.mWhat;
    }
}

TEST_F(ClCombatTablesTest, WeaponsScaleTheirExtentsAndReadTrailColours)
{
    ASSERT_TRUE(load("WeaponDB", DbWriter()
                                     .row()
                                     .setString("NAME", "Sword")
                                     .setFloat("SCALE", 2.0f)
                                     .setFloat("MAXX_EXTENTS", 1.5f)
                                     .setFloat("TRAIL_MINZ_EXTENTS", -1.0f)
                                     .setInt("TRAIL_1_TOP_RIGHT_ALPHA", 7)
                                     .setInt("TRAIL_BOTTOM_LEFT_RED", 9)
                                     .setInt("WEAPON_ATTACK_HEAVY", 12)
                                     .setString("SECONDARY_AMMO_ITEM_NAME", "Gobstone")
                                     .setBool("IS_RANGED_WEAPON", true)
                                     .write()));
    const ClWeaponRecord* sword = ClWeaponDB::instance().getWeaponRecord("sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(ClWeaponDB::instance().getWeaponRecord(nullptr), nullptr);
    // Extents are multiplied by SCALE: 1.5 * 2 = 3 for the box, and -1 * 2 = -2 for the trail.
    EXPECT_EQ(sword->mMaxExtents[0], 3.0f);
    EXPECT_EQ(sword->mTrailMinExtents[2], -2.0f);
    // The number in the column name picks the trail, and alpha is the fourth channel. A column
    // name without a number, such as TRAIL_BOTTOM_LEFT_RED, fills trail 0. Channels that no column
    // sets stay at 255.
    EXPECT_EQ(sword->mTopRightColour[1][3], 7);
    EXPECT_EQ(sword->mTopRightColour[0][3], 255);
    EXPECT_EQ(sword->mBottomLeftColour[0][0], 9);
    EXPECT_EQ(sword->mBottomRightColour[2][1], 255);
    // The HEAVY column fills slot 2, and a slot without its column stays at -1.
    EXPECT_EQ(sword->mWeaponAttackSlots[2], 12);
    EXPECT_EQ(sword->mWeaponAttackSlots[0], -1);
    // The secondary ammo takes index 1 and is kept as the symbol of its name, not as text.
    EXPECT_EQ(sword->mAmmoItemNames[1], QzMakeSymbol("Gobstone"));
    EXPECT_EQ(sword->mNumSamples, 5);
    EXPECT_EQ(sword->mEnchantmentsEnabled, 1);
    EXPECT_EQ(sword->mInputWhenGiven, -1);
    EXPECT_TRUE(sword->mIsRangedWeapon);
}

TEST_F(ClCombatTablesTest, ProjectilesOrderTheirInaccuracies)
{
    ASSERT_TRUE(load("ProjectileDB", DbWriter()
                                         .row()
                                         .setInt("PROJECTILE_ID", 2)
                                         .setFloat("PROJECTILE_RANGE_INACCURACY_MIN", 4.0f)
                                         .setFloat("PROJECTILE_RANGE_INACCURACY_MAX", 2.0f)
                                         .setFloat("PROJECTILE_HEIGHT_INACCURACY_MIN", 1.0f)
                                         .setFloat("PROJECTILE_HEIGHT_INACCURACY_MAX", 3.0f)
                                         .setBool("PROJECTILE_DO_COLLISION", false)
                                         .write()));
    const ClProjectileRecord* stone = ClProjectileDB::instance().getRecordFromType(2);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(ClProjectileDB::instance().getRecordFromType(-1), nullptr);
    // The range was written as 4 to 2. The minimum is kept and the maximum raised to it, so the
    // range becomes 4 to 4, while the height's 1 to 3 is already in order and stays.
    EXPECT_EQ(stone->mRangeInaccuracyMin, 4.0f);
    EXPECT_EQ(stone->mRangeInaccuracyMax, 4.0f);
    EXPECT_EQ(stone->mHeightInaccuracyMax, 3.0f);
    // An explicit false replaces the default, while the character collision flag, which has no
    // column here, stays true.
    EXPECT_FALSE(stone->mDoCollision);
    EXPECT_TRUE(stone->mbCollideCharacters);
    EXPECT_EQ(stone->mAttackID, -1);
    EXPECT_EQ(stone->mSpeed, 50.0f);
    // 2.1 has no exact float form, so this compare allows for rounding; the neighbouring values
    // are exact.
    EXPECT_FLOAT_EQ(stone->mInitialDampen, 2.1f);
    EXPECT_EQ(stone->mMaxTurnRate, 100000.0f);
}

TEST_F(ClCombatTablesTest, DifficultyFollowsTheFirstPlayersProfile)
{
    // The next lookup relies on there being no player, so anything left in the player management
    // has to go first.
    QzPlayerManagement::hostReset();
    ClDifficultyDB& db = ClDifficultyDB::instance();
    ASSERT_TRUE(load("DifficultyDB", DbWriter()
                                         .row()
                                         .setInt("DIFFICULTY_ID", 0)
                                         .row()
                                         .setInt("DIFFICULTY_ID", 2)
                                         .setFloat("ENEMY_DAMAGE_PERCENT", 1.5f)
                                         .write()));
    // With no player there is no profile to read a setting from, and the lookup gives null
    // although the table is loaded.
    EXPECT_EQ(db.getDifficultyRecord(), nullptr);
    QzPlayerManagement::initialize(1);
    DifficultyProfile profile;
    QzPlayerManagement::findPlayer(1)->setProfile(&profile);
    struct Step
    {
        int mSetting;
        const ClDifficultyRecord* mExpected;
    };
    // The setting is matched against DIFFICULTY_ID and not used as a row index: setting 2 finds
    // row 1, and setting 1, which no row carries, finds nothing.
    for (const Step& s : {Step{0, db.getRow(0)}, Step{2, db.getRow(1)}, Step{1, nullptr}})
    {
        profile.mDifficulty = s.mSetting;
        EXPECT_EQ(db.getDifficultyRecord(), s.mExpected) << s.mSetting;
    }
    // The ENEMY_DAMAGE_PERCENT column fills the enemy attack factor. The player's factor has no
    // column here and stays at 1.
    EXPECT_EQ(db.getRow(1)->fEnemyAttackPercent, 1.5f);
    EXPECT_EQ(db.getRow(1)->fPlayerAttackPercent, 1.0f);
    // The profile lives on this function's stack, so the player has to let go of it before the
    // test returns.
    QzPlayerManagement::findPlayer(1)->setProfile(nullptr);
    QzPlayerManagement::hostReset();
}
} // namespace
