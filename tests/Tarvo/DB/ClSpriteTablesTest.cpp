/*
 * Loads rows into the sprite, sprite motion, sprite power and sprite capture tables and checks how
 * records are found and what each column turns into. Every test builds an image, loads it by table
 * name and then asks the table's singleton for records by ID, name or row. Most rows are sparse,
 * so the expected values also fix the defaults. The motion test goes further and sends a fully
 * filled row through writeSpriteMotionRows(), to show that the writer and the table agree on the
 * columns.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpriteMotionDB.h"
#include "Tarvo/DB/ClSpritePowerDB.h"

namespace
{
using Value = DbWriter::Value;
using ClSpriteTablesTest = DbFixture;

TEST_F(ClSpriteTablesTest, SpritesByIdPowerAndName)
{
    // The first row has a bone of 0 and the third has no bone column, which covers both ways to
    // reach the default bone. Only the middle row has a name and a power.
    ASSERT_TRUE(load("SpriteDB", DbWriter()
                                     .row()
                                     .setInt("BONE_ID", 0)
                                     .row()
                                     .setInt("ID", 4)
                                     .setString("NAME", "Flit")
                                     .setInt("BONE_ID", 3)
                                     .setInt("POWER_ID", 9)
                                     .setInt("EFFECT_TRACKING_4", 11)
                                     .set("TYPE_SYMBOL", Value::symbol("FIRE"))
                                     .setString("CONFINED_MOTION_TYPE", "Hover")
                                     .row()
                                     .setInt("ID", 5)
                                     .write()));
    const ClSpriteDB& db = ClSpriteDB::instance();
    const ClSpriteRecord* plain = db.getDefaultRecord();
    ASSERT_NE(plain, nullptr);
    const ClSpriteRecord* flit = db.getRecordByName("Flit");
    ASSERT_NE(flit, nullptr);
    // ID, power, name text and name symbol are four ways to the same record, so the pointers must
    // be equal.
    EXPECT_EQ(db.getRecordByID(4), flit);
    EXPECT_EQ(db.getRecordBySpritePower(9), flit);
    EXPECT_EQ(db.getRecordByName(QzMakeSymbol("Flit")), flit);
    // The cast picks the overload for text, as getRecordByName() also takes a symbol.
    EXPECT_EQ(db.getRecordByName(static_cast<const char*>(nullptr)), nullptr);
    // Name lookup keeps case.
    EXPECT_EQ(db.getRecordByName("flit"), nullptr);
    // A bone of 0, or none, is bone 6.
    EXPECT_EQ(plain->mBoneID, 6);
    EXPECT_EQ(db.getRecordByID(5)->mBoneID, 6);
    EXPECT_EQ(flit->mBoneID, 3);
    EXPECT_EQ(plain->mSpriteSymbol, SYMBOL_NULL);
    EXPECT_EQ(plain->mEatsFruitWithinDist, 10.0f);
    EXPECT_EQ(plain->mEatsFruitInSecs, 4.0f);
    // The number at the end of the column is the array index, so EFFECT_TRACKING_4 fills entry 4.
    EXPECT_EQ(flit->mEffectTracking[4], 11);
    EXPECT_EQ(flit->mTypeNameSymbol, QzMakeSymbol("FIRE"));
    EXPECT_STREQ(flit->mpConfinedConvictionMotionType, "Hover");
    // A motion name whose column is missing is null, so users of the record have to check it.
    EXPECT_EQ(flit->mpLeisurelyConvictionMotionType, nullptr);
}

TEST_F(ClSpriteTablesTest, MotionsByExactName)
{
    // Only the name and the top speed are given, so the other values checked on this record are
    // the table's defaults, including an ID of -1.
    ASSERT_TRUE(
        load("SpriteMotionDB", DbWriter().row().setString("NAME", "Hover").setFloat("F_MAX_SPEED", 8.0f).write()));
    const ClSpriteMotionRecord* hover = ClSpriteMotionDB::instance().getRecordByName("Hover");
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(ClSpriteMotionDB::instance().getRecordByName("hover"), nullptr);
    EXPECT_EQ(ClSpriteMotionDB::instance().getRecordByName(nullptr), nullptr);
    EXPECT_EQ(hover->mID, -1);
    EXPECT_EQ(hover->mFMaxSpeed, 8.0f);
    EXPECT_EQ(hover->mFMaxDeltaTheta, 2.0f);
    EXPECT_FLOAT_EQ(hover->mFTerminalSpeed, -1.2f);
    EXPECT_EQ(hover->mFMaxZOffset, 7.0f);

    // The row writer names every column the table reads.
    SpriteMotionRow row;
    row.mId = 5;
    row.mName = "Dart";
    float next = 0.5f;
    // Gives the 17 floats the distinct values 0.5, 1.5 and so on up to 16.5, so two swapped
    // columns cannot pass unnoticed. All of them are exact in a float, which allows a plain
    // equality check later.
    for (float* f :
         {&row.mMinDeltaTheta, &row.mMaxDeltaTheta, &row.mMaxSpeed, &row.mSwarmTargetRadius, &row.mSwarmTargetMinTime,
          &row.mSwarmTargetMaxTime, &row.mObjectiveApproachSpeed, &row.mMinZOffset, &row.mMaxZOffset,
          &row.mMinBeckonedZOffset, &row.mMaxBeckonedZOffset, &row.mStartClimbThreshold, &row.mStartGlideThreshold,
          &row.mTerminalSpeed, &row.mClimbingSpeed, &row.mFlapAccel, &row.mGravAccel})
    {
        *f = next;
        next += 1.0f;
    }
    row.mMotionType = 3;
    // The first image is removed before the second is loaded. The hover record belongs to the
    // first one and is not used after this.
    ClDB::unload(QzMakeSymbol("SpriteMotionDB"));
    ASSERT_TRUE(load("SpriteMotionDB", writeSpriteMotionRows({row})));
    const ClSpriteMotionRecord* dart = ClSpriteMotionDB::instance().getRecordByName("Dart");
    ASSERT_NE(dart, nullptr);
    EXPECT_EQ(dart->mID, 5);
    EXPECT_EQ(dart->mMotionType, 3);
    // The order must match the list of row fields above, entry by entry, because the check works
    // out the expected value from the index alone. A new column has to go into both lists at the
    // same place.
    const float read[] = {dart->mFMinDeltaTheta,
                          dart->mFMaxDeltaTheta,
                          dart->mFMaxSpeed,
                          dart->mFSwarmTargetRadius,
                          dart->mFSwarmTargetMinTime,
                          dart->mFSwarmTargetMaxTime,
                          dart->mFObjectiveApproachSpeed,
                          dart->mFMinZOffset,
                          dart->mFMaxZOffset,
                          dart->mFMinBeckonedZOffset,
                          dart->mFMaxBeckonedZOffset,
                          dart->mFStartClimbThreshhold,
                          dart->mFStartGlideThreshhold,
                          dart->mFTerminalSpeed,
                          dart->mFClimbingSpeed,
                          dart->mFFlapAccel,
                          dart->mFGravAccel};
    for (size_t i = 0; i < std::size(read); ++i)
    {
        // Entry i was written as 0.5 + i, so a failure names the column that went astray.
        EXPECT_EQ(read[i], 0.5f + float(i)) << "column " << i;
    }
}

TEST_F(ClSpriteTablesTest, PowersById)
{
    ASSERT_TRUE(load("SpritePowerDB", DbWriter()
                                          .row()
                                          .setInt("ID", 2)
                                          .setFloat("RADIUS", 4.0f)
                                          .set("STRING_HUD", Value::symbol("XU_POWER"))
                                          .setBool("SAFE_INSIDE_ATTACK", true)
                                          .write()));
    const ClSpritePowerRecord* power = ClSpritePowerDB::instance().getRecordByID(2);
    ASSERT_NE(power, nullptr);
    // An ID that no row has gives null.
    EXPECT_EQ(ClSpritePowerDB::instance().getRecordByID(0), nullptr);
    EXPECT_EQ(power->getRadius(), 4.0f);
    // From here on, the values that the row does not give show the defaults: a duration of 5,
    // sound numbers of -1 and a refire delay of 2.
    EXPECT_EQ(power->getDuration(), 5.0f);
    EXPECT_EQ(power->getTitleSymbolHUD(), QzMakeSymbol("XU_POWER"));
    EXPECT_EQ(power->getStartupSoundBank(), -1);
    EXPECT_EQ(power->getRepeatingSoundCue(), -1);
    EXPECT_EQ(power->getInvulnerabilintyPFXRefireDelay(), 2.0f);
    EXPECT_TRUE(power->getSafeInside());

    // A record set up by initialize(), without any table, starts with the same duration and the
    // same -1 for sounds as a loaded row.
    ClSpritePowerRecord fresh;
    fresh.initialize();
    EXPECT_EQ(fresh.getDuration(), 5.0f);
    EXPECT_EQ(fresh.getStartupSoundCue(), -1);
    EXPECT_EQ(fresh.getMultiplier(), 0.0f);
}

TEST_F(ClSpriteTablesTest, CapturePathsTimesAndPlacement)
{
    // The first row gives a path of ten floats, a full orientation and a scale with one value
    // instead of three. The second has no name and no lists.
    ASSERT_TRUE(load("SpriteCaptureDB", DbWriter()
                                            .row()
                                            .setString("NAME", "Flit")
                                            .setString("PAINTED", "flit_painted")
                                            .setFloat("TOTAL_TIME", 20.0f)
                                            .set("TARGET_LIST", Value::floats({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}))
                                            .set("VECTOR_ORIENT", Value::floats({0, 90, 180}))
                                            .set("VECTOR_SCALE", Value::floats({2}))
                                            .row()
                                            .setFloat("TOTAL_TIME", 1.0f)
                                            .write()));
    const ClSpriteCaptureDB& db = ClSpriteCaptureDB::instance();
    EXPECT_EQ(db.getRecordCount(), 2u);
    const ClSpriteCaptureRecord* flit = db.getRecord("Flit");
    ASSERT_NE(flit, nullptr);
    // Names are matched with their case, and a null name finds nothing.
    EXPECT_EQ(db.getRecord("flit"), nullptr);
    EXPECT_EQ(db.getRecord(nullptr), nullptr);
    EXPECT_EQ(db.getRecord(""), nullptr);
    EXPECT_STREQ(flit->getPaintedPicName(), "flit_painted");
    // The record reports one less than the column: 20 becomes 19.
    EXPECT_FLOAT_EQ(flit->getTotalTime(), 19.0f);
    // Ten path floats make two stages; the row without a list has none.
    EXPECT_EQ(flit->getNumStages(), 2);
    EXPECT_EQ(flit->getPathCoordinate(9), 9.0f);
    // Outside the path reads 0.
    EXPECT_EQ(flit->getPathCoordinate(10), 0.0f);
    EXPECT_EQ(flit->getPathCoordinate(-1), 0.0f);
    const float pi = 3.14159265f;
    // The column holds degrees and the record radians, so 90 becomes pi / 2 and 180 becomes pi.
    EXPECT_FLOAT_EQ(flit->getOrientation().y, pi / 2);
    EXPECT_FLOAT_EQ(flit->getOrientation().z, pi);
    // The list has only the x value, and the missing y is filled with 1. The offset has no column
    // at all and reads 0.
    EXPECT_EQ(flit->getScale().x, 2.0f);
    EXPECT_EQ(flit->getScale().y, 1.0f);
    EXPECT_EQ(flit->getOffset().z, 0.0f);

    // Without a name the row cannot be looked up by one, so it is fetched by its position.
    const ClSpriteCaptureRecord* nameless = db.getRow(1);
    EXPECT_EQ(nameless->mID, -1);
    EXPECT_EQ(nameless->getNumStages(), 0);
    EXPECT_EQ(nameless->getPathCoordinate(0), 0.0f);
    // With no orientation column z is 1, a default that is returned as it stands and not converted
    // from degrees.
    EXPECT_EQ(nameless->getOrientation().z, 1.0f);
}
} // namespace
