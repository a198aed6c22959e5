/*
 * Runs tests against the script machine, a temporary disc, a persistent store and a SpriteDB
 * table, which the set-up starts in that order. The store file goes on the disc before the store
 * initializes. Tests then reach store keys by name through static helpers. Tables loaded on the
 * way are remembered by name, which is how the tear-down knows what to unload.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClDB.h"
#include "support/DbWriter.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"

// The sprite keys in the current store over a sprite table of a health sprite
// (id 1, 5 in the game), a dash sprite (2), a toadstool sprite (3) and a
// whirlwind sprite (4), with the script machine running.
class SpriteStoreFixture : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // The same frame, 0, is rolled back as the last step of TearDown, after the base class has
        // finished.
        ClMemory::setFrame(0);
        ASSERT_TRUE(mDisc.startFileLayer());
        ClPersistentStore::hostReset();
        StoreWriter store;
        store.addSpriteKeys({1, 2, 3, 4}).addWord("/Player/MaxHealth", 0);
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        ASSERT_TRUE(loadTable("SpriteDB", writeSpriteRows({{0, "Plain"},
                                                           {1, "Healer", 1, 10, 5, 4},
                                                           {2, "Dasher", 2, 15, 6, 4},
                                                           {3, "Toady", 3, 20, 8, 4},
                                                           {4, "Whirly", 4, 25, 8, 4}})));
    }
    void TearDown() override
    {
        for (const char* name : mLoaded)
        {
            ClDB::unload(QzMakeSymbol(name));
        }
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
        ClMemory::rollbackFrame(0);
    }

    bool loadTable(const char* table, const std::vector<uint8_t>& image)
    {
        // Noted before the load, so a table whose load fails is unloaded too. The pointer is kept,
        // not a copy: pass a string literal.
        mLoaded.push_back(table);
        return loadDbImage(table, image);
    }

    static int get(const char* key) { return QzStore::readInt(QzMakeSymbol(key)); }
    static bool flag(const char* key) { return QzStore::readBool(QzMakeSymbol(key)); }
    // A failed ASSERT leaves this helper but not the test that called it.
    static void set(const char* key, int value) { ASSERT_TRUE(QzStore::writeInt(QzMakeSymbol(key), value)) << key; }
    static void setLevel(const char* name)
    {
        // Zero fill plus a copy one short of the field keeps the name terminated; a longer name is
        // cut.
        std::memset(ClPersistentStore::sCurrentStore.maLevelName, 0, ClPersistentStore::scLevelNameLength);
        std::strncpy(ClPersistentStore::sCurrentStore.maLevelName, name, ClPersistentStore::scLevelNameLength - 1);
    }

    std::vector<const char*> mLoaded;
    TestDisc mDisc{testing::TempDir()};
};
