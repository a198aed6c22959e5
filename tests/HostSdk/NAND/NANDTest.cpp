/*
 * Exercises the NAND calls against a host folder that plays the flash, checking both the code a
 * call answers with and what is left on disk. Most tests go through one helper, which starts a
 * call, advances the host by one frame and hands back what the callback received. The link between
 * the two is the command block: its user data points at the object that collects results. Tests
 * prepare and inspect the folder directly through the fixture's flash object, so a wrong answer
 * from the NAND calls can't hide a wrong file. The kill test runs its writer in a child process,
 * and the banner test needs neither flash nor frames.
 */
#include <gtest/gtest.h>

#include "HostSdk/NAND/NAND.h"
#include "support/TestFlash.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The block's user data points back at the object holding it, so a Completion must stay at one
// address until its callback has run.
struct Completion
{
    NANDCommandBlock mBlock{};
    std::vector<int32_t> mResults;
};

// The callback gets no context besides the block, so the block's user data has to be set before
// the call is started.
void record(int32_t result, NANDCommandBlock* block)
{
    static_cast<Completion*>(NANDGetUserData(block))->mResults.push_back(result);
}

// GoogleTest builds a new fixture for each test, so every test gets its own flash object.
class NANDTest : public testing::Test
{
protected:
    // Starts a call, checks that nothing completes inside it, and returns the
    // result its callback gets at the next fixed point.
    int32_t run(const std::function<int32_t(NANDAsyncCallback, NANDCommandBlock*)>& start)
    {
        Completion completion;
        NANDSetUserData(&completion.mBlock, &completion);
        const int32_t immediate = start(record, &completion.mBlock);
        // A call refused at once is not waited for and its code is returned directly. Callers
        // therefore can't tell from the result alone whether a failure came at once or through the
        // callback.
        if (immediate != NAND_RESULT_OK)
        {
            return immediate;
        }
        EXPECT_TRUE(completion.mResults.empty());
        NANDHostAdvanceFrame();
        // Exactly one completion is expected: none would mean a lost callback, two a repeated one.
        EXPECT_EQ(completion.mResults.size(), 1u);
        // The expectation above doesn't stop the function, so an empty list must not be indexed;
        // 9999 stands for "no result" and makes the caller's comparison fail too.
        return completion.mResults.empty() ? 9999 : completion.mResults[0];
    }

    int32_t create(const char* name)
    {
        return run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDCreateAsync(name, 0x30, 0, cb, b); });
    }
    int32_t open(const char* name, NANDFileInfo& info, uint8_t access)
    {
        return run([&](NANDAsyncCallback cb, NANDCommandBlock* b)
                   { return NANDOpenAsync(name, &info, access, cb, b); });
    }
    // Callers may pass a temporary string: run() advances the frame before it returns, so the
    // bytes outlive the pending write.
    int32_t write(NANDFileInfo& info, const std::string& text)
    {
        return run([&](NANDAsyncCallback cb, NANDCommandBlock* b)
                   { return NANDWriteAsync(&info, text.data(), static_cast<uint32_t>(text.size()), cb, b); });
    }
    int32_t close(NANDFileInfo& info)
    {
        return run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDCloseAsync(&info, cb, b); });
    }
    // Reads the host file itself rather than going through NANDRead, so it shows what is really
    // stored, even while a NAND handle is open.
    std::string text(const std::string& name) const
    {
        const std::vector<uint8_t> bytes = mFlash.read(name);
        return std::string(bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

    TestFlash mFlash{testing::TempDir()};
};
} // namespace

TEST_F(NANDTest, OnlyPlainNamesOfAtMostTwelveCharactersReachTheFlash)
{
    mFlash.addFile("ok.bin", bytes("x"));
    struct Case
    {
        const char* name;
        int32_t status; // NANDGetStatusAsync's answer
    };
    // NOEXISTS means the name was accepted and looked up, INVALID that it was refused as a name.
    // "twelve_chars" has 12 characters and gets NOEXISTS; "thirteen_char" has 13 and gets INVALID.
    const Case cases[] = {
        {"ok.bin", NAND_RESULT_OK},
        {"OK.BIN", NAND_RESULT_NOEXISTS}, // names keep their case
        {"twelve_chars", NAND_RESULT_NOEXISTS},
        {"thirteen_char", NAND_RESULT_INVALID},
        {"a/ok.bin", NAND_RESULT_INVALID},
        {"/ok.bin", NAND_RESULT_INVALID},
        {"..", NAND_RESULT_INVALID},
        {"a..b", NAND_RESULT_INVALID},
        {".", NAND_RESULT_INVALID},
        {"", NAND_RESULT_INVALID},
        {"tab\tname", NAND_RESULT_INVALID},
        {nullptr, NAND_RESULT_INVALID},
    };
    for (const Case& c : cases)
    {
        NANDStatus status;
        EXPECT_EQ(
            run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDGetStatusAsync(c.name, &status, cb, b); }),
            c.status)
            << (c.name ? c.name : "null");
    }
    EXPECT_EQ(create("../escape"), NAND_RESULT_INVALID);
    EXPECT_EQ(create("x/y"), NAND_RESULT_INVALID);
    // Checks the host folder as well as the code, since a create could report failure and still
    // leave a file above the home directory.
    EXPECT_FALSE(std::filesystem::exists(mFlash.home() + "/../escape"));
}

