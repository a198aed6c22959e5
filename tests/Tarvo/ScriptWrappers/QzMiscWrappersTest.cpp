/*
 * Drives the sauPersistent natives by name through a small script image and checks what they leave
 * in the current store. SetUp puts a store file on the test disc, loads it into the static Store,
 * and then builds an image with one object, the texts and the native declarations. The tests pass
 * keys as symbol hashes in raw 32-bit words and read results back through other natives or
 * straight from the store. Store and file layer outlive a test, so TearDown clears them.
 */
#include <string>
#include <vector>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/NativeCallHarness.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"

namespace
{
using Store = ClPersistentStore;

// A store of a few keys and an object "watcher" whose "Changed" handler notes 1.
class QzMiscWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ASSERT_TRUE(mDisc.startFileLayer());
        Store::hostReset();
        // The file has to exist before initializeAll runs. A key left out here counts as
        // undefined, and writes to it are dropped, so a new test must add its keys to this list.
        mDisc.addFile("ww/db/store.bin", StoreWriter()
                                             .addWord("/Player/MaxHealth", 0)
                                             .addWord("/Player/Brenna/Health", 0)
                                             .addWord("/Player/Orrin/Health", 0)
                                             .addWord("/Level/Count", 0)
                                             .addBool("/Level/Flag", false)
                                             .build());
        Store::initializeAll();
        ScriptImageBuilder& b = mHarness.mBuilder;
        b.addNative("Note");
        const int cls = b.addClass("Watcher");
        // The handler calls Note with 1, so one firing appends one 1 to sNotes, and the length of
        // sNotes is the number of firings.
        b.addHandler(cls, 0, "Changed", ScriptCode().pushInt(1).native("Note", 1).ret(1, 0));
        mWatcher = b.addObject(cls, "watcher");
        // Texts that natives look up by hash must be in the image. "/Level/Missing" is here but
        // not in the store, which gives a readable text whose key is undefined.
        for (const char* text : {"/Level/Count", "/Level/Flag", "/Level/Missing", "Changed", "/Player/MaxHealth"})
        {
            b.addString(text);
        }
        struct Decl
        {
            const char* mpName;
            // Argument words taken and result words returned by the native.
            int mWords, mResults;
        };
        for (const Decl& d : {Decl{"sauPersistent_SetIntByTag", 2, 0}, Decl{"sauPersistent_GetIntByTag", 1, 1},
                              Decl{"sauPersistent_SetBoolByTag", 2, 0}, Decl{"sauPersistent_GetBool", 1, 1},
                              Decl{"sauPersistent_GetTagHash", 1, 1}, Decl{"sauPersistent_GetInt", 1, 1},
                              Decl{"sauPersistent_SetInt", 2, 0}, Decl{"sauPersistent_SetWatcherByTag", 3, 0},
                              Decl{"sauPersistent_ClearWatcher", 2, 0}, Decl{"sauPersistent_SaveCurrent", 0, 0},
                              Decl{"sauPersistent_LoadCurrent", 0, 0}, Decl{"sauPersistent_ReadFromFile", 1, 0}})
        {
            mHarness.declare(d.mpName, d.mWords, d.mResults);
        }
        // Loading comes last, once the strings, the object and the declarations are in the
        // builder.
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        Store::hostReset();
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
    }

    static uint32_t id(const char* text) { return QzMakeSymbol(text); }
    // Reads past the natives, straight from the store. The result is dereferenced unchecked, so
    // the key must be a defined integer key.
    int value(const char* key) { return *Store::sCurrentStore.getIntData(Store::getIndex(QzMakeSymbol(key))); }

    // Static because the harness takes it as a plain function pointer, so it can't use members of
    // the fixture instance.
    static void bind()
    {
        QzRegMiscWrappers();
        ClScript::regNativeFunc("Note", &note);
    }

    TestDisc mDisc{testing::TempDir()};
    NativeCallHarness mHarness{&bind};
    int mWatcher = 0;
};

