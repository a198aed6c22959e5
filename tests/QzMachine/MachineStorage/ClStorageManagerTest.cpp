/*
 * Drives the storage manager and its device against emulated flash, and checks each request by the
 * result its id gets and by what the flash holds afterwards. Files are mostly put in place before
 * start(), because the first scan measures the directory then. Requests are queued through area()
 * or the manager and do their work as run() or tick() steps them. Buffers and tasks handed to a
 * request live in the test and have to stay alive until it has run. Injected flash failures are
 * set before the step they should hit.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "HostSdk/NAND/NAND.h"
#include "HostSdk/TPL/TPL.h"
#include "QzMath/QzBE.h"
#include "QzMachine/MachineStorage/Impl/ClStorageTask_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClScanTask_WII.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"
#include "support/StorageFixture.h"
#include "support/TplWriter.h"

using namespace QzStorage;

namespace
{
// Four shared files, then a save and a profile for each of four slots. The first four alone are
// enough for the scan to call the directory complete, while the bytes still needed are counted
// over all twelve.
const char* const scaSetupFiles[] = {"banner.bin",  "hardware.cfg", "video.cfg",   "default.prf",
                                     "thorn00.sav", "thorn00.prf",  "thorn01.sav", "thorn01.prf",
                                     "thorn02.sav", "thorn02.prf",  "thorn03.sav", "thorn03.prf"};

std::vector<uint8_t> filled(size_t size, uint8_t value)
{
    return std::vector<uint8_t>(size, value);
}

// A task whose statuses are scripted, one per update.
class ScriptedTask : public ClStorageTask_Base
{
public:
    ScriptedTask(Handle handle, std::vector<int> statuses, int error = 0)
        : ClStorageTask_Base(handle, 0, 0), mStatuses(std::move(statuses))
    {
        mErrorCode = error;
    }
    void getTaskInfo(char*, unsigned int) const override {}
    int update() override
    {
        // Status 1 keeps the task running for another frame, 2 ends it with a result and 4 ends it
        // without one. A script that runs out gives STATUS_DONE, so a task cannot hold up the
        // queue for ever.
        mStatus = mUpdates < mStatuses.size() ? mStatuses[mUpdates] : STATUS_DONE;
        ++mUpdates;
        return mErrorCode;
    }
    // Notes the call and frees nothing, since the tasks belong to the test, on its stack or in a
    // vector.
    void destroy() override { mbDestroyed = true; }

    std::vector<int> mStatuses;
    size_t mUpdates = 0;
    bool mbDestroyed = false;
};

class ClStorageManagerTest : public StorageFixture
{
protected:
    void addSetupFiles()
    {
        for (const char* name : scaSetupFiles)
        {
            mFlash.addFile(name, filled(100, 7));
        }
    }
    InStorageArea& area() { return *manager().retrieveStorageArea(device().getHandle()); }
};
} // namespace

TEST(QzStorageTest, FilenamesKeepTwelveCharactersAndHashLongerOnes)
{
    EXPECT_STREQ(ClFilename("twelve_chars"), "twelve_chars");
    EXPECT_STREQ(ClFilename(nullptr), "");
    char expected[32];
    // A name of 13 characters is replaced by its symbol in hex and .hsh, at most 8 + 4 = 12
    // characters, so the replacement fits the limit too.
    std::snprintf(expected, sizeof(expected), "%X.hsh", unsigned(QzMakeSymbol("thirteen_char")));
    EXPECT_STREQ(ClFilename("thirteen_char"), expected);

    alignas(8) uint8_t memory[1024];
    ClFilenameBuffer names(memory, sizeof(memory));
    names.clear();
    for (int i = 0; i < 20; ++i)
    {
        names.addFilename(ClFilename(("n" + std::to_string(i)).c_str()));
    }
    EXPECT_EQ(names.getCount(), 16u);
    EXPECT_STREQ(names.getFilename(15), "n15");
    EXPECT_STREQ(names.getFilename(16), "n0"); // beyond the count: the first
    ClFilenameBuffer none(nullptr, 0);
    none.clear();
    none.addFilename(ClFilename("x"));
    EXPECT_STREQ(none.getFilename(0), "");

    // The answer is the position of the extension, 8 being the s after "thorn01" and its dot, and
    // -1 means that the name is no save. This check minds case, unlike the search for *.SAV
    // further down.
    EXPECT_EQ(ClStorageManager_Base::isSaveGameFileName("thorn01.sav"), 8);
    EXPECT_EQ(ClStorageManager_Base::isSaveGameFileName("thorn01.SAV"), -1);
}

TEST(QzStorageTest, TaskCodesConvertToResultErrors)
{
    const std::pair<int, Error> cases[] = {
        {0, ERR_NONE},
        {ERR_FILE_NOT_FOUND, ERR_FILE_NOT_FOUND},
        {-256, Error(-256)},
        {10003, ERR_FILE_NOT_FOUND},
        {10012, ERR_DEVICE_IO_ERROR},
        {10014, ERR_DEVICE_OUT_OF_HANDLES},
        {10018, ERR_DEVICE_BUSY},
        {11001, ERR_PENDING},
        {12000, ERR_DEVICE_UNKNOWN_ERROR},
        {99999, ERR_DEVICE_UNKNOWN_ERROR},
    };
    for (const auto& [code, error] : cases)
    {
        EXPECT_EQ(ClStorageDevice_Base::convertResultToQzStorageResult(code), error) << code;
    }
}

TEST_F(ClStorageManagerTest, RequestsRunFromTheHeadOneStepAFrameUnderTheirIds)
{
    start();
    const Handle handle = device().getHandle();
    EXPECT_EQ(handle, Handle(1));
    EXPECT_EQ(device().mScanRequestId, RequestId(1)); // the first scan, after its listing (id 2)
    EXPECT_EQ(resultOf(RequestId(1)), ERR_NONE);
    mResults.clear();

    ScriptedTask running(handle, {1, 1, 2});
    ScriptedTask behind(handle, {2});
    ScriptedTask silent(handle, {4});
    const RequestId runningId = manager().addRequest(handle, &running);
    const RequestId silentId = manager().addRequest(handle, &silent);
    manager().tick(0, 0);
    // By now the running task has had one of its three updates. The new task goes behind it and
    // takes over its id, and the running one goes on under a fresh id, so whoever waits on the
    // first id gets the result of the last step and not of the one before it.
    const RequestId behindId = manager().addRequestAfter(handle, &behind, &running);
    EXPECT_EQ(behindId, runningId); // the caller of the running task gets the one behind
    EXPECT_EQ(manager().addRequest(NO_HANDLE, &behind), NO_REQUEST);
    EXPECT_EQ(manager().addRequest(handle, nullptr), NO_REQUEST);
    EXPECT_EQ(manager().addInitRequest(Handle(77), &behind), NO_REQUEST);
    run();
    EXPECT_EQ(running.mUpdates, 3u);
    EXPECT_TRUE(running.mbDestroyed && behind.mbDestroyed && silent.mbDestroyed);
    EXPECT_EQ(resultCount(silentId), 0); // finished silently
    ASSERT_EQ(mResults.size(), 2u);
    EXPECT_NE(mResults[0].mRequest, runningId); // the running task's own result: a fresh id
    EXPECT_EQ(mResults[1].mRequest, runningId);

    std::vector<ScriptedTask> tasks(33, ScriptedTask(handle, {1}));
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_NE(manager().addRequest(handle, &tasks[i]), NO_REQUEST);
    }
    EXPECT_EQ(manager().addRequest(handle, &tasks[32]), NO_REQUEST);
    manager().hostReset();

    // A new storage area makes the old handle name nothing.
    start();
    const Handle old = device().getHandle();
    manager().resetStorageArea(nullptr, false);
    EXPECT_EQ(manager().retrieveStorageDevice(old), nullptr);
    EXPECT_NE(manager().requestStorageArea(nullptr, false, 512), old);

    // Shutting down runs what is queued to its end.
    ScriptedTask last(device().getHandle(), {1, 1, 2});
    // Needs three updates but gets no run(): terminate() itself has to step it to the end and
    // destroy it.
    manager().addRequest(device().getHandle(), &last);
    manager().terminate();
    EXPECT_TRUE(last.mbDestroyed);
    EXPECT_EQ(manager().getQueuedCount(), 0);

    EXPECT_TRUE(manager().getFilePath(InStorageManager::SAVE_DIR_VIDEO, std::vector<char>(64).data(), 64));
    EXPECT_FALSE(manager().getFilePath(InStorageManager::SAVE_DIR_VIDEO, std::vector<char>(64).data(), 63));
}

TEST_F(ClStorageManagerTest, TheFirstScanMeasuresTheDirectory)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, uint32_t>> files;
        bool complete;
        uint32_t used;
        uint32_t needed;
    };
    std::vector<std::pair<std::string, uint32_t>> all;
    for (const char* name : scaSetupFiles)
    {
        all.push_back({name, 100});
    }
    // Files the game never wrote, listed before the required ones.
    std::vector<std::pair<std::string, uint32_t>> crowded = all;
    for (int i = 0; i < 20; ++i)
    {
        crowded.push_back({"aaa" + std::to_string(i) + ".tmp", 10});
    }
    // An empty directory needs 245760 bytes, fifteen units of 16384: four for the banner and one
    // for each of the other eleven files. With one save present fourteen are left, 229376. The
    // bytes used are the real sizes of the game's own files, so "crowded" stays at 12 * 100 = 1200
    // without the 20 * 10 of the other files. Names match in any case, and the last entry is
    // complete although its eight slot files are still missing.
    const Case cases[] = {
        {"empty", {}, false, 0, 245760},
        {"whole", all, true, 1200, 0},
        {"one save", {{"thorn00.sav", 16384}}, false, 16384, 229376},
        {"crowded", crowded, true, 1200, 0},
        {"other case",
         {{"BANNER.BIN", 5}, {"Hardware.cfg", 5}, {"video.cfg", 5}, {"default.prf", 5}},
         true,
         20,
         245760 - 65536 - 3 * 16384},
    };
    for (const Case& c : cases)
    {
        // The scan under test runs at start-up, so each case ends the fixture's life and begins it
        // again around its own flash. The files have to be in place before start().
        TearDown();
        mResults.clear();
        TestFlash flash(testing::TempDir());
        SetUp();
        for (const auto& [name, size] : c.files)
        {
            flash.addFile(name, filled(size, 1));
        }
        start();
        EXPECT_EQ(resultOf(device().mScanRequestId), ERR_NONE) << c.what;
        EXPECT_EQ(device().getState(), ClStorageDevice_Base::STATE_READY) << c.what;
        EXPECT_EQ(device().mbSaveDirComplete, c.complete) << c.what;
        EXPECT_EQ(device().mUsedBytes, c.used) << c.what;
        EXPECT_EQ(device().mNeededBytes, c.needed) << c.what;
        EXPECT_EQ(device().mFreeBytes % NAND_BLOCK_SIZE, 0u) << c.what;
    }
}

TEST_F(ClStorageManagerTest, AFailedScanLeavesTheDeviceUnavailableAndLaterTasksBusy)
{
    NANDHostFailCall(NAND_HOST_GET_AVAILABLE_AREA, NAND_RESULT_CORRUPT, true);
    start();
    EXPECT_EQ(resultOf(device().mScanRequestId), ERR_DEVICE_CORRUPT);
    EXPECT_EQ(device().getState(), ClStorageDevice_Base::STATE_UNAVAILABLE);
    // The file does not exist either, so ERR_DEVICE_BUSY instead of ERR_FILE_NOT_FOUND shows that
    // the task gave up before it looked for the file. The profile manager takes this error as a
    // reason to try again later.
    const RequestId id = area().deleteFile("thorn00.sav");
    run();
    EXPECT_EQ(resultOf(id), ERR_DEVICE_BUSY);
}

TEST_F(ClStorageManagerTest, SetUpWritesTheMissingFilesByteForByte)
{
    start();
    const RequestId id = manager().preallocate();
    run();
    EXPECT_EQ(resultOf(id), ERR_NONE);
    EXPECT_TRUE(device().mbSaveDirComplete);
    for (const char* name : scaSetupFiles)
    {
        EXPECT_TRUE(mFlash.exists(name)) << name;
    }
    const std::vector<uint8_t> banner = mFlash.read("banner.bin");
    ASSERT_EQ(banner.size(), 61600u);
    EXPECT_EQ(QzImageRead32(banner, 0), NAND_BANNER_SIGNATURE);
    EXPECT_EQ(QzReadBE16(&banner[32]), ' '); // no title set
    const std::vector<uint8_t> hardware = mFlash.read("hardware.cfg");
    ASSERT_EQ(hardware.size(), 512u);
    EXPECT_EQ(QzImageRead32(hardware, 0), 0x48430002u); // "HC", version 2
    EXPECT_EQ(QzImageRead32(hardware, 16), 2u);         // stereo
    EXPECT_EQ(QzReadBEFloat(&hardware[28]), 1.0f);
    const std::vector<uint8_t> video = mFlash.read("video.cfg");
    ASSERT_EQ(video.size(), 512u);
    EXPECT_EQ(QzImageRead32(video, 0), 0x56430003u); // "VC", version 3
    EXPECT_EQ(QzReadBEFloat(&video[12]), 1.0f);
    for (const char* name : {"default.prf", "thorn02.prf"})
    {
        const std::vector<uint8_t> profile = mFlash.read(name);
        ASSERT_EQ(profile.size(), 1824u) << name;
        EXPECT_EQ(QzImageRead32(profile, 0), 0x50520003u) << name;  // "PR", version 3
        EXPECT_EQ(QzImageRead32(profile, 28), 0x50524F46u) << name; // "PROF"
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&profile[297])), "Player 1") << name;
    }
    const std::vector<uint8_t> save = mFlash.read("thorn03.sav");
    ASSERT_EQ(save.size(), 16384u);
    EXPECT_EQ(std::string(save.begin(), save.begin() + 4), "ZERO");
}

TEST_F(ClStorageManagerTest, SetUpNeverOverwritesAnExistingSaveOrProfile)
{
    // The files hold filler, and the save is shorter than the 16384 bytes that set-up would write,
    // so leaving them alone must rest on the name existing and not on the size or content.
    mFlash.addFile("thorn01.sav", filled(3000, 0x5A));
    mFlash.addFile("thorn01.prf", filled(1824, 0x11));
    mFlash.addFile("hardware.cfg", filled(512, 0x22));
    start();
    EXPECT_FALSE(device().mbSaveDirComplete);
    const RequestId id = manager().preallocate();
    run();
    EXPECT_EQ(resultOf(id), ERR_NONE);
    EXPECT_EQ(mFlash.read("thorn01.sav"), filled(3000, 0x5A));
    EXPECT_EQ(mFlash.read("thorn01.prf"), filled(1824, 0x11));
    EXPECT_EQ(mFlash.read("hardware.cfg"), filled(512, 0x22));
    EXPECT_EQ(mFlash.read("thorn02.sav").size(), 16384u);
}

TEST_F(ClStorageManagerTest, AWriteToAnIncompleteDirectoryGivesOneResultUnderTheCallersId)
{
    start();
    std::vector<uint8_t> data = filled(5000, 0x77);
    const ClByteBuffer buffer = {data.data(), uint32_t(data.size())};
    // The directory is empty, so the write sets off the whole set-up first. The caller must see
    // neither the set-up's own result nor a second one: one id gets one result, that of the write.
    const RequestId id = area().writeFile("thorn01.sav", ClUtf8Ptr(), buffer);
    run();
    EXPECT_EQ(resultCount(id), 1);
    EXPECT_EQ(resultOf(id), ERR_NONE);
    std::vector<uint8_t> expected = data;
    expected.resize(16384, 0); // written over the set-up's file from its start
    const std::vector<uint8_t> written = mFlash.read("thorn01.sav");
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + 5000), data);
    EXPECT_EQ(written.size(), 16384u);
    EXPECT_EQ(mFlash.hostEntries().size(), 12u);

    // Too little room: the caller's id carries the set-up's error and nothing is written.
    TearDown();
    mResults.clear();
    TestFlash full(testing::TempDir());
    SetUp();
    // Ten blocks of 16384 bytes are 163840, less than the 245760 an empty directory needs. The
    // shortage is found before the first file is written, so not even the files that would fit are
    // left behind.
    NANDHostSetCapacity(10, 64);
    start();
    const RequestId refused = area().writeFile("thorn01.sav", ClUtf8Ptr(), buffer);
    run();
    EXPECT_EQ(resultCount(refused), 1);
    EXPECT_EQ(resultOf(refused), ERR_DEVICE_OUT_OF_SPACE);
    EXPECT_TRUE(full.hostEntries().empty());
}

// A write the flash refuses is named in the log with its file (the player
// sees only that the game was not saved).
TEST_F(ClStorageManagerTest, AFailedWriteIsLoggedWithItsFile)
{
    // The whole directory is put in place first, so that no set-up runs and the failing write is
    // the one for thorn01.sav.
    addSetupFiles();
    start();
    std::vector<uint8_t> data = filled(100, 0x33);
    const ClByteBuffer buffer = {data.data(), uint32_t(data.size())};
    NANDHostFailCall(NAND_HOST_WRITE, NAND_RESULT_ACCESS, true);
    const RequestId id = area().writeFile("thorn01.sav", ClUtf8Ptr(), buffer);
    run();
    EXPECT_EQ(resultOf(id), ERR_USER_PERMISSION_DENIED);
    EXPECT_EQ(logCount("thorn01.sav could not be written"), 1);
}

TEST_F(ClStorageManagerTest, ReadDeleteFindCountAndFormatWork)
{
    addSetupFiles();
    mFlash.addFile("thorn01.sav", std::vector<uint8_t>{1, 2, 3, 4, 5});
    start();
    std::vector<uint8_t> buffer(8, 0xEE);
    ClByteBuffer view = {buffer.data(), 8};
    // Five requests queue up and run in this order, so the count and the search still see
    // thorn00.sav, which the fourth deletes: 12 files and 4 saves. The file's 5 bytes fill the
    // front of the buffer and the other 3 keep their 0xEE.
    const RequestId read = area().readFile("thorn01.sav", view);
    int count = -1;
    const RequestId counted = area().countFiles(count, "*");
    alignas(8) uint8_t memory[16 * 64];
    ClFilenameBuffer saves(memory, sizeof(memory));
    const RequestId found = area().findFiles(saves, "*.SAV");
    const RequestId deleted = area().deleteFile("thorn00.sav");
    const RequestId missing = area().deleteFile("nothing.sav");
    run();
    EXPECT_EQ(resultOf(read), ERR_NONE);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(resultOf(counted), ERR_NONE);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(resultOf(found), ERR_NONE);
    ASSERT_EQ(saves.getCount(), 4u);
    EXPECT_STREQ(saves.getFilename(0), "thorn00.sav");
    EXPECT_EQ(resultOf(deleted), ERR_NONE);
    EXPECT_FALSE(mFlash.exists("thorn00.sav"));
    EXPECT_EQ(resultOf(missing), ERR_FILE_NOT_FOUND);

    const RequestId formatted = area().format();
    run();
    EXPECT_EQ(resultOf(formatted), ERR_NONE);
    EXPECT_TRUE(mFlash.hostEntries().empty());
    EXPECT_FALSE(device().mbSaveDirComplete);
    const RequestId empty = area().findFiles(saves, "*");
    run();
    EXPECT_EQ(resultOf(empty), ERR_NONE);
    EXPECT_EQ(saves.getCount(), 0u);
}

TEST_F(ClStorageManagerTest, FormatRunsPassesAndStopsWhenTheFirstNameStays)
{
    for (int i = 0; i < 20; ++i)
    {
        mFlash.addFile("f" + std::to_string(100 + i), filled(1, 1));
    }
    start();
    const RequestId formatted = area().format();
    run();
    EXPECT_EQ(resultOf(formatted), ERR_NONE);
    EXPECT_TRUE(mFlash.hostEntries().empty());

    for (int i = 0; i < 20; ++i)
    {
        mFlash.addFile("f" + std::to_string(100 + i), filled(1, 1));
    }
    // The deletes of a pass run last name first: the 16th is the first listed.
    NANDHostFailCall(NAND_HOST_DELETE, NAND_RESULT_ACCESS, true, 15);
    // A pass takes up to 16 names, so f115 to f101 go and f100 fails. The next pass lists f100
    // first again, the sign that nothing more can be gained; format then stops instead of
    // repeating for ever, with an I/O error and not the permission error a single delete would
    // give.
    const RequestId stuck = area().format();
    run();
    EXPECT_EQ(resultOf(stuck), ERR_DEVICE_IO_ERROR);
    EXPECT_TRUE(mFlash.exists("f100"));
}

TEST_F(ClStorageManagerTest, FlashResultsMapToErrorsAndBusyAnswersAreRetried)
{
    addSetupFiles();
    start();
    struct Case
    {
        int32_t result;
        Error error;
    };
    const Case cases[] = {
        {NAND_RESULT_ACCESS, ERR_USER_PERMISSION_DENIED},    {NAND_RESULT_CORRUPT, ERR_DEVICE_CORRUPT},
        {NAND_RESULT_ECC_CRIT, ERR_DEVICE_NOT_PRESENT},      {NAND_RESULT_MAXFD, ERR_DEVICE_OUT_OF_HANDLES},
        {NAND_RESULT_OPENFD, ERR_FILE_SHARE_VIOLATION},      {NAND_RESULT_AUTHENTICATION, ERR_INVALID_HARDWARE},
        {NAND_RESULT_FATAL_ERROR, ERR_DEVICE_UNKNOWN_ERROR}, {NAND_RESULT_NOTEMPTY, ERR_DEVICE_UNKNOWN_ERROR},
    };
    for (const Case& c : cases)
    {
        NANDHostFailCall(NAND_HOST_DELETE, c.result, true);
        const RequestId id = area().deleteFile("thorn03.sav");
        run();
        EXPECT_EQ(resultOf(id), c.error) << c.result;
    }
    EXPECT_TRUE(mFlash.exists("thorn03.sav"));
    // Logged once, from the storage tick on the main thread.
    EXPECT_EQ(logCount("unknown error type: -13"), 1);
    const char* const refused[] = {"../thorn.sav", "a/b.sav"};
    for (const char* name : refused)
    {
        const RequestId id = area().deleteFile(name);
        run();
        EXPECT_EQ(resultOf(id), ERR_FILE_INVALID_NAME) << name;
    }

    NANDHostBusyCalls(NAND_HOST_DELETE, 3);
    NANDHostBusyCalls(NAND_HOST_OPEN, 2);
    const RequestId deleted = area().deleteFile("thorn03.sav");
    std::vector<uint8_t> buffer(4);
    ClByteBuffer view = {buffer.data(), 4};
    const RequestId read = area().readFile("thorn02.sav", view);
    run();
    EXPECT_EQ(resultOf(deleted), ERR_NONE);
    EXPECT_EQ(resultOf(read), ERR_NONE);
    EXPECT_FALSE(mFlash.exists("thorn03.sav"));
    // Eight failed deletes from the cases, then three busy answers and the fourth call that
    // succeeds: 8 + 4 = 12. The two names with a slash add nothing, so they are turned down before
    // the flash is called.
    EXPECT_EQ(NANDHostGetCallCount(NAND_HOST_DELETE), uint32_t(std::size(cases)) + 4);
}

TEST_F(ClStorageManagerTest, ACountThatFailsSaysSoAndStillGivesTheUsualCount)
{
    start();
    int count = -1;
    // Set after start(), so the scan passes and the count's own directory read fails. The
    // directory is empty, so the 24 is not a count of files; the caller gets it together with the
    // error and has to look at the result to know.
    NANDHostFailCall(NAND_HOST_READ_DIR, NAND_RESULT_CORRUPT, false);
    const RequestId failed = area().countFiles(count, "*");
    run();
    EXPECT_EQ(count, 24);
    EXPECT_EQ(resultOf(failed), ERR_DEVICE_CORRUPT);

    // A task started while another holds the device finds it busy.
    device().setState(ClStorageDevice_Base::STATE_BUSY);
    const RequestId busy = area().countFiles(count, "*");
    manager().tick(0, 0);
    EXPECT_EQ(resultOf(busy), ERR_DEVICE_BUSY);
}

TEST_F(ClStorageManagerTest, TheBannerTakesCheckedImagesAndTheIconSpeeds)
{
    const std::vector<uint8_t> banner = TplWriter().addPatternImage(TPL_FORMAT_RGB5A3, 192, 64, 3).write();
    const std::vector<uint8_t> icons =
        TplWriter().addPatternImage(TPL_FORMAT_RGB5A3, 48, 48, 5).addPatternImage(TPL_FORMAT_RGB5A3, 48, 48, 9).write();
    const char title[] = "Title";
    manager().setSaveGameData(ClUtf8Ptr(title), ClUtf8Ptr("Sub"), 0);
    manager().setBannerTexture(banner.data(), uint32_t(banner.size()));
    manager().setIconData(0, icons.data(), uint32_t(icons.size()), 2);
    manager().setIconData(2, nullptr, 0, 1); // beyond the count: ignored
    manager().setIconData(1, nullptr, 0, 3);
    // Static storage keeps the large record off the stack. It is also used again below, so old
    // texture bytes would show if a refused image did not clear them.
    static NANDBanner record;
    manager().getNANDBannerInfo(&record);
    EXPECT_EQ(QzReadBE16(&record.mComment[0][0]), 'T');
    EXPECT_EQ(QzReadBE16(&record.mComment[1][4]), 'b');
    EXPECT_EQ(record.mBannerTexture[0], 3);
    // The last byte of 192 * 64 pixels at two bytes each. The pattern counts up from its seed and
    // wraps at 256: 3 + 24575 = 24578, which is 2 in a byte.
    EXPECT_EQ(record.mBannerTexture[24575], uint8_t(3 + 24575));
    EXPECT_EQ(record.mIconTexture[0][0], 5);
    EXPECT_EQ(record.mIconTexture[1][0], 9);
    // At two bits a frame, speeds 2 and 3 for frames 0 and 1 make 2 + 3 * 4 = 14; clearing frame 1
    // leaves 2.
    EXPECT_EQ(QzReadBE16(record.mIconSpeed), 2); // the last frame's bits cleared

    // Images of another size or format, or a broken file: a plain banner.
    const std::vector<uint8_t> wrongSize = TplWriter().addPatternImage(TPL_FORMAT_RGB5A3, 64, 64, 3).write();
    const std::vector<uint8_t> wrongFormat = TplWriter().addPatternImage(TPL_FORMAT_RGBA8, 192, 64, 3).write();
    std::vector<uint8_t> cut = banner;
    cut.resize(cut.size() - 100);
    const std::vector<uint8_t>* const bads[] = {&wrongSize, &wrongFormat, &cut};
    for (const std::vector<uint8_t>* bad : bads)
    {
        manager().setBannerTexture(bad->data(), uint32_t(bad->size()));
        manager().getNANDBannerInfo(&record);
        EXPECT_EQ(record.mBannerTexture[0] | record.mBannerTexture[24575], 0);
    }
    EXPECT_EQ(logCount("Banner image 0"), 3);
}

TEST_F(ClStorageManagerTest, AGameKilledWhileItWritesASaveKeepsThePreviousSave)
{
    // The threadsafe style starts the test program afresh for the child, which runs this test
    // again from the top up to EXPECT_EXIT. The child therefore sets up a flash of its own first,
    // and child.use() has to point it at the parent's before start(), or the parent would find
    // nothing changed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    addSetupFiles();
    const std::vector<uint8_t> previous = filled(16384, 0x50);
    mFlash.addFile("thorn00.sav", previous);
    const TestFlashForChild child("TARVO_TEST_KILLED_SAVE", mFlash);
    // The kill falls inside the 16384 bytes of the save and is armed after writeFile, which merely
    // queues; the write happens in run(). SIGKILL cannot be caught, so the child gets no chance to
    // tidy up.
    EXPECT_EXIT(
        {
            child.use();
            start();
            std::vector<uint8_t> data = filled(16384, 0x4E);
            ClByteBuffer buffer;
            buffer.mpBuffer = data.data();
            buffer.mSize = uint32_t(data.size());
            area().writeFile("thorn00.sav", ClUtf8Ptr(), buffer);
            NANDHostKillDuringWrite(7000);
            run();
        },
        testing::KilledBySignal(SIGKILL), "");
    // The new content goes into a separate copy that takes the save's place once it is whole, so a
    // write cut short leaves the old save as it was.
    EXPECT_EQ(mFlash.read("thorn00.sav"), previous);
    EXPECT_EQ(mFlash.hostEntries().size(), 13u); // the twelve files and the half-written copy
    start();                                     // the next start of the game
    EXPECT_EQ(mFlash.hostEntries().size(), 12u); // the killed writer's private copy is gone
    EXPECT_TRUE(device().mbSaveDirComplete);
}