TEST_F(NANDTest, LinksAndOtherEntriesAreNeitherListedNorOpened)
{
    TestDisc outside(testing::TempDir());
    outside.addFile("secret.sav", std::string("secret"));
    mFlash.addFile("a.sav", bytes("a"));
    // 22 characters, so over the name limit: it exists on the host but must not be counted.
    mFlash.addFile("much_too_long_name.sav", bytes("b"));
    std::filesystem::create_symlink(outside.root() + "/secret.sav", mFlash.home() + "/link.sav");
    std::filesystem::create_directory(mFlash.home() + "/folder");

    char home[NAND_MAX_PATH];
    NANDGetHomeDir(home);
    uint32_t count = 0;
    // With a null name buffer the call just reports how many entries there are.
    ASSERT_EQ(NANDReadDir(home, nullptr, &count), NAND_RESULT_OK);
    // Four entries are in the folder; the long name, the link and the directory drop out, leaving
    // a.sav.
    EXPECT_EQ(count, 1u);
    NANDFileInfo info{};
    EXPECT_EQ(open("link.sav", info, NAND_ACCESS_READ), NAND_RESULT_NOEXISTS);
    // Read-write access is tried separately because it prepares a copy for writing, a different
    // path from a plain read.
    EXPECT_EQ(open("link.sav", info, NAND_ACCESS_RW), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(text("link.sav"), "secret"); // nothing was written through the link
}

TEST_F(NANDTest, DirectoryListingsCountFillAndClipToTheCallersCount)
{
    char home[NAND_MAX_PATH];
    NANDGetHomeDir(home);
    // Starts at a value that is not the answer, so the 0 below proves the call stored it.
    uint32_t count = 7;
    // Never saved: no host folder yet, but the home directory lists empty.
    EXPECT_EQ(NANDReadDir(home, nullptr, &count), NAND_RESULT_OK);
    EXPECT_EQ(count, 0u);
    count = 7;
    EXPECT_EQ(NANDReadDir("elsewhere", nullptr, &count), NAND_RESULT_NOEXISTS);

    mFlash.addFile("b.prf", bytes("1"));
    mFlash.addFile("a.sav", bytes("2"));
    mFlash.addFile("c.cfg", bytes("3"));
    ASSERT_EQ(NANDReadDir(home, nullptr, &count), NAND_RESULT_OK);
    EXPECT_EQ(count, 3u);

    char names[64];
    // Filled with a non-zero byte so that the terminators found below must come from the call.
    std::memset(names, 'x', sizeof(names));
    // The count goes in as the room for names and comes out as the number stored. With three files
    // and room for two, c.cfg is left out.
    count = 2;
    ASSERT_EQ(
        run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDReadDirAsync(home, names, &count, cb, b); }),
        NAND_RESULT_OK);
    EXPECT_EQ(count, 2u);
    EXPECT_STREQ(names, "a.sav");
    // Names lie back to back, each with its terminator: "a.sav" takes 5 + 1 bytes, so the next
    // starts at 6. b.prf was added first yet comes second, so the listing follows the names.
    EXPECT_STREQ(names + 6, "b.prf");
}

