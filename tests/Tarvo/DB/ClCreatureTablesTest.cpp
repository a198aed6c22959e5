/*
 * Checks the tables for enemies, linked animations, props, pickups, automatic traversals and
 * character moves. Each test writes an image with DbWriter, loads it by table name through the
 * fixture and queries the table's single instance(). The queries show how each table is keyed: by
 * name in any case, by exact symbol, by id, by row index or by a combination of name lists. The
 * field checks cover values worked out from a column as well as the defaults for columns a row
 * leaves out.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "Tarvo/DB/ClAutoTraverseDB.h"
#include "Tarvo/DB/ClCharacterMoveDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/DB/ClPickupDB.h"
#include "Tarvo/DB/ClPropDB.h"
#include "support/LogLines.h"

namespace
{
using Value = DbWriter::Value;
using ClCreatureTablesTest = DbFixture;

TEST_F(ClCreatureTablesTest, EnemiesByNameWithDerivedFields)
{
    ASSERT_TRUE(load("EnemyDB", DbWriter()
                                    .row()
                                    .setString("NAME", "goblin")
                                    .setInt("MAX_HP", 40)
                                    .setFloat("FLIGHT_MAX_ROLL", 90.0f)
                                    .setString("META_ATTACK_VULNERABILITIES", "1 4")
                                    .setInt("BLOCKC_MAX_LEVEL", 2)
                                    .setFloat("CHAR_DAMAGE_MULTIPLIER_HARD_DIFF", 2.5f)
                                    .set("HUD_NAME_STRING_ID", Value::symbol("XU_GOBLIN"))
                                    .setInt("MUSIC_THREAT_LEVEL", 3)
                                    .row()
                                    .setString("NAME", "Troll")
                                    .setString("META_ATTACK_VULNERABILITIES", "")
                                    .write()));
    const ClEnemyDB& db = ClEnemyDB::instance();
    // The name is found whatever its case, while a null or unknown name gives null.
    const ClEnemyRecord* goblin = db.getEnemyRecord("GoBLIN");
    ASSERT_NE(goblin, nullptr);
    EXPECT_EQ(db.getEnemyRecord(nullptr), nullptr);
    EXPECT_EQ(db.getEnemyRecord("ogre"), nullptr);
    // The id is not a column of its own here: it is the symbol of the row's name, held as an int,
    // and equals the symbol in mHashedName.
    EXPECT_EQ(goblin->mID, int(QzMakeSymbol("goblin")));
    EXPECT_TRUE(goblin->mHashedName.hasBeenSet());
    EXPECT_EQ(goblin->mHashedName.getSymbol(), QzMakeSymbol("goblin"));
    // The one MAX_HP column fills both fields.
    EXPECT_EQ(goblin->mUntouchedMaxHitPoints, 40);
    EXPECT_EQ(goblin->mMaxHitPoints, 40);
    const float pi = 3.14159265f;
    // Angles are written in degrees and kept in radians, so 90 becomes pi / 2. The tilt has no
    // column here and shows its default, pi / 6 or 30 degrees.
    EXPECT_FLOAT_EQ(goblin->mMaxRoll, pi / 2);
    EXPECT_FLOAT_EQ(goblin->mMaxTilt, pi / 6);
    // Bits 1 and 4 give 2 + 16 = 18.
    EXPECT_EQ(goblin->mMetaAttackVulnerabilityMask, 18u);
    // The letter in BLOCKC picks index 2, and the levels without a column stay at -1.
    EXPECT_EQ(goblin->mBlockLevelMax[2], 2);
    EXPECT_EQ(goblin->mBlockLevelMax[0], -1);
    // The HARD column is index 2 of the multipliers; the others stay at 1, which changes nothing
    // when multiplied.
    EXPECT_EQ(goblin->mDifficultyDamageAmplifier[2], 2.5f);
    EXPECT_EQ(goblin->mDifficultyDamageAmplifier[0], 1.0f);
    // This column already holds a symbol in the image, unlike NAME, which is text.
    EXPECT_EQ(goblin->mHudNameStringId, QzMakeSymbol("XU_GOBLIN"));
    EXPECT_EQ(goblin->mMusicThreatLevel, 3);
    EXPECT_FLOAT_EQ(goblin->mTargetInFrontAngle, 8.11f);
    EXPECT_EQ(goblin->mBlockTimeout, -1.0f);

    const ClEnemyRecord* troll = db.getEnemyRecord("troll");
    // Without MAX_HP an enemy has one hit point, not zero.
    EXPECT_EQ(troll->mMaxHitPoints, 1);
    // Goblin's row overrides the roll limit; the default seen here is pi / 3, or 60 degrees.
    EXPECT_FLOAT_EQ(troll->mMaxRoll, pi / 3);
    EXPECT_EQ(troll->mMetaAttackVulnerabilityMask, 0xFFFFFFFFu);
    EXPECT_EQ(troll->mFactionID, 1);
    EXPECT_EQ(troll->mMass, 100.0f);
}

TEST_F(ClCreatureTablesTest, LinkedAnimationsMatchTheirThreeLists)
{
    ASSERT_TRUE(load("LinkedAnimDB", DbWriter()
                                         .row()
                                         .setString("MY_ENEMY_NAME", "Tavik Goblin")
                                         .setString("VICTIM_ENEMY_NAME", "Goblin")
                                         .setString("ATTACKER_ENEMY_NAME", "Tavik  Orrin")
                                         .setInt("LINKED_ANIM_TYPE", 1)
                                         .setString("FROM_ANIM_ID", "3 4")
                                         .row()
                                         .setString("MY_ENEMY_NAME", "Tavik")
                                         .setString("VICTIM_ENEMY_NAME", "Goblin")
                                         .setString("ATTACKER_ENEMY_NAME", "Tavik")
                                         .setInt("LINKED_ANIM_TYPE", 1)
                                         .setString("ATTACKER_ENEMY_NAME", "Tavik")
                                         .row()
                                         .setString("MY_ENEMY_NAME", "a b c d e f g")
                                         .write()));
    const ClLinkedAnimDB& db = ClLinkedAnimDB::instance();
    const ClLinkedAnimRecord* first = db.getRow(0);
    // The attacker list was written with two spaces between its names, and that must not count as
    // an empty third name.
    EXPECT_EQ(first->mNumAttackerEnemyDBIDs, 2);
    EXPECT_EQ(first->mAttackerEnemyDBSymbols[1], int(QzMakeSymbol("Orrin")));
    EXPECT_EQ(first->mNumFromAnimIds, 2);
    EXPECT_EQ(first->mFromAnimId[1], 4);
    // Two numbers were read, so the slots after them keep -1.
    EXPECT_EQ(first->mFromAnimId[2], -1);
    EXPECT_EQ(first->mNumInputs, 0);
    EXPECT_EQ(first->mMaxWindow, -1.0f);
    EXPECT_EQ(first->mSteeringRate, 180.0f);
    // The row lists seven names and only five are kept. The extra ones do not make the load fail.
    EXPECT_EQ(db.getRow(2)->mNumMyEnemyDBIDs, 5);

    // One lookup and the row it should find. mIndex counts among the matching rows, not among all
    // rows of the table.
    struct Query
    {
        const char* mWhat;
        const char *mCharacter, *mVictim, *mAttacker;
        unsigned int mType;
        int mIndex;
        int mRow; // -1: none
    };
    // Rows 0 and 1 both match Tavik against Goblin with type 1, so index 0 gives row 0, index 1
    // gives row 1 and index 2 gives nothing. Orrin is the second attacker of row 0, which shows
    // that any name in a list can match. Brenna is in no list, so the first argument counts too,
    // even when victim and attacker fit.
    const Query queries[] = {
        {"first match", "Tavik", "Goblin", "Tavik", 1, 0, 0},
        {"second match", "Tavik", "Goblin", "Tavik", 1, 1, 1},
        {"no third", "Tavik", "Goblin", "Tavik", 1, 2, -1},
        {"either attacker", "Goblin", "Goblin", "Orrin", 1, 0, 0},
        {"other type", "Tavik", "Goblin", "Tavik", 2, 0, -1},
        {"asker takes no part", "Brenna", "Goblin", "Tavik", 1, 0, -1},
    };
    for (const Query& q : queries)
    {
        const ClLinkedAnimRecord* found =
            db.getLinkedAnimRecord(q.mCharacter, q.mVictim, q.mAttacker, q.mType, q.mIndex);
        EXPECT_EQ(found, q.mRow < 0 ? nullptr : db.getRow(uint32_t(q.mRow))) << q.mWhat;
    }
    // The order of the two names matters: Orrin stands in an attacker list and Goblin in the
    // victim lists, and the swapped pair finds nothing.
    EXPECT_TRUE(db.doesRecordExist(QzMakeSymbol("Orrin"), QzMakeSymbol("Goblin")));
    EXPECT_FALSE(db.doesRecordExist(QzMakeSymbol("Goblin"), QzMakeSymbol("Orrin")));
}

TEST_F(ClCreatureTablesTest, PropsShareTheirBankAndCheckTheirBox)
{
    ASSERT_TRUE(load("PropDB", DbWriter()
                                   .row()
                                   .setString("NAME", "Barrel")
                                   .setInt("BANK_ID", 7)
                                   .setInt("EXPLODE_BID", 9)
                                   .setFloat("BBOX_MAX_X", 1.0f)
                                   .setFloat("BBOX_MAX_Y", 1.0f)
                                   .setFloat("BBOX_MAX_Z", 1.0f)
                                   .setString("INCLUDE_ATTACK_MASK", "1")
                                   .row()
                                   .setString("NAME", "Plank")
                                   .setFloat("BBOX_MAX_X", 1.0f)
                                   .setFloat("BBOX_MAX_Y", 1.0f)
                                   .write()));
    const ClPropDB& db = ClPropDB::instance();
    const ClPropRecord* barrel = db.getPropRecordBySymbol(QzMakeSymbol("Barrel"));
    ASSERT_NE(barrel, nullptr);
    // The lookup compares symbols, and those depend on case, so unlike an enemy's name "barrel"
    // does not find "Barrel".
    EXPECT_EQ(db.getPropRecordBySymbol(QzMakeSymbol("barrel")), nullptr);
    // BANK_ID stands in for the bank columns a row leaves out. Barrel's 7 goes to both damage
    // banks and the second explosion bank, while EXPLODE_BID replaces it with 9 for the first
    // explosion bank alone.
    EXPECT_EQ(barrel->mDamageBID, 7);
    EXPECT_EQ(barrel->mDamageBID2, 7);
    EXPECT_EQ(barrel->mExplodeBID, 9);
    EXPECT_EQ(barrel->mExplodeBID2, 7);
    EXPECT_EQ(barrel->mDamageCID, 0);
    EXPECT_TRUE(barrel->mBBoxValid);
    // The text "1" names bit 1, so the mask is 2.
    EXPECT_EQ(barrel->mIncludeAttackMask, 2u);
    EXPECT_EQ(barrel->mFactionID, -1);
    EXPECT_EQ(barrel->mOnIdleParticleID, -1);
    const ClPropRecord* plank = db.getPropRecordBySymbol(QzMakeSymbol("Plank"));
    // Plank gives no Z maximum, so its box has no depth and is marked as not valid.
    EXPECT_FALSE(plank->mBBoxValid);
    // Plank has no BANK_ID to share, so its bank is 0, while its missing id is -1.
    EXPECT_EQ(plank->mDamageBID, 0);
    EXPECT_EQ(plank->mID, -1);
}

TEST_F(ClCreatureTablesTest, PickupsKeepAWorkingHealthCopy)
{
    ASSERT_TRUE(load("PickupDB", DbWriter()
                                     .row()
                                     .setInt("ID", 1)
                                     .setString("NAME", "Heart")
                                     .setInt("HEALTH_PERCENT", 25)
                                     .setString("ITEM_NAME", "Tooth")
                                     .write()));
    const ClPickupRecord* heart = ClPickupDB::instance().getRecord(QzMakeSymbol("Heart"));
    ASSERT_NE(heart, nullptr);
    // "Tooth" is the row's ITEM_NAME. The lookup goes by NAME alone, so it finds nothing.
    EXPECT_EQ(ClPickupDB::instance().getRecord(QzMakeSymbol("Tooth")), nullptr);
    // HEALTH_PERCENT fills both fields, so one copy can change while the other keeps the table's
    // value.
    EXPECT_EQ(heart->mUntouchedHealthPercent, 25);
    EXPECT_EQ(heart->mHealthPercent, 25);
    EXPECT_TRUE(heart->mItemName.hasBeenSet());
    // A name whose column is missing is left unset, which code can tell from a name that was
    // given.
    EXPECT_FALSE(heart->mPropAssetName.hasBeenSet());
    EXPECT_EQ(heart->mLifeSpan, 10.0f);
    EXPECT_EQ(heart->mPickupRadius, 1.5f);
    EXPECT_EQ(heart->mBounceHeight, 6.0f);
}

TEST_F(ClCreatureTablesTest, AutoTraversalsByIdAndName)
{
    // The load succeeds even though two of the four rows cannot be used; a bad id costs its own
    // row, not the table.
    ASSERT_TRUE(load("AutoTraverseDB", DbWriter()
                                           .row()
                                           .setInt("ID", 31)
                                           .setString("NAME", "Ledge")
                                           .setBool("JUMP", true)
                                           .row()
                                           .setString("NAME", "NoId")
                                           .row()
                                           .setInt("ID", 32)
                                           .setString("NAME", "TooFar")
                                           .row()
                                           .setInt("ID", 0)
                                           .setString("NAME", "Gap")
                                           .write()));
    const ClAutoTraverseDB& db = ClAutoTraverseDB::instance();
    // Rows without an id in 0 to 31 are left out, with a log line each.
    EXPECT_EQ(logCount("it is left out"), 2);
    EXPECT_EQ(db.getRowCount(), 2u);
    // Ids 31 and 0 are the two ends of the accepted range. Ledge is the first row and Gap the
    // last, so the argument is an id and not a row position.
    const ClAutoTraverseRecord* ledge = db.getRecord(31);
    ASSERT_NE(ledge, nullptr);
    EXPECT_EQ(db.getRecord("Ledge"), ledge);
    EXPECT_STREQ(db.getRecord(0)->maName, "Gap");
    // Ids just outside the range on either side give null.
    EXPECT_EQ(db.getRecord(32), nullptr);
    EXPECT_EQ(db.getRecord(-1), nullptr);
    // A row that was left out cannot be found by name either.
    EXPECT_EQ(db.getRecord("NoId"), nullptr);
    EXPECT_EQ(db.getRecord(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_TRUE(ledge->mbJump);
    EXPECT_EQ(ledge->mAnimBlendTime, 100);
    EXPECT_TRUE(ledge->mbAutoCorrect);
    EXPECT_EQ(ledge->mfAngularThreshold, 90.0f);
    EXPECT_EQ(ledge->mWalkAnimId, -1);

    ClDB::unload(QzMakeSymbol("AutoTraverseDB"));
    // The id lookup must forget its rows on unload, or it would still hand out a record of the old
    // image.
    EXPECT_EQ(db.getRecord(31), nullptr);
}

TEST_F(ClCreatureTablesTest, CharacterMovesByIndex)
{
    ASSERT_TRUE(load("CharacterMoveDB", DbWriter()
                                            .row()
                                            .set("CHARACTER", Value::symbol("Tavik"))
                                            .set("PSTORETAG", Value::symbol("/Moves/Spin"))
                                            .setInt("PSTORECOUNT", 2)
                                            .row()
                                            .write()));
    const ClCharacterMoveDB& db = ClCharacterMoveDB::instance();
    // The second row has no columns and still counts, so indices follow the rows as written.
    EXPECT_EQ(db.getRecordCount(), 2u);
    EXPECT_EQ(db.getRecord(0)->getHashedCharacter(), QzMakeSymbol("Tavik"));
    EXPECT_EQ(db.getRecord(0)->getPStoreTag(), QzMakeSymbol("/Moves/Spin"));
    EXPECT_EQ(db.getRecord(0)->getPStoreCount(), 2);
    // In the empty row symbols read as SYMBOL_NULL and the id as -1.
    EXPECT_EQ(db.getRecord(1)->getHashedWeaponIcon(), SYMBOL_NULL);
    EXPECT_EQ(db.getRecord(1)->mID, -1);
    // The index one past the last row gives null.
    EXPECT_EQ(db.getRecord(2), nullptr);
}
} // namespace
