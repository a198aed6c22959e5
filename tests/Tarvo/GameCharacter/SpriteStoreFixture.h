#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "../DB/DbFixture.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"

// The sprite keys in the current store over a sprite table of a health
// sprite (id 1, 5 in the game) and a toadstool sprite (id 3).
class SpriteStoreFixture : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(mDisc.startFileLayer());
        ClPersistentStore::hostReset();
        StoreWriter store;
        store.addSpriteKeys({1, 3});
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        ASSERT_TRUE(load("SpriteDB", writeSpriteRows({{0, "Plain"},
                                                      {1, "Healer", 1, 10, 5, 4},
                                                      {3, "Toady", 3, 20, 8, 4}})));
    }
    void TearDown() override
    {
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        DbFixture::TearDown();
    }

    static int get(const char* key) { return QzStore::readInt(QzMakeSymbol(key)); }
    static bool flag(const char* key) { return QzStore::readBool(QzMakeSymbol(key)); }
    static void set(const char* key, int value) { ASSERT_TRUE(QzStore::writeInt(QzMakeSymbol(key), value)) << key; }
    static void setLevel(const char* name)
    {
        std::memset(ClPersistentStore::sCurrentStore.maLevelName, 0, ClPersistentStore::scLevelNameLength);
        std::strncpy(ClPersistentStore::sCurrentStore.maLevelName, name, ClPersistentStore::scLevelNameLength - 1);
    }

    TestDisc mDisc{testing::TempDir()};
};
