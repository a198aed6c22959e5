/*
 * Checks the arena configuration against a store written for each test and two players' settings
 * profiles. The configuration keeps its choices in store words, so the tests compare what its
 * getters return with the raw words, in both directions. The unlock level, read from the profiles
 * or from a developer setting, bounds how many arenas and play styles there are to step through.
 * The store has to be loaded before the configuration is first asked for, since that first call
 * resolves the keys and writes the defaults.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "Tarvo/GameConfig/ClMultiplayerConfig.h"
#include "support/MachineFixtures.h"
#include "support/SettingsProfile.h"
#include "support/StoreWriter.h"

namespace
{
// Counts notifications, so that a test can tell one per change from none or several.
class Counter : public ClListener<void>
{
public:
    void notify() override { ++mCount; }
    int mCount = 0;
};

// The arena keys that hold whole words. Player1Only is a bool and is added apart from these in
// loadStore.
const char* const scaWordKeys[] = {"/Level/MGArenas/SessionType",
                                   "/Level/MGArenas/EndCondition",
                                   "/Level/MGArenas/Player1Character",
                                   "/Level/MGArenas/Player2Character",
                                   "/Player/Player1Score",
                                   "/Player/Player2Score",
                                   "/Player/Player1SpritesCapturedArena",
                                   "/Player/Player2SpritesCapturedArena",
                                   "/Player/Player1GoblinsKilledArena",
                                   "/Player/Player2GoblinsKilledArena"};

class ClMultiplayerConfigTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        ClPersistentStore::hostReset();
        ClMultiplayerConfig::hostReset();
        QzPlayerManagement::hostReset();
        ClDevConfiguration::hostClearSettings();
        // Initialized after the clear, so that no setting from an earlier test is in force.
        ClDevConfiguration::initialize();
        QzPlayerManagement::initialize(2);
        // Players are numbered from 1, profiles from 0. The players must exist before findPlayer
        // is used on them, and they get pointers to members of the fixture.
        QzPlayerManagement::findPlayer(1)->setProfile(&mProfiles[0]);
        QzPlayerManagement::findPlayer(2)->setProfile(&mProfiles[1]);
    }
    void TearDown() override
    {
        ClMultiplayerConfig::hostReset();
        ClPersistentStore::hostReset();
        QzPlayerManagement::hostReset();
        // Cleared and initialized again, so that an unlock setting made by a test does not reach
        // the next one.
        ClDevConfiguration::hostClearSettings();
        ClDevConfiguration::initialize();
        DiscTest::TearDown();
    }

    // With false the store knows just the chapter key, which gives the case of arena keys that
    // cannot be found.
    void loadStore(bool withArenaKeys = true)
    {
        StoreWriter w;
        w.addWord("/Story/Chapter", 1);
        if (withArenaKeys)
        {
            for (const char* key : scaWordKeys)
            {
                w.addWord(key, 0);
            }
            // Starts as true so that the reset to false shows; a key that began as false would
            // prove nothing.
            w.addBool("/Level/MGArenas/Player1Only", true);
        }
        mDisc.addFile("ww/db/store.bin", w.build());
        ClPersistentStore::initializeAll();
    }

    // Reads the raw word past the configuration, which shows the encoding itself. The key must be
    // in the loaded store, because its index is used unchecked.
    static int stored(const char* key)
    {
        return int(ClPersistentStore::sCurrentStore.getRawData(ClPersistentStore::getIndex(QzMakeSymbol(key))));
    }
    static void store(const char* key, int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), unsigned(value));
    }

    // Sets each profile's own level; the configuration combines the two when asked.
    void unlock(int player1, int player2)
    {
        mProfiles[0].setInt("MultiplayerUnlocked", player1);
        mProfiles[1].setInt("MultiplayerUnlocked", player2);
    }

    ClSettingsProfile mProfiles[2];
};

TEST_F(ClMultiplayerConfigTest, TheConfigurationRoundTripsThroughTheStore)
{
    loadStore();
    // The store is loaded by now, so this call finds the keys and writes the defaults that the
    // next lines read.
    ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    // The first resolve resets: indices are stored plus 1, Player1Only goes false.
    EXPECT_EQ(stored("/Level/MGArenas/SessionType"), 1);
    EXPECT_EQ(stored("/Level/MGArenas/EndCondition"), 1);
    EXPECT_EQ(stored("/Level/MGArenas/Player1Character"), 1);
    // Slot 1 starts on character index 1, Orrin, stored as 1 + 1 = 2.
    EXPECT_EQ(stored("/Level/MGArenas/Player2Character"), 2);
    EXPECT_EQ(stored("/Level/MGArenas/Player1Only"), 0);
    EXPECT_TRUE(config.getPlayerActive(1));
    EXPECT_STREQ(config.getCharacterPortrait(0), "PortraitTavik");
    EXPECT_STREQ(config.getCharacterPortrait(1), "PortraitOrrin");
    EXPECT_STREQ(config.getLevelName(), "MGArena1");
    EXPECT_STREQ(config.getArenaImage(), "ArenaYardDay");

    Counter changes;
    config.addConfigurationChangeListener(&changes);
    // Each call moves one index and notifies once. The objective goes from 0 to 1 (stored 2), slot
    // 0 from 0 to 1 (stored 2) and slot 1 from 1 back to 0 (stored 1).
    config.nextObjective();
    config.nextCharacter(0);
    config.prevCharacter(1);
    EXPECT_EQ(changes.mCount, 3);
    EXPECT_EQ(stored("/Level/MGArenas/EndCondition"), 2);
    EXPECT_EQ(stored("/Level/MGArenas/Player1Character"), 2);
    EXPECT_EQ(stored("/Level/MGArenas/Player2Character"), 1);
    // The counter is a local of this test, so it is taken off the list before it goes out of
    // scope.
    config.removeConfigurationChangeListener(&changes);

    // Values scripts write read back through the same encoding.
    store("/Level/MGArenas/SessionType", 2);
    // Raw 3 is index 2, Brenna. The scores and counts below have no such offset: 17 is stored and
    // 17 is read.
    store("/Level/MGArenas/Player2Character", 3);
    store("/Player/Player2Score", 17);
    store("/Player/Player1SpritesCapturedArena", 4);
    store("/Player/Player2GoblinsKilledArena", 9);
    EXPECT_EQ(config.getPlayStyleIndex(), 1);
    EXPECT_TRUE(config.getPlayStyleUsesGoblins());
    EXPECT_STREQ(config.getCharacterPortrait(1), "PortraitBrenna");
    EXPECT_EQ(config.getPlayerScore(2), 17);
    EXPECT_EQ(config.getPlayerSpriteCount(1), 4);
    EXPECT_EQ(config.getPlayerGoblinCount(2), 9);
    // Scores belong to players 1 and 2; asking for a player 3 gives 0. Character slots, by
    // contrast, count from 0.
    EXPECT_EQ(config.getPlayerScore(3), 0);

    Counter resets;
    // Score resets have a listener list of their own, apart from configuration changes.
    config.addScoreResetListener(&resets);
    config.resetScores();
    EXPECT_EQ(resets.mCount, 1);
    for (unsigned int player : {1u, 2u})
    {
        EXPECT_EQ(config.getPlayerScore(player), 0);
        EXPECT_EQ(config.getPlayerSpriteCount(player), 0);
        EXPECT_EQ(config.getPlayerGoblinCount(player), 0);
    }
    config.removeScoreResetListener(&resets);
}

TEST_F(ClMultiplayerConfigTest, TheUnlockLevelComesFromBothProfiles)
{
    loadStore();
    // The two profile levels and an optional developer setting (null for none), then the level,
    // arenas and play styles expected.
    struct Case
    {
        int mPlayer1, mPlayer2;
        const char* mpDev;
        int mLevel;
        unsigned int mArenas, mStyles;
    };
    // The level is the higher of the two profiles: 1 and -5 give 1. Arenas follow it between 1 and
    // 4, so level 0 still offers one and level 9 offers four; a second play style comes at level
    // 2. The developer setting at 1 gives level 4 over empty profiles, while at 0 it leaves the
    // profiles' 2 in place.
    const Case cases[] = {
        {0, 0, nullptr, 0, 1, 1},
        {-2, 2, nullptr, 2, 2, 2},
        {3, 1, nullptr, 3, 3, 2},
        {1, -5, nullptr, 1, 1, 1},
        {9, 0, nullptr, 9, 4, 2},
        {0, 0, "UNLOCK_MULTIPLAYER=1", 4, 4, 2},
        {2, 0, "UNLOCK_MULTIPLAYER=0", 2, 2, 2},
    };
    for (const Case& c : cases)
    {
        // Settings are built up again for each case, or the one added for an earlier case would
        // still apply.
        ClDevConfiguration::hostClearSettings();
        if (c.mpDev)
        {
            ClDevConfiguration::hostAddSetting(c.mpDev);
        }
        ClDevConfiguration::initialize();
        unlock(c.mPlayer1, c.mPlayer2);
        const ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
        SCOPED_TRACE(testing::Message() << c.mPlayer1 << " " << c.mPlayer2 << " " << (c.mpDev ? c.mpDev : ""));
        EXPECT_EQ(config.getUnlockLevel(), c.mLevel);
        EXPECT_EQ(config.getMultiplayerAvailable(), c.mLevel != 0);
        EXPECT_EQ(config.getArenaCount(), c.mArenas);
        EXPECT_EQ(config.getPlayStyleCount(), c.mStyles);
    }
}

TEST_F(ClMultiplayerConfigTest, ChoicesWrapAroundTheirCounts)
{
    loadStore();
    ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    // Level 3 offers three arenas, so one step back from the first lands on the third, and one
    // step on returns to the first.
    unlock(3, 0);
    config.prevLevel();
    EXPECT_STREQ(config.getLevelName(), "MGArena3");
    config.nextLevel();
    EXPECT_STREQ(config.getLevelName(), "MGArena1");

    // Two play styles at level 2: the second step wraps to 0. The four objectives do not depend on
    // the level, and one back from 0 is 3.
    unlock(2, 0);
    config.nextPlayStyle();
    EXPECT_EQ(config.getPlayStyleIndex(), 1);
    config.nextPlayStyle();
    EXPECT_EQ(config.getPlayStyleIndex(), 0);
    config.prevObjective();
    EXPECT_EQ(config.getObjectiveIndex(), 3);
    config.nextObjective();
    EXPECT_EQ(config.getObjectiveIndex(), 0);

    // Slot 0 chooses among three characters; slot 1 also among none.
    config.prevCharacter(0);
    EXPECT_EQ(config.getCharacterIndex(0), 2);
    config.nextCharacter(0);
    EXPECT_EQ(config.getCharacterIndex(0), 0);
    // Slot 1 goes from Orrin (1) to Brenna (2), then to none, and a third step brings it round to
    // character 0.
    config.nextCharacter(1);
    config.nextCharacter(1);
    EXPECT_FALSE(config.getPlayerActive(1));
    EXPECT_EQ(config.getCharacterIndex(1), ClMultiplayerConfig::scNoCharacter);
    EXPECT_STREQ(config.getCharacterPortrait(1), "PortraitNone");
    // None is not stored: the stored character stays Brenna.
    EXPECT_EQ(stored("/Level/MGArenas/Player2Character"), 3);
    config.nextCharacter(1);
    EXPECT_TRUE(config.getPlayerActive(1));
    EXPECT_EQ(config.getCharacterIndex(1), 0);
}

TEST_F(ClMultiplayerConfigTest, ValuesNeverWrittenReadAsNone)
{
    loadStore(false);
    ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    // Without the keys nothing resolves and nothing is written.
    config.nextObjective();
    EXPECT_EQ(config.getPlayStyleIndex(), -1);
    EXPECT_EQ(config.getObjectiveIndex(), -1);
    EXPECT_EQ(config.getPlayStyle(), nullptr);
    EXPECT_EQ(config.getObjective(), nullptr);
    EXPECT_FALSE(config.getPlayStyleUsesSprites());
    EXPECT_STREQ(config.getCharacterPortrait(0), "PortraitNone");
    // Unresolved differs from choosing none: the portrait is the empty one, yet slot 1 still
    // counts as active.
    EXPECT_TRUE(config.getPlayerActive(1));

    // Once the definition has the keys, the next call resolves and resets.
    ClPersistentStore::hostReset();
    loadStore(true);
    EXPECT_EQ(ClMultiplayerConfig::instance().getObjectiveIndex(), 0);
    EXPECT_STREQ(ClMultiplayerConfig::instance().getCharacterPortrait(1), "PortraitOrrin");
    // A store value of 0 (a level's defaults) reads as no style and no objective.
    store("/Level/MGArenas/SessionType", 0);
    store("/Level/MGArenas/EndCondition", 0);
    EXPECT_EQ(config.getPlayStyle(), nullptr);
    EXPECT_EQ(config.getObjective(), nullptr);
    EXPECT_FALSE(config.getPlayStyleUsesSprites());
    // Stepping on from -1 gives 0, so a choice can be made even from a level's defaults.
    config.nextPlayStyle();
    EXPECT_EQ(config.getPlayStyleIndex(), 0);
}
} // namespace