TEST_F(NANDTest, CompletionsArriveAtTheFixedPointAndChainedCallsAtTheNextOne)
{
    struct Chain
    {
        NANDCommandBlock mBlock{};
        NANDFileInfo mInfo{};
        std::vector<int32_t> mResults;
    } chain;
    NANDSetUserData(&chain.mBlock, &chain);
    // Create, then open from the create's callback.
    auto opened = [](int32_t result, NANDCommandBlock* block)
    { static_cast<Chain*>(NANDGetUserData(block))->mResults.push_back(result); };
    // Static so that the next lambda can use it without a capture; a capturing lambda would not
    // convert to a plain callback.
    static NANDAsyncCallback sOpened = opened;
    auto created = [](int32_t result, NANDCommandBlock* block)
    {
        Chain* c = static_cast<Chain*>(NANDGetUserData(block));
        c->mResults.push_back(result);
        // Reuses the block whose callback is running, so a block must already be free for a new
        // call at that point. The pushed value is the open's immediate answer, not its completion.
        c->mResults.push_back(NANDOpenAsync("new.sav", &c->mInfo, NAND_ACCESS_RW, sOpened, block));
    };
    ASSERT_EQ(NANDCreateAsync("new.sav", 0x30, 0, created, &chain.mBlock), NAND_RESULT_OK);
    EXPECT_TRUE(chain.mResults.empty());
    EXPECT_EQ(NANDHostGetPendingCount(), 1u);
    NANDHostAdvanceFrame();
    // The first OK is the create's completion, the second the open being accepted.
    EXPECT_EQ(chain.mResults, (std::vector<int32_t>{NAND_RESULT_OK, NAND_RESULT_OK}));
    // The open started inside the callback is still queued: one advance must not also run calls
    // that its own callbacks add.
    EXPECT_EQ(NANDHostGetPendingCount(), 1u);
    NANDHostAdvanceFrame();
    EXPECT_EQ(chain.mResults.size(), 3u);
    EXPECT_TRUE(mFlash.exists("new.sav"));
    EXPECT_EQ(NANDClose(&chain.mInfo), NAND_RESULT_OK);
}

TEST_F(NANDTest, AWriteIsAPrivateCopyUntilCloseThatOverwritesFromTheStartWithoutShrinking)
{
    mFlash.addFile("save.sav", bytes("ORIGINAL-CONTENT"));
    NANDFileInfo info{};
    ASSERT_EQ(open("save.sav", info, NAND_ACCESS_RW), NAND_RESULT_OK);
    EXPECT_EQ(write(info, "NEW"), 3);
    EXPECT_EQ(text("save.sav"), "ORIGINAL-CONTENT"); // not visible before the close
    char home[NAND_MAX_PATH];
    NANDGetHomeDir(home);
    uint32_t count = 0;
    NANDReadDir(home, nullptr, &count);
    EXPECT_EQ(count, 1u); // the private copy is not a flash file

    uint32_t length = 0;
    EXPECT_EQ(run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDGetLengthAsync(&info, &length, cb, b); }),
              NAND_RESULT_OK);
    // The length is that of the file being written: 3 bytes over the start of 16 leave 16.
    EXPECT_EQ(length, 16u);
    ASSERT_EQ(close(info), NAND_RESULT_OK);
    // "NEW" replaces "ORI" and the other 13 characters stay.
    EXPECT_EQ(text("save.sav"), "NEWGINAL-CONTENT");
    EXPECT_EQ(mFlash.hostEntries(), (std::vector<std::string>{"save.sav"}));

    // Reading gives at most the buffer, fewer at the end of the file.
    char buffer[32] = {};
    ASSERT_EQ(open("save.sav", info, NAND_ACCESS_READ), NAND_RESULT_OK);
    EXPECT_EQ(run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDReadAsync(&info, buffer, 10, cb, b); }),
              10);
    // 10 of the 16 bytes are already read, so a request for 32 gets the remaining 6.
    EXPECT_EQ(run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDReadAsync(&info, buffer, 32, cb, b); }),
              6);
    EXPECT_EQ(write(info, "x"), NAND_RESULT_ACCESS); // read access only
    EXPECT_EQ(NANDClose(&info), NAND_RESULT_OK);
    // The first close ends the handle, so a second one is refused.
    EXPECT_EQ(NANDClose(&info), NAND_RESULT_INVALID);
}

