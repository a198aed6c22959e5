#include <gtest/gtest.h>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/NativeCallHarness.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"

namespace
{
// The respawn natives over a store loaded from `ww/db/store.bin`.
class QzUtilRespawnTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClMemory::setFrame(0);
        ASSERT_TRUE(mDisc.startFileLayer());
        mHarness.declare("sauSetRespawnId", 1, 0);
        mHarness.declare("sauGetRespawnId", 0, 1);
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
        ClMemory::rollbackFrame(0);
    }
    void loadStore(const StoreWriter& store)
    {
        ClPersistentStore::hostReset();
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
    }
    static int respawnValue(const char* key)
    {
        const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash(key));
        const int* value = index >= 0 ? ClPersistentStore::sRespawnStore.getIntData(index) : nullptr;
        return value ? *value : -1;
    }

    NativeCallHarness mHarness{&QzRegUtilWrappers};
    TestDisc mDisc{testing::TempDir()};
};

// Setting the respawn point writes "/Game/SpawnId" in the current store, then
// copies the whole current store to the respawn store, so a respawn restores
// the game as it stood then. A store without the key, or with it as a flag,
// still takes the copy, and the point reads 0.
TEST_F(QzUtilRespawnTest, TheRespawnPointIsStoredAndTheCurrentStoreCopiedForRespawning)
{
    const struct
    {
        const char* mWhat;
        bool mbKey, mbFlag;
        uint32_t mGot; // what "sauGetRespawnId" answers after setting 7
    } cases[] = {
        {"a word key", true, false, 7u},
        {"no key", false, false, 0u},
        {"a flag key", true, true, 0u},
    };
    for (const auto& c : cases)
    {
        StoreWriter store;
        store.addWord("/Sample/Count", 0);
        if (c.mbKey)
        {
            c.mbFlag ? store.addBool("/Game/SpawnId", false) : store.addWord("/Game/SpawnId", 2);
        }
        loadStore(store);
        ASSERT_TRUE(QzStore::writeInt(QzMakeSymbol("/Sample/Count"), 3)) << c.mWhat;
        EXPECT_EQ(respawnValue("/Sample/Count"), 0) << c.mWhat << ": nothing copied yet";
        mHarness.invoke("sauSetRespawnId", {7u});
        EXPECT_EQ(mHarness.invoke("sauGetRespawnId", {}), std::vector<uint32_t>({c.mGot})) << c.mWhat;
        EXPECT_EQ(respawnValue("/Sample/Count"), 3) << c.mWhat << ": the store as it stood";
        if (c.mbKey && !c.mbFlag)
        {
            EXPECT_EQ(respawnValue("/Game/SpawnId"), 7) << c.mWhat;
        }
        // Later play changes only the current store.
        ASSERT_TRUE(QzStore::writeInt(QzMakeSymbol("/Sample/Count"), 9));
        EXPECT_EQ(respawnValue("/Sample/Count"), 3) << c.mWhat;
    }
}
} // namespace
