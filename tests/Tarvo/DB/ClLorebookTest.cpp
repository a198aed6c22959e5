/*
 * Checks lorebook pages from their table rows to the page the data source shows. The fixture puts
 * a small game-state store on a test disc, the tests load lorebook and layout rows that name its
 * keys, and set() then changes the stored values. Visibility is worked out at each query, so the
 * same record gives new answers after a set() without a reload. The data source joins both tables:
 * it walks the visible pages, pairs the current one with its layout and notifies its listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClGuideLayoutDB.h"
#include "Tarvo/DB/ClLorebookDB.h"
#include "Tarvo/DB/ClLorebookDataSource.h"
#include "support/LogLines.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"

namespace
{
using Value = DbWriter::Value;

// Lorebook tables over a game-state store whose keys the rows name.
class ClLorebookTest : public DbFixture
{
protected:
    // The store file has to be on the disc before initializeAll(), and the file layer has to run
    // first. Every key starts at 0 or false, so a test begins with its conditions unmet. If the
    // file layer fails to start, the fatal assertion skips the test body, but TearDown() still
    // runs.
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(mDisc.startFileLayer());
        ClPersistentStore::hostReset();
        StoreWriter store;
        store.addBool("/Cheats/LorebookUnlocked", false).addBool("flag", false);
        for (const char* key : {"count", "p1", "p2", "p3", "note"})
        {
            store.addWord(key, 0);
        }
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
    }
    // Undoes SetUp() in reverse order, with the base fixture last. The data source is a singleton
    // that outlives the test, so its listeners are cleared here; otherwise it would keep a pointer
    // to a listener local to a finished test.
    void TearDown() override
    {
        ClLorebookDataSource::instance().clearListeners();
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        DbFixture::TearDown();
    }

    // Writes the raw word of a key that must exist in the store, as an unknown key has a negative
    // index and this is not checked here. Negative values pass through unsigned, so -5 is stored
    // as 0xFFFFFFFB and has to be read back as signed.
    static void set(const char* key, int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), unsigned(value));
    }

    // The table must be loaded first, because an empty table gives a null record and this
    // dereferences it. An index past the last row gives the first row instead.
    static const ClLorebookRecord& row(unsigned int index) { return *ClLorebookDB::instance().getRecordByIndex(index); }

    TestDisc mDisc{testing::TempDir()};
};

TEST_F(ClLorebookTest, RowsKeepTheirTextsAndAtMostFifteenPieceTags)
{
    EXPECT_EQ(ClLorebookDB::instance().getRecordByIndex(0), nullptr);
    DbWriter w;
    // The layout name ends in a space on purpose, and the record must return it without one. The
    // two piece counts lie outside 0 to 15 on either side.
    w.row()
        .setString("NAME", "Tavik")
        .setString("TEXTURE", "PageTavik")
        .setString("LAYOUT", "TwoPictures ")
        .setString("TITLE", "XU_30_001")
        .setInt("IMAGE_COUNT", 4)
        .setInt("SUBTEXTURES", 1)
        .setInt("IMAGE_SUBPSTORES", 20)
        .setInt("IMAGE_SUBITEMS", -3);
    // Writes five more piece tags than a record can hold.
    for (int k = 1; k <= 20; ++k)
    {
        w.setString("IMAGE_PSTORE" + std::to_string(k), "piece" + std::to_string(k));
    }
    w.row().setString("NAME", "Second").setString("LAYOUT", "Plain");
    ASSERT_TRUE(load("LorebookDB", w.write()));
    // Each count outside the range is logged once and held to the nearer end: 20 becomes 15 and -3
    // becomes 0.
    EXPECT_EQ(logCount("IMAGE_SUBPSTORES 20 held to 0..15"), 1);
    EXPECT_EQ(logCount("IMAGE_SUBITEMS -3 held to 0..15"), 1);

    const ClLorebookRecord& tavik = row(0);
    EXPECT_STREQ(tavik.getPageName(), "Tavik");
    EXPECT_STREQ(tavik.getTextureName(), "PageTavik");
    EXPECT_STREQ(tavik.getLayoutName(), "TwoPictures");
    EXPECT_STREQ(tavik.getTitle(), "XU_30_001");
    // A text whose column is missing is null, not an empty string.
    EXPECT_EQ(tavik.getSubtitle(), nullptr);
    EXPECT_EQ(tavik.getCollectedMax(), 4);
    EXPECT_EQ(tavik.mImageSubStore, ClLorebookRecord::scMaxPieces);
    EXPECT_EQ(tavik.mImageSubItem, 0);
    // Columns count from 1 and the array from 0, so IMAGE_PSTORE15 is in entry 14, the last one.
    EXPECT_STREQ(tavik.mapImageStore[14], "piece15");
    EXPECT_STREQ(row(1).getLayoutName(), "Plain");
    // Past the last row, the first.
    EXPECT_EQ(&row(2), &tavik);
}

TEST_F(ClLorebookTest, TagConditionsFollowTheStore)
{
    // One condition: a store tag, the count it asks for, the value in the store and the expected
    // result.
    struct Case
    {
        const char* mpStore;
        int mCount;
        int mValue; // stored under mpStore when it names a key
        bool mbVisible;
    };
    // With count 0 any nonzero value will do; otherwise the value must be at least the count, so
    // for 3 a value of 2 fails and 3 passes. The comparison is signed: -5 is below -1. A key the
    // store lacks reads as 0, which fails counts 0 and 2 but passes -1. A condition with no tag is
    // never met.
    const Case cases[] = {
        {"flag", 0, 0, false},    {"flag", 0, 1, true},     {"count", 3, 2, false},   {"count", 3, 3, true},
        {"count", 0, 1, true},    {"count", -1, -5, false}, {"missing", 0, 0, false}, {"missing", 2, 0, false},
        {"missing", -1, 0, true}, {nullptr, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        // The "missing" key has no slot to write to, so it is skipped and the condition meets a
        // key the store does not know.
        if (c.mpStore && ClPersistentStore::getIndex(QzMakeSymbol(c.mpStore)) >= 0)
        {
            set(c.mpStore, c.mValue);
        }
        SCOPED_TRACE(testing::Message() << (c.mpStore ? c.mpStore : "(none)") << " count " << c.mCount << " value "
                                        << c.mValue);
        EXPECT_EQ(ClLorebookRecord::isTagVisible(c.mpStore, nullptr, c.mCount), c.mbVisible);
    }
    // The cheat shows everything that names a condition.
    set("/Cheats/LorebookUnlocked", 1);
    EXPECT_TRUE(ClLorebookRecord::isTagVisible("missing", nullptr, 5));
    EXPECT_FALSE(ClLorebookRecord::isTagVisible(nullptr, nullptr, 0));
    // An item ItemDB does not know gives no key; one it knows reads its count key.
    set("/Cheats/LorebookUnlocked", 0);
    EXPECT_FALSE(ClLorebookRecord::isTagVisible(nullptr, "Acorn", 0));
    // An unknown item counts as 0, which fails a count of 0 but passes -1, just as a missing store
    // key does.
    EXPECT_TRUE(ClLorebookRecord::isTagVisible(nullptr, "Acorn", -1));
    EXPECT_EQ(QzGetIndex("Acorn"), -1);
    EXPECT_EQ(QzTestTagInt(nullptr), 0);
    // The item row names "count" as its store key, so from here on the Acorn condition follows
    // that value: 2 passes counts 0 and 2 and fails 3.
    ASSERT_TRUE(
        load("ItemDB", DbWriter().row().setString("NAME", "Acorn").setString("COUNT_STORE_NAME", "count").write()));
    set("count", 2);
    EXPECT_EQ(QzGetIndex("Acorn"), ClPersistentStore::getIndex(QzMakeSymbol("count")));
    EXPECT_EQ(QzTestTagInt("Acorn"), 2);
    EXPECT_TRUE(ClLorebookRecord::isTagVisible(nullptr, "Acorn", 0));
    EXPECT_TRUE(ClLorebookRecord::isTagVisible(nullptr, "Acorn", 2));
    EXPECT_FALSE(ClLorebookRecord::isTagVisible(nullptr, "Acorn", 3));
    // A store tag wins over the item.
    set("flag", 0);
    // Acorn alone would pass, since its key holds 2, but the store tag is given and is off, so it
    // decides.
    EXPECT_FALSE(ClLorebookRecord::isTagVisible("flag", "Acorn", 0));
}

TEST_F(ClLorebookTest, PicturesRevealWholeOrInPieces)
{
    // The four rows are the four ways a page can reveal its pictures, and the lambda below refers
    // to them as pages 0 to 3.
    ASSERT_TRUE(load("LorebookDB", DbWriter()
                                       .row() // three store pieces: image 0 is the whole
                                       .setInt("SUBTEXTURES", 1)
                                       .setInt("IMAGE_SUBPSTORES", 3)
                                       .setString("IMAGE_PSTORE1", "p1")
                                       .setString("IMAGE_PSTORE2", "p2")
                                       .setString("IMAGE_PSTORE3", "p3")
                                       .row() // three item pieces: image 3 is the whole
                                       .setInt("SUBTEXTURES", 1)
                                       .setInt("IMAGE_SUBITEMS", 3)
                                       .setString("IMAGE_ITEM1", "p1")
                                       .setString("IMAGE_ITEM2", "p2")
                                       .setString("IMAGE_ITEM3", "p3")
                                       .row() // cut, but no piece tags: the count reveals in order
                                       .setInt("SUBTEXTURES", 2)
                                       .setString("IMAGE_PSTORE", "count")
                                       .setInt("IMAGE_COUNT", 4)
                                       .row() // one picture: its condition
                                       .setString("IMAGE_PSTORE", "flag")
                                       .write()));
    // Gives one digit for each image index from 0 to 4, left to right, with 1 for visible. "01010"
    // means that images 1 and 3 show.
    auto images = [](unsigned int page)
    {
        std::string shown;
        for (int i = 0; i <= 4; ++i)
        {
            shown += row(page).isImageVisible(i) ? '1' : '0';
        }
        return shown;
    };
    EXPECT_EQ(images(0), "00000");
    set("p1", 1);
    set("p3", 2);
    // Pieces 1 and 3 are found. Store pieces sit at images 1 to 3 behind the whole, so images 1
    // and 3 show.
    EXPECT_EQ(images(0), "01010");
    // Item pieces start at image 0, so the same two finds show images 0 and 2. This test loads no
    // item table, yet the item tags follow the store keys of the same names.
    EXPECT_EQ(images(1), "10100");
    set("p2", 1);
    // With the last piece found the whole appears as well: image 0 on the store page, image 3 on
    // the item page. Image 4 belongs to neither and stays hidden.
    EXPECT_EQ(images(0), "11110");
    EXPECT_EQ(images(1), "11110");

    set("count", 2);
    // Two of four collected reveals the first two images, and the collected count is the stored
    // value.
    EXPECT_EQ(images(2), "11000");
    EXPECT_EQ(row(2).getCollectedCount(), 2);
    EXPECT_EQ(images(3), "00000");
    set("flag", 1);
    // A page that is not cut has one condition for every index, so all five turn on together.
    EXPECT_EQ(images(3), "11111");
    set("/Cheats/LorebookUnlocked", 1);
    EXPECT_EQ(images(2), "11111");
}

TEST_F(ClLorebookTest, LayoutsPlaceSevenFloatsPerPicture)
{
    // Fifteen floats from 0.75 to 14.75 make two full pictures of seven and one float left over.
    // The fraction lets a check tell which float was read.
    std::vector<float> field2;
    for (int i = 0; i < 15; ++i)
    {
        field2.push_back(float(i) + 0.75f);
    }
    ASSERT_TRUE(load("GuideLayoutDB",
                     DbWriter()
                         .row()
                         .setString("LAYOUT", "TwoPictures")
                         .set("FIELDUV", Value::floats({0, 0, 1, 1, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.75f, 1.0f}))
                         .set("FIELD2", Value::floats(field2))
                         .set("FIELD0", Value::floats({10, 20, 30, 40, 300.9f, -1.5f, 128}))
                         .set("TITLEPARAMS", Value::floats({12, 34, 56}))
                         .row()
                         .setString("LAYOUT", "NoUV")
                         .set("FIELD1", Value::floats({1, 2, 3, 4, 5, 6, 7}))
                         .write()));
    const ClGuideLayoutDB& layouts = ClGuideLayoutDB::instance();
    // Layout names are matched without regard to case.
    const ClGuideLayoutRecord* two = layouts.getRecord("twopictures");
    ASSERT_NE(two, nullptr);
    // FIELD0 gives 7 / 7 = 1 picture and FIELD2 gives 15 / 7 = 2, with the last float ignored. The
    // total is 3, and the twelve FIELDUV floats supply four for each of them.
    EXPECT_EQ(two->getNumImages(), 3);
    // Fields in order 0 to 6, whatever order the columns came in.
    const ClLorebookImageData first = two->getImageDataByNum(0);
    EXPECT_EQ(first.mCx, 10.0f);
    EXPECT_EQ(first.mHeight, 40.0f);
    // Colour floats are cut to an integer and then to a byte: 300.9 becomes 300 and then 44, and
    // -1.5 becomes -1 and then 255. Alpha has no float and is 255.
    EXPECT_EQ(first.mColor.maRgba[0], 300 & 0xFF);
    EXPECT_EQ(first.mColor.maRgba[1], uint8_t(-1));
    EXPECT_EQ(first.mColor.maRgba[2], 128);
    EXPECT_EQ(first.mColor.maRgba[3], 255);
    EXPECT_EQ(first.mLowerRight.x, 1.0f);
    const ClLorebookImageData second = two->getImageDataByNum(2);
    // Image 2 is the second group of FIELD2, which starts at float 7, and 7 + 0.75 is 7.75. Its
    // texture corners are the last four FIELDUV values.
    EXPECT_EQ(second.mCx, 7.75f);
    EXPECT_EQ(second.mUpperLeft.x, 0.5f);
    EXPECT_EQ(second.mLowerRight.y, 1.0f);
    // Past the page: a fresh entry.
    EXPECT_EQ(two->getImageDataByNum(3).mColor.maRgba[0], 255);
    // Whether char is signed or not, this index lies outside the page: it is -1 or 255.
    EXPECT_EQ(two->getImageDataByNum(char(-1)).mWidth, 0.0f);
    EXPECT_EQ(two->getTitlePosition().y, 34.0f);

    // Without texture areas the pictures keep their defaults.
    const ClLorebookImageData plain = layouts.getRecord("NoUV")->getImageDataByNum(0);
    // The row does give FIELD1 a first value of 1, but without FIELDUV even the position is not
    // taken over.
    EXPECT_EQ(plain.mCx, 0.0f);
    EXPECT_EQ(plain.mLowerRight.x, 1.0f);
    // An unknown name gives null, while a null name gives a fallback layout with no pictures and
    // mID -1. Callers must tell the two apart.
    EXPECT_EQ(layouts.getRecord("other"), nullptr);
    const ClGuideLayoutRecord* fallback = layouts.getRecord("");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback, layouts.getRecord(nullptr));
    EXPECT_EQ(fallback->getNumImages(), 0);
    EXPECT_EQ(fallback->mID, -1);
}

TEST_F(ClLorebookTest, TheDataSourcePagesThroughVisiblePages)
{
    ASSERT_TRUE(load("GuideLayoutDB", DbWriter().row().setString("LAYOUT", "Plain").write()));
    // Each page hangs on its own key, so a test can hide the middle one. Page B has no layout
    // name, and only C has a note.
    ASSERT_TRUE(load("LorebookDB", DbWriter()
                                       .row()
                                       .setString("NAME", "A")
                                       .setString("PAGE_PSTORE", "p1")
                                       .setString("LAYOUT", "Plain")
                                       .row()
                                       .setString("NAME", "B")
                                       .setString("PAGE_PSTORE", "p2")
                                       .row()
                                       .setString("NAME", "C")
                                       .setString("PAGE_PSTORE", "p3")
                                       .setString("LAYOUT", "Plain")
                                       .setString("NOTE_PSTORE", "note")
                                       .setInt("NOTE_COUNT", 2)
                                       .write()));
    ClLorebookDataSource& source = ClLorebookDataSource::instance();
    struct Counter : ClListener<void>
    {
        void notify() override { ++mCount; }
        int mCount = 0;
    } updates;
    source.addPageUpdateListener(&updates);
    // Initializing selects the first row and notifies once. The row is selected although its key
    // is still 0, so the current page need not be a visible one.
    source.initialize();
    EXPECT_EQ(updates.mCount, 1);
    EXPECT_STREQ(source.getLorebookRecord()->getPageName(), "A");
    EXPECT_EQ(source.getGuideLayoutRecord(), ClGuideLayoutDB::instance().getRecord("Plain"));
    EXPECT_EQ(source.getTotal(), 0u);

    set("p1", 1);
    set("p3", 1);
    EXPECT_EQ(source.getTotal(), 2u);
    // The search starts after the given index, so -1 begins at row 0. From row 0 it skips hidden
    // row 1 and finds 2, and from the last visible row it gives -1.
    EXPECT_EQ(source.getNextVisibleItemIndex(-1), 0);
    EXPECT_EQ(source.getNextVisibleItemIndex(0), 2);
    EXPECT_EQ(source.getNextVisibleItemIndex(2), -1);
    source.setNextVisiblePage();
    EXPECT_STREQ(source.getLorebookRecord()->getPageName(), "C");
    // The position counts visible pages only: C is row 2 of the table but position 1, because B is
    // hidden.
    EXPECT_EQ(source.getCurVisiblePage(), 1u);
    EXPECT_FALSE(source.getLorebookRecord()->isNoteVisible());
    set("note", 2);
    EXPECT_TRUE(source.getLorebookRecord()->isNoteVisible());
    // Beyond the last visible page, and past the table, nothing changes.
    const int before = updates.mCount;
    // Three requests that must be ignored: a step past the last visible page, position 7 of two,
    // and row 3 of a table with rows 0 to 2. None may notify or move the page.
    source.setNextVisiblePage();
    source.setCurVisiblePage(7);
    source.setRecordByIndex(3);
    EXPECT_EQ(updates.mCount, before);
    EXPECT_STREQ(source.getLorebookRecord()->getPageName(), "C");
    source.setPrevVisiblePage();
    EXPECT_STREQ(source.getLorebookRecord()->getPageName(), "A");
    // Stepping back from the first visible page stays there.
    source.setPrevVisiblePage();
    EXPECT_STREQ(source.getLorebookRecord()->getPageName(), "A");
    // A page without a layout name gets the default layout.
    source.setRecordByIndex(1);
    // Selecting by row index ignores visibility: B becomes current although its key is 0.
    EXPECT_EQ(source.getGuideLayoutRecord(), ClGuideLayoutDB::instance().getRecord(nullptr));
    // Nothing is checked after this call; with a null item it only has to return.
    source.fillItem(nullptr, 0);
}
} // namespace
