/*
 * Checks the audio tables end to end: rows are written with a DbWriter, loaded as a database, and
 * their effect is then read back from the sound system. Adaptive music turns the summed threat of
 * alerted characters into playlist changes, ducking and hooks are looked up by hashed name, sound
 * banks are chosen by scoring rows against the level and story state, and voice lines get their
 * cue tables once the character names are known. The tables, the persistent store and the sound
 * system are shared state, so the fixture resets much of it around a test, and loops reset or
 * reload the rest between passes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DbFixture.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClCategory.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/QzString.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/DB/ClAudioDuckingDB.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClSoundBankDB.h"
#include "Tarvo/DB/ClVoiceLogicDB.h"
#include "Tarvo/GameConfig/ClMultiplayerConfig.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/LevelCharacters.h"
#include "support/LogLines.h"
#include "support/SoundBanks.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

namespace
{
using Value = DbWriter::Value;

class ClAudioTablesTest : public DbFixture
{
protected:
    // Starts from an empty store and freshly reset random generators, so the tests that draw among
    // tied rows see the same sequence on each run.
    void SetUp() override
    {
        DbFixture::SetUp();
        ClPersistentStore::hostReset();
        ClMathUtil::resetGenerators();
    }
    // The alerts are flushed before the character manager is reset, since the music table is
    // handed pointers to those characters. The base fixture goes last, the reverse of the set-up.
    void TearDown() override
    {
        ClAdaptiveMusicDB::flushThreats();
        ClCharacterManager::reset();
        ClAiConstants::staticTerminate();
        ClPersistentStore::hostReset();
        DbFixture::TearDown();
    }

    // Writes the store to a temporary disc, reads it in and stops the file layer again, so a test
    // can start a disc of its own afterwards. A failed ASSERT ends this helper and not the test
    // that called it.
    void loadStore(const StoreWriter& store)
    {
        TestDisc disc(testing::TempDir());
        disc.addFile("ww/db/store.bin", store.build());
        ASSERT_TRUE(disc.startFileLayer());
        ClPersistentStore::initializeAll();
        TestDisc::stopFileLayer();
    }
    static std::string bankFile(int bank) { return "bank" + std::to_string(bank) + ".bin"; }
    // Overwrites a value in the running store by looking up the key's index, so the key has to
    // come from a store loaded earlier. Flags are written the same way, as 0 or 1.
    static void set(const char* key, int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), unsigned(value));
    }
};

// The row chosen is the one with the highest threshold that the summed threat reaches. Entering
// combat changes the music at once, while later changes wait for the playing segment and become
// the current record only when they happen.
TEST_F(ClAudioTablesTest, AdaptiveMusicFollowsTheThreatOfTheAlerted)
{
    ASSERT_TRUE(load("EnemyDB", DbWriter()
                                    .row()
                                    .setString("NAME", "Imp")
                                    .setInt("MUSIC_THREAT_LEVEL", 3)
                                    .row()
                                    .setString("NAME", "Ogre")
                                    .setInt("MUSIC_THREAT_LEVEL", 5)
                                    .write()));
    struct Music
    {
        const char* mName;
        int mThreshold, mIndex;
    };
    DbWriter rows;
    for (const Music& m : {Music{"calm", 0, 10}, Music{"fight", 4, 20}, Music{"boss", 8, 30}, Music{"again", 4, 21}})
    {
        rows.row()
            .setString("NAME", m.mName)
            .setString("LEVEL_NAME", "forest")
            .setInt("THREAT_THRESHOLD", m.mThreshold)
            .setInt("COMBAT_PLAYLIST_INDEX", m.mIndex)
            .setInt("COMBAT_PLAYLIST_SLOT", 1)
            .setInt("EXIT_COMBAT_PLAYLIST_INDEX", -1)
            .setFloat("NONCOMBAT_FADEOUT_TIME", 0.5f)
            .setFloat("COMBAT_FADEOUT_TIME", 2.0f);
    }
    // Has a threshold but no name, so the 99 must not show up in the loaded record, and its mID
    // stays -1 where a named row gets its own index.
    rows.row().setInt("THREAT_THRESHOLD", 99);
    ASSERT_TRUE(load("AdaptiveMusicDB", rows.write()));
    ClAdaptiveMusicDB& db = ClAdaptiveMusicDB::instance();
    // A row without a name reads no column.
    EXPECT_EQ(db.getRow(4)->mThreatThreshold, 0);
    EXPECT_EQ(db.getRow(4)->mID, -1);
    EXPECT_EQ(db.getRow(3)->mID, 3);

    SoundBanks sound;
    ClAdaptiveMusicDB::flushThreats();
    // The sound system reads the threat level where the table keeps it.
    ASSERT_NE(ClAudio::getAMSThreatLevel(), nullptr);
    ClAdaptiveMusicDB::setLevel("forest");
    // The playlist needs 31 entries because the boss row asks for index 30. It runs in slot 1, the
    // slot the rows name.
    ASSERT_TRUE(sound.playMusic(1, 31, 2));
    ClCharacterObj& imp = *LevelCharacters::make("Imp");
    ClCharacterObj& ogre = *LevelCharacters::make("Ogre");
    ClCharacterObj& nobody = *LevelCharacters::make(nullptr); // no record: no threat

    // Threat 3 + 5 = 8 would pick "boss"; 3 + 0 picks "calm".
    ClAdaptiveMusicDB::addAlert(&imp);
    EXPECT_EQ(db.getThreatLevel(), 3);
    // The sound system sees the sum through a pointer into the table, so no separate call is
    // needed to pass it on.
    EXPECT_EQ(*ClAudio::getAMSThreatLevel(), 3);
    EXPECT_EQ(db.getCurrentRecord(), db.getRow(0));
    EXPECT_TRUE(ClAdaptiveMusicDB::inCombat());
    EXPECT_EQ(ClAdaptiveMusicDB::getCombatMusicSlot(), 1);
    EXPECT_TRUE(SoundBanks::runUntilPlaying(1, 10)) << "changed at once";

    // In combat a better row waits for the playlist's change point; of two
    // rows with the same threshold the later one wins.
    ClAdaptiveMusicDB::addAlert(&nobody);
    // The character without a record adds nothing, so the sum is 3 + 0 + 5 = 8 and the boss row's
    // entry 30 is put in line.
    ClAdaptiveMusicDB::addAlert(&ogre);
    EXPECT_EQ(db.getThreatLevel(), 8);
    EXPECT_EQ(ClAudioData::getPlaylistDeferredIndex(1), 30);
    // The sum falls to 5, which reaches the thresholds 0, 4 and 4. The later of the two fours has
    // entry 21, and it replaces the 30 that was still waiting.
    ClAdaptiveMusicDB::removeAlert(&imp);
    EXPECT_EQ(db.getThreatLevel(), 5);
    EXPECT_EQ(ClAudioData::getPlaylistDeferredIndex(1), 21);
    // Still the calm row: a waiting change does not count as current until the playlist has made
    // it.
    EXPECT_EQ(db.getCurrentRecord(), db.getRow(0));
    // The playing segment's jump marker makes the change.
    EXPECT_TRUE(SoundBanks::runUntilPlaying(1, 21));
    EXPECT_EQ(db.getCurrentRecord(), db.getRow(3));
    // The chosen row again: a change still waiting is cancelled.
    ClAudio::playlistChangeDeferred(1, 5);
    ASSERT_EQ(ClAudioData::getPlaylistDeferredIndex(1), 5);
    // Neither a null alert nor the removal of a character without threat moves the sum from 5. Row
    // 3 is chosen again, is already playing, and so nothing should be left waiting.
    ClAdaptiveMusicDB::addAlert(nullptr);
    ClAdaptiveMusicDB::removeAlert(&nobody);
    EXPECT_EQ(ClAudioData::getPlaylistDeferredIndex(1), -1);

    // Leaving combat returns to the entry that played before it.
    ClAdaptiveMusicDB::removeAlert(&ogre);
    EXPECT_EQ(db.getThreatLevel(), 0);
    // A threat of 0 would reach the calm row's threshold, but with nobody alerted no new row is
    // picked, and the last record stays.
    EXPECT_EQ(db.getCurrentRecord(), db.getRow(3));
    ClAdaptiveMusicDB::flushThreats();
    // No row names this level, so an alerted character with a threat of 3 still starts no combat
    // music, and the slot reads -1.
    ClAdaptiveMusicDB::setLevel("nowhere");
    ClAdaptiveMusicDB::addAlert(&imp);
    EXPECT_FALSE(ClAdaptiveMusicDB::inCombat());
    EXPECT_EQ(ClAdaptiveMusicDB::getCombatMusicSlot(), -1);
}

// When the last alert ends, the row's exit entry comes first, then the entry that played before
// combat, and with neither the playlist is stopped. The first two are put in line for the next
// change point.
TEST_F(ClAudioTablesTest, CombatMusicLeavesByExitRevertOrStop)
{
    // An exit or revert of -1 means there is none; a deferred value of -1 means no change is
    // waiting.
    struct Case
    {
        const char* mWhat;
        int mExit;
        int mRevert;
        int mDeferred;
        bool mStopped;
    };
    for (const Case& c :
         {Case{"exit entry", 7, 2, 7, false}, Case{"revert entry", -1, 2, 2, false}, Case{"neither", -1, -1, -1, true}})
    {
        SoundBanks sound;
        // Removes the tables of the previous pass, because the exit entry is part of the row and
        // each case needs its own.
        ClDB::unload(QzMakeSymbol("AdaptiveMusicDB"));
        ClDB::unload(QzMakeSymbol("EnemyDB"));
        ASSERT_TRUE(load("EnemyDB", DbWriter().row().setString("NAME", "Imp").setInt("MUSIC_THREAT_LEVEL", 1).write()));
        // The threshold of 1 is just reached by the Imp's threat of 1. No slot is given, and the
        // music is then expected in slot 0.
        ASSERT_TRUE(load("AdaptiveMusicDB", DbWriter()
                                                .row()
                                                .setString("NAME", "fight")
                                                .setString("LEVEL_NAME", "forest")
                                                .setInt("THREAT_THRESHOLD", 1)
                                                .setInt("COMBAT_PLAYLIST_INDEX", 5)
                                                .setInt("EXIT_COMBAT_PLAYLIST_INDEX", c.mExit)
                                                .setFloat("COMBAT_FADEOUT_TIME", 2.0f)
                                                .setFloat("COMBAT_FADEOUT_VOLUME", 0.25f)
                                                .write()));
        // The alerts outlive a pass of the loop; one left over would add to the threat of the next
        // case.
        ClAdaptiveMusicDB::flushThreats();
        ClAdaptiveMusicDB::setLevel("forest");
        // No revert entry: the music is loaded but does not play.
        ASSERT_TRUE(sound.playMusic(0, 8, c.mRevert >= 0 ? c.mRevert : 0, c.mRevert >= 0)) << c.mWhat;
        ClCharacterObj& imp = *LevelCharacters::make("Imp");
        ClAdaptiveMusicDB::addAlert(&imp);
        // The combat entry has to be playing before the alert is removed, otherwise there would be
        // nothing to leave.
        ASSERT_TRUE(SoundBanks::runUntilPlaying(0, 5)) << c.mWhat;
        ClAdaptiveMusicDB::removeAlert(&imp);
        EXPECT_FALSE(ClAdaptiveMusicDB::inCombat()) << c.mWhat;
        // With both an exit entry 7 and a revert entry 2 available, 7 wins.
        EXPECT_EQ(ClAudioData::getPlaylistDeferredIndex(0), c.mDeferred) << c.mWhat;
        EXPECT_EQ(ClAudioData::getPlaylistState(0) == ClAudioData::ePlaylistEnded, c.mStopped) << c.mWhat;
        if (c.mStopped)
        {
            // The playlist lets go of its segments at once, yet one segment still exists in the
            // sound system until the fade of 2 seconds has run. A count of zero here would mean
            // the music was cut off.
            EXPECT_EQ(ClAudioData::getPlaylistSegment(0, false), 0) << "stopped with its fade";
            EXPECT_EQ(ClAudioData::getPlaylistSegment(0, true), 0);
            EXPECT_EQ(ClAudioData::getSegmentCount(), 1) << "fading out";
            EXPECT_EQ(ClAdaptiveMusicDB::instance().getCurrentRecord(), nullptr);
        }
    }
}

// A name may cover several rows: ducking "talk" lowers categories 3 and 4 together, each to its
// own volume. A row without a name is left at its defaults.
TEST_F(ClAudioTablesTest, DucksAndHooksByName)
{
    ASSERT_TRUE(load("AudioDuckingDB", DbWriter()
                                           .row()
                                           .setString("name", "talk")
                                           .setInt("category", 3)
                                           .setFloat("time_in", 0.5f)
                                           .setFloat("time_out", 1.5f)
                                           .setFloat("volume", -12.0f)
                                           .row()
                                           .setString("name", "talk")
                                           .setInt("category", 4)
                                           .setFloat("volume", -6.0f)
                                           .row()
                                           .setInt("category", 5)
                                           .write()));
    const ClAudioDuckingDB& ducks = ClAudioDuckingDB::instance();
    EXPECT_EQ(ducks.getRow(1)->mID, 1);
    // Nameless, so the category 5 written for it is not read either.
    EXPECT_EQ(ducks.getRow(2)->mID, -1);
    EXPECT_EQ(ducks.getRow(2)->mCategory, 0);
    {
        // The categories live in the sound system, so it has to be up before ducking. The block
        // ends it again before the hook table is tested.
        SoundBanks sound;
        ClCategoryTable& categories = ClAudioData::categories();
        ducks.duck(ClHashedString("talk"));
        ASSERT_NE(categories.findCategory(3), nullptr);
        ASSERT_NE(categories.findCategory(4), nullptr);
        // The table's seconds are the sound system's milliseconds.
        EXPECT_FLOAT_EQ(categories.findCategory(3)->mDuck.getTargetVolumeDeltaTime(), 500.0f);
        // 250 of 500 milliseconds is half the ramp, and half of -12 is -6.
        ClAudioData::tickCategories(250.0f);
        EXPECT_NEAR(categories.findCategory(3)->mDuck.get(), -6.0f, 0.01f) << "half way";
        // 250 + 300 = 550, past the 500 of the ramp; the value must stop at -12 and not run on.
        ClAudioData::tickCategories(300.0f); // past both ramps
        EXPECT_FLOAT_EQ(categories.findCategory(3)->mDuck.get(), -12.0f);
        EXPECT_FLOAT_EQ(categories.findCategory(4)->mDuck.get(), -6.0f);
        ducks.unduck(ClHashedString("talk"));
        // The way back uses time_out, 1.5 seconds, and not the 0.5 of the way in.
        EXPECT_FLOAT_EQ(categories.findCategory(3)->mDuck.getTargetVolumeDeltaTime(), 1500.0f);
        ClAudioData::tickCategories(1600.0f);
        EXPECT_FLOAT_EQ(categories.findCategory(3)->mDuck.get(), 0.0f);
    }

    // The first row has a bank but no name and must read as bank 0, so the lookup of "door" also
    // has to get past an unnamed row.
    ASSERT_TRUE(load("AudioHookDB", DbWriter()
                                        .row()
                                        .setInt("BANK", 9)
                                        .row()
                                        .setString("NAME", "door")
                                        .setInt("BANK", 2)
                                        .setInt("CUE", 5)
                                        .setInt("PRIORITY", 1)
                                        .write()));
    const ClAudioHookRecord* door = ClAudioHookDB::instance().getHook(ClHashedString("door"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->getBankId(), 2);
    EXPECT_EQ(door->getCueId(), 5);
    EXPECT_EQ(door->getPriority(), 1);
    // Differs from the music and ducking records: a hook row keeps -1 here even though it has a
    // name.
    EXPECT_EQ(door->mID, -1);
    EXPECT_EQ(ClAudioHookDB::instance().getRow(0)->getBankId(), 0);
    EXPECT_EQ(ClAudioHookDB::instance().getHook(ClHashedString("window")), nullptr);
}

// Rows are scored by the columns they state, and a row whose stated value does not fit the current
// level or chapter is out. Among equal best scores one is drawn at random, and alternate rows take
// part only when the caller allows them.
TEST_F(ClAudioTablesTest, SoundBanksOfTheBestScoringRow)
{
    loadStore(StoreWriter().addWord("/Story/Chapter", 2).addWord("/Player/Character", 1));
    QzStrcpy(ClPersistentStore::sCurrentStore.maLevelName, ClPersistentStore::scLevelNameLength, "forest");
    ASSERT_TRUE(load("LevelDB", DbWriter().row().setString("LEVEL", "default").write()));
    // Each row loads one bank, whose id is the row's index + 1. Scores 8, 12,
    // 12, 13 (alternate), then rows of another chapter and another level.
    // Banks 2 and 3 (the tied rows) are left off the disc until they are wanted.
    SoundBanks sound;
    // Banks 2 and 3 are missing so that the first load fails whichever of the two tied rows is
    // drawn.
    for (int bank : {1, 4, 5, 6})
    {
        sound.addFile(bankFile(bank).c_str(), SoundBanks::silentBank(bank, {1}));
    }
    DbWriter rows;
    // Starts a row with its bank columns and returns the writer, so the conditions chained behind
    // the call land in that same row.
    auto bankRow = [&rows](int bank) -> DbWriter&
    { return rows.row().setInt("BANKID0", bank).setString("FILENAME0", bankFile(bank).c_str()).setInt("SIZE0", 100); };
    bankRow(1).setString("LEVEL", "forest");
    bankRow(2).setString("LEVEL", "forest").setInt("CHAPTER", 2);
    bankRow(3).setString("LEVEL", "forest").setInt("CHAPTER", 2);
    bankRow(4).setString("LEVEL", "forest").setInt("CHAPTER", 2).setBool("ALTERNATE", true);
    bankRow(5).setInt("CHAPTER", 5);
    bankRow(6).setString("LEVEL", "shell");
    ASSERT_TRUE(load("SoundBankDB", rows.write()));
    const ClSoundBankDB& db = ClSoundBankDB::instance();
    // Level counts 8, chapter 4 and alternate 1: level alone gives 8, with the chapter 12, and
    // with the alternate flag 13.
    EXPECT_EQ(db.getRow(0)->mScore, 8);
    EXPECT_EQ(db.getRow(3)->mScore, 13);
    // mScore counts what the row states whether or not it fits now. Chapter 5 gives 4 here, but
    // against the store's chapter 2 getScore answers -1.
    EXPECT_EQ(db.getRow(4)->mScore, 4);
    EXPECT_EQ(db.getScore(*db.getRow(4), "forest", true), -1);
    EXPECT_EQ(db.getScore(*db.getRow(5), "forest", true), -1);

    // A bank that cannot be had is reported.
    EXPECT_FALSE(db.loadBanks(false, false));
    EXPECT_EQ(logCount("did not load"), 1);
    EXPECT_EQ(logCount("Unable to load bank"), 1);
    for (int bank : {2, 3})
    {
        sound.addFile(bankFile(bank).c_str(), SoundBanks::silentBank(bank, {1}));
    }

    struct Choice
    {
        const char* mWhat;
        bool mAllowAlternate;
        std::set<int> mBanks;
    };
    for (const Choice& c : {Choice{"one of the tied rows", false, {2, 3}}, Choice{"the alternate", true, {4}}})
    {
        std::set<int> seen;
        // The draw among tied rows is random, so one load proves little. Over 40 loads both tied
        // banks have to turn up, and no other.
        for (int run = 0; run < 40; ++run)
        {
            // Clears the bank of the previous run; without it the count of one below would not
            // hold and index 0 could be an old bank.
            ClAudio::reset();
            ASSERT_TRUE(db.loadBanks(false, c.mAllowAlternate)) << c.mWhat;
            ASSERT_EQ(ClAudioData::getBankCount(), 1) << c.mWhat;
            EXPECT_EQ(ClAudioData::getBankAt(0)->mStatus, ClAudioData::eBankLoaded) << c.mWhat;
            seen.insert(ClAudioData::getBankAt(0)->mId);
        }
        EXPECT_EQ(seen, c.mBanks) << c.mWhat;
    }

    // No row for the level.
    ClAudio::reset();
    QzStrcpy(ClPersistentStore::sCurrentStore.maLevelName, ClPersistentStore::scLevelNameLength, "cave");
    set("/Story/Chapter", 9);
    EXPECT_FALSE(db.loadBanks(false, true));
}

// On an arena level the CHAPTER column is compared with the session type, and CHARACTER with a key
// made from the characters taking part.
TEST_F(ClAudioTablesTest, ArenaSoundBanksMatchTheSessionAndBothCharacters)
{
    loadStore(StoreWriter()
                  .addWord("/Level/MGArenas/SessionType", 1)
                  .addWord("/Level/MGArenas/Player1Character", 2)
                  .addWord("/Level/MGArenas/Player2Character", 3)
                  .addBool("/Level/MGArenas/Player1Only", false));
    // The arena set-up resets the store's values when it first finds its keys;
    // the menus then choose the characters.
    ClMultiplayerConfig::hostReset();
    ClMultiplayerConfig::instance();
    set("/Level/MGArenas/Player1Character", 2);
    set("/Level/MGArenas/Player2Character", 3);
    QzStrcpy(ClPersistentStore::sCurrentStore.maLevelName, ClPersistentStore::scLevelNameLength, "MGArena1");
    // The level is listed as multiplayer here, unlike in the test before, where the table holds
    // nothing but a default row.
    ASSERT_TRUE(load("LevelDB", DbWriter()
                                    .row()
                                    .setString("LEVEL", "default")
                                    .row()
                                    .setString("LEVEL", "MGArena1")
                                    .setBool("IS_MULTIPLAYER", true)
                                    .write()));
    // Characters 2 and 3 make the key 6; with the second player out, 2.
    ASSERT_TRUE(load("SoundBankDB", DbWriter()
                                        .row()
                                        .setString("LEVEL", "MGArena1")
                                        .setInt("CHAPTER", 1)
                                        .setInt("CHARACTER", 6)
                                        .setBool("ALTERNATE", true)
                                        .setInt("BANKID0", 7)
                                        .setString("FILENAME0", "both.bin")
                                        .setInt("SIZE0", 1)
                                        .row()
                                        .setString("LEVEL", "MGArena1")
                                        .setInt("CHAPTER", 1)
                                        .setInt("CHARACTER", 2)
                                        .setInt("BANKID0", 8)
                                        .setString("FILENAME0", "one.bin")
                                        .setInt("SIZE0", 1)
                                        .write()));
    // The key is the product 2 * 3, so it is the same whichever player has which character.
    EXPECT_EQ(QzGetCharacterKey(), 6u);
    SoundBanks sound;
    sound.addFile("both.bin", SoundBanks::silentBank(7, {1}));
    sound.addFile("one.bin", SoundBanks::silentBank(8, {1}));
    // Arena rows do not test the alternate flag.
    ASSERT_TRUE(ClSoundBankDB::instance().loadBanks(false, false));
    EXPECT_EQ(ClAudio::getBankStatus(7), ClAudioData::eBankLoaded);
    // The row holds the bare file name; the directory is put in front when the bank is loaded.
    EXPECT_STREQ(ClAudioData::getBank(7)->maPath, "ww/both.bin");
    set("/Level/MGArenas/Player1Only", 1);
    EXPECT_EQ(QzGetCharacterKey(), 2u);
    // Without the reset bank 7 would still be loaded from before and the check for its absence
    // would fail.
    ClAudio::reset();
    ASSERT_TRUE(ClSoundBankDB::instance().loadBanks(false, false));
    EXPECT_EQ(ClAudio::getBankStatus(8), ClAudioData::eBankLoaded);
    EXPECT_EQ(ClAudio::getBankStatus(7), ClAudioData::eBankNone);
    set("/Level/MGArenas/SessionType", 0);
    EXPECT_FALSE(ClSoundBankDB::instance().loadBanks(false, false));
}

// Covers the order of loading within one row and the limit on how many tied rows take part in the
// draw.
TEST_F(ClAudioTablesTest, SoundBanksLoadStaticBanksFirstAndTiesKeepFour)
{
    SoundBanks sound;
    for (int bank : {10, 11, 12, 21, 22, 23, 24})
    {
        sound.addFile(bankFile(bank).c_str(), SoundBanks::silentBank(bank, {1}));
    }
    // Bank 10 is dynamic: it goes after the fixed ones.
    std::vector<SoundBankRow> rows(1);
    // Entries are id, file and size. The one with id -1 is an empty place in the middle: it is
    // skipped and does not end the list, so bank 12 behind it is still loaded.
    rows[0].maBanks = {{10, bankFile(10), 50}, {11, bankFile(11), 60}, {-1, "", 0}, {12, bankFile(12), 70}};
    // Rows 1 to 4 hold one bank each, 21 to 24, so the id of a loaded bank tells which row was
    // drawn.
    for (int i = 1; i < 5; ++i)
    {
        rows.emplace_back().maBanks = {{20 + i, bankFile(20 + i), 1}};
    }
    ASSERT_TRUE(load("SoundBankDB", writeSoundBankRows(rows)));
    const ClSoundBankRecord& first = *ClSoundBankDB::instance().getRow(0);
    // Loads this row directly, without any scoring or draw.
    ASSERT_TRUE(first.loadSoundBanks());
    ASSERT_EQ(ClAudioData::getBankCount(), 3);
    EXPECT_EQ(ClAudioData::getBankAt(0)->mId, 11);
    EXPECT_EQ(ClAudioData::getBankAt(1)->mId, 12);
    EXPECT_EQ(ClAudioData::getBankAt(2)->mId, 10);
    EXPECT_EQ(ClAudioData::getBank(12)->mWaveMemorySize, 128) << "70 bytes, rounded up to 64";
    for (int bank : {10, 11, 12})
    {
        EXPECT_EQ(ClAudio::getBankStatus(bank), ClAudioData::eBankLoaded) << bank;
    }

    // Five rows tie at score 0: only the first four are candidates.
    std::set<int> seen;
    // Row 0 shows up as 11, since its bank 10 is loaded last. Bank 24 belongs to the fifth tied
    // row and must not appear in any of the 60 runs.
    for (int run = 0; run < 60; ++run)
    {
        ClAudio::reset();
        ASSERT_TRUE(ClSoundBankDB::instance().loadBanks(false, false));
        seen.insert(ClAudioData::getBankAt(0)->mId);
    }
    EXPECT_EQ(seen, (std::set<int>{11, 21, 22, 23}));
}

// A voice row has a cue table column per character, but which column belongs to which index is
// known only from the character list. postLoad makes that connection, so it has to run after the
// list is set.
TEST_F(ClAudioTablesTest, VoiceLinesWithCueTablesPerCharacter)
{
    ASSERT_TRUE(load("VoiceLogicDB", DbWriter()
                                         .row()
                                         .setInt("ID", 1)
                                         .setString("TAVIK", "tavik_cues")
                                         .setInt("PERCENT_CHANCE", 50)
                                         .row()
                                         .setInt("ID", 2)
                                         .setString("ORRIN", "orrin_cues")
                                         .write()));
    const ClVoiceLogicDB& db = ClVoiceLogicDB::instance();
    const ClVoiceLogicRecord* one = db.getRecord(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->mPercentChance, 50);
    // The row leaves these columns out, so the values are the defaults: radius 20, no group line,
    // reverb on.
    EXPECT_EQ(one->mGroupRadius, 20.0f);
    EXPECT_EQ(one->mGroupLine, -1);
    EXPECT_TRUE(one->mReverb);
    // An id equal to the row count finds nothing even though a row has it.
    EXPECT_EQ(db.getRecord(2), nullptr);
    EXPECT_EQ(db.getRecord(-1), nullptr);

    // Without the voice-logic characters there are no cue tables.
    ClVoiceLogicDB::postLoad();
    // The rows are loaded, but with no character list the pointer stays null, so a reader has to
    // test it before indexing.
    EXPECT_EQ(one->mppCueTables, nullptr);

    // Three characters: the highest id counts the ids.
    TestDisc disc(testing::TempDir());
    // The names count up from 0, so TAVIK is 0, ORRIN 1, BRENNA 2 and LAST 3. The 3 serves as the
    // number of characters.
    const std::string text = "enum eVoice\n{\nTAVIK,\nORRIN,\nBRENNA,\nLAST,\n};\n";
    disc.addFile(
        "ww/Wads/Voices.wad",
        WadWriter().add("asset", "AiConstants", std::vector<uint8_t>(text.begin(), text.end()), 32).writeInline());
    ASSERT_TRUE(disc.startFileLayer());
    QzAssetRepository::setLocales("ww");
    QzAssetRepository::loadWad("Voices");
    const auto* characters =
        dynamic_cast<const ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("asset")));
    ASSERT_NE(characters, nullptr);
    // Hands over a pointer to an asset that belongs to the loaded wad, which sets the order of the
    // steps that follow.
    ClAiConstants::manualInitialize(ClAiConstants::eVoiceLogicCharacters, characters);
    ClVoiceLogicDB::postLoad();
    // Takes the pointer back before the wad is unloaded, or the constants would go on pointing to
    // an asset that is gone. The cue tables built in between are read after the unload and must
    // not depend on it.
    ClAiConstants::manualInitialize(ClAiConstants::eVoiceLogicCharacters, nullptr);
    QzAssetRepository::unloadWad("Voices");
    TestDisc::stopFileLayer();
    ASSERT_NE(one->mppCueTables, nullptr);
    EXPECT_STREQ(one->mppCueTables[0], "tavik_cues");
    // Indexed by character id. The first row names a table for TAVIK alone, so ORRIN's place is
    // null and means no line for that character.
    EXPECT_EQ(one->mppCueTables[1], nullptr);
    EXPECT_STREQ(db.getRow(1)->mppCueTables[1], "orrin_cues");
    // BRENNA has no column in either row, yet her place exists and reads as null.
    EXPECT_EQ(db.getRow(1)->mppCueTables[2], nullptr);
}
} // namespace
