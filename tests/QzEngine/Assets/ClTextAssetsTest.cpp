/*
 * Covers the assets that are parsed from text or cell data: string collections, tables and AI
 * constants. Each image is written by a helper or given as text, loaded through the repository,
 * then read back directly or, for strings, through QzStringRegistry, where a collection is listed
 * while its wad is loaded. The refusal tests patch a word of a good image and count log lines, so
 * they reset the console before each load. The registry's string map, the HUD focus and the host
 * controllers are global, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/LogLines.h"
#include "AssetFixture.h"
#include "QzEngine/AssetRepository/ClStringCollection.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzEngine/Assets/ClStringsAsset.h"
#include "QzEngine/Assets/ClTableAsset.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "support/StringsWriter.h"

namespace
{
// Adds a string registry to the wad fixture, which a Strings asset registers itself with when it
// loads.
class ClTextAssetsTest : public AssetFixture
{
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        QzStringRegistry::initialize(4);
    }
};

TEST_F(ClTextAssetsTest, StringsAreFoundInTheirOwnBucketAndRegisteredWhileLoaded)
{
    // With one bucket, each string shares it; with four, the lookup also has to pick the right
    // bucket from the id.
    for (uint32_t buckets : {1u, 4u})
    {
        const std::vector<uint8_t> data = StringCollectionWriter(buckets)
                                              .add("XU_19_003", "Tarvo")
                                              .add("XU_19_004", "Saved game")
                                              .add("MENU_OK", "OK")
                                              .write();
        const ClStringsAsset* asset = load<ClStringsAsset>("Strings", data);
        ASSERT_NE(asset, nullptr) << buckets;
        EXPECT_STREQ(asset->getCollection()->findString(QzMakeSymbol("XU_19_004")), "Saved game");
        EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol("MENU_OK")), "OK");
        EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol("MISSING")), QzStringRegistry::scMissingString);
        // Unloaded early to see the strings go. The next load, or TearDown, unloads the same name
        // again, so the repository has to accept a wad that is no longer loaded.
        QzAssetRepository::unloadWad(mWad.c_str());
        EXPECT_FALSE(QzStringRegistry::contains(QzMakeSymbol("MENU_OK"))) << "removed at terminate";
    }
}

// Collections are searched in the order they came; within one the console
// variant of a name wins; misses answer placeholders.
TEST_F(ClTextAssetsTest, LookupsPreferTheConsoleVariantAndAnswerPlaceholders)
{
    // No collection is registered yet, which has its own placeholder; once one is in, a miss
    // answers scMissingString instead.
    EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol("A")), QzStringRegistry::scMissingDb);
    mDisc.addFile("ww/Wads/Two.wad", WadWriter()
                                         .add("first", "Strings",
                                              StringCollectionWriter()
                                                  .add("A", "first A")
                                                  .add("B_WII", "first B console")
                                                  .add("B", "first B")
                                                  .write(),
                                              32)
                                         .add("second", "Strings",
                                              StringCollectionWriter()
                                                  .add("A_WII", "second A console")
                                                  .add("C", "second C")
                                                  .add("D_WC", "second D classic")
                                                  .write(),
                                              32)
                                         .writeInline());
    ASSERT_TRUE(QzAssetRepository::loadWad("Two"));
    const struct
    {
        const char* mId;
        const char* mText;
    } cases[] = {
        {"A", "first A"},         // an earlier plain string beats a later variant
        {"B", "first B console"}, // the variant wins within a collection
        {"C", "second C"},        // later collections are searched too
        {"E", QzStringRegistry::scMissingString},
        {nullptr, QzStringRegistry::scNullString},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol(c.mId)), c.mText) << (c.mId ? c.mId : "none");
    }
    EXPECT_TRUE(QzStringRegistry::contains(QzMakeSymbol("B_WII")));
    // An exact question: "A" is registered, but contains does not fall back from a variant to the
    // plain name as get does from plain to variant.
    EXPECT_FALSE(QzStringRegistry::contains(QzMakeSymbol("A_WC")));
    // The controller map changes nothing without a Classic Controller on the focus player.
    const ClControllerStringMap_WII map;
    QzStringRegistry::setStringMap(&map);
    EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol("A")), "first A");
    // The registry was given the address of a local map, so it must let go of it before this test
    // returns.
    QzStringRegistry::setStringMap(nullptr);
    QzAssetRepository::unloadWad("Two");
}

TEST_F(ClTextAssetsTest, AStringInAnotherBucketIsNotFound)
{
    // The bucket comes from the low bits of the id: 0x11 & 3 = 1. The entry is put in bucket 2,
    // which the lookup does not search, though the asset itself loads.
    const uint32_t id = 0x11; // bucket 1 of 4
    const ClStringsAsset* asset =
        load<ClStringsAsset>("Strings", StringCollectionWriter(4).addInBucket(id, 2, "elsewhere").write());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->getCollection()->findString(SYMBOL(id)), nullptr);
}

TEST_F(ClTextAssetsTest, BrokenStringCollectionsAreRefusedWithALogLine)
{
    const std::vector<uint8_t> good = StringCollectionWriter(2).add("A", "a").add("B", "b").write();
    struct Case
    {
        // Each case overwrites one 32-bit word of a good image, and mLog names the check that has
        // to catch it. The huge bucket count is a power of two, so it gets past the first check;
        // at four bytes a bucket its table would take 2^32 bytes, which is 0 in 32 bits.
        const char* mName;
        uint32_t mOffset;
        uint32_t mValue;
        const char* mLog;
    } cases[] = {
        {"no buckets", StringCollectionWriter::scBucketCountOffset, 0, "not a power of two"},
        {"three buckets", StringCollectionWriter::scBucketCountOffset, 3, "not a power of two"},
        {"huge bucket count", StringCollectionWriter::scBucketCountOffset, 0x40000000, "do not fit"},
        {"end past the data", StringCollectionWriter::scEndOffset, 0x10000, "entry area end"},
        {"bucket past the end", StringCollectionWriter::scBucketsOffset + 4, 0x10000, "does not follow"},
        {"bucket in the table", StringCollectionWriter::scBucketsOffset, 8, "does not follow"},
        {"half an entry", StringCollectionWriter::scBucketsOffset + 4, 32 + 12, "does not follow"},
        {"text outside", 32 + 4, 0x10000, "not a terminated text"},
        {"text on the entries", 32 + 4, 24, "not a terminated text"},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> data = good;
        QzImageWrite32(data, c.mOffset, c.mValue);
        // Drops the lines of earlier cases, several of which expect the same text, so that the
        // count of 1 belongs to this load.
        ClDevConsole::reset();
        EXPECT_EQ(load<ClStringsAsset>("Strings", data), nullptr) << c.mName;
        EXPECT_EQ(logCount(c.mLog), 1) << c.mName;
        // A refused collection must leave nothing in the registry, even though its string "A" was
        // intact in the image it was copied from.
        EXPECT_FALSE(QzStringRegistry::contains(QzMakeSymbol("A"))) << c.mName;
    }
}

TEST_F(ClTextAssetsTest, TableCellsReadByTypeAndEveryStringCellIsRelocated)
{
    // The two strings sit in the first and last cells, so relocation that stops short at either
    // end shows up.
    const std::vector<uint8_t> data = TableWriter(2, 3)
                                          .setString(0, 0, "first")
                                          .setInteger(0, 1, -7)
                                          .setFloat(0, 2, 2.5f)
                                          .setInteger(1, 1, 12)
                                          .setString(1, 2, "last")
                                          .write();
    const ClTableAsset* table = load<ClTableAsset>("Table", data);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getRowCount(), 2);
    EXPECT_EQ(table->getColumnCount(), 3);
    EXPECT_STREQ(table->getString(0, 0), "first");
    EXPECT_STREQ(table->getString(1, 2), "last");
    // Cell (1, 1) holds an integer; asking for its text answers null instead of treating the
    // number as an address.
    EXPECT_EQ(table->getString(1, 1), nullptr);
    EXPECT_EQ(table->getType(0, 2), ClTableAsset::eFloat);
    EXPECT_EQ(table->getInteger(0, 1), -7);
    EXPECT_FLOAT_EQ(table->getFloat(0, 2), 2.5f);
    // Cells are numbered row by row: 1 * 3 + 2 = 5.
    EXPECT_EQ(table->getEntryNumber(1, 2), 5);
}

TEST_F(ClTextAssetsTest, TableCellsOutsideTheTableGiveDefaultsWithALogLine)
{
    const ClTableAsset* table = load<ClTableAsset>("Table", TableWriter(2, 2).setString(1, 1, "x").write());
    ASSERT_NE(table, nullptr);
    // Row and column have to be checked separately: (0, 2) would give cell number 0 * 2 + 2 = 2,
    // which is inside the table but belongs to row 1.
    const int cells[][2] = {{2, 0}, {0, 2}, {-1, 0}, {0, -1}, {1000000, 1000000}};
    for (const auto& cell : cells)
    {
        ClDevConsole::reset();
        EXPECT_EQ(table->getType(cell[0], cell[1]), -1);
        EXPECT_EQ(table->getInteger(cell[0], cell[1]), 0);
        EXPECT_EQ(table->getFloat(cell[0], cell[1]), 0.0f);
        EXPECT_EQ(table->getString(cell[0], cell[1]), nullptr);
        EXPECT_EQ(table->getEntryNumber(cell[0], cell[1]), -1);
        // One line for each of the five calls above.
        EXPECT_EQ(logCount("outside the 2 x 2 table"), 5);
    }
}

TEST_F(ClTextAssetsTest, BrokenTablesAreRefusedWithALogLine)
{
    // Used just for cellOffset. It has the same 2 x 2 size as the table built in the loop, which
    // keeps the offsets valid for it.
    const TableWriter writer(2, 2);
    struct Case
    {
        // Byte 8 holds the row count and byte 12 the column count. In the overflowing case 0x10000
        // * 0x10000 cells is 2^32, which wraps to 0 in 32 bits and would seem to fit. The last two
        // cases patch the value word of the string cell (1, 0), 4 bytes into the cell.
        const char* mName;
        uint32_t mOffset;
        uint32_t mValue;
        uint32_t mColumns = 2;
    } cases[] = {
        {"rows past the data", 8, 100},
        {"negative columns", 12, 0xFFFFFFFF, 0xFFFFFFFF},
        {"overflowing cells", 8, 0x10000, 0x10000},
        {"string cell outside", writer.cellOffset(1, 0) + 4, 0x10000},
        {"string cell on the cells", writer.cellOffset(1, 0) + 4, 16},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> data = TableWriter(2, 2).setString(1, 0, "text").write();
        // The columns go in first, so a case aimed at byte 12 has the last word; the others keep 2
        // unless they set their own.
        QzImageWrite32(data, 12, c.mColumns);
        QzImageWrite32(data, c.mOffset, c.mValue);
        ClDevConsole::reset();
        EXPECT_EQ(load<ClTableAsset>("Table", data), nullptr) << c.mName;
        EXPECT_EQ(logCount("ClTableAsset: {rERROR}"), 1) << c.mName;
    }
    std::vector<uint8_t> wrongVersion = TableWriter(1, 1).write();
    QzImageWrite32(wrongVersion, 4, 2);
    EXPECT_EQ(load<ClTableAsset>("Table", wrongVersion), nullptr);
}

TEST_F(ClTextAssetsTest, AiConstantsNumberLikeAnEnumeration)
{
    const ClAiConstantsAsset* constants = load<ClAiConstantsAsset>("AiConstants", "enum eAnim\n"
                                                                                  "{\n"
                                                                                  "\tA,\r\n"
                                                                                  "  B = 5,\n"
                                                                                  "\n"
                                                                                  "  // a comment\n"
                                                                                  "  C,\n"
                                                                                  "  D = -3,\n"
                                                                                  "  E = 9\n"
                                                                                  "};\n");
    ASSERT_NE(constants, nullptr);
    // Numbers count on from the entry before: C follows B = 5 and gets 6, as blank and comment
    // lines use up no number. E's line has no comma and its 9 is not taken, so E is -3 + 1 = -2.
    const std::pair<const char*, int> expected[] = {{"A", 0}, {"B", 5}, {"C", 6}, {"D", -3}, {"E", -2}};
    for (const auto& [name, value] : expected)
    {
        EXPECT_EQ(constants->getId(name), value) << name;
    }
    // Unknown and null names answer -1. D and E show that real ids can be negative too, so a test
    // for a negative id does not tell a miss.
    EXPECT_EQ(constants->getId("MISSING"), -1);
    EXPECT_EQ(constants->getId(static_cast<const char*>(nullptr)), -1);
    EXPECT_STREQ(constants->getString(6), "C");
    EXPECT_EQ(constants->getSymbol(5), QzMakeSymbol("B"));
    EXPECT_EQ(constants->getString(42), nullptr);
    EXPECT_EQ(constants->getMaxId(), 6);
}

TEST_F(ClTextAssetsTest, AiConstantsScanStopsAtTheAssetsEnd)
{
    // The fixture turns the text into bytes without a terminating zero, so the scan has to be
    // bounded by the asset's size. With all values negative (A is -5, B is -4) the largest id
    // still reads 0, and in the last case a counted B would have raised it to 4.
    struct Case
    {
        const char* mName;
        std::string mText;
        bool mLoads;
        int mMaxId;
    } cases[] = {
        {"no block", "A,\nB,\n", false, 0},
        {"no close", "{\nA,\nB = 4,\n", false, 0},
        {"all negative", "{\nA = -5,\nB,\n};", true, 0},
        // The last line has no line feed before the asset ends, so it ends the scan.
        {"unterminated last line", "{\nA = 3,\n};B,", true, 3},
    };
    for (const Case& c : cases)
    {
        const ClAiConstantsAsset* constants = load<ClAiConstantsAsset>("AiConstants", c.mText);
        EXPECT_EQ(constants != nullptr, c.mLoads) << c.mName;
        // The refused cases have no asset to ask, so their mMaxId is unused.
        if (constants)
        {
            EXPECT_EQ(constants->getMaxId(), c.mMaxId) << c.mName;
        }
    }
}
} // namespace

// The Classic Controller's variant of a string ("_WC") is shown while the
// player with the HUD focus holds one; any other controller keeps the plain one.
TEST_F(ClTextAssetsTest, TheControllerMapPicksTheClassicVariant)
{
    ASSERT_NE(
        load<ClStringsAsset>("Strings", StringCollectionWriter().add("A", "plain").add("A_WC", "classic").write()),
        nullptr);
    const ClControllerStringMap_WII map;
    QzStringRegistry::setStringMap(&map);
    // Returns the index it replaces, which is kept to be restored at the end. The controller is
    // then set up on channel 0, not 1.
    const unsigned int focus = QzHudManagement::setUnfocusedPlayerIndex(1);
    const struct
    {
        const char* mName;
        bool mConnected;
        uint8_t mType;
        uint8_t mFormat;
        const char* mText;
    } cases[] = {
        {"classic", true, WPAD_DEV_CLASSIC, WPAD_FMT_CLASSIC_ACC_DPD, "classic"},
        {"remote and Nunchuk", true, WPAD_DEV_NUNCHUK, WPAD_FMT_NUNCHUK_ACC_DPD, "plain"},
        {"nothing", false, 0, 0, "plain"},
    };
    for (const auto& c : cases)
    {
        // Each round starts from a reset host and a newly initialized manager, so a controller
        // from the previous case cannot affect the next.
        WPADHostReset();
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
        WPADHostState state;
        state.mConnected = c.mConnected;
        state.mDevType = c.mType;
        state.mDataFormat = c.mFormat;
        WPADHostSetState(0, state);
        // Runs 120 frames of 1/60 s, two seconds, so that the manager can notice the controller
        // before the lookup. The host advances first, so each tick sees that frame's state.
        for (int i = 0; i < 120; ++i)
        {
            WPADHostAdvanceFrame();
            InInputDeviceManager::instance().tick(1.0f / 60.0f, 1.0f / 60.0f);
        }
        EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol("A")), c.mText) << c.mName;
        InInputDeviceManager::instance().terminate();
    }
    // These settings outlive the test, and the string map points at a local object, so all are put
    // back here.
    QzHudManagement::setUnfocusedPlayerIndex(focus);
    QzStringRegistry::setStringMap(nullptr);
    WPADHostReset();
}