// A write whose private copy cannot be made is the flash failing, not a
// missing save: the game then says it could not write rather than find.
TEST_F(NANDTest, AWriteWhosePrivateCopyCannotBeMadeFailsAsTheFlashNotAsAMissingFile)
{
    mFlash.addFile("save.sav", bytes("ORIGINAL"));
    // A directory already sits at the name the private copy would take, so that file can't be
    // created. The suffix must match the one the NAND code uses.
    std::filesystem::create_directories(mFlash.home() + "/save.sav.tarvo-write");
    NANDFileInfo info{};
    EXPECT_EQ(open("save.sav", info, NAND_ACCESS_RW), NAND_RESULT_FATAL_ERROR);
    EXPECT_EQ(open("gone.sav", info, NAND_ACCESS_RW), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(text("save.sav"), "ORIGINAL");
    // Reading needs no private copy, so the same obstacle doesn't matter here.
    ASSERT_EQ(open("save.sav", info, NAND_ACCESS_READ), NAND_RESULT_OK);
    EXPECT_EQ(NANDClose(&info), NAND_RESULT_OK);
}

TEST_F(NANDTest, CreateDeleteAndStatusFollowTheFile)
{
    EXPECT_EQ(create("new.prf"), NAND_RESULT_OK);
    EXPECT_EQ(create("new.prf"), NAND_RESULT_EXISTS);
    EXPECT_EQ(mFlash.read("new.prf").size(), 0u);
    NANDStatus status;
    EXPECT_EQ(
        run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDGetStatusAsync("new.prf", &status, cb, b); }),
        NAND_RESULT_OK);
    EXPECT_EQ(run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDDeleteAsync("new.prf", cb, b); }),
              NAND_RESULT_OK);
    EXPECT_EQ(run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDDeleteAsync("new.prf", cb, b); }),
              NAND_RESULT_NOEXISTS);
    EXPECT_FALSE(mFlash.exists("new.prf"));
}

TEST_F(NANDTest, CapacityAnswersChecksAvailableAreaAndFullWrites)
{
    NANDHostSetCapacity(3, 2);
    // One byte over a block counts as two, leaving 1 of 3 blocks and 1 of 2 files free.
    mFlash.addFile("one.sav", std::vector<uint8_t>(NAND_BLOCK_SIZE + 1, 1)); // 2 blocks
    struct Case
    {
        uint32_t blocks;
        uint32_t files;
        uint32_t answer;
    };
    // Measured against 1 free block and 1 free file: asking for exactly what is left passes, and
    // when both run short both bits are set.
    const Case cases[] = {{1, 1, 0},
                          {2, 1, NAND_CHECK_HOME_NOSPACE},
                          {1, 2, NAND_CHECK_HOME_NOINODE},
                          {9, 9, NAND_CHECK_HOME_NOSPACE | NAND_CHECK_HOME_NOINODE}};
    for (const Case& c : cases)
    {
        uint32_t answer = 77;
        EXPECT_EQ(run([&](NANDAsyncCallback cb, NANDCommandBlock* b)
                      { return NANDCheckAsync(c.blocks, c.files, &answer, cb, b); }),
                  NAND_RESULT_OK);
        EXPECT_EQ(answer, c.answer) << c.blocks << " blocks, " << c.files << " files";
    }
    uint32_t blocks = 0;
    uint32_t files = 0;
    EXPECT_EQ(run([&](NANDAsyncCallback cb, NANDCommandBlock* b)
                  { return NANDGetAvailableAreaAsync(&blocks, &files, cb, b); }),
              NAND_RESULT_OK);
    EXPECT_EQ(blocks, 1u);
    EXPECT_EQ(files, 1u);

    // An empty file uses up the last file slot but no block, so the next create fails on files
    // while a block is still free.
    ASSERT_EQ(create("two.sav"), NAND_RESULT_OK);
    EXPECT_EQ(create("three.sav"), NAND_RESULT_MAXFILES);
    NANDFileInfo info{};
    ASSERT_EQ(open("two.sav", info, NAND_ACCESS_RW), NAND_RESULT_OK);
    // A write that doesn't fit reports 0 bytes rather than an error code, and stores nothing: the
    // 100 bytes that follow make up the whole file.
    EXPECT_EQ(write(info, std::string(NAND_BLOCK_SIZE + 1, 'x')), 0); // would need a second free block
    EXPECT_EQ(write(info, std::string(100, 'y')), 100);
    EXPECT_EQ(close(info), NAND_RESULT_OK);
    EXPECT_EQ(mFlash.read("two.sav").size(), 100u);
}

