/*
 * Builds small table images with DbWriter, loads them into the config, level, text style and
 * camera tables, and checks the records those tables then hand out. In each test a chain of row()
 * and set calls makes the image, load() passes it to the table of the given name, and the table's
 * singleton is queried. The rows leave most columns out, so the checks pin defaults, inheritance
 * and fallbacks as much as stored values. The singletons are shared state, so a reference taken
 * before a load sees the rows that come with it.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/DB/ClTextStyleDB.h"

namespace
{
using Value = DbWriter::Value;
using ClGameTablesTest = DbFixture;

TEST_F(ClGameTablesTest, ConfigRowsFollowTheLevelName)
{
    const ClConfigDB& config = ClConfigDB::instance();
    // Before any image, the built-in defaults.
    ASSERT_NE(config.getCurrentRecord(), nullptr);
    // These two values differ from the ones a loaded row gets: mIntroFmvVolume is 0 here, but a
    // row that leaves the column out reads 1.
    EXPECT_EQ(config.getCurrentRecord()->mTickAttribs, 250);
    EXPECT_EQ(config.getCurrentRecord()->mIntroFmvVolume, 0.0f);

    ASSERT_TRUE(load("ConfigDB", DbWriter()
                                     .row()
                                     .setString("NAME", "default")
                                     .setInt("TICK_ATTRIBS", 99)
                                     .row()
                                     .setString("NAME", "a")
                                     .setInt("CINERAM", -5)
                                     .setFloat("COLOR_MODULATION_MULTIPLIER_GREEN", 0.5f)
                                     .setFloat("COLOR_MODULATION_MULTIPLIER_GREEN_2", 0.8f)
                                     .write()));
    // No level has been chosen yet, so the row named "default" is the current record.
    EXPECT_EQ(config.getCurrentRecord()->mTickAttribs, 99);
    EXPECT_EQ(config.getCurrentRecord()->mIntroFmvVolume, 1.0f);
    // The level path is cut down to its bare name and matched without regard to case:
    // "levels/A.wld" loses the directory and the extension, and "A" finds row "a".
    const ClConfigRecord* a = config.getConfigRecord("levels/A.wld");
    ASSERT_NE(a, nullptr);
    // The row stores CINERAM -5, which is not kept: the record holds 800 instead.
    EXPECT_EQ(a->mCineRAM, 800);
    // The column without a suffix fills entry 0, and entry 1, which has no column of its own,
    // reads the same 0.5. The _2 column fills entry 2 with 0.8. Red has no columns in this row, so
    // its entry 2 shows the default 0.9.
    EXPECT_EQ(a->maColorModulationMultiplierGreen[0], 0.5f);
    EXPECT_EQ(a->maColorModulationMultiplierGreen[1], 0.5f);
    EXPECT_EQ(a->maColorModulationMultiplierGreen[2], 0.8f);
    EXPECT_EQ(a->maColorModulationMultiplierRed[2], 0.9f);
    // The name ends at its first '.', even before a later '/'.
    EXPECT_EQ(config.getConfigRecord("a.b/c"), a);
    // A lookup by an unknown name gives null, but making that name the current level falls back to
    // the default row, the same record a null name returns. Callers of getCurrentRecord()
    // therefore still get a record.
    EXPECT_EQ(config.getConfigRecord("nowhere"), nullptr);
    ClConfigDB::instance().setCurrentLevel("nowhere");
    EXPECT_EQ(config.getCurrentRecord(), config.getConfigRecord(nullptr));
    ClConfigDB::instance().setCurrentLevel("a");
    EXPECT_EQ(config.getCurrentRecord(), a);

    // Without a time-of-day key the first entry; a time beyond the arrays is clamped.
    float red, green, blue;
    a->getModulations(red, green, blue);
    EXPECT_EQ(green, 0.5f);
}

TEST_F(ClGameTablesTest, LevelRowsInheritTheDefaultRow)
{
    // The Default row stands in the middle on purpose: its position must not matter, neither for
    // rows before it nor for rows after it.
    ASSERT_TRUE(load("LevelDB", DbWriter()
                                    .row()
                                    .setString("LEVEL", "shell")
                                    .set("ALLOWED_POWERS", Value::ints({1, 0, 1}))
                                    .row()
                                    .setString("LEVEL", "Default")
                                    .setBool("IS_VISIBLE", true)
                                    .setBool("INDOOR", true)
                                    .set("MENU_LIST", Value::strings({"pause", "map"}))
                                    .row()
                                    .setString("LEVEL", "forest")
                                    .setBool("IS_VISIBLE", false)
                                    .setBool("INDOOR", true)
                                    .write()));
    const ClLevelDB& levels = ClLevelDB::instance();
    // Three rows load but the count is 2, as Default is left out. It is moved behind the others
    // and can still be reached at index 2, one past the count.
    EXPECT_EQ(levels.getLevelCount(), 2u);
    EXPECT_STREQ(levels.getLevel(0u)->getFilename(), "shell");
    EXPECT_STREQ(levels.getLevel(1u)->getFilename(), "forest");
    EXPECT_STREQ(levels.getLevel(2u)->getFilename(), "Default");
    EXPECT_EQ(levels.getLevel(3u), nullptr);
    const ClLevelRecord* shell = levels.getLevel("SHELL");
    // The int list becomes a bit mask with element i at bit i: {1, 0, 1} sets bits 0 and 2, so 1 +
    // 4 = 5.
    EXPECT_EQ(shell->getAllowedSprites(), 5u);
    // The shell row gives neither flag. IS_VISIBLE comes from Default as true, while INDOOR stays
    // false although Default has it true, so not every column is inherited. The two menu strings
    // do come from Default.
    EXPECT_FALSE(shell->getIndoor());
    EXPECT_TRUE(shell->getVisible());
    EXPECT_EQ(shell->getNumWidgets(), 2);
    EXPECT_STREQ(shell->getWidgetString(1), "map");
    EXPECT_EQ(shell->getWidgetString(2), nullptr);
    EXPECT_TRUE(levels.getLevel("forest")->getIndoor());
    // Neither forest nor Default lists powers, and then every bit is set.
    EXPECT_EQ(levels.getLevel("forest")->getAllowedSprites(), 0xFFFFFFFFu);
    // An unknown level name gives the Default record rather than null.
    EXPECT_EQ(levels.getLevel("nowhere"), levels.getLevel(2u));
    // Forest turns its flag off, and Default is not counted although its own flag is true, which
    // leaves shell alone.
    EXPECT_EQ(levels.getVisibleLevelCount(), 1u);
    EXPECT_EQ(levels.getVisibleLevel(0), shell);
}

TEST_F(ClGameTablesTest, LevelTableWithoutDefaultIsRefused)
{
    // One image has no rows at all, the other has a row but no Default. Both loads must fail and
    // leave the table empty, so even the shell row that was in the image cannot be found, and
    // there is no Default to fall back on.
    for (const std::vector<uint8_t>& image : {DbWriter().write(), DbWriter().row().setString("LEVEL", "shell").write()})
    {
        EXPECT_FALSE(load("LevelDB", image));
        EXPECT_EQ(ClLevelDB::instance().getLevelCount(), 0u);
        EXPECT_EQ(ClLevelDB::instance().getLevel("shell"), nullptr);
    }
}

TEST_F(ClGameTablesTest, TextStylesRegisterWhatTheyGive)
{
    ASSERT_TRUE(load("TextStyleDB", DbWriter()
                                        .row()
                                        .setString("NAME", "green")
                                        .setInt("COLOR_G", 10)
                                        .row()
                                        .setInt("COLOR_R", 1)
                                        .row()
                                        .setString("NAME", "big")
                                        .setString("FONT", "title")
                                        .setFloat("SCALE", 2.0f)
                                        .setFloat("STROKE_WIDTH", 1.0f)
                                        .write()));
    // Three rows load but two styles are registered, because the second row has no name.
    EXPECT_EQ(QzTextStyleManagement::getCount(), 2u);
    const ClTextStyle* green = QzTextStyleManagement::getByName("green");
    ASSERT_NE(green, nullptr);
    // Giving one channel is enough to mark the colour as a property of the style. The channels
    // left out read 255, so only green differs from white.
    EXPECT_EQ(green->getPropertyMask(), ClTextStyle::PROPERTY_COLOR);
    const uint8_t expected[4] = {255, 10, 255, 255};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(green->getColor().maRgba[i], expected[i]);
    }
    const ClTextStyle* big = QzTextStyleManagement::getByName("big");
    ASSERT_NE(big, nullptr);
    // The mask holds just the properties whose columns the row gives, so colour is absent here.
    EXPECT_EQ(big->getPropertyMask(),
              ClTextStyle::PROPERTY_FONT | ClTextStyle::PROPERTY_SCALE | ClTextStyle::PROPERTY_STROKE_WIDTH);
    EXPECT_STREQ(big->getFontName(), "title");
    // Unloading the table also takes its styles out of QzTextStyleManagement, which brings the
    // count from 2 to 0.
    ClDB::unload(QzMakeSymbol("TextStyleDB"));
    EXPECT_EQ(QzTextStyleManagement::getCount(), 0u);
}

TEST_F(ClGameTablesTest, CameraDefinitionsFoundByExactName)
{
    ASSERT_TRUE(load("CameraDB", DbWriter()
                                     .row()
                                     .setString("NAME", "follow")
                                     .setString("COMPONENT3", "Lerp")
                                     .setInt("RELATIVEPOSITION_ATTACH_TO_BONE", 4)
                                     .setFloat("CAMERASETTINGS_FOV", 60.0f)
                                     .row()
                                     .setString("NAME", "plain")
                                     .write()));
    const ClCameraDB& cameras = ClCameraDB::instance();
    const ClCameraRecord* follow = cameras.getRecordByName("follow");
    ASSERT_NE(follow, nullptr);
    // The digit in the column name is the array index, so COMPONENT3 lands in entry 3.
    EXPECT_STREQ(follow->mComponents[3], "Lerp");
    // No column sets this flag in the row. Giving a bone to attach to turns it on, and the row
    // without one keeps it off.
    EXPECT_TRUE(follow->mCameraRelativePositionData.mDoUseBone);
    EXPECT_EQ(follow->mCameraRelativePositionData.mBoneIndex, 4);
    EXPECT_EQ(follow->mCameraSettingsData.mFOV, 60.0f);
    const ClCameraRecord* plain = cameras.getRecordByName("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->mCameraRelativePositionData.mDoUseBone);
    EXPECT_EQ(plain->mCharOffsetData.mLookatOffsetFromSubjectZ, 5.0f);
    EXPECT_EQ(plain->mCameraSettingsData.mNearPlane, 2.0f);
    EXPECT_TRUE(plain->mTurnToData.mbTurnTo);
    // Camera names are matched with their case, unlike level names, and a null name finds nothing.
    EXPECT_EQ(cameras.getRecordByName("Follow"), nullptr);
    EXPECT_EQ(cameras.getRecordByName(nullptr), nullptr);
}
} // namespace
