/*
 * Checks a keyed store of boolean and word values: how a binary definition is parsed into indices,
 * slots and defaults, and how values travel through save payloads, development files and store
 * copies. Tests build a definition with StoreWriter, put it on a test disc and call initializeAll,
 * which fills the static definition and both the current and the respawn store. Because that state
 * is static and a loaded definition is kept, hostReset has to come between two definitions. Values
 * are then reached through a definition index from getIndex, where -1 means the key is absent. A
 * second fixture adds a script image, so that watchers on keys can be seen firing as numbers in
 * sNotes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Script/ScriptFixture.h"
#include "HostSdk/DVD/DVD.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"
#include "support/LogLines.h"
#include "QzMath/QzString.h"
#include "support/MachineFixtures.h"

namespace
{
using Store = ClPersistentStore;

const SYMBOL scFlag = QzMakeSymbol("/Story/Flag");
const SYMBOL scCount = QzMakeSymbol("/SkipIGC/Count");
const SYMBOL scSpawn = QzMakeSymbol("/Game/SpawnId");

// The file layer over a fresh disc, with the store forgotten.
class StoreTest : public DiscTest
{
protected:
    // The store's statics outlive a test, and initializeAll keeps a definition that is already
    // loaded, so without hostReset a test could run on the entries of the one before it.
    void SetUp() override
    {
        ClDevConsole::setMirrorToStderr(false);
        DiscTest::SetUp();
        Store::hostReset();
    }
    // Undoes SetUp in reverse: the store is forgotten while the disc layer still stands, and
    // console mirroring comes back last.
    void TearDown() override
    {
        Store::hostReset();
        DiscTest::TearDown();
        ClDevConsole::setMirrorToStderr(true);
    }

    // The file has to be on the disc before initializeAll looks for it. A second call within one
    // test takes effect only after Store::hostReset.
    void load(const std::vector<uint8_t>& definition)
    {
        mDisc.addFile("ww/db/store.bin", definition);
        Store::initializeAll();
    }

    // Flag (boolean, true), Count (word 7), Spawn (word 0x12345678).
    void loadThree()
    {
        load(StoreWriter()
                 .addBool("/Story/Flag", true)
                 .addWord("/SkipIGC/Count", 7)
                 .addWord("/Game/SpawnId", 0x12345678u)
                 .build());
    }
};

// One save record: key then value, four bytes each, high byte first. For example,
// record(0x01020304, 5) gives 01 02 03 04 00 00 00 05.
std::vector<uint8_t> record(uint32_t key, uint32_t value)
{
    return {uint8_t(key >> 24),   uint8_t(key >> 16),   uint8_t(key >> 8),   uint8_t(key),
            uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}
} // namespace

TEST_F(StoreTest, DefinitionGivesIndicesSlotsAndDefaults)
{
    // Hand-picked numbers on both sides of the sign bit. Compared as signed values, 0x80000000
    // would sort before 0x10 and the indices expected below would not hold.
    const SYMBOL keys[] = {static_cast<SYMBOL>(0x10u), static_cast<SYMBOL>(0x7FFFFFFFu),
                           static_cast<SYMBOL>(0x80000000u), static_cast<SYMBOL>(0xFFFFFFFFu)};
    // Written out of order; the writer sorts them as the file must be.
    load(StoreWriter()
             .add(keys[3], StoreWriter::scWord, 0x12345678u)
             .add(keys[0], StoreWriter::scBoolean, 1)
             .add(keys[2], StoreWriter::scWord, 7)
             .add(keys[1], StoreWriter::scBoolean, 0)
             .build());
    EXPECT_EQ(logCount("ClPersistentStore loading...Ok"), 1);
    const ClPersistentStoreDefinition& d = Store::sDefinition;
    ASSERT_EQ(d.mNumEntries, 4u);
    EXPECT_EQ(d.mNumBools, 2u);
    EXPECT_EQ(d.mNumWords, 2u);
    // Sorted as unsigned numbers: keys above 0x7FFFFFFF come last and are found.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Store::getIndex(keys[i]), i);
    }
    // This key falls between the third and the fourth entry, so the search has to end inside the
    // table without a match.
    EXPECT_EQ(Store::getIndex(static_cast<SYMBOL>(0x80000001u)), -1);
    EXPECT_EQ(Store::getIndex(SYMBOL_NULL), -1);
    EXPECT_TRUE(d.isBoolean(0));
    EXPECT_FALSE(d.isBoolean(2));

    // Loading gives both stores the defaults. The accessors take the definition index, not the
    // slot: index 2 is the first word, so it leads to word slot 0.
    for (Store* store : {&Store::sCurrentStore, &Store::sRespawnStore})
    {
        EXPECT_TRUE(*store->getBoolData(0));
        EXPECT_FALSE(*store->getBoolData(1));
        EXPECT_EQ(*store->getIntData(2), 7);
        EXPECT_EQ(static_cast<uint32_t>(*store->getSymbolData(3)), 0x12345678u);
    }
    // Slots are handed out in file order, per kind.
    const uint32_t slots[] = {0, 1, 0, 1};
    // The file order is boolean, boolean, word, word, and each kind counts from 0, which gives 0,
    // 1, 0, 1.
    for (unsigned int i = 0; i < d.mNumEntries; ++i)
    {
        EXPECT_EQ(d.mpEntries[i].mSlot, slots[i]) << i;
    }

    // Loaded once: a second start-up keeps the first definition.
    mDisc.addFile("ww/db/store.bin", StoreWriter().addWord("/Other", 1).build());
    // The file on the disc now has one entry, so a count of 4 shows that it was not taken up.
    Store::initializeAll();
    EXPECT_EQ(Store::sDefinition.mNumEntries, 4u);
}

TEST_F(StoreTest, OneEntryAndNoEntries)
{
    load(StoreWriter().addWord("/Player/Character", 3).build());
    EXPECT_EQ(Store::getIndex(QzMakeSymbol("/Player/Character")), 0);
    Store::hostReset();
    // With the definition forgotten there are no entries to search, and a key that was found a
    // moment ago is reported as absent.
    EXPECT_EQ(Store::getIndex(QzMakeSymbol("/Player/Character")), -1);
}

// Names given through getHash are kept for the keys the definition has, and
// only those, so that a dump can name them.
TEST_F(StoreTest, TheStoreKeepsTheNamesItWasGivenForItsKeys)
{
    loadThree();
    EXPECT_EQ(Store::getHash("/SkipIGC/Count"), QzMakeSymbol("/SkipIGC/Count"));
    Store::getHash("/Not/Defined");
    // The temporary string lives only until the end of this statement, and its key is not in the
    // definition.
    Store::getHash(std::string(80, 'x').c_str());
    EXPECT_STREQ(Store::hostGetKeyName(QzMakeSymbol("/SkipIGC/Count")), "/SkipIGC/Count");
    EXPECT_EQ(Store::hostGetKeyName(QzMakeSymbol("/Story/Flag")), nullptr) << "never given";
    EXPECT_EQ(Store::hostGetKeyName(QzMakeSymbol("/Not/Defined")), nullptr);
    EXPECT_EQ(Store::hostGetKeyName(SYMBOL_NULL), nullptr);
    Store::hostReset();
    // The kept names go with the definition: hostReset drops them too.
    EXPECT_EQ(Store::hostGetKeyName(QzMakeSymbol("/SkipIGC/Count")), nullptr);
}

TEST_F(StoreTest, BadDefinitionsAreRefused)
{
    // Sizes in the messages follow from the layout: one entry makes a 20-byte file and two make
    // 32, so an entry takes 12 bytes after an 8-byte header. Three entries would need 44 bytes,
    // which is more than the 32 present. The huge count is the largest 32-bit number, so the check
    // also has to hold where a product of count and entry size exceeds 32 bits.
    const struct
    {
        const char* mName;
        std::vector<uint8_t> mFile;
        const char* mLog;
    } cases[] = {
        {"short", {0, 0, 0, 0, 0}, "ClPersistentStore: {rERROR}: definition too small (5 bytes)"},
        {"count past the bytes", StoreWriter().addWord("/a", 1).addWord("/b", 2).setCount(3).build(),
         "ClPersistentStore: {rERROR}: 3 entries do not fit in 32 bytes"},
        {"huge count", StoreWriter().addWord("/a", 1).setCount(0xFFFFFFFFu).build(),
         "ClPersistentStore: {rERROR}: 4294967295 entries do not fit in 20 bytes"},
        {"too big", std::vector<uint8_t>(ClPersistentStoreDefinition::scMaxFileSize + 4, 0),
         "ClPersistentStore loading...BUFFER TOO SMALL"},
    };
    for (const auto& c : cases)
    {
        // Both resets are needed in each round: the store so that the next file is read at all,
        // the console so that the expected message is counted for this case alone.
        Store::hostReset();
        ClDevConsole::reset();
        load(c.mFile);
        EXPECT_EQ(logCount(c.mLog), 1) << c.mName;
        // A refused file leaves the store as if nothing had been loaded: no entries, no key found
        // and no value array.
        EXPECT_EQ(Store::sDefinition.mNumEntries, 0u) << c.mName;
        EXPECT_EQ(Store::getIndex(QzMakeSymbol("/a")), -1) << c.mName;
        EXPECT_EQ(Store::sCurrentStore.maIntValues, nullptr) << c.mName;
    }
}

TEST_F(StoreTest, TheDefinitionLoadsWhetherLoadsSettleOrNot)
{
    // The same definition is loaded under both settings of the file layer, and the result must not
    // depend on which one is in force.
    for (const bool settle : {false, true})
    {
        SCOPED_TRACE(settle);
        Store::hostReset();
        ClDevConsole::reset();
        ClFile::hostSetLoadsSettle(settle);
        loadThree();
        // The setting is static, so it is put back before the checks and does not carry over into
        // later tests.
        ClFile::hostSetLoadsSettle(false);
        EXPECT_EQ(logCount("ClPersistentStore loading...Ok"), 1);
        EXPECT_EQ(Store::sDefinition.mNumEntries, 3u);
        EXPECT_GE(Store::getIndex(scSpawn), 0);
    }
}

TEST_F(StoreTest, WithoutDefinitionEveryAccessIsSafe)
{
    Store::initializeAll();
    EXPECT_EQ(logCount("ClPersistentStore loading...FILE NOT FOUND"), 1);
    Store& store = Store::sCurrentStore;
    const int absent = Store::getIndex(scFlag);
    EXPECT_EQ(absent, -1);
    *store.getBoolData(absent) = true;
    *store.getIntData(absent) = 5;
    // The two writes above went through index -1. Reading the same index again gives false and 0,
    // so a write to an absent entry is not kept.
    EXPECT_FALSE(*store.getBoolData(absent));
    EXPECT_EQ(*store.getIntData(absent), 0);
    store.setRawData(absent, 9);
    EXPECT_EQ(store.getRawData(absent), 0u);
    unsigned char buffer[16];
    EXPECT_EQ(store.writeToBuffer(buffer, sizeof(buffer)), 0u);
    // A complete 8-byte record whose key has no entry to go to. This call and the copy below have
    // no result to check; they pass by returning.
    store.readFromBuffer(record(scFlag, 1).data(), 8);
    store.copy(Store::sRespawnStore);
}

TEST_F(StoreTest, IndicesOutsideTheDefinitionOrOfTheOtherKindAreSafe)
{
    loadThree();
    Store& store = Store::sCurrentStore;
    const int flag = Store::getIndex(scFlag);
    const int count = Store::getIndex(scCount);
    // A word index through the boolean accessor, and the reverse, reach no array.
    *store.getBoolData(count) = true;
    *store.getIntData(flag) = 99;
    *store.getIntData(3) = 99;
    *store.getIntData(-7) = 99;
    // The real entries still hold their defaults, 7 and true, after the writes through the wrong
    // accessor.
    EXPECT_EQ(*store.getIntData(count), 7);
    EXPECT_TRUE(*store.getBoolData(flag));
    // Index 3 is one past the last of the three entries. It reads 0 although 99 was written
    // through it and through -7 just before.
    EXPECT_EQ(*store.getIntData(3), 0);
}

TEST_F(StoreTest, SavePayloadIsBigEndianRecordsInDefinitionOrder)
{
    loadThree();
    Store& store = Store::sCurrentStore;
    *store.getIntData(Store::getIndex(scCount)) = -2;

    // Entries are sorted by key number, not in the order loadThree adds them, so the expected
    // bytes are built by walking the definition.
    std::vector<uint8_t> expected;
    for (unsigned int i = 0; i < 3; ++i)
    {
        const ClPersistentStoreDefinition::Entry& e = Store::sDefinition.mpEntries[i];
        // A true boolean is saved as all ones, and -2 as its two's complement, 0xFFFFFFFE.
        const uint32_t value = e.mKey == scFlag ? 0xFFFFFFFFu : e.mKey == scCount ? 0xFFFFFFFEu : 0x12345678u;
        const std::vector<uint8_t> r = record(e.mKey, value);
        expected.insert(expected.end(), r.begin(), r.end());
    }
    std::vector<uint8_t> buffer(24, 0xAA);
    EXPECT_EQ(store.writeToBuffer(buffer.data(), 24), 24u);
    EXPECT_EQ(buffer, expected);

    // Only whole records are written: 20 bytes hold two records of 8, so 16 are used and the
    // filler from byte 16 on stays untouched.
    std::vector<uint8_t> partial(20, 0xAA);
    EXPECT_EQ(store.writeToBuffer(partial.data(), 20), 16u);
    EXPECT_EQ(partial[16], 0xAA);
}

TEST_F(StoreTest, ReadingAPayloadStartsFromTheDefaults)
{
    loadThree();
    Store& store = Store::sRespawnStore;
    *store.getIntData(Store::getIndex(scSpawn)) = 1;

    // The first record has a key the definition lacks and must be passed over without disturbing
    // those after it. The Spawn record comes last so that the cut at 28 bytes, 24 plus 4, falls
    // inside it.
    std::vector<uint8_t> payload;
    for (const std::vector<uint8_t>& r :
         {record(QzMakeSymbol("/Removed/Key"), 5), record(scCount, 40), record(scFlag, 0), record(scSpawn, 9)})
    {
        payload.insert(payload.end(), r.begin(), r.end());
    }
    // 28 bytes: three whole records; the trailing four are ignored.
    store.readFromBuffer(payload.data(), 28);
    EXPECT_EQ(*store.getIntData(Store::getIndex(scCount)), 40);
    EXPECT_FALSE(*store.getBoolData(Store::getIndex(scFlag)));
    // Neither the 1 set beforehand nor the 9 of the cut-off record: an entry the payload does not
    // supply goes back to its default.
    EXPECT_EQ(*store.getIntData(Store::getIndex(scSpawn)), 0x12345678);

    // Any raw value other than 0 makes a boolean true, read back as all ones.
    store.readFromBuffer(record(scFlag, 2).data(), 12);
    EXPECT_EQ(store.getRawData(Store::getIndex(scFlag)), 0xFFFFFFFFu);
}

TEST_F(StoreTest, RoundTripAndCopy)
{
    loadThree();
    Store& current = Store::sCurrentStore;
    *current.getBoolData(Store::getIndex(scFlag)) = false;
    *current.getIntData(Store::getIndex(scCount)) = 123;
    QzStrcpy(current.maLevelName, sizeof(current.maLevelName), "Hollow");
    unsigned char buffer[64];
    const unsigned int bytes = current.writeToBuffer(buffer, sizeof(buffer));
    // The byte count returned by writeToBuffer is passed on, so the unused rest of the 64-byte
    // buffer is never read as records.
    Store::sRespawnStore.readFromBuffer(buffer, bytes);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Store::sRespawnStore.getRawData(i), current.getRawData(i)) << i;
    }

    // Going back to the defaults first (Count 7) proves that the 123 seen below came from the
    // assignment.
    current.initialize();
    EXPECT_EQ(*current.getIntData(Store::getIndex(scCount)), 7);
    current = Store::sRespawnStore;
    EXPECT_EQ(*current.getIntData(Store::getIndex(scCount)), 123);
    Store::sRespawnStore.copy(current);
    // The level name set on the current store before saving has not reached the respawn store,
    // either through the payload or through the copies.
    EXPECT_STREQ(Store::sRespawnStore.maLevelName, "");
}

TEST_F(StoreTest, DevelopmentStoreFileIsLittleEndian)
{
    loadThree();
    // The middle record has a key that is not in the definition; the records on both sides of it
    // must still be applied.
    mDisc.addFile("dev.store", StoreWriter::devStoreFile({{scCount, 31}, {0x01020304u, 5}, {scFlag, 0}}));
    Store& store = Store::sRespawnStore;
    store.ReadFromFile("dev.store");
    EXPECT_EQ(*store.getIntData(Store::getIndex(scCount)), 31);
    EXPECT_FALSE(*store.getBoolData(Store::getIndex(scFlag)));
    *store.getIntData(Store::getIndex(scCount)) = 1;
    // A missing file leaves the store as it was, and says so.
    store.ReadFromFile("missing.store");
    // The 1 differs from both the default 7 and the 31 in the file, so a reset or a repeated read
    // would show here.
    EXPECT_EQ(*store.getIntData(Store::getIndex(scCount)), 1);
    EXPECT_EQ(logCount("no store file \"missing.store\""), 1);
}

TEST(QzSwapEndian, ReversesTheBytes)
{
    // Four different bytes, so that swapping only the halves or only neighbouring bytes would not
    // pass.
    EXPECT_EQ(QzSwapEndian(0x11223344u), 0x44332211u);
    EXPECT_EQ(QzSwapEndian(0x000000FFu), 0xFF000000u);
}

namespace
{
// Two script objects whose "Changed" handlers note 1 and 2, over a definition.
class StoreWatcherTest : public ScriptTest
{
protected:
    // The definition is loaded before any watcher is set, since a watcher is tied to a key's
    // index. A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ScriptTest::SetUp();
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ASSERT_TRUE(mDisc.startFileLayer());
        Store::hostReset();
        mDisc.addFile("ww/db/store.bin",
                      StoreWriter().addBool("/Story/Flag", false).addWord("/SkipIGC/Count", 0).build());
        Store::initializeAll();

        ScriptImageBuilder b;
        b.addNative("Note");
        for (int id = 1; id <= 2; ++id)
        {
            const int cls = b.addClass(id == 1 ? "First" : "Second");
            b.addHandler(cls, 0, "Changed", ScriptCode().pushInt(id).native("Note", 1).ret(1, 0));
            mObjects[id - 1] = b.addObject(cls, id == 1 ? "first" : "second");
        }
        loadWithNote(b);
        // addObject only returns numbers; the headers can be looked up once loadWithNote has
        // loaded the image.
        mFirst = header(mObjects[0]);
        mSecond = header(mObjects[1]);
    }
    void TearDown() override
    {
        Store::hostReset();
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
    }

    TestDisc mDisc{testing::TempDir()};
    int mObjects[2] = {};
    ClObjHeader* mFirst = nullptr;
    ClObjHeader* mSecond = nullptr;
};
} // namespace

TEST_F(StoreWatcherTest, WatchersFireInSlotOrder)
{
    // The second object registers first, so the notes 2, 1 follow the order of registration and
    // not that of the objects. The watcher on Count must stay silent when Flag is triggered.
    ASSERT_TRUE(Store::setWatcher(mSecond, scFlag, "Changed"));
    ASSERT_TRUE(Store::setWatcher(mFirst, scFlag, "Changed"));
    ASSERT_TRUE(Store::setWatcher(mFirst, scCount, "Changed"));
    Store::triggerWatchers(Store::getIndex(scFlag));
    EXPECT_EQ(sNotes, (std::vector<int>{2, 1}));

    sNotes.clear();
    EXPECT_TRUE(Store::clearWatcher(mSecond, scFlag));
    // Object and key must both match: Count is watched, but by the first object, so there is
    // nothing to clear for the second.
    EXPECT_FALSE(Store::clearWatcher(mSecond, scCount));
    Store::triggerWatchers(Store::getIndex(scFlag));
    EXPECT_EQ(sNotes, (std::vector<int>{1}));

    sNotes.clear();
    Store::resetWatchers();
    Store::triggerWatchers(Store::getIndex(scFlag));
    Store::triggerWatchers(Store::getIndex(scCount));
    EXPECT_TRUE(sNotes.empty());
}

TEST_F(StoreWatcherTest, AbsentKeysWatchIndexMinusOneAndSlotsRunOut)
{
    // An undefined key is accepted, and its watcher is stored under the index getIndex gives for
    // it, -1. Triggering -1 therefore fires it.
    ASSERT_TRUE(Store::setWatcher(mFirst, QzMakeSymbol("/Not/Defined"), "Changed"));
    Store::triggerWatchers(-1);
    EXPECT_EQ(sNotes, (std::vector<int>{1}));
    // Starts at 1 because the watcher above already holds a slot. Repeating the same object and
    // key takes a new slot each time, so the table is full after the loop and the next call is
    // refused.
    for (int i = 1; i < Store::scWatcherCount; ++i)
    {
        ASSERT_TRUE(Store::setWatcher(mSecond, scCount, "Changed")) << i;
    }
    EXPECT_FALSE(Store::setWatcher(mSecond, scCount, "Changed"));
}