TEST_F(NANDTest, FaultsAreInjectedPerCallAtOnceOrInTheCallback)
{
    mFlash.addFile("a.sav", bytes("a"));
    NANDStatus status;
    auto getStatus = [&] {
        return run([&](NANDAsyncCallback cb, NANDCommandBlock* b)
                   { return NANDGetStatusAsync("a.sav", &status, cb, b); });
    };
    NANDHostBusyCalls(NAND_HOST_GET_STATUS, 2);
    EXPECT_EQ(getStatus(), NAND_RESULT_BUSY);
    EXPECT_EQ(getStatus(), NAND_RESULT_BUSY);
    EXPECT_EQ(getStatus(), NAND_RESULT_OK);

    // The last argument is how many calls to let through first, so of the next three the second
    // fails. Left out, as for the delete, the first call fails.
    NANDHostFailCall(NAND_HOST_GET_STATUS, NAND_RESULT_ECC_CRIT, false, 1);
    NANDHostFailCall(NAND_HOST_DELETE, NAND_RESULT_CORRUPT, true);
    EXPECT_EQ(getStatus(), NAND_RESULT_OK); // the first one passes
    EXPECT_EQ(getStatus(), NAND_RESULT_ECC_CRIT);
    EXPECT_EQ(getStatus(), NAND_RESULT_OK);
    EXPECT_EQ(run([&](NANDAsyncCallback cb, NANDCommandBlock* b) { return NANDDeleteAsync("a.sav", cb, b); }),
              NAND_RESULT_CORRUPT);
    EXPECT_TRUE(mFlash.exists("a.sav")); // a failed completion did nothing
    // Three calls in the busy round and three here: refused and failed calls count too.
    EXPECT_EQ(NANDHostGetCallCount(NAND_HOST_GET_STATUS), 6u);

    char home[NAND_MAX_PATH];
    NANDGetHomeDir(home);
    uint32_t count = 0;
    // A synchronous call has no callback, so it returns the injected code itself.
    NANDHostFailCall(NAND_HOST_READ_DIR, NAND_RESULT_AUTHENTICATION, true);
    EXPECT_EQ(NANDReadDir(home, nullptr, &count), NAND_RESULT_AUTHENTICATION);
}

TEST_F(NANDTest, AWriterKilledInTheMiddleOfAFileLeavesThePreviousFileWhole)
{
    // In this style the child starts the test program anew and runs the test from its beginning,
    // so it would build a flash of its own; child.use() puts it on the parent's instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string previous(20000, 'P');
    mFlash.addFile("thorn00.sav", bytes(previous));
    const TestFlashForChild child("TARVO_TEST_KILLED_FLASH", mFlash);
    // The kill comes 9000 bytes into a 20000-byte write. SIGKILL can't be caught, so no destructor
    // or close gets to tidy up in the child.
    EXPECT_EXIT(
        {
            child.use();
            NANDFileInfo info{};
            open("thorn00.sav", info, NAND_ACCESS_RW);
            NANDHostKillDuringWrite(9000);
            write(info, std::string(20000, 'N'));
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(text("thorn00.sav"), previous);
    EXPECT_EQ(mFlash.hostEntries().size(), 2u); // the killed writer's private copy
    NANDInit();                                 // the next start drops it
    EXPECT_EQ(mFlash.hostEntries(), (std::vector<std::string>{"thorn00.sav"}));
}

TEST(NANDBannerTest, InitBannerWritesSignatureFlagsAndBothTextsBigEndian)
{
    static NANDBanner banner;
    // Filled with non-zero bytes so that each zero checked below was written by the call.
    std::memset(&banner, 0xEE, sizeof(banner));
    const uint16_t title[] = {'T', 0x263A, 0};
    const uint16_t empty[] = {0};
    NANDInitBanner(&banner, 0x01020304, title, nullptr);
    EXPECT_EQ(std::memcmp(banner.mSignature, "WIBN", 4), 0);
    const uint8_t flags[] = {1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(banner.mFlags, flags, 4), 0);
    // Each 16-bit unit is stored high byte first: 'T' becomes 0, 'T' and 0x263A becomes 0x26,
    // 0x3A, then a two-byte terminator.
    const uint8_t titleBytes[] = {0, 'T', 0x26, 0x3A, 0, 0};
    EXPECT_EQ(std::memcmp(banner.mComment[0], titleBytes, 6), 0);
    // A null second text leaves just a terminator.
    EXPECT_EQ(banner.mComment[1][0] | banner.mComment[1][1], 0);
    EXPECT_EQ(banner.mIconTexture[7][4607], 0);

    NANDInitBanner(&banner, 0, empty, empty);
    // An empty title is stored as a single space, not as an empty text.
    const uint8_t space[] = {0, ' ', 0, 0};
    EXPECT_EQ(std::memcmp(banner.mComment[0], space, 4), 0);
}
