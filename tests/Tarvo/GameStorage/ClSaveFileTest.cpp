/*
 * Checks the save file image that ClSaveFile builds, validates, restores from and writes to the
 * flash. SaveFileWriter builds the expected or damaged bytes independently, take() puts them into
 * the shared buffer as a finished read would, and image() reads the buffer back.
 * ClSaveFile::instance() is one object with one buffer, so a take() or prepare() replaces what was
 * there before. The later tests cover the level table lookup, the save slot with its paired
 * profile name, and writes that overlap.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <algorithm>
#include <cmath>
#include <functional>

#include "QzMachine/Memory/ClMemory.h"
#include "SaveGameFixture.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameStorage/ClSaveFile.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"

namespace
{
using namespace QzLoadGameManagement;
using Bytes = std::vector<uint8_t>;

class ClSaveFileTest : public SaveGameFixture
{
protected:
    static ClSaveFile& file() { return ClSaveFile::instance(); }
    // Bytes as a read from the flash leaves them in the buffer.
    static void take(const Bytes& bytes)
    {
        // Copies the shorter of the two lengths: a long input cannot run past the buffer, and a
        // short one fills just its beginning, as a truncated file would.
        QzStorage::ClByteBuffer& buffer = file().beginRead();
        std::memcpy(buffer.mpBuffer, bytes.data(), bytes.size() < buffer.mSize ? bytes.size() : buffer.mSize);
    }
    static Bytes image()
    {
        const uint8_t* start = reinterpret_cast<const uint8_t*>(&file().getImage());
        return Bytes(start, start + ClSaveFile::scFileSize);
    }
    // Returns void because the ASSERT macros leave the function with a plain return. A "default"
    // row without a display name is added behind the given levels.
    void loadLevels(const std::vector<std::pair<std::string, std::string>>& levels)
    {
        DbWriter writer;
        for (const auto& [name, title] : levels)
        {
            writer.row().setString("LEVEL", name).set("NAME_STRING_ID", DbWriter::Value::symbol(title));
        }
        writer.row().setString("LEVEL", "default");
        const Bytes table = writer.write();
        void* block = ClMemory::allocate(uint32_t(table.size()), 32);
        ASSERT_NE(block, nullptr);
        std::memcpy(block, table.data(), table.size());
        ASSERT_TRUE(ClDB::load(QzMakeSymbol("LevelDB"), static_cast<uint8_t*>(block), uint32_t(table.size()),
                               ClMemory::getAllocator()));
    }
    void TearDown() override
    {
        // The table is registered globally under its symbol, so it would otherwise stay loaded for
        // the next test. This also runs after tests that never loaded it.
        ClDB::unload(QzMakeSymbol("LevelDB"));
        SaveGameFixture::TearDown();
    }
};

TEST_F(ClSaveFileTest, PreparedFileIsTheConsoleLayoutByteForByte)
{
    ClPersistentStore& respawn = ClPersistentStore::sRespawnStore;
    ClPersistentStore& current = ClPersistentStore::sCurrentStore;
    setStoreInt(respawn, "/Game/SpawnId", 7);
    setStoreInt(respawn, "/Story/Gold", 250);
    std::strcpy(respawn.maLevelName, "ForestPathOfTheLongNames");
    // Character and chapter are set in the current store and not in the respawn store, so the
    // header shows which of the two stores each field is taken from.
    setStoreInt(current, "/Player/Character", 3);
    setStoreInt(current, "/Story/Chapter", 2);
    ClClock::setAbsoluteSec(100.5f);
    ClClock::setMissionAbsoluteSec(42.25f);
    file().prepare(respawn);

    // Definition order is key order; the respawn store's values, the current store's character and chapter.
    SaveFileWriter expected;
    const char* const keys[] = {"/Game/SpawnId", "/Player/Character", "/Story/Chapter", "/Story/Gold", "/Story/Door"};
    std::vector<std::pair<uint32_t, const char*>> sorted;
    for (const char* key : keys)
    {
        sorted.emplace_back(uint32_t(QzMakeSymbol(key)), key);
    }
    // Pairs compare by their first member, so the records are ordered by the numeric symbol and
    // not by the text of the key.
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [symbol, key] : sorted)
    {
        // The door is a boolean that was never set, so its record is 0 and it is not read with the
        // integer helper.
        expected.record(symbol, std::strcmp(key, "/Story/Door") == 0 ? 0u : uint32_t(storeInt(respawn, key)));
    }
    expected.level("ForestPathOfTheLongNames").spawnId(7).character(3).chapter(2).times(100.5f, 42.25f);
    // The whole image is compared, so a wrong checksum, a shifted field or stray padding shows up
    // as well.
    EXPECT_EQ(image(), expected.write());
    EXPECT_TRUE(file().validate());
    // The 24-character name is cut to the 15 characters that the header keeps.
    EXPECT_STREQ(file().getLevelName(), "ForestPathOfThe");
}

TEST_F(ClSaveFileTest, ValidationChecksEachFieldInTurn)
{
    struct Case
    {
        const char* mpWhat;
        std::function<Bytes()> mMake;
        bool mbValid;
        bool mbEmpty;
    };
    const SaveFileWriter base = SaveFileWriter().record(1, 2).record(3, 4);
    // An exclusive-or with a nonzero constant is sure to change the byte, whatever it held before.
    auto changed = [&](size_t at)
    {
        Bytes bytes = base.write();
        bytes[at] ^= 0x5A;
        return bytes;
    };
    // The payload starts at byte 64, and two records make it 16 bytes long, so it covers bytes 64
    // to 79. Changing byte 69 breaks the checksum; changing byte 80 does not, nor do bytes 19 and
    // 40 in the header. A reserved slot is the one case that counts as empty, and empty is not
    // valid.
    const Case cases[] = {
        {"a save", [&] { return base.write(); }, true, false},
        {"a full payload", [] { return SaveFileWriter().fullPayload().write(); }, true, false},
        {"an empty payload", [] { return SaveFileWriter().write(); }, true, false},
        {"a reserved slot", [] { return SaveFileWriter::empty(); }, false, true},
        {"damaged bytes", [] { return SaveFileWriter::damaged(); }, false, false},
        {"all zero (a failed read)", [] { return Bytes(SaveFileWriter::scFileSize, 0); }, false, false},
        {"a bad checksum", [&] { return SaveFileWriter(base).checksumOffset(1).write(); }, false, false},
        {"version 2", [&] { return SaveFileWriter(base).version(2).write(); }, false, false},
        {"platform 1", [&] { return SaveFileWriter(base).platform(1).write(); }, false, false},
        {"a payload of 14273 bytes", [] { return SaveFileWriter().fullPayload().payloadSize(14273).write(); }, false,
         false},
        {"another character", [&] { return changed(19); }, true, false},
        {"another level name", [&] { return changed(40); }, true, false},
        {"a payload byte in use", [&] { return changed(64 + 5); }, false, false},
        {"a payload byte beyond the size", [&] { return changed(64 + 16); }, true, false},
        {"a short file",
         [&]
         {
             // 70 bytes leave the full header but just 6 of the 16 payload bytes.
             Bytes bytes = base.write();
             bytes.resize(70);
             return bytes;
         },
         false, false},
    };
    for (const Case& c : cases)
    {
        take(c.mMake());
        EXPECT_EQ(file().validate(), c.mbValid) << c.mpWhat;
        EXPECT_EQ(file().isEmpty(), c.mbEmpty) << c.mpWhat;
    }
    // The loop above has already logged a platform error, so the log is cleared to count the line
    // of this one validation.
    ClDevConsole::reset();
    take(SaveFileWriter(base).platform(1).write());
    EXPECT_FALSE(file().validate());
    EXPECT_EQ(logCount("platform version 1"), 1);
    // An invalidated buffer is neither a save nor an empty slot; the two queries are not each
    // other's opposite.
    file().invalidate();
    EXPECT_FALSE(file().validate());
    EXPECT_FALSE(file().isEmpty());
}

TEST_F(ClSaveFileTest, DescriptionRoundsTheMissionTimeToWholeSeconds)
{
    struct Case
    {
        float mSeconds;
        const char* mpTime;
    };
    // Seconds are rounded first and the minutes then cut off: 3599.6 becomes 3600 and shows 01:00,
    // while 59.4 becomes 59 and shows 00:00. Not-a-number counts as zero. A huge time stops at a
    // ceiling: 555555:33 is what 2,000,000,000 seconds come to.
    for (const Case& c : {Case{3599.6f, "01:00"}, Case{59.4f, "00:00"}, Case{7322.0f, "02:02"}, Case{0.0f, "00:00"},
                          Case{std::nanf(""), "00:00"}, Case{1.0e30f, "555555:33"}})
    {
        take(SaveFileWriter().times(0.0f, c.mSeconds).quests(37).write());
        char text[ClSaveFile::scDescriptionSize];
        const int length = file().getDescription(text, sizeof(text));
        EXPECT_EQ(length, int(std::strlen(text)));
        EXPECT_EQ(std::string(text), std::string(",  37 ") + c.mpTime) << c.mSeconds;
    }
    char small[4];
    // Four bytes hold three characters and the terminator. The result is the length actually
    // written, not the length the full text would have.
    EXPECT_EQ(file().getDescription(small, sizeof(small)), 3);
}

TEST_F(ClSaveFileTest, RestoringBringsBackStoreClocksAndLevel)
{
    const SYMBOL gold = QzMakeSymbol("/Story/Gold");
    const SYMBOL door = QzMakeSymbol("/Story/Door");
    // No chapter record (stays at its default), an unknown key, the spawn id as 8 bits.
    take(SaveFileWriter()
             .record(uint32_t(gold), 999)
             .record(0xDEADBEEF, 5)
             .record(uint32_t(door), 1)
             .level("MansionD")
             .spawnId(0x1234)
             .times(12.0f, 34.0f)
             .write());
    // The 6 is there to be overwritten. The file has no chapter record, so reading 1 afterwards
    // shows that restoring sets the store back to its defaults before it applies the records.
    setStoreInt(ClPersistentStore::sCurrentStore, "/Story/Chapter", 6);
    ASSERT_TRUE(file().restore());
    ClPersistentStore& current = ClPersistentStore::sCurrentStore;
    EXPECT_EQ(storeInt(current, "/Story/Gold"), 999);
    EXPECT_TRUE(*current.getBoolData(ClPersistentStore::getIndex(door)));
    EXPECT_EQ(storeInt(current, "/Story/Chapter"), 1);
    EXPECT_FLOAT_EQ(ClClock::getAbsoluteSec(), 12.0f);
    EXPECT_FLOAT_EQ(ClClock::getMissionAbsoluteSec(), 34.0f);
    // Restoring does not load the level itself; it signals a transition, which is carried out
    // later.
    EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
    EXPECT_STREQ(current.maLevelName, "MansionD");

    // Clears the signal of the successful restore, so that the last check really tests the second
    // one.
    ClGameModeTransition::hostReset();
    // The checksum is off by 9, so validation fails and no level change may be signalled.
    take(SaveFileWriter(SaveFileWriter().record(uint32_t(gold), 1)).checksumOffset(9).write());
    EXPECT_FALSE(file().restore());
    EXPECT_FALSE(ClGameModeTransition::transitionSignaled());
}

TEST_F(ClSaveFileTest, ALongLevelNameComesBackWhenTheLevelTableKnowsItOnce)
{
    // The first two names share "CatacombsOfTheD", the 15 characters a save keeps, and differ in
    // their display names.
    loadLevels({{"CatacombsOfTheDeep", "XL_01"}, {"CatacombsOfTheDawn", "XL_02"}, {"Short", "XL_03"}});
    char level[64];
    struct Case
    {
        const char* mpSaved;
        uint32_t mLevelId;
        const char* mpRestored;
    };
    // The full name is found from the cut name together with the level id. With id 0 two rows fit,
    // so the cut name stays; a name the table does not know stays cut as well.
    const Case cases[] = {
        {"CatacombsOfTheDeep", uint32_t(QzMakeSymbol("XL_01")), "CatacombsOfTheDeep"},
        {"CatacombsOfTheDawn", uint32_t(QzMakeSymbol("XL_02")), "CatacombsOfTheDawn"},
        // Two levels share the first 15 characters and no display name tells them apart.
        {"CatacombsOfTheDeep", 0, "CatacombsOfTheD"},
        {"Short", uint32_t(QzMakeSymbol("XL_03")), "Short"},
        {"SomewhereElseEntirely", 0, "SomewhereElseEn"},
    };
    for (const Case& c : cases)
    {
        take(SaveFileWriter().level(c.mpSaved).levelId(c.mLevelId).write());
        file().getRestoreLevelName(level, sizeof(level));
        EXPECT_STREQ(level, c.mpRestored) << c.mpSaved;
    }
    // The header names the level by the current store's record.
    std::strcpy(ClPersistentStore::sCurrentStore.maLevelName, "short");
    file().prepare(ClPersistentStore::sCurrentStore);
    // The level id is a big-endian word at byte 32. The store says "short" and the table "Short",
    // so the lookup ignores case.
    EXPECT_EQ(QzReadBE32(image().data() + 32), uint32_t(QzMakeSymbol("XL_03")));
    std::strcpy(ClPersistentStore::sCurrentStore.maLevelName, "unknown");
    file().prepare(ClPersistentStore::sCurrentStore);
    // A level missing from the table is saved with id 0; the "default" row does not stand in for
    // it.
    EXPECT_EQ(QzReadBE32(image().data() + 32), 0u);
}

TEST_F(ClSaveFileTest, SlotNamesThePairedProfileFile)
{
    ClSaveSlot& slot = ClSaveSlot::instance();
    ClProfileManager_Base& profiles = *ClProfileManager_Base::instance();
    // Naming the slot also names the profile: the extension is swapped and the result handed to
    // the profile manager.
    slot.setFilename("thorn03.sav");
    EXPECT_STREQ(profiles.getCurrentFilename(), "thorn03.prf");
    slot.mStorageAreaHandle = QzStorage::Handle(1);
    EXPECT_TRUE(slot.isValid());
    // An empty name clears the profile name too and makes the slot invalid, although its storage
    // handle is still set.
    slot.setFilename("");
    EXPECT_TRUE(profiles.getCurrentFilename().isEmpty());
    EXPECT_FALSE(slot.isValid());
    slot.setFilename("a_name_that_is_longer_than_thirty_one_characters.sav");
    // A longer name is cut to 31 characters without an error.
    EXPECT_EQ(std::strlen(slot.getFilename()), 31u);
    slot.reset();
    EXPECT_FALSE(slot.isValid());
    EXPECT_EQ(slot.mStorageAreaHandle, QzStorage::NO_HANDLE);
    EXPECT_TRUE(profiles.getCurrentFilename().isEmpty());
}

TEST_F(ClSaveFileTest, AWriteSendsACopySoTheBufferMayBeRefilledMeanwhile)
{
    start();
    InStorageArea& area = *manager().retrieveStorageArea(device().getHandle());
    take(SaveFileWriter().record(1, 111).write());
    // Copied out before the buffer is refilled, to compare with what reaches the flash.
    const Bytes first = image();
    const QzStorage::RequestId id = file().write(area, "thorn01.sav", ClUtf8Ptr("first"));
    ASSERT_NE(id, QzStorage::NO_REQUEST);
    // Refilled while the write is pending, and a second write asked for.
    take(SaveFileWriter().record(1, 222).write());
    // One write may be pending at a time. The second is refused with NO_REQUEST and is not queued.
    EXPECT_EQ(file().write(area, "thorn02.sav", ClUtf8Ptr("second")), QzStorage::NO_REQUEST);
    EXPECT_TRUE(file().isWritePending());
    run(); // the results reach the save file through the game's storage listener
    EXPECT_FALSE(file().isWritePending());
    const Bytes written = mFlash.read("thorn01.sav");
    // The file on the flash may be longer than the image, so just the image's length is compared.
    // The check also keeps the iterator range below within bounds.
    ASSERT_GE(written.size(), first.size());
    EXPECT_EQ(Bytes(written.begin(), written.begin() + first.size()), first);
    // The refused write left the second slot as the reserved, empty image.
    EXPECT_EQ(mFlash.read("thorn02.sav"), SaveFileWriter::empty());
}
} // namespace
