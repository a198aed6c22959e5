/*
 * Checks the menu actions that start a chapter or a level, from the input mask to the signaled
 * transition. A small store definition is put on the test disc and loaded, an action is triggered,
 * and the tests then read the level, movie and spawn values it left in static state. That state is
 * reset around each test, and the transition also between cases, so an earlier signal cannot
 * satisfy a later check.
 */
#include <gtest/gtest.h>

#include <string>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/GameUI2/Actions/ClLoadChapterAction.h"
#include "Tarvo/GameUI2/Actions/ClLoadLevelAction.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/StoreWriter.h"

namespace
{
const SYMBOL scSpawn = QzMakeSymbol("/Game/SpawnId");
const SYMBOL scFlag = QzMakeSymbol("/Story/Flag");

class ClLoadActionsTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        ClGameModeTransition::hostReset();
        ClPersistentStore::hostReset();
    }
    void TearDown() override
    {
        ClPersistentStore::hostReset();
        ClGameModeTransition::hostReset();
        DiscTest::TearDown();
    }
    // Call once the fixture is set up and before any trigger that reads a chapter. Without the
    // spawn key, the definition has no place for a spawn id that a chapter file may carry.
    void loadStore(bool withSpawn)
    {
        StoreWriter store;
        store.addBool("/Story/Flag", false);
        if (withSpawn)
        {
            store.addWord("/Game/SpawnId", 0);
        }
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
    }
    // Reads the raw word from the current store, so a bool entry is compared as a number too.
    static unsigned int stored(SYMBOL key)
    {
        return ClPersistentStore::sCurrentStore.getRawData(ClPersistentStore::getIndex(key));
    }
};

TEST_F(ClLoadActionsTest, AChapterReadsItsStateFileAndGoesToItsLevelAfterItsMovie)
{
    loadStore(true);
    // The spawn id 0x103 has a bit above the low byte on purpose: 0x103 & 0xff is 3, the value
    // expected below.
    mDisc.addFile("Chapter5.str", StoreWriter::devStoreFile({{uint32_t(scFlag), 1}, {uint32_t(scSpawn), 0x103}}));
    mDisc.addFile("Chaptr3a.str", StoreWriter::devStoreFile({{uint32_t(scSpawn), 2}}));
    // Chapter numbers are written in hex. One digit gives "Chapter5" and two give "Chaptr3a", one
    // letter shorter, so the base name stays at 8 characters. The last three cases have no file on
    // the disc and still reach their level, with spawn 0. An empty movie name means that none is
    // set.
    const struct
    {
        unsigned int mChapter;
        const char* mpFile;
        const char* mpLevel;
        const char* mpMovie;
        unsigned int mSpawn;
    } cases[] = {{0x5, "Chapter5.str", "NettleWp", "nf05", 3},
                 {0x3a, "Chaptr3a.str", "GoblCamp", "", 2},
                 {0x1, "Chapter1.str", "MansionD", "nf01", 0},
                 {0x2b, "Chaptr2b.str", "GroundsD", "", 0},
                 {0x9, "Chapter9.str", "MansionD", "", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mpFile);
        ClGameModeTransition::hostReset();
        ClLoadChapterAction action;
        action.setChapter(c.mChapter);
        // Input without the select bit passes through unchanged and starts nothing.
        EXPECT_EQ(action.trigger(MASK_NEXT), MASK_NEXT);
        EXPECT_FALSE(ClGameModeTransition::transitionSignaled());
        // Only the select bit is taken out; the next bit is left for others.
        EXPECT_EQ(action.trigger(MASK_SELECT | MASK_NEXT), MASK_NEXT);
        EXPECT_EQ(logCount(std::string("ClLoadChapterAction: Read {o") + c.mpFile + "}"), 1);
        EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
        EXPECT_STREQ(ClGameModeTransition::getLevelName(), c.mpLevel);
        EXPECT_STREQ(ClGameModeTransition::getMovieName(), c.mpMovie);
        EXPECT_EQ(stored(scSpawn), c.mSpawn) << "the low byte of the file's spawn id";
        EXPECT_EQ(ClPersistentStore::sRespawnStore.getRawData(ClPersistentStore::getIndex(scFlag)),
                  stored(scFlag))
            << "the respawn store is a copy";
    }
    // The first case read a flag of 1, so a 0 here also shows that old values do not survive into
    // later chapters.
    EXPECT_EQ(stored(scFlag), 0u) << "a missing file leaves the cleared store";

    ClLoadChapterAction none;
    EXPECT_EQ(none.trigger(MASK_SELECT), MASK_SELECT) << "chapter 0 is none";
}

TEST_F(ClLoadActionsTest, AChapterFileWithoutASpawnIdStartsAtSpawnZero)
{
    loadStore(false);
    // The file's spawn entry, 7, has no match in this definition. It must not stop the load: the
    // flag is still read and the level still chosen.
    mDisc.addFile("Chapter4.str", StoreWriter::devStoreFile({{uint32_t(scFlag), 1}, {uint32_t(scSpawn), 7}}));
    ClLoadChapterAction action;
    action.setChapter(0x4);
    action.trigger(MASK_SELECT);
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "GroundsD");
    EXPECT_NE(stored(scFlag), 0u);
}

TEST_F(ClLoadActionsTest, ALevelActionGoesOnSelectOnly)
{
    loadStore(true);
    ClLoadLevelAction unnamed;
    // With no file name set, the action leaves even the select bit alone.
    EXPECT_EQ(unnamed.trigger(MASK_SELECT), MASK_SELECT);
    for (const char* level : {"Arena1", "SHELL"})
    {
        SCOPED_TRACE(level);
        ClGameModeTransition::hostReset();
        ClLoadLevelAction action;
        action.setFilename(level);
        EXPECT_EQ(action.trigger(MASK_BACK), MASK_BACK);
        EXPECT_FALSE(ClGameModeTransition::transitionSignaled());
        // Select is consumed, so nothing is left of the mask.
        EXPECT_EQ(action.trigger(MASK_SELECT), 0);
        EXPECT_TRUE(ClGameModeTransition::transitionSignaled()) << "no autosave waits";
        EXPECT_STREQ(ClGameModeTransition::getLevelName(), level);
    }
}
} // namespace
