#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "DbFixture.h"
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

    bool load(unsigned char* image, unsigned int size) override
    {
        if (!ClDB::load(image, size))
        {
            return false;
        }
        mRecords.clear();
        const ClEntry* entries = nullptr;
        unsigned int count = 0;
        for (ClRecordCursor cursor(*this); cursor.next(entries, count);)
        {
            mRecords.push_back({entries, count});
            // Arrays and texts are followed at load, as the tables do.
            getEntryArray<const char*>("NAMES", entries, count);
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
    std::vector<Record> mRecords;
};
ClProbeDB sProbe;

class ClDBTest : public DbFixture
{
protected:
    bool loadProbe(const std::vector<uint8_t>& image) { return load("ProbeDB", image); }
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
    struct IntCase
    {
        const char* mColumn;
        int mExpected;
    };
    for (const IntCase& c :
         {IntCase{"UP", 2}, IntCase{"DOWN", -2}, IntCase{"NAN", 0}, IntCase{"HUGE", std::numeric_limits<int>::max()},
          IntCase{"TINY", std::numeric_limits<int>::min()}})
    {
        int value = 7;
        EXPECT_TRUE(sProbe.setEntryData(c.mColumn, entries, count, value)) << c.mColumn;
        EXPECT_EQ(value, c.mExpected) << c.mColumn;
    }
    bool flag = false;
    EXPECT_TRUE(sProbe.setEntryData("ONE", entries, count, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(sProbe.setEntryData("ZERO", entries, count, flag));
    EXPECT_FALSE(flag);
    SYMBOL hash = SYMBOL_NULL;
    EXPECT_TRUE(sProbe.setEntryData("HASH", entries, count, hash));
    EXPECT_EQ(hash, QzMakeSymbol("Brenna"));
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
    EXPECT_FALSE(loadProbe(image));
    EXPECT_EQ(sProbe.getHeader(), first);
    EXPECT_TRUE(ClDB::unload(QzMakeSymbol("ProbeDB")));
    EXPECT_EQ(sProbe.getHeader(), nullptr);
    EXPECT_TRUE(loadProbe(image));
    // Names not registered are refused quietly.
    EXPECT_FALSE(ClDB::load(QzMakeSymbol("NoSuchDB"), place(image), uint32_t(image.size()), ClMemory::getAllocator()));
    EXPECT_FALSE(ClDB::unload(QzMakeSymbol("NoSuchDB")));
}

TEST_F(ClDBTest, HeaderMismatchesAreLoggedAndRefused)
{
    std::vector<uint8_t> magic = DbWriter().row().write();
    magic[3] = 'A';
    EXPECT_FALSE(loadProbe(magic));
    EXPECT_EQ(logCount("Invalid database magic. Expected {gDBDB}, found {gDBDA}"), 1);

    std::vector<uint8_t> version = DbWriter().row().write();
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
    ASSERT_TRUE(loadProbe(good));
    ClDB::unload(QzMakeSymbol("ProbeDB"));
    const uint32_t size = uint32_t(good.size());
    // Value words in file order: NAMES, INTS, TEXT, SWITCH (each entry is id, value).
    const uint32_t values = 32 + 4 + 4;
    auto valueAt = [&](int column) { return QzImageRead32(good, values + 8 * column); };
    struct Case
    {
        const char* mWhat;
        uint32_t mOffset;
        uint32_t mValue;
    };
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
        std::vector<uint8_t> bad = good;
        QzImageWrite32(bad, c.mOffset, c.mValue);
        ClDevConsole::reset();
        EXPECT_FALSE(loadProbe(bad)) << c.mWhat;
        EXPECT_GE(logCount("ERROR"), 1) << c.mWhat;
        EXPECT_FALSE(ClDB::isLoaded(QzMakeSymbol("ProbeDB"))) << c.mWhat;
        EXPECT_EQ(sProbe.getHeader(), nullptr) << c.mWhat;
    }
}

TEST_F(ClDBTest, SharedArraysRelocateOnce)
{
    DbWriter writer;
    const int names = writer.share(Value::strings({"north", "south"}));
    const std::vector<uint8_t> image =
        writer.row().set("NAMES", Value::shared(names)).row().set("NAMES", Value::shared(names)).write();
    ASSERT_TRUE(loadProbe(image));
    ClDB::ClArray<const char*>* first =
        sProbe.getEntryArray<const char*>("NAMES", record(0).mpEntries, record(0).mCount);
    ClDB::ClArray<const char*>* second =
        sProbe.getEntryArray<const char*>("NAMES", record(1).mpEntries, record(1).mCount);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    ASSERT_EQ(first->getCount(), 2u);
    EXPECT_STREQ(first->get(0), "north");
    EXPECT_STREQ(second->get(1), "south");
    EXPECT_NE(first->mpData.get(), ClDB::scInlineData);
}

TEST_F(ClDBTest, StringToArrayReadsSpaceSeparatedNumbers)
{
    int out[8] = {};
    EXPECT_EQ(ClDB::stringToArray("3 5 9", out, 8), 3u);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(out[2], 9);
    EXPECT_EQ(ClDB::stringToArray("3 5 9", out, 2), 2u);
    EXPECT_EQ(ClDB::stringToArray("", out, 8), 0u);
    EXPECT_EQ(ClDB::stringToArray(nullptr, out, 8), 0u);
}
} // namespace