TEST_F(QzMiscWrappersTest, KeysByTagAndByHashReachTheSameEntry)
{
    mHarness.invoke("sauPersistent_SetIntByTag", {id("/Level/Count"), 42u});
    const uint32_t hash = mHarness.invoke("sauPersistent_GetTagHash", {id("/Level/Count")}).at(0);
    // The hash of a tag is the same number as its symbol, so either form can be handed to the
    // natives that take a hash.
    EXPECT_EQ(hash, id("/Level/Count"));
    EXPECT_EQ(mHarness.invoke("sauPersistent_GetInt", {hash}).at(0), 42u);
    EXPECT_EQ(mHarness.invoke("sauPersistent_GetIntByTag", {id("/Level/Count")}).at(0), 42u);
    mHarness.invoke("sauPersistent_SetBoolByTag", {id("/Level/Flag"), 1u});
    EXPECT_EQ(mHarness.invoke("sauPersistent_GetBool", {id("/Level/Flag")}).at(0), 1u);
    // Undefined keys take no writes and read 0; a null text hashes to 0.
    mHarness.invoke("sauPersistent_SetIntByTag", {id("/Level/Missing"), 5u});
    EXPECT_EQ(mHarness.invoke("sauPersistent_GetIntByTag", {id("/Level/Missing")}).at(0), 0u);
    // 12345 is passed without having been added as a string, unlike the tags above.
    EXPECT_EQ(mHarness.invoke("sauPersistent_GetTagHash", {12345u}).at(0), 0u);
    // A boolean key is not an integer one.
    mHarness.invoke("sauPersistent_SetIntByTag", {id("/Level/Flag"), 0u});
    // The flag was set to 1 above, so reading 1 shows that the integer write of 0 was refused and
    // not converted.
    EXPECT_EQ(mHarness.invoke("sauPersistent_GetBool", {id("/Level/Flag")}).at(0), 1u);
}

TEST_F(QzMiscWrappersTest, WatchersFireOnEachWriteUntilCleared)
{
    mHarness.invoke("sauPersistent_SetWatcherByTag",
                    {static_cast<uint32_t>(mWatcher), id("/Level/Count"), id("Changed")});
    // Both writes store the same value, yet two notes are expected: a watcher reacts to the write,
    // not to a change of value.
    mHarness.invoke("sauPersistent_SetInt", {id("/Level/Count"), 1u});
    mHarness.invoke("sauPersistent_SetInt", {id("/Level/Count"), 1u});
    EXPECT_EQ(sNotes, std::vector<int>({1, 1}));
    mHarness.invoke("sauPersistent_ClearWatcher", {static_cast<uint32_t>(mWatcher), id("/Level/Count")});
    mHarness.invoke("sauPersistent_SetInt", {id("/Level/Count"), 2u});
    // The write of 2 came after clearing, so the count stays at the two earlier notes.
    EXPECT_EQ(sNotes.size(), 2u);
}

TEST_F(QzMiscWrappersTest, TheRespawnCopyRestoresWithEveryHealthAtTheMaximum)
{
    mHarness.invoke("sauPersistent_SetInt", {id("/Player/MaxHealth"), 80u});
    mHarness.invoke("sauPersistent_SetInt", {id("/Player/Brenna/Health"), 10u});
    mHarness.invoke("sauPersistent_SetInt", {id("/Level/Count"), 3u});
    mHarness.invoke("sauPersistent_SaveCurrent", {});
    // Written after the copy was taken, so loading must discard this 9 and bring back 3.
    mHarness.invoke("sauPersistent_SetInt", {id("/Level/Count"), 9u});
    mHarness.invoke("sauPersistent_LoadCurrent", {});
    EXPECT_EQ(value("/Level/Count"), 3);
    // Brenna was saved with 10 and Orrin was never written, yet both come back with the 80 of
    // MaxHealth. The health values in the copy don't survive a restore.
    EXPECT_EQ(value("/Player/Brenna/Health"), 80);
    EXPECT_EQ(value("/Player/Orrin/Health"), 80);
}

TEST_F(QzMiscWrappersTest, AMissingStoreFileLeavesTheStoreAsItWas)
{
    mHarness.invoke("sauPersistent_SetInt", {id("/Level/Count"), 6u});
    // No file is named by that text.
    mHarness.invoke("sauPersistent_ReadFromFile", {id("/Level/Count")});
    // The earlier 6 must survive, so a failed read may not reset the store before it finds out
    // that the file is absent.
    EXPECT_EQ(value("/Level/Count"), 6);
    EXPECT_EQ(logCount("no store file"), 1);
}
} // namespace
