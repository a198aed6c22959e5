/*
 * Tests the saved option settings from the bottom up: the sorted 32-entry store and how it reads a
 * file image, then a single profile's defaults, then the manager that loads and saves profiles
 * through emulated flash. The manager tests queue work with load() or executeSave(), step it with
 * run() or by ticking, and compare settings, results and file bytes. The merge and validator hooks
 * are plain functions that report through file-scope variables. SetUp installs them first, because
 * loading and saving both call the merge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "HostSdk/NAND/NAND.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "support/ImageBytes.h"
#include "support/ProfileFile.h"
#include "support/StorageFixture.h"

using namespace QzStorage;

namespace
{
std::vector<int> sMerges;
bool sValidated = false;
RequestId sValidatedId = RequestId(99);

// What the game installs: mode 0 copies the default store over the working one,
// mode 3 the other way.
void recordMerge(ClProfileStore* first, ClProfileStore* second, int mode)
{
    // The mode is noted even when nothing is copied: a mode other than 0 and 3, such as the 2 seen
    // when a slot profile is saved, leaves both stores as they were.
    sMerges.push_back(mode);
    if (mode == 0)
    {
        *second = *first;
    }
    else if (mode == 3)
    {
        *first = *second;
    }
}

bool recordValidation(ClWriteValidatorData& data)
{
    sValidated = true;
    sValidatedId = data.mId;
    return true;
}

// The six option defaults and a few more entries, sorted as a store keeps them.
ProfileFileWriter::Entries fullEntries(int difficulty, int extra)
{
    // Apart from AutoCenter, the fixed option values differ from the defaults (AutoAim 1 against
    // 0, ControlSensitivity 3 against 6, Vibration 0 against 1), so a test can tell a loaded store
    // from one that fell back. The two parameters tell the profiles apart.
    ProfileFileWriter::Entries entries = {
        {QzMakeSymbol("AutoAim"), 1},
        {QzMakeSymbol("AutoCenter"), 0},
        {QzMakeSymbol("ControlSensitivity"), 3},
        {QzMakeSymbol("Difficulty"), difficulty},
        {QzMakeSymbol("InvertYAxis"), 1},
        {QzMakeSymbol("Vibration"), 0},
        {QzMakeSymbol("HighestChapterSeen"), extra},
        {QzMakeSymbol("ArenaFinished1"), 1},
    };
    // Pairs sort by key first, so the order follows the symbol values and not the names. The byte
    // comparisons depend on it, since a store read from the file is written back in key order.
    std::sort(entries.begin(), entries.end());
    return entries;
}

class ClProfileManagerTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        sMerges.clear();
        sValidated = false;
        profiles().setMergeFunction(recordMerge);
        profiles().setWriteValidator(recordValidation);
    }
    ClProfileManager_Base& profiles() { return *ClProfileManager_Base::instance(); }
    InProfile& working(unsigned int i) { return *profiles().getProfile(i); }
    // Copies a block's raw bytes as they lie in memory. Comparing them with a file works because
    // StoredFile has the file's own layout, so size, padding and byte order all count.
    std::vector<uint8_t> block(ClProfileManager_Base::StoredFile* file)
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file);
        return std::vector<uint8_t>(bytes, bytes + sizeof(*file));
    }
};
} // namespace

// Keys go in as 5, 1, 3 and must lie as 1, 3, 5 with their values moved along. A missing key reads
// as 0, so it takes hasEntry to tell it from a stored 0.
TEST(ClProfileStoreTest, EntriesStaySortedUpToThirtyTwo)
{
    ClProfileStore store;
    EXPECT_TRUE(store.setEntry(SYMBOL(5), 50));
    EXPECT_TRUE(store.setEntry(SYMBOL(1), 10));
    EXPECT_TRUE(store.setEntry(SYMBOL(3), 30));
    EXPECT_EQ(store.maKeys[0].get(), 1u);
    EXPECT_EQ(store.maKeys[1].get(), 3u);
    EXPECT_EQ(store.maKeys[2].get(), 5u);
    EXPECT_EQ(store.maValues[2].get(), 50);
    EXPECT_EQ(store.getEntry(SYMBOL(4)), 0);
    EXPECT_FALSE(store.hasEntry(SYMBOL(4)));
    EXPECT_FALSE(ClProfileStore().hasEntry(SYMBOL_NULL));

    ClProfileStore full;
    for (uint32_t key = 0; key < 32; ++key)
    {
        ASSERT_TRUE(full.setEntry(SYMBOL(0xF0000000u - key * 7), int(key)));
    }
    const ClProfileStore before = full;
    // A full store refuses a new key and must be left untouched to the last byte, but a key it
    // already holds can still be overwritten, as an int or as a float in the same value slot.
    EXPECT_FALSE(full.setEntry(SYMBOL(1), 1));
    EXPECT_EQ(std::memcmp(&before, &full, sizeof(full)), 0);
    EXPECT_TRUE(full.setEntry(SYMBOL(0xF0000000u), -5));
    EXPECT_EQ(full.getEntry(SYMBOL(0xF0000000u)), -5);
    EXPECT_TRUE(full.setFloat(SYMBOL(0xF0000000u), 0.25f));
    EXPECT_EQ(full.getFloat(SYMBOL(0xF0000000u)), 0.25f);
}

TEST(ClProfileStoreTest, ImagesMergeEntryByEntryWithTheCountBoundedByTheLimit)
{
    ProfileFileWriter writer;
    for (uint32_t key = 40; key > 0; --key)
    {
        writer.maEntries[0].push_back({key, int32_t(key * 10)}); // unsorted, more than fit
    }
    writer.maCounts[0] = 200; // a count far past the arrays
    const std::vector<uint8_t> file = writer.write();
    const uint8_t* image = file.data() + ProfileFileWriter::storeOffset(0);

    ClProfileStore store;
    store.setEntry(SYMBOL(1000), 7);
    // The image lists 40, 39 and so on down, and its count of 200 is cut to 32, so keys 40 to 9
    // are tried. Key 1000 already holds one place, which leaves 31: 40 to 10 go in and 9 is
    // refused. The entries that fit stay even though load returns false.
    EXPECT_FALSE(store.load(image)); // the 32nd new key no longer fits
    EXPECT_EQ(store.getEntryCount(), 32);
    EXPECT_EQ(store.getEntry(SYMBOL(1000)), 7);
    EXPECT_EQ(store.getEntry(SYMBOL(40)), 400);
    EXPECT_EQ(store.maKeys[0].get(), 10u);

    ProfileFileWriter empty;
    const std::vector<uint8_t> none = empty.write();
    ClProfileStore kept;
    kept.setEntry(SYMBOL(9), 9);
    // An image without entries is a success that adds and removes nothing, because loading merges
    // into the store and does not replace it.
    EXPECT_TRUE(kept.load(none.data() + ProfileFileWriter::storeOffset(0)));
    EXPECT_EQ(kept.getEntryCount(), 1);

    std::vector<uint8_t> wrong = none;
    QzImageWrite16(wrong, ProfileFileWriter::storeOffset(0) + 4, 2);
    EXPECT_FALSE(kept.load(wrong.data() + ProfileFileWriter::storeOffset(0)));
    EXPECT_FALSE(kept.load(nullptr));
}

TEST(ClProfileTest, ProfilesStartWithTheOptionDefaults)
{
    ClProfile_Base profile;
    profile.initialize(1);
    EXPECT_STREQ(profile.getName(), "Player 1");
    EXPECT_TRUE(profile.loadDefaultSettings());
    EXPECT_TRUE(profile.getBool(ClProfile_Base::scVibration));
    EXPECT_EQ(profile.getInt(ClProfile_Base::scControlSensitivity), 6);
    EXPECT_EQ(profile.getInt(ClProfile_Base::scDifficulty), 6);
    EXPECT_FALSE(profile.getBool(ClProfile_Base::scAutoAim));
    EXPECT_FALSE(profile.getBool(ClProfile_Base::scAutoCenter));
    EXPECT_FALSE(profile.getBool(ClProfile_Base::scInvertYAxis));
    EXPECT_TRUE(profile.loadSettings()); // only profile 0 reads a file

    ClDummyProfile dummy;
    EXPECT_EQ(dummy.getIndex(), 255);
    EXPECT_STREQ(dummy.getName(), "Default");
    EXPECT_FALSE(dummy.loadSettings());
    EXPECT_FALSE(dummy.hasEntry(ClProfile_Base::scVibration));
    EXPECT_TRUE(dummy.setFloat("Look", 1.5f));
    EXPECT_EQ(dummy.getFloat("Look"), 1.5f);

    struct Case
    {
        const char* save;
        const char* profile;
    };
    // A .sav ending becomes .prf whatever its case, and a name with another ending keeps it; the
    // result is lower case either way.
    const Case cases[] = {{"thorn01.sav", "thorn01.prf"}, {"THORN02.SAV", "thorn02.prf"}, {"Notes.txt", "notes.txt"}};
    for (const Case& c : cases)
    {
        char name[32];
        ClProfileManager_Base::convertToProfileFilename(ClFilename(c.save), name, sizeof(name));
        EXPECT_STREQ(name, c.profile);
    }
}

TEST_F(ClProfileManagerTest, ADefaultProfileRoundTripsByteForByte)
{
    start();
    EXPECT_EQ(profiles().getMaxProfiles(), 2u);
    EXPECT_EQ(profiles().getProfile(2), nullptr);
    ProfileFileWriter writer;
    writer.maEntries[0] = fullEntries(9, 4);
    writer.maEntries[1] = fullEntries(2, 1);
    const std::vector<uint8_t> file = writer.write();
    mFlash.addFile("default.prf", file);

    profiles().load();
    run();
    EXPECT_EQ(working(0).getInt(ClProfile_Base::scDifficulty), 9);
    EXPECT_EQ(working(1).getInt(ClProfile_Base::scDifficulty), 2);
    EXPECT_TRUE(working(0).getBool(ClProfile_Base::scAutoAim));
    EXPECT_FALSE(working(0).getBool(ClProfile_Base::scVibration));
    EXPECT_EQ(sMerges, (std::vector<int>{0, 0}));
    EXPECT_TRUE(profiles().hasSucceeded());
    EXPECT_EQ(block(profiles().getDefaultDataBlock()), file);
    EXPECT_EQ(block(profiles().getWorkingDataBlock()), file);

    // Saving writes the same bytes back; a change shows in exactly its value.
    EXPECT_TRUE(profiles().save());
    EXPECT_TRUE(sValidated);
    EXPECT_EQ(sValidatedId, NO_REQUEST);
    // Empties the file first, so that the equality below can come from nothing but the write.
    mFlash.addFile("default.prf", {});
    const RequestId saved = profiles().executeSave();
    run();
    EXPECT_EQ(resultOf(saved), ERR_NONE);
    EXPECT_EQ(mFlash.read("default.prf"), file);

    ASSERT_TRUE(working(0).setInt(ClProfile_Base::scDifficulty, 10));
    profiles().save(); // mode 3: the default block takes the working settings
    profiles().executeSave();
    run();
    std::vector<uint8_t> expected = file;
    const auto difficulty = std::find(writer.maEntries[0].begin(), writer.maEntries[0].end(),
                                      std::pair<uint32_t, int32_t>(QzMakeSymbol("Difficulty"), 9));
    // Values lie in the same order as the sorted keys, 4 bytes each from byte 136 of the store, so
    // a key at position 2 would have its value at 136 + 8 = 144.
    QzImageWrite32(
        expected, ProfileFileWriter::storeOffset(0) + 136 + 4 * uint32_t(difficulty - writer.maEntries[0].begin()), 10);
    EXPECT_EQ(mFlash.read("default.prf"), expected);
}

TEST_F(ClProfileManagerTest, BadOrMissingFilesGiveTheDefaults)
{
    start();
    ProfileFileWriter writer;
    writer.maEntries[0] = fullEntries(9, 4);
    writer.maEntries[1] = fullEntries(2, 1);

    struct Case
    {
        const char* what;
        bool present;
        uint16_t version;
        uint16_t secondStore;
        int difficulty0;
        int difficulty1;
    };
    // A wrong file version costs both profiles their settings, while a wrong store version costs
    // just its own: in the last case profile 0 still gets its 9 and profile 1 falls back to 6.
    const Case cases[] = {
        {"missing", false, 3, 1, 6, 6},
        {"version 2", true, 2, 1, 6, 6},
        {"profile 1 store version 2", true, 3, 2, 9, 6},
    };
    for (const Case& c : cases)
    {
        writer.mVersion = c.version;
        writer.maStoreVersions[1] = c.secondStore;
        NANDDeleteAsync("default.prf", nullptr, nullptr);
        NANDHostAdvanceFrame();
        if (c.present)
        {
            mFlash.addFile("default.prf", writer.write());
        }
        // A leftover 1 would show that a failed load kept the old setting instead of writing the
        // defaults.
        working(0).setInt(ClProfile_Base::scDifficulty, 1);
        profiles().load();
        run();
        EXPECT_EQ(working(0).getInt(ClProfile_Base::scDifficulty), c.difficulty0) << c.what;
        EXPECT_EQ(working(1).getInt(ClProfile_Base::scDifficulty), c.difficulty1) << c.what;
        EXPECT_TRUE(working(1).getBool(ClProfile_Base::scVibration)) << c.what;
    }
}

TEST_F(ClProfileManagerTest, SlotProfilesSaveTwoFilesAndResetTakesTheDefaults)
{
    start();
    profiles().setCurrentFilename("thorn01.prf");
    profiles().load();
    run();
    sMerges.clear();
    EXPECT_TRUE(profiles().save());
    EXPECT_EQ(sMerges, (std::vector<int>{2, 2}));
    mResults.clear();
    profiles().executeSave();
    run();
    ASSERT_GE(mResults.size(), 2u);
    EXPECT_TRUE(mFlash.exists("default.prf"));
    EXPECT_TRUE(mFlash.exists("thorn01.prf"));
    EXPECT_EQ(mFlash.read("thorn01.prf"), block(profiles().getWorkingDataBlock()));

    // Four at most pending; a fifth is refused.
    profiles().setCurrentFilename("thorn02.prf");
    for (int i = 0; i < 4; ++i)
    {
        profiles().load();
    }
    EXPECT_EQ(profiles().getPendingCount(), 4);
    // Pending loads and saves share the limit of four, so this save gets no id.
    EXPECT_EQ(profiles().executeSave(), NO_REQUEST);
    run();
    EXPECT_EQ(profiles().getPendingCount(), 0);

    sMerges.clear();
    profiles().reset();
    EXPECT_TRUE(profiles().getCurrentFilename().isEmpty());
    EXPECT_EQ(sMerges, (std::vector<int>{0, 0}));
}

TEST_F(ClProfileManagerTest, ABusyDeviceIsAskedAgainWithAWaitThatGrows)
{
    start();
    device().setState(ClStorageDevice_Base::STATE_UNAVAILABLE); // every task fails as busy
    profiles().load();
    int ticks = 0;
    for (; ticks < 600; ++ticks) // ten seconds of frames
    {
        manager().tick(1.0f / 60.0f, 1.0f / 60.0f);
        profiles().tick(1.0f / 60.0f, 1.0f / 60.0f);
    }
    const int asked = int(
        std::count_if(mResults.begin(), mResults.end(), [](const ClResult& r) { return r.mError == ERR_DEVICE_BUSY; }));
    // Each attempt leaves one busy result, and the request itself stays pending between attempts.
    // Asking on every frame would give hundreds in these ten seconds.
    EXPECT_GE(asked, 6);  // it keeps trying
    EXPECT_LE(asked, 12); // but not every frame
    EXPECT_EQ(profiles().getPendingCount(), 1);

    device().setState(ClStorageDevice_Base::STATE_READY);
    for (ticks = 0; ticks < 300 && profiles().getPendingCount() > 0; ++ticks)
    {
        manager().tick(1.0f / 60.0f, 1.0f / 60.0f);
        profiles().tick(1.0f / 60.0f, 1.0f / 60.0f);
    }
    EXPECT_EQ(profiles().getPendingCount(), 0); // the default file is missing: defaults, done
    EXPECT_TRUE(working(0).getBool(ClProfile_Base::scVibration));
}
