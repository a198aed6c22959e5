/*
 * Puts wads, file lists and loose files on a test disc and drives the repository through loadWad,
 * lookups and unloadWad. A load may gather several parts under one name, from several locales or
 * from a resolver, and the tests follow the order in which their assets are initialized, resolved
 * and post-initialized. They also cover loads that fail, looking at the heap, its lock and the
 * slots afterwards. The repository is static, so its locales and resolver are shared state that
 * the fixture sets up and clears around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/LogLines.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "RecordingAsset.h"
#include "support/CompressedFile.h"
#include "HostSdk/OS/OSHostPoison.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"
#include "support/MachineFixtures.h"
#include "support/Symbol.h"

namespace
{
class QzAssetRepositoryTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        // The order is the search order: the tests expect a copy in fr before one in efigs, and ww
        // last.
        QzAssetRepository::setLocales("fr;efigs;ww");
        assetEvents().clear();
    }
    void TearDown() override
    {
        // The resolver would otherwise stay installed for the next test, as it belongs to the
        // static repository and not to the fixture.
        QzAssetRepository::setWadResolver(nullptr);
        DiscTest::TearDown();
    }
};

std::string textOf(const char* name)
{
    return assetText(QzAssetRepository::getAsset(symbol(name)));
}

TEST_F(QzAssetRepositoryTest, InlineWadLoadsEveryLocaleCopyAndResolvesItsMapBeforePostInitialize)
{
    // The map goes into the fr wad, but "sidekick" exists only in the ww wad loaded after it. Its
    // items can therefore be resolved only once both parts are in.
    const std::vector<uint8_t> map =
        AssetMapWriter().addCollection("Heroes", scRecordingType, {{"lead", "hero"}, {"buddy", "sidekick"}}).write();
    mDisc.addFile("fr/Wads/Common.zwd",
                  writeCompressedFile(
                      scCompressedWadTag,
                      WadWriter().add("hero", scRecordingType, "fr hero").add("map", "AssetMap", map).writeInline()));
    mDisc.addFile("ww/Wads/Common.zwd",
                  writeCompressedFile(scCompressedWadTag, WadWriter()
                                                              .add("hero", scRecordingType, "ww hero")
                                                              .add("sidekick", scRecordingType, "ww sidekick")
                                                              .writeInline()));
    // Has the same name and locale as the compressed wad above, which is preferred; "other" must
    // not turn up after the load.
    mDisc.addFile("ww/Wads/Common.wad", WadWriter().add("other", scRecordingType, "never").writeInline());
    // Measured after the disc is filled, so the difference taken later comes from the load.
    const int freeBefore = ClMemory::getFreeSize();

    ASSERT_TRUE(QzAssetRepository::loadWad("Common"));

    EXPECT_EQ(logCount("QzAssetRepository: Loading {g\"fr/Wads/Common.zwd\"}..."), 1);
    EXPECT_EQ(logCount("QzAssetRepository: Loading {g\"ww/Wads/Common.zwd\"}..."), 1);
    EXPECT_EQ(logCount("Common.wad"), 0);
    // Locked for the whole load but for the two decompressions.
    EXPECT_EQ(logCount("ClMemory: Heap locked"), 3);
    // The first lock is released and taken again around each of the two decompressions: 1 + 2 = 3
    // locks, and as many unlocks.
    EXPECT_EQ(logCount("ClMemory: Heap unlocked"), 3);
    // Three passes, each finished for both wads before the next begins: initialize, resolve the
    // map, postInitialize. An asset can thus rely on resolved maps in postInitialize, but not in
    // initialize.
    EXPECT_EQ(assetEvents(), (std::vector<std::string>{
                                 "initialize fr hero",
                                 "initialize ww hero",
                                 "initialize ww sidekick",
                                 "resolve Heroes/lead fr hero",
                                 "resolve Heroes/buddy ww sidekick",
                                 "postInitialize fr hero",
                                 "postInitialize ww hero",
                                 "postInitialize ww sidekick",
                             }));
    // The earlier locale's copy is found first.
    EXPECT_EQ(textOf("hero"), "fr hero");
    // The fr wad has no such asset, so the lookup goes on to the ww wad.
    EXPECT_EQ(textOf("sidekick"), "ww sidekick");
    EXPECT_EQ(QzAssetRepository::getAsset(symbol("other")), nullptr);
    EXPECT_EQ(QzAssetRepository::getName(QzAssetRepository::getAsset(symbol("sidekick"))), symbol("sidekick"));

    const ClAssetCollection* heroes = QzAssetRepository::getAssetCollection("Heroes");
    ASSERT_NE(heroes, nullptr);
    // The item holds the same pointer a lookup by name returns, so "lead" is the fr copy.
    EXPECT_EQ(heroes->getAsset<InAsset>("lead"), QzAssetRepository::getAsset(symbol("hero")));
    EXPECT_EQ(QzAssetRepository::getAssetCollectionCount(), 1u);
    EXPECT_EQ(QzAssetRepository::getAssetCollectionName(0), symbol("Heroes"));
    // With one collection, index 1 is already out of range and gives the null symbol.
    EXPECT_EQ(QzAssetRepository::getAssetCollectionName(1), SYMBOL_NULL);
    EXPECT_STREQ(QzAssetRepository::resolveHash(symbol("lead")), "lead");
    // "nobody" is named in no loaded map; an unknown hash gives an empty string, not a null
    // pointer.
    EXPECT_STREQ(QzAssetRepository::resolveHash(symbol("nobody")), "");

    // The heap keeps only what the wads and their assets use.
    const int kept = freeBefore - ClMemory::getFreeSize();
    EXPECT_GT(kept, 0);
    // The upper bound shows that the working memory of the load was given back.
    EXPECT_LT(kept, 8192);

    assetEvents().clear();
    EXPECT_TRUE(QzAssetRepository::unloadWad("Common"));
    // One unload ends the wads of both locales, in the order they were loaded.
    EXPECT_EQ(assetEvents(),
              (std::vector<std::string>{"terminate fr hero", "terminate ww hero", "terminate ww sidekick"}));
    EXPECT_EQ(QzAssetRepository::getAsset(symbol("hero")), nullptr);
    EXPECT_EQ(QzAssetRepository::getAssetCollection("Heroes"), nullptr);
}

TEST_F(QzAssetRepositoryTest, FileListIsTakenFromItsFirstLocaleAndItsFilesFromAnyLocale)
{
    // There is no such list in fr, so efigs is the first locale that has one. The ww list is then
    // not opened at all, unlike a wad, whose copies are loaded from each locale.
    mDisc.addFile("efigs/Wads/Tunes.lst", WadWriter()
                                              .addFile("tune", scRecordingType, "Data/tune.txt", 0)
                                              .addFile("song", scRecordingType, "Data/song.txt", 64)
                                              .addText("note", scRecordingType, "inline note")
                                              .writeList());
    mDisc.addFile("ww/Wads/Tunes.lst", WadWriter().addText("late", scRecordingType, "ww list").writeList());
    // The search for a file starts again at the first locale, wherever its list came from. "tune"
    // is therefore taken from fr although the list is in efigs, while "song" is found in ww only.
    mDisc.addFile("fr/Data/tune.txt", std::string("fr tune"));
    mDisc.addFile("ww/Data/tune.txt", std::string("ww tune"));
    mDisc.addFile("ww/Data/song.txt", std::string("ww song"));

    ASSERT_TRUE(QzAssetRepository::loadWad("Tunes"));
    EXPECT_EQ(logCount("ww/Wads/Tunes.lst"), 0);
    EXPECT_EQ(textOf("tune"), "fr tune");
    EXPECT_EQ(textOf("song"), "ww song");
    EXPECT_EQ(QzToAddress(QzAssetRepository::getAsset(symbol("song"))) % 16, 0u);
    EXPECT_EQ(textOf("note"), "inline note");
    EXPECT_EQ(QzAssetRepository::getAsset(symbol("late")), nullptr);
    EXPECT_TRUE(QzAssetRepository::unloadWad("Tunes"));
}

TEST_F(QzAssetRepositoryTest, WadResolverNamesFurtherPartsLoadedUnderTheWadsName)
{
    mDisc.addFile("ww/Wads/Level.wad", WadWriter().add("first", scRecordingType, "part one").writeInline());
    mDisc.addFile("ww/Wads/Level_b.wad", WadWriter().add("second", scRecordingType, "part two").writeInline());
    QzAssetRepository::setWadResolver(
        [](char* next, unsigned int size, const char* wad, unsigned int part)
        {
            // Part 0 is asked for once the wad itself is named, and the answer adds Level_b. The
            // next call, with part 1, returns false and ends the chain.
            if (std::strcmp(wad, "Level") != 0 || part != 0)
            {
                return false;
            }
            std::snprintf(next, size, "Level_b");
            return true;
        });
    ASSERT_TRUE(QzAssetRepository::loadWad("Level"));
    EXPECT_EQ(textOf("second"), "part two");
    EXPECT_TRUE(QzAssetRepository::unloadWad("Level"));
    // Level_b has no unload of its own: it was loaded under the name "Level" and leaves with it.
    EXPECT_EQ(QzAssetRepository::getAsset(symbol("first")), nullptr);
    EXPECT_EQ(QzAssetRepository::getAsset(symbol("second")), nullptr);
}

TEST_F(QzAssetRepositoryTest, UnresolvedItemIsLoggedAndAMapResolvesOnlyOnce)
{
    const std::vector<uint8_t> map =
        AssetMapWriter().addCollection("Heroes", scRecordingType, {{"lead", "hero"}, {"extra", "ghost"}}).write();
    mDisc.addFile("ww/Wads/Cast.wad",
                  WadWriter().add("hero", scRecordingType, "hero").add("map", "AssetMap", map).writeInline());
    mDisc.addFile("ww/Wads/Later.wad", WadWriter().add("ghost", scRecordingType, "ghost").writeInline());

    // The result is false because "ghost" is in no loaded wad, but the wad stays loaded: its
    // collection can be read and it needs its own unload.
    EXPECT_FALSE(QzAssetRepository::loadWad("Cast"));
    EXPECT_EQ(logCount("{rError:} Unable to resolve container {g\"Heroes\"} item {g\"extra\"}"), 1);
    const ClAssetCollection* heroes = QzAssetRepository::getAssetCollection("Heroes");
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(assetText(heroes->getAsset<InAsset>("lead")), "hero");
    EXPECT_EQ(heroes->getAsset<InAsset>("extra"), nullptr);

    // A later load does not resolve the map again.
    assetEvents().clear();
    // This wad brings the missing "ghost". The events show no resolve step, and the item stays
    // null.
    EXPECT_TRUE(QzAssetRepository::loadWad("Later"));
    EXPECT_EQ(assetEvents(), (std::vector<std::string>{"initialize ghost", "postInitialize ghost"}));
    EXPECT_EQ(heroes->getAsset<InAsset>("extra"), nullptr);
    EXPECT_TRUE(QzAssetRepository::unloadWad("Later"));
    EXPECT_TRUE(QzAssetRepository::unloadWad("Cast"));
}

TEST_F(QzAssetRepositoryTest, RefusedWadsTakeNothingOrGiveTheirSlotBack)
{
    std::vector<uint8_t> huge =
        writeCompressedFile(scCompressedWadTag, WadWriter().add("huge", scRecordingType, "huge").writeInline());
    // The word at 8 is the unpacked size the file claims. It is compared with the load buffer
    // before anything is unpacked, so this case locks the heap just once.
    QzImageWrite32(huge, 8, 0x7FFFFFF0u); // claims more than the load buffer
    mDisc.addFile("ww/Wads/Huge.zwd", huge);
    std::vector<uint8_t> counted = WadWriter().add("counted", scRecordingType, "counted").writeInline();
    // 0x01000000 records of 8 bytes each would need 128 MB for the table alone.
    QzImageWrite32(counted, 8, 0x01000000u);
    mDisc.addFile("ww/Wads/Counted.wad", counted);
    std::vector<uint8_t> map = AssetMapWriter().addCollection("Heroes", scRecordingType, {{"lead", "mapped"}}).write();
    // The word at 8 of a map is the offset of its name table, here far beyond the map's 112 bytes.
    QzImageWrite32(map, 8, 0xFFFFFF00u);
    mDisc.addFile("ww/Wads/Mapped.wad",
                  WadWriter().add("mapped", scRecordingType, "mapped").add("map", "AssetMap", map).writeInline());
    // The same map in a file of a file list is refused only when it initializes.
    mDisc.addFile("ww/Data/bad.map", map);
    mDisc.addFile("ww/Wads/ListMapped.lst", WadWriter()
                                                .addText("mapped", scRecordingType, "mapped")
                                                .addFile("map", "AssetMap", "Data/bad.map")
                                                .writeList());

    std::vector<uint8_t> garbled = writeCompressedFile(scCompressedWadTag, counted);
    garbled[14] ^= 0xFF; // deflate data that cannot be inflated
    mDisc.addFile("ww/Wads/Garbled.zwd", garbled);
    // With one record the table ends at 12 + 8 = 20, which is the 0x14 named in the expected log
    // line.
    std::vector<uint8_t> listed = WadWriter().addFile("listed", scRecordingType, "Data/listed.txt").writeList();
    listed.back() = 'x'; // the file name runs to the end of the wad
    mDisc.addFile("ww/Wads/Listed.lst", listed);

    // Two keys naming one record: the map would be initialized twice and never terminated.
    std::vector<uint8_t> shared = WadWriter()
                                      .addFile("map", "AssetMap", "Data/heroes.map")
                                      .addFile("map2", "AssetMap", "Data/heroes.map")
                                      .writeList();
    // Two table entries end at 12 + 2 * 8 = 28, so the record that both keys now name lies at
    // 0x1c, the address in the log line.
    setWadRecordOffset(shared, "map2", wadRecordOffset(shared, "map"));
    mDisc.addFile("ww/Wads/Shared.lst", shared);
    mDisc.addFile("ww/Data/heroes.map",
                  AssetMapWriter().addCollection("Heroes", scRecordingType, {{"lead", "lead"}}).write());

    struct Case
    {
        const char* wad;
        // Null when no message is expected; the log text is then not looked at.
        const char* log;
        // False only leaves the heap unchecked; it does not demand that the load has used memory.
        bool heapUntouched;
        // "Garbled" has 2 because the lock is dropped for the decompression and taken again after
        // it fails.
        int locks; // times the heap was locked
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVW", nullptr, true, 0}, // 23 characters: refused before anything is taken
        {"ABCDEFGHIJKLMNOPQRSTUV", nullptr, true, 1},  // 22 characters, on no disc folder
        {"Huge", "do not fit in the load buffer", true, 1},
        {"Counted", "records do not fit", false, 1},
        {"Garbled", "Garbled.zwd: decompression failed", false, 2},
        {"Listed", "name of record 0 at 0x14 has no terminator inside the wad (in ww/Wads/Listed.lst)", false, 1},
        {"Shared", "records or asset maps share bytes at 0x1c (in ww/Wads/Shared.lst)", false, 1},
        // The map is handed its own 112 bytes, not the wad's bytes behind it.
        {"Mapped",
         "ClAssetMap: {rERROR}: asset map name table at 0xffffff00 does not fit in 112 bytes (in ww/Wads/Mapped.wad at "
         "0x30)",
         false, 1},
        {"ListMapped",
         "ClAssetMap: {rERROR}: asset map name table at 0xffffff00 does not fit in 112 bytes (in Data/bad.map)", false,
         1}, // last: its events are checked below
    };
    for (const Case& c : cases)
    {
        ClDevConsole::reset();
        assetEvents().clear();
        const int freeBefore = ClMemory::getFreeSize();
        EXPECT_FALSE(QzAssetRepository::loadWad(c.wad)) << c.wad;
        if (c.log)
        {
            EXPECT_EQ(logCount(c.log), 1) << c.wad;
        }
        EXPECT_EQ(logCount("ClMemory: Heap locked"), c.locks) << c.wad;
        // As many unlocks as locks: a failed load must not leave the heap locked.
        EXPECT_EQ(logCount("ClMemory: Heap unlocked"), c.locks) << c.wad;
        if (c.heapUntouched)
        {
            EXPECT_EQ(ClMemory::getFreeSize(), freeBefore) << c.wad;
        }
        EXPECT_EQ(QzAssetRepository::getAssetCollection("Heroes"), nullptr) << c.wad;
        EXPECT_EQ(QzAssetRepository::getAsset(symbol("mapped")), nullptr) << c.wad;
        // Nothing is left in a slot to terminate.
        const size_t events = assetEvents().size();
        // The result is not looked at, since there may be nothing to unload. What counts is that
        // no terminate event follows.
        QzAssetRepository::unloadWad(c.wad);
        EXPECT_EQ(assetEvents().size(), events) << c.wad;
    }
    // The inline wad's map was refused before anything was initialized; the file
    // list's map only once it initialized, so that wad was terminated when its slot
    // was freed.
    EXPECT_EQ(assetEvents(), (std::vector<std::string>{"initialize mapped", "terminate mapped"}));
}

TEST_F(QzAssetRepositoryTest, ThirtyTwoSlotsHoldThePartsOfWadsAndARefusedWadFreesItsSlot)
{
    std::vector<uint8_t> counted = WadWriter().add("counted", scRecordingType, "counted").writeInline();
    // A wad that is refused after it took a slot. If the slot were not given back, "Full" below
    // would find just 31 free.
    QzImageWrite32(counted, 8, 0x01000000u);
    mDisc.addFile("ww/Wads/Counted.wad", counted);
    for (int part = 0; part < 33; ++part)
    {
        const std::string name = "P" + std::to_string(part);
        mDisc.addFile("ww/Wads/" + name + ".wad", WadWriter().add(name, scRecordingType, name).writeInline());
    }
    // Parts P0, P1, ... up to the wad's own last part: "Many" has 33, "Full" 32.
    QzAssetRepository::setWadResolver(
        [](char* next, unsigned int size, const char* wad, unsigned int part)
        {
            const unsigned int parts = std::strcmp(wad, "Many") == 0 ? 33 : std::strcmp(wad, "Full") == 0 ? 32 : 1;
            // The wad itself holds P0, so part n names P(n + 1). "Full" is given P1 to P31 and
            // uses 1 + 31 = 32 slots; "Many" goes on to P32 and needs 33.
            if (part + 1 >= parts)
            {
                return false;
            }
            std::snprintf(next, size, "P%u", part + 1);
            return true;
        });
    mDisc.addFile("ww/Wads/Many.wad", WadWriter().add("P0", scRecordingType, "P0").writeInline());
    mDisc.addFile("ww/Wads/Full.wad", WadWriter().add("P0", scRecordingType, "P0").writeInline());

    EXPECT_FALSE(QzAssetRepository::loadWad("Counted"));
    EXPECT_TRUE(QzAssetRepository::loadWad("Full"));
    EXPECT_EQ(textOf("P31"), "P31");
    EXPECT_TRUE(QzAssetRepository::unloadWad("Full"));

    // Drops the lines logged for "Counted" and "Full", so the count below covers the load of
    // "Many" alone.
    ClDevConsole::reset();
    EXPECT_FALSE(QzAssetRepository::loadWad("Many"));
    // The 32 parts that found a slot stay loaded although the load returned false, so the unload
    // below still has work to do.
    EXPECT_EQ(textOf("P31"), "P31");
    EXPECT_EQ(QzAssetRepository::getAsset(symbol("P32")), nullptr);
    EXPECT_EQ(logCount("rror"), 0); // a full slot table says nothing
    EXPECT_TRUE(QzAssetRepository::unloadWad("Many"));
}

// The loader keeps a poisoned guard between a wad and the asset objects behind
// it: a write past the last asset's data is reported too.
TEST_F(QzAssetRepositoryTest, AWriteOnePastTheLastAssetOfAWadIsReported)
{
    // A build without poisoning has nothing to report the write with, and the expected death would
    // not come.
    if (!OSHostPoisoning())
    {
        GTEST_SKIP() << "the build does not poison";
    }
    // The file layer runs threads: the death test starts the binary afresh.
    const std::string style = testing::FLAGS_gtest_death_test_style;
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Added before the death test, because the fresh process runs this test from its start and
    // needs the file on its own disc.
    mDisc.addFile("ww/Wads/Last.wad", WadWriter().add("last", scRecordingType, "overrun").writeInline());
    EXPECT_DEATH(QzAssetRepository::loadWad("Last"), "use-after-poison");
    // The style is a global gtest flag, so it is put back for the death tests that follow.
    testing::FLAGS_gtest_death_test_style = style;
}
} // namespace
