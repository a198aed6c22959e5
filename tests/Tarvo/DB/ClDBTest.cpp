/*
 * Covers the code that the tables share: checking an image's header and offsets, reading entries
 * by type, loading and unloading by name, and filling records from a list of columns. Two tables
 * exist just for this. ClProbeDB keeps the raw entries of every record, so a test can ask for a
 * column in any type, and ClProbeTable describes its fields in scaProbeColumns and leaves the
 * reading to ClDBTable. Both are static objects that the tests load by the name passed to their
 * constructors. A table holds one image at a time, so a test that loads again has to unload first,
 * unless the earlier load was refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "DbFixture.h"
#include "Tarvo/DB/ClDBTable.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"

namespace
{
using Value = DbWriter::Value;

// A table that keeps every record's entries, so a test can read any column.
class ClProbeDB : public ClDB
{
public:
    ClProbeDB() : ClDB("ProbeDB") {}

    // The base class has to accept the image before any record is walked, because the cursor reads
    // the image that the base took over.
    bool load(unsigned char* image, unsigned int size) override
    {
        if (!ClDB::load(image, size))
        {
            return false;
        }
        // Records of an earlier load are dropped only once the new image has been accepted by the
        // base.
        mRecords.clear();
        const ClEntry* entries = nullptr;
        unsigned int count = 0;
        for (ClRecordCursor cursor(*this); cursor.next(entries, count);)
        {
            // Only the pointer is kept, not a copy, so a record can be used just as long as the
            // entries it points to stay in place.
            mRecords.push_back({entries, count});
            // Arrays and texts are followed at load, as the tables do.
            getEntryArray<const char*>("NAMES", entries, count);
            // The results are not looked at, so this method returns true even when one of these
            // reads fails. The offset test still expects such an image to be refused as a whole.
            getEntryArray<int>("INTS", entries, count);
            getStringData("TEXT", entries, count);
            getEntrySwitch("SWITCH", entries, count);
        }
        return true;
    }

    struct Record
    {
        const ClEntry* mpEntries;
        unsigned int mCount;
    };
    // In image order, with empty records included, so an index here is the row number in the
    // writer.
    std::vector<Record> mRecords;
};
ClProbeDB sProbe;

class ClDBTest : public DbFixture
{
protected:
    bool loadProbe(const std::vector<uint8_t>& image) { return load("ProbeDB", image); }
    // at() throws on an index past the end, so a table with too few records fails the test
    // clearly.
    const ClProbeDB::Record& record(size_t i) { return sProbe.mRecords.at(i); }
};

TEST_F(ClDBTest, ColumnsReadByTheirType)
{
    ASSERT_TRUE(loadProbe(DbWriter()
                              .row()
                              .setFloat("UP", 2.9f)
                              .setFloat("DOWN", -2.9f)
                              .set("NAN", Value::number(std::numeric_limits<float>::quiet_NaN()))
                              .setFloat("HUGE", 1e20f)
                              .setFloat("TINY", -1e20f)
                              .set("ONE", Value::number(1.0f))
                              .set("ZERO", Value::word(0))
                              .set("HASH", Value::symbol("Brenna"))
                              .setString("TEXT", "a longer text")
                              .row()
                              .write()));
    const auto [entries, count] = record(0);
    // Float columns read into an int drop the fraction towards zero, so 2.9 gives 2 and -2.9 gives
    // -2. NaN gives 0, and numbers too large for an int stop at its limits instead of overflowing.
    struct IntCase
    {
        const char* mColumn;
        int mExpected;
    };
    for (const IntCase& c :
         {IntCase{"UP", 2}, IntCase{"DOWN", -2}, IntCase{"NAN", 0}, IntCase{"HUGE", std::numeric_limits<int>::max()},
          IntCase{"TINY", std::numeric_limits<int>::min()}})
    {
        // No case expects 7, so a call that reports success without writing would be noticed.
        int value = 7;
        EXPECT_TRUE(sProbe.setEntryData(c.mColumn, entries, count, value)) << c.mColumn;
        EXPECT_EQ(value, c.mExpected) << c.mColumn;
    }
    // The flag starts opposite to each expected answer. "ONE" is stored as a float and "ZERO" as a
    // plain word, and both read as a bool.
    bool flag = false;
    EXPECT_TRUE(sProbe.setEntryData("ONE", entries, count, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(sProbe.setEntryData("ZERO", entries, count, flag));
    EXPECT_FALSE(flag);
    SYMBOL hash = SYMBOL_NULL;
    EXPECT_TRUE(sProbe.setEntryData("HASH", entries, count, hash));
    EXPECT_EQ(hash, QzMakeSymbol("Brenna"));
    // Seven bytes hold six characters and the terminator, so the copy is cut to "a long".
    // getStringData hands back the whole text.
    char text[7];
    EXPECT_TRUE(sProbe.setEntryData("TEXT", entries, count, text, sizeof(text)));
    EXPECT_STREQ(text, "a long");
    EXPECT_STREQ(sProbe.getStringData("TEXT", entries, count), "a longer text");

    // A column the record lacks, or an empty record, leaves the default.
    float missing = 4.5f;
    EXPECT_FALSE(sProbe.setEntryData("ABSENT", entries, count, missing));
    EXPECT_FALSE(sProbe.setEntryData("UP", record(1).mpEntries, record(1).mCount, missing));
    EXPECT_EQ(missing, 4.5f);
}

TEST_F(ClDBTest, RegistryLoadsOneImageAtATime)
{
    const std::vector<uint8_t> image = DbWriter().row().setInt("A", 1).write();
    ASSERT_TRUE(loadProbe(image));
    const ClDB::ClHeader* first = sProbe.getHeader();
    // A second load is refused while an image is held, and the first image stays in use, which the
    // unchanged header shows.
    EXPECT_FALSE(loadProbe(image));
    EXPECT_EQ(sProbe.getHeader(), first);
    EXPECT_TRUE(ClDB::unload(QzMakeSymbol("ProbeDB")));
    // Once unloaded, the table has no header and accepts the same image again.
    EXPECT_EQ(sProbe.getHeader(), nullptr);
    EXPECT_TRUE(loadProbe(image));
    // Names not registered are refused quietly.
    EXPECT_FALSE(ClDB::load(QzMakeSymbol("NoSuchDB"), place(image), uint32_t(image.size()), ClMemory::getAllocator()));
    EXPECT_FALSE(ClDB::unload(QzMakeSymbol("NoSuchDB")));
}

TEST_F(ClDBTest, HeaderMismatchesAreLoggedAndRefused)
{
    std::vector<uint8_t> magic = DbWriter().row().write();
    // The magic is the image's first four bytes, and this changes the last of them.
    magic[3] = 'A';
    EXPECT_FALSE(loadProbe(magic));
    EXPECT_EQ(logCount("Invalid database magic. Expected {gDBDB}, found {gDBDA}"), 1);

    std::vector<uint8_t> version = DbWriter().row().write();
    // The version is the 32-bit word at offset 4. A wrong version is logged in two different
    // texts, and each must appear once.
    QzImageWrite32(version, 4, 3);
    EXPECT_FALSE(loadProbe(version));
    EXPECT_EQ(logCount("Invalid database version. Expected {g4}, found {g3}"), 1);
    EXPECT_EQ(logCount("Incorrect Database Version. Got 3, expected 4"), 1);
    EXPECT_FALSE(ClDB::isLoaded(QzMakeSymbol("ProbeDB")));
}

// Counts and offsets that leave the image refuse the whole table.
TEST_F(ClDBTest, OffsetsOutsideTheImageRefuseIt)
{
    const std::vector<uint8_t> good = DbWriter()
                                          .row()
                                          .set("NAMES", Value::strings({"a", "b"}))
                                          .set("INTS", Value::ints({1, 2}))
                                          .setString("TEXT", "text")
                                          .set("SWITCH", Value::switchBlock({{{1, 2}, Value::integer(3)}}))
                                          .write();
    // Shows that the image loads as written, so each refusal below comes from the one word that
    // was changed.
    ASSERT_TRUE(loadProbe(good));
    // Without this every load below would be refused just because the table is in use, and the
    // cases would prove nothing.
    ClDB::unload(QzMakeSymbol("ProbeDB"));
    const uint32_t size = uint32_t(good.size());
    // Value words in file order: NAMES, INTS, TEXT, SWITCH (each entry is id, value).
    const uint32_t values = 32 + 4 + 4;
    // The entry count is at 32, the first id at 36 and its value at 40. An entry takes 8 bytes, so
    // SWITCH, column 3, has its value at 40 + 24 = 64. The word read there is in turn the offset
    // of that column's data.
    auto valueAt = [&](int column) { return QzImageRead32(good, values + 8 * column); };
    struct Case
    {
        const char* mWhat;
        uint32_t mOffset;
        uint32_t mValue;
    };
    // In an array the count comes first, then the data word at +4 and the elements from +8. The
    // two huge counts would wrap in 32-bit arithmetic: 0x20000000 entries of 8 bytes, or
    // 0x40000000 elements of 4, come to 2^32, which is 0. A size check done in 32 bits would let
    // them through.
    const Case cases[] = {
        {"record count", 12, 1000},
        {"record offset", 16, size - 2},
        {"entry count", 32, 0x20000000},
        {"string array offset", values, size},
        {"string array count", valueAt(0), 0x40000000},
        {"string array element", valueAt(0) + 8, size + 8},
        {"string array data word", valueAt(0) + 4, 0x12345678},
        {"int array offset", values + 8, size + 100},
        {"text offset", values + 16, size + 4},
        {"switch case count", valueAt(3), 1000},
        {"switch index list", valueAt(3) + 8, size - 4},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh copy, so only one word is wrong at a time.
        std::vector<uint8_t> bad = good;
        QzImageWrite32(bad, c.mOffset, c.mValue);
        ClDevConsole::reset();
        EXPECT_FALSE(loadProbe(bad)) << c.mWhat;
        EXPECT_GE(logCount("ERROR"), 1) << c.mWhat;
        EXPECT_FALSE(ClDB::isLoaded(QzMakeSymbol("ProbeDB"))) << c.mWhat;
        // A refused image must not stay attached to the table, or the next case could not tell its
        // own refusal from a table in use.
        EXPECT_EQ(sProbe.getHeader(), nullptr) << c.mWhat;
    }
}

TEST_F(ClDBTest, SharedArraysRelocateOnce)
{
    DbWriter writer;
    // Both rows store the offset of this one array, so it is reached twice while the table loads.
    const int names = writer.share(Value::strings({"north", "south"}));
    const std::vector<uint8_t> image =
        writer.row().set("NAMES", Value::shared(names)).row().set("NAMES", Value::shared(names)).write();
    ASSERT_TRUE(loadProbe(image));
    ClDB::ClArray<const char*>* first =
        sProbe.getEntryArray<const char*>("NAMES", record(0).mpEntries, record(0).mCount);
    ClDB::ClArray<const char*>* second =
        sProbe.getEntryArray<const char*>("NAMES", record(1).mpEntries, record(1).mCount);
    ASSERT_NE(first, nullptr);
    // Both rows give the same array object, not two copies.
    EXPECT_EQ(first, second);
    ASSERT_EQ(first->getCount(), 2u);
    // Offsets in the image are turned into pointers in place. Doing that again for the second row
    // would spoil them, so readable texts show that it happened once.
    EXPECT_STREQ(first->get(0), "north");
    EXPECT_STREQ(second->get(1), "south");
    // The marker for inline data has been replaced by a real pointer.
    EXPECT_NE(first->mpData.get(), ClDB::scInlineData);
}

TEST_F(ClDBTest, StringToArrayReadsSpaceSeparatedNumbers)
{
    int out[8] = {};
    EXPECT_EQ(ClDB::stringToArray("3 5 9", out, 8), 3u);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(out[2], 9);
    // Reading stops at the capacity, and the result counts the numbers stored, not those in the
    // text.
    EXPECT_EQ(ClDB::stringToArray("3 5 9", out, 2), 2u);
    EXPECT_EQ(ClDB::stringToArray("", out, 8), 0u);
    EXPECT_EQ(ClDB::stringToArray(nullptr, out, 8), 0u);
}
} // namespace

namespace
{
// Nested in ClProbeRow to test columns that reach a field, or one array element, inside a member
// struct.
struct ClProbeGroup
{
    float mInner;
    int maSlots[3];
};

// Has a field for each kind of column the list can describe, and two at the end that no column
// names.
struct ClProbeRow : ClDBRecord
{
    int mInt;
    float mFloat;
    bool mBool;
    SYMBOL mWord;
    const char* mpText;
    char maCopy[6];
    SYMBOL mHash;
    SYMBOL mShortHash;
    ClHashedString mHashed;
    unsigned int mMask;
    ClDB::ClArray<int>* mpInts;
    ClDB::ClArray<float>* mpFloats;
    ClDB::ClArray<const char*>* mpNames;
    ClProbeGroup mGroup;
    int mUnlisted;
    char maUnlisted[8];
};

// Each entry ties a field to a column name and an optional default. column stores the value as it
// is, hashed turns text into a symbol, and mask turns a list of numbers into bits. The 3 after
// "SHORT_HASH" limits the hash to the first three characters, and the last entry fills element 2
// of an array inside a member struct.
constexpr ClDBColumn<ClProbeRow> scaProbeColumns[] = {
    column<&ClProbeRow::mID>("ID", -1),
    column<&ClProbeRow::mInt>("INT", 7),
    column<&ClProbeRow::mFloat>("FLOAT", 2.5),
    column<&ClProbeRow::mBool>("BOOL", true),
    column<&ClProbeRow::mWord>("WORD", 3),
    column<&ClProbeRow::mpText>("TEXT"),
    column<&ClProbeRow::maCopy>("COPY"),
    hashed<&ClProbeRow::mHash>("HASH"),
    hashed<&ClProbeRow::mShortHash>("SHORT_HASH", 3),
    hashed<&ClProbeRow::mHashed>("HASHED"),
    mask<&ClProbeRow::mMask>("MASK"),
    column<&ClProbeRow::mpInts>("INTS"),
    column<&ClProbeRow::mpFloats>("FLOATS"),
    column<&ClProbeRow::mpNames>("NAMES"),
    column<&ClProbeRow::mGroup, &ClProbeGroup::mInner>("INNER", 9),
    column<&ClProbeRow::mGroup, &ClProbeGroup::maSlots, 2>("SLOT_2", -1),
};

// Rows whose "ID" is negative are dropped; an "ID" of 99 refuses the image.
class ClProbeTable : public ClDBTable<ClProbeRow>
{
public:
    ClProbeTable() : ClDBTable("ProbeTable", scaProbeColumns) {}

protected:
    // Called with the row's fields already filled, so it can judge by mID. ROW_SKIP drops one row,
    // while ROW_FAIL gives up the whole image.
    eRow finishRow(ClProbeRow& row, const ClEntry*, unsigned int) override
    {
        return row.mID == 99 ? ROW_FAIL : row.mID < 0 ? ROW_SKIP : ROW_KEEP;
    }
};
ClProbeTable sProbeTable;
} // namespace

TEST_F(ClDBTest, ColumnTablesReadEveryTypeOverTheirDefaults)
{
    ASSERT_TRUE(load("ProbeTable", DbWriter()
                                       .row()
                                       .setInt("ID", 1)
                                       .row()
                                       .setInt("ID", -5)
                                       .setInt("INT", 100)
                                       .row()
                                       .setInt("ID", 2)
                                       .set("INT", Value::number(std::numeric_limits<float>::quiet_NaN()))
                                       .setFloat("FLOAT", -1.5f)
                                       .setBool("BOOL", false)
                                       .set("WORD", Value::symbol("Brenna"))
                                       .setString("TEXT", "in the image")
                                       .setString("COPY", "copied whole?")
                                       .setString("HASH", "Tavik")
                                       .setString("SHORT_HASH", "Tavik")
                                       .setString("HASHED", "Orrin")
                                       .setString("MASK", "3  33 64 -1")
                                       .set("INTS", Value::ints({4, 5}))
                                       .set("FLOATS", Value::floats({0.5f}))
                                       .set("NAMES", Value::strings({"a", "b"}))
                                       .setFloat("INNER", 1.0f)
                                       .setFloat("SLOT_2", 1e20f)
                                       .write()));
    // The row with a negative id is dropped, the next one takes its place.
    ASSERT_EQ(sProbeTable.getRowCount(), 2u);
    // Two of the three rows were kept, so index 2 is already past the end.
    EXPECT_EQ(sProbeTable.getRow(2), nullptr);
    // This row wrote nothing but its id, so all its other fields show the defaults from the column
    // list.
    const ClProbeRow& defaults = *sProbeTable.getRow(0);
    EXPECT_EQ(defaults.mID, 1);
    EXPECT_EQ(defaults.mInt, 7);
    EXPECT_EQ(defaults.mFloat, 2.5f);
    EXPECT_TRUE(defaults.mBool);
    EXPECT_EQ(defaults.mWord, 3u);
    EXPECT_EQ(defaults.mpText, nullptr);
    EXPECT_STREQ(defaults.maCopy, "");
    EXPECT_EQ(defaults.mHash, SYMBOL_NULL);
    EXPECT_FALSE(defaults.mHashed.hasBeenSet());
    EXPECT_EQ(defaults.mMask, 0u);
    EXPECT_EQ(defaults.mpInts, nullptr);
    EXPECT_EQ(defaults.mGroup.mInner, 9.0f);
    EXPECT_EQ(defaults.mGroup.maSlots[2], -1);
    // Only element 2 has a column. Its neighbours are not covered by that column's default and
    // stay zero.
    EXPECT_EQ(defaults.mGroup.maSlots[1], 0);
    // Fields no column names start zeroed.
    EXPECT_EQ(defaults.mUnlisted, 0);
    EXPECT_EQ(std::string(defaults.maUnlisted, sizeof(defaults.maUnlisted)), std::string(8, '\0'));

    const ClProbeRow& given = *sProbeTable.getRow(1);
    // The column is present but holds NaN. It reads as 0, because the default of 7 applies only
    // when the column is missing.
    EXPECT_EQ(given.mInt, 0);
    EXPECT_EQ(given.mFloat, -1.5f);
    EXPECT_FALSE(given.mBool);
    EXPECT_EQ(given.mWord, QzMakeSymbol("Brenna"));
    EXPECT_STREQ(given.mpText, "in the image");
    // The field has six bytes, so "copied whole?" is cut to five characters and the terminator.
    EXPECT_STREQ(given.maCopy, "copie");
    EXPECT_EQ(given.mHash, QzMakeSymbol("Tavik"));
    // The same text as in "HASH", but only "Tav" goes into the symbol.
    EXPECT_EQ(given.mShortHash, QzMakeSymbol("Tav"));
    EXPECT_TRUE(given.mHashed.hasBeenSet());
    EXPECT_EQ(given.mHashed.getSymbol(), QzMakeSymbol("Orrin"));
    // 33 sets nothing, 64 is bit 0 again.
    EXPECT_EQ(given.mMask, 9u);
    ASSERT_NE(given.mpInts, nullptr);
    EXPECT_EQ(given.mpInts->get(1), 5);
    EXPECT_EQ(given.mpFloats->get(0), 0.5f);
    EXPECT_STREQ(given.mpNames->get(1), "b");
    EXPECT_EQ(given.mGroup.mInner, 1.0f);
    // 1e20 stops at the largest int, so array elements follow the same rule as plain int fields.
    EXPECT_EQ(given.mGroup.maSlots[2], std::numeric_limits<int>::max());
    // findRow gives the table's own row and not a copy, so the address matches that of getRow.
    EXPECT_EQ(sProbeTable.findRow([](const ClProbeRow& row) { return row.mID == 2; }), &given);

    // A row the table refuses refuses the image: the table is left empty.
    ClDB::unload(QzMakeSymbol("ProbeTable"));
    // The first row is fine by itself, but it must not remain once the second one is refused.
    EXPECT_FALSE(load("ProbeTable", DbWriter().row().setInt("ID", 1).row().setInt("ID", 99).write()));
    EXPECT_EQ(sProbeTable.getRowCount(), 0u);
    EXPECT_EQ(sProbeTable.getRow(0), nullptr);
}
