/*
 * Runs the level's life cycle on a sample disc: preLoad, load, postLoad, start, tick, respawn and
 * unload, plus the choice of wad and world variants. Three sources tell the tests what happened:
 * the call log gives the order of manager calls, the console log gives messages, and the free
 * memory size shows whether a roll back returned all it should. The chapter and time of day live
 * in the persistent store, so writing to the store changes what the next load picks. The level,
 * store, engine pointer and players are static state, which the fixture sets up and takes down
 * around a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/DVD/DVD.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/GameAssets/ClWorldAsset.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"
#include "support/PassInfoCounts.h"
#include "SampleGame/SampleDisc.h"
#include "support/SampleWorld.h"
#include "support/SoundBanks.h"
#include "support/StoreWriter.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

namespace
{
using Calls = std::vector<std::string>;

// The wad holds one asset, an asset map that lists its own name and its type, so it loads
// successfully without bringing any content.
std::vector<uint8_t> emptyWad(const std::string& mapName)
{
    return WadWriter()
        .add(mapName, "AssetMap", AssetMapWriter().addName(mapName).addName("AssetMap").write())
        .writeInline();
}

// Brings up the clock, memory, disc, store, engine and common wad in that order, since the later
// ones work on the earlier ones. TearDown goes the other way, starting with the level.
class ClLevelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        // Retrace waits then move time by one field, so waiting for a world to
        // settle costs no real time.
        OSHostSetManualTime(true);
        ASSERT_TRUE(ClMemory::initialize());
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ASSERT_TRUE(QzWriteSampleDisc(mDisc.root()));
        mDisc.addFile("ww/db/store.bin", StoreWriter()
                                             .addWord("/Story/Chapter", 0)
                                             .addWord("/Game/TimeOfDay", 7)
                                             .addWord("/Game/Characters/Tavik/MeleeWeapon", 3)
                                             .addWord("/Game/Characters/Orrin/MeleeWeapon", 4)
                                             .addWord("/Level/MGArenas/SessionType", 1)
                                             .build());
        // The level's configuration sizes the pools and gives a colour per time of day.
        mDisc.addFile("ww/Wads/Common.wad",
                      QzTableWad("CommonMap", {{"ConfigDB", DbWriter()
                                                                .row()
                                                                .setString("NAME", "default")
                                                                .setInt("TICK_ATTRIBS", 77)
                                                                .setFloat("COLOR_MODULATION_MULTIPLIER_RED", 0.5f)
                                                                .setFloat("COLOR_MODULATION_MULTIPLIER_RED_2", 0.25f)
                                                                .write()},
                                               {"LevelDB", DbWriter()
                                                               .row()
                                                               .setString("LEVEL", "default")
                                                               .row()
                                                               .setString("LEVEL", "shell")
                                                               .row()
                                                               .setString("LEVEL", QzSampleStoryLevel)
                                                               .row()
                                                               .setString("LEVEL", "arena")
                                                               .setBool("IS_MULTIPLAYER", true)
                                                               .setBool("INDOOR", true)
                                                               .write()},
                                               {"EnemyDB", QzSampleEnemyTable()}}));
        // Three wads that load but bring nothing. No wad for chapter 5 is added here, and the
        // failed-load test counts on its absence.
        mDisc.addFile("ww/Wads/arena.wad", emptyWad("ArenaMap"));
        mDisc.addFile("ww/Wads/Chapter1.wad", emptyWad("Chapter1Map"));
        mDisc.addFile("ww/Wads/forest.wad", emptyWad("ForestMap"));
        // The sample world at time of day 7.
        mDisc.addFile("ww/Worlds/shel7.wor", QzWriteSampleWorld());
        // The chapter variant of "forest" in chapter 1.
        mDisc.addFile("ww/Wads/fores1.wad", emptyWad("Fores1Map"));
        ASSERT_TRUE(mDisc.startFileLayer());
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        ClPersistentStore::hostReset();
        // Code reaches the engine through this static pointer, so it is set before the engine
        // starts and cleared after it has ended, before the member it points to is destroyed.
        ClEngine::smpEngine = &mEngine;
        mEngine.initialize({2, 10});
        ClMemory::setFrame(0);
        // The locale names the folder that the disc files above lie in, so it has to be set before
        // the first wad is asked for.
        QzAssetRepository::setLocales("ww");
        ASSERT_TRUE(QzAssetRepository::loadWad("Common"));
        // As the game starts: the storage dialogs are built before the first frame.
        QzLoadGameManagement::initialize();
        ClMemory::setFrame(0);
        ClLevel::initialize();
        // Clears the messages of the set-up, so that a test's log counts start from zero.
        ClDevConsole::reset();
    }
    void TearDown() override
    {
        // True drops the chapter wad along with the level, and both go before the common wad they
        // were loaded on top of.
        ClLevel::unload(true);
        QzAssetRepository::unloadWad("Common");
        QzCallLog::enable(false);
        mEngine.terminate();
        ClEngine::smpEngine = nullptr;
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        OSHostSetManualTime(false);
    }

    // Returns the recorded calls and empties the log, so a second call yields just what was
    // recorded since the first.
    Calls calls()
    {
        Calls out;
        for (uint32_t i = 0; i < QzCallLog::getCount(); ++i)
        {
            out.push_back(QzCallLog::get(i));
        }
        QzCallLog::clear();
        return out;
    }

    // Writes straight into the store's memory, so nothing reacts at once; the level code sees the
    // new chapter when it next reads it.
    void setChapter(int chapter)
    {
        *ClPersistentStore::sCurrentStore.getIntData(ClPersistentStore::getIndex(QzMakeSymbol("/Story/Chapter"))) =
            chapter;
    }

    // The full sequence for entering a level. When load fails it stops there, because postLoad and
    // start need a loaded level to work on.
    bool loadLevel(const char* name)
    {
        ClLevel::preLoad();
        if (!ClLevel::load(name, false))
        {
            return false;
        }
        ClLevel::postLoad();
        ClLevel::start();
        return true;
    }

    TestDisc mDisc{testing::TempDir()};
    ClEngineWii mEngine;
};

// The per-frame schedule, as far as the managers that record their calls show
// it (the world's own answers are left out: the world decides them).
TEST_F(ClLevelTest, TickRunsTheManagersInTheirFixedOrder)
{
    // These calls are expected in a paused frame too.
    const Calls always = {"QzCheats::tick"};
    const Calls running = {
        "ClFrameInitManager::process",
        "QzDialogManagement::tick",
        "QzQuestManagement::tick",
        "ClCharacterManager::tick",
        "ClWorldPropManager::tick",
        "ClParticleManager::tick",
        "ClProjectileManager::tick",
        "ClRudi::tick",
        "ClExplosionManager::tick",
        "ClTargetableManager::process",
        "ClHeadTrackableManager::processQueues",
        "ClPickupManager::tick",
        "ClVoiceLogic::tick",
        "ClPortalRipple::tick",
        "ClCrossDissolve::tick",
        "ClTriggerManager::process",
        "ClDecal::tick",
        "ClGameEffects::tick",
        "ClParticleTickManager::process",
        "ClCollisionManager::process",
        "ClPhysicsManager::process",
        "ClSimulationManager::tick",
        "ClCameraMgr::tick",
        "ClGameCamera::debugDraw",
        "ClAudio::setListener",
        "ClTeamAttack::tick",
    };
    // The level is loaded before recording starts, so its set-up calls stay out of the comparison.
    ASSERT_TRUE(loadLevel("shell"));
    QzCallLog::enable(true);
    // The first round is a normal frame and the second a paused one.
    for (float dt : {1.0f / 60.0f, 0.0f})
    {
        // A paused game with the world hidden keeps only players, HUD, cheats,
        // load-game management and the skip handler.
        const bool run = dt != 0.0f || ClWorld::isVisible();
        // The list is put together in call order: the skip handler, the managers if running, the
        // cheats, the sprite inventory if running, then the last two ticks.
        Calls expected = {"QzSkipIgcHandler::handle"};
        if (run)
        {
            expected.insert(expected.end(), running.begin(), running.end());
        }
        expected.insert(expected.end(), always.begin(), always.end());
        if (run)
        {
            expected.push_back("ClSpriteInventory::tickInstance");
        }
        expected.insert(expected.end(), {"QzLoadGameManagement::tick", "QzSkipIgcHandler::tick"});
        QzCallLog::clear();
        ClLevel::tick(dt, dt);
        Calls log = calls();
        // Calling rfind with position 0 tests for a prefix. The two colons matter: "ClWorld::"
        // leaves "ClWorldPropManager::tick" in the log, where "ClWorld" alone would remove it as
        // well.
        std::erase_if(log, [](const std::string& call) { return call.rfind("ClWorld::", 0) == 0; });
        EXPECT_EQ(log, expected) << "dt " << dt;
    }
}

TEST_F(ClLevelTest, PostLoadSizesPoolsFromTheConfigurationAndSetsUpInOrder)
{
    // The steps are called one by one here, so that recording can start between load and postLoad
    // and the log begins with postLoad's first call.
    ClLevel::preLoad();
    ASSERT_TRUE(ClLevel::load(QzSampleStoryLevel, false));
    QzCallLog::enable(true);
    ClLevel::postLoad();
    const Calls log = calls();
    // The first steps, in order; the pools come from the sample disc's "default" row.
    const Calls head(log.begin(), log.begin() + 8);
    EXPECT_EQ(head, (Calls{"ClVoiceLogicDB::postLoad", "QzQuestManagement::load",
                           "ClParticleTickManager::initializePool", "ClDrawManager::initializePool",
                           "ClCollisionManager::initializePool", "ClPhysicsManager::initializePool",
                           "ClPropPieceManager::initialize", "ClWorldPropManager::initialize"}));
    // Gives the index of the first matching call, or the size of the log when there is none.
    auto position = [&](const char* call) { return std::find(log.begin(), log.end(), call) - log.begin(); };
    // Presence is checked before order: a call that was not recorded gets the log's size as its
    // position and would pass as the later one in the comparisons below.
    for (const char* call :
         {"ClCharacterManager::initialize", "ClWeaponManager::initialize", "QzGameHudControl::onLevelPostInit",
          "ClAI::initialize", "ClCollisionManager::initAll", "ClSpriteInventory::initialize"})
    {
        EXPECT_LT(position(call), std::ptrdiff_t(log.size())) << call;
    }
    EXPECT_LT(position("QzGameHudControl::onLevelPostInit"), position("ClAI::initialize"));
    EXPECT_LT(position("ClCollisionManager::initAll"), position("ClSpriteInventory::initialize"));
    // The players read the store once every volume stands (the last reading: a switch in
    // "PostInit" reads it too) and before the sprite inventory starts.
    const auto lastLoad = std::find(log.rbegin(), log.rend(), "ClPlayerObj::loadState");
    // The search runs from the back, and its end means not found; the arithmetic below needs a
    // real entry.
    ASSERT_NE(lastLoad, log.rend()) << "the sample level has a player";
    // Turns the reverse iterator into a forward index. In a log of 10 calls with the last match at
    // index 7, rend minus lastLoad is 8, and one less gives 7.
    const std::ptrdiff_t load = log.rend() - lastLoad - 1;
    EXPECT_GT(load, position("ClCollisionManager::initAll"));
    EXPECT_LT(load, position("ClSpriteInventory::initialize"));
    EXPECT_EQ(logCount("ClLevel: Stabilized"), 1);
    // The 77 is TICK_ATTRIBS in the "default" row of the table written in SetUp.
    EXPECT_EQ(ClTickManager::smManager.mPoolSize, 77u);
    // A time of day beyond the three entries reads the last one.
    EXPECT_EQ(ClCollisionTriangle::smfColorModulationMultiplier[0], 0.25f);
    // That row sets red multipliers alone, so this component's 0.9 does not come from it.
    EXPECT_EQ(ClCollisionTriangle::smfColorModulationMultiplier[1], 0.9f);
}

TEST_F(ClLevelTest, TwoPlayerLevelsSetTheArenaUp)
{
    // Set by hand, so that finding it false after the load proves that the load turned it off.
    ClSpriteInventory::instance().mbSpriteStoringActive = true;
    ASSERT_TRUE(loadLevel("arena"));
    EXPECT_TRUE(ClLevel::smbIndoor);
    // SetUp stored 3 and 4 here, so a 0 shows that the level took both weapons away.
    for (const char* key : {"/Game/Characters/Tavik/MeleeWeapon", "/Game/Characters/Orrin/MeleeWeapon"})
    {
        EXPECT_EQ(*ClPersistentStore::sCurrentStore.getIntData(ClPersistentStore::getIndex(QzMakeSymbol(key))), 0)
            << key;
    }
    // Session type 1 stores no captured sprites.
    EXPECT_FALSE(ClSpriteInventory::instance().mbSpriteStoringActive);
    // The next level's row does not set INDOOR, so the flag has to fall back to false and not keep
    // the arena's value.
    ClLevel::unload(false);
    ClSpriteInventory::instance().mbSpriteStoringActive = true;
    ASSERT_TRUE(loadLevel("shell"));
    EXPECT_FALSE(ClLevel::smbIndoor);
}

// Free memory is the measure throughout: whatever a stage allocates has to come back when the
// level rolls back to that stage's mark, without single blocks being freed.
TEST_F(ClLevelTest, RespawnUnloadAndChapterChangeRollTheirFramesBack)
{
    // Taken before any chapter or level is loaded; the full unload at the end has to return to
    // exactly this size.
    const int start = ClMemory::getFreeSize();
    ASSERT_TRUE(loadLevel("shell"));
    for (int i = 0; i < 3; ++i)
    {
        ClLevel::tick(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // The name is compared without regard to case.
    EXPECT_TRUE(ClLevel::isLoaded("SHELL"));
    EXPECT_STREQ(ClPersistentStore::sCurrentStore.maLevelName, "shell");

    // Respawn: back to the mark set after the level wad, then set up again.
    ASSERT_NE(ClMemory::allocate(4096, 16), nullptr);
    // Measured after the extra 4096 bytes were taken. Nobody frees that block, so it can come back
    // just through the roll back.
    const int beforeRespawn = ClMemory::getFreeSize();
    ClLevel::preLoad();
    ClLevel::respawn();
    const int afterRespawn = ClMemory::getFreeSize();
    EXPECT_GT(afterRespawn, beforeRespawn);
    ClLevel::postLoad();
    ClLevel::start();
    // A second round of set-up and respawn has to land on the same free size. A smaller one would
    // mean that memory is lost with every respawn.
    ClLevel::preLoad();
    ClLevel::respawn();
    EXPECT_EQ(ClMemory::getFreeSize(), afterRespawn);

    // Unload: back to the mark after the chapter wad, which stays.
    ClLevel::unload(false);
    EXPECT_EQ(ClWorld::getHeader(), nullptr) << "the world goes with the level's memory";
    EXPECT_EQ(ClWorld::getSectorCount(), 0);
    const int chapterOnly = ClMemory::getFreeSize();
    // More is free than after a respawn because the level wad's memory has now gone back too,
    // which a respawn keeps.
    EXPECT_GT(chapterOnly, afterRespawn);
    EXPECT_STREQ(ClLevel::getLevelWad(), "");
    // The chapter in the store is 0, and unload(false) leaves that chapter's wad in place for the
    // next level.
    EXPECT_STREQ(ClLevel::getChapterWad(), "Chapter0");

    // A chapter change unloads the level and the chapter before the new chapter loads.
    ASSERT_TRUE(loadLevel("shell"));
    setChapter(1);
    // Nothing has been unloaded yet. The level stops counting as loaded because the stored chapter
    // no longer matches the one it was loaded under.
    EXPECT_FALSE(ClLevel::isLoaded("shell"));
    // The earlier unload logged its own lines, so the log is emptied to count just those of the
    // chapter change.
    ClDevConsole::reset();
    // No unload is called first; the load itself has to clear away "shell" and its chapter.
    ASSERT_TRUE(loadLevel("forest"));
    EXPECT_STREQ(ClLevel::getChapterWad(), "Chapter1");
    EXPECT_EQ(logCount("ClLevel: Unloading {gshell}"), 1);
    // The chapter is 1, so "forest" also brings in its variant, whose name has the last letter
    // replaced by the chapter digit.
    EXPECT_EQ(logCount("fores1.wad"), 1);
    // With true the chapter wad goes as well, which is why the sizes can be compared for equality
    // here.
    ClLevel::unload(true);
    EXPECT_EQ(ClMemory::getFreeSize(), start);
    EXPECT_STREQ(ClLevel::getChapterWad(), "");
}

// Saving has to come before the character manager is reset, since after that there would be no
// players left to save from.
TEST_F(ClLevelTest, UnloadingSavesThePlayersWhileTheirManagersStillHoldThem)
{
    ASSERT_TRUE(loadLevel(QzSampleStoryLevel));
    QzCallLog::enable(true);
    // Drops anything recorded earlier, so that the positions below refer to the unload alone.
    QzCallLog::clear();
    ClLevel::unload(false);
    const Calls log = calls();
    auto position = [&](const char* call) { return std::find(log.begin(), log.end(), call) - log.begin(); };
    // An ASSERT, because without a recorded save the order check below would have nothing to
    // compare.
    ASSERT_LT(position("ClPlayerObj::saveState"), std::ptrdiff_t(log.size()));
    EXPECT_LT(position("ClPlayerObj::saveState"), position("ClCharacterManager::reset"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "ClPlayerObj::saveState"), 1) << "one player, saved once";
}

TEST_F(ClLevelTest, FailedLoadsAreLoggedAndLeaveNoLevel)
{
    // An empty name, a null name and a name without a wad all have to return false.
    EXPECT_FALSE(ClLevel::load("", false));
    EXPECT_FALSE(ClLevel::load(nullptr, false));
    EXPECT_FALSE(ClLevel::load("nowhere", false));
    EXPECT_EQ(logCount("the level wad {gnowhere} did not load"), 1);
    // The name that was tried must not remain as the current level after the failure.
    EXPECT_STREQ(ClLevel::getLevelWad(), "");
    // Loading "shell" resets the store (and the chapter); another level keeps it.
    setChapter(5);
    // The wad of "forest" exists, so what fails here is the wad of chapter 5.
    EXPECT_FALSE(ClLevel::load("forest", false));
    EXPECT_EQ(logCount("the chapter wad {gChapter5} did not load"), 1);
    EXPECT_STREQ(ClLevel::getChapterWad(), "");

    // A wad whose one asset fails keeps its slot: given up, nothing of it stays
    // reachable once its memory goes back.
    for (const char* wad : {"broken", "Chapter6"})
    {
        // The same faulty wad is tried in both roles, as a level and as a chapter.
        SCOPED_TRACE(wad);
        mDisc.addFile("ww/Wads/" + std::string(wad) + ".wad", QzWadWithAFailingImage());
        // For "broken" the chapter is 0 and the level wad fails. For "Chapter6" the chapter is 6
        // and the level is "forest", so the failure comes from the chapter wad.
        setChapter(wad[0] == 'C' ? 6 : 0);
        EXPECT_FALSE(ClLevel::load(wad[0] == 'C' ? "forest" : wad, false));
        // The asset's memory has been rolled back, so a lookup that still found it would return a
        // pointer to memory no longer its own.
        EXPECT_EQ(QzAssetRepository::getAsset(QzMakeSymbol("kept")), nullptr);
    }
}

// Waiting for the world and the sound banks ends after a bounded number of
// frames with a line that says what never settled.
TEST_F(ClLevelTest, StabilizeGivesUpAfterItsFrameLimit)
{
    // The sample level's world: stable once its sectors are in.
    ClWorld::initialize(1024.0f);
    // The world is loaded directly, without a level around it, so that its state and the sound
    // bank's are all there is to wait for.
    ASSERT_TRUE(ClWorld::load("Worlds/shell.wor"));
    // A bank whose header read is held stays loading (the world is in first:
    // its reads would be held too).
    SoundBanks sound(&mDisc);
    // Everything is settled at this point, so the later failure can be put down to the held bank.
    ASSERT_TRUE(ClLevel::stabilize());
    ClFile::hostSetLoadsSettle(false);
    sound.addFile("held.bnk", SoundBanks::silentBank(1, {1}));
    ASSERT_TRUE(ClAudio::allocateBank(1, 0));
    // The hold has to be in place before loadBank asks for the file, or the header might be read
    // at once.
    DVDHostHoldReads(true);
    ASSERT_TRUE(ClAudio::loadBank(1, "held.bnk"));
    // A requested bank does not start loading at once; up to ten audio ticks are allowed for it to
    // begin.
    for (int i = 0; i < 10 && !ClAudio::areBanksLoading(); ++i)
    {
        ClAudio::tick();
    }
    // Confirms that the bank is stuck at its header, the first stage, and has not already finished
    // or failed.
    ASSERT_EQ(ClAudio::getBankStatus(1), ClAudioData::eBankHeader);
    // The wait runs to its limit, but manual time makes the 600 frames pass without real delay.
    EXPECT_FALSE(ClLevel::stabilize());
    DVDHostHoldReads(false);
    EXPECT_EQ(
        logCount("ClLevel: {yWARNING}: not stable after 600 frames (world stable, sound banks loading); going on"), 1);
    // The released read ends on the disc's own thread, late on a busy machine.
    for (int i = 0; i < 5000 && ClAudio::areBanksLoading(); ++i)
    {
        ClAudio::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(ClAudio::getBankStatus(1), ClAudioData::eBankLoaded);
    // With the bank loaded the same call succeeds, so giving up earlier left nothing behind that
    // blocks a later wait.
    EXPECT_TRUE(ClLevel::stabilize());
}

// A variant takes the place of the name's last letter with the chapter digit, so "forest" in
// chapter 3 becomes "fores3".
TEST_F(ClLevelTest, WadResolverNamesTheChapterVariant)
{
    struct Case
    {
        const char* mName;
        int mChapter;
        unsigned int mIndex;
        const char* mExpected; // null: no variant
    };
    // No variant comes out when the name already ends in a digit, when the index is not 0 or when
    // the chapter has two digits. Chapter 0 does count and gives "fores0".
    const Case cases[] = {
        {"forest", 3, 0, "fores3"}, {"level2", 3, 0, nullptr},  {"forest", 3, 1, nullptr},
        {"forest", 12, 0, nullptr}, {"forest", 0, 0, "fores0"},
    };
    for (const Case& c : cases)
    {
        setChapter(c.mChapter);
        char out[32] = "unchanged";
        const bool variant = QzResolveWadName(out, sizeof(out), c.mName, c.mIndex);
        EXPECT_EQ(variant, c.mExpected != nullptr) << c.mName << " " << c.mChapter;
        // The buffer is compared just where a variant is expected; otherwise the return value
        // alone is checked.
        if (c.mExpected)
        {
            EXPECT_STREQ(out, c.mExpected);
        }
    }
}
} // namespace

// The time of day picks the world's variant where one exists; the level's
// settings still go by the stored name.
TEST_F(ClLevelTest, WorldAssetLoadsTheTimeOfDayVariantWhereOneExists)
{
    // One world name, the time of day in the store and the file name the asset should settle on.
    struct Case
    {
        const char* mName;
        int mTimeOfDay;
        const char* mExpected;
    };
    // At 7 the last letter of "shell" gives way to the digit, and SetUp put "shel7.wor" on the
    // disc. In the other cases the name stays as it was given.
    const Case cases[] = {
        {"Worlds/shell.wor", 7, "Worlds/shel7.wor"},  {"Worlds/shell.wor", 3, "Worlds/shell.wor"},
        {"Worlds/shel7.wor", 3, "Worlds/shel7.wor"},  {"Worlds/shell.wor", 0, "Worlds/shell.wor"},
        {"Worlds/shell.wor", 10, "Worlds/shell.wor"},
    };
    // The index stays the same for all cases, so it is looked up once and just the value is
    // rewritten.
    const int timeOfDay = ClPersistentStore::getIndex(QzMakeSymbol("/Game/TimeOfDay"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mName) + " at " + std::to_string(c.mTimeOfDay));
        *ClPersistentStore::sCurrentStore.getIntData(timeOfDay) = c.mTimeOfDay;
        // The asset gets a writable buffer of its own name size. Declared before the asset, the
        // buffer also outlives it.
        char name[ClWorldAsset::scNameSize];
        std::snprintf(name, sizeof(name), "%s", c.mName);
        ClWorldAsset asset(name);
        EXPECT_TRUE(asset.postInitialize());
        EXPECT_STREQ(asset.maResolvedName, c.mExpected);
        // The world is given up before the next case loads another one.
        EXPECT_TRUE(asset.terminate());
    }
}

namespace
{
// Loaded, and again after two respawns: the script binds a fresh figure and
// crate to its restored objects each time, and the figure's passes hold the
// shader system's pass infos as often as after the load.
TEST_F(ClLevelTest, TheSampleLevelStandsATurningFigureAndACrate)
{
    ASSERT_TRUE(loadLevel(QzSampleStoryLevel));
    // The counts after the first load are the reference for both respawns.
    const std::vector<int> loadedCounts = passInfoCounts();
    // At least one count has to be above zero, or comparing the counts later would prove nothing.
    EXPECT_NE(std::count_if(loadedCounts.begin(), loadedCounts.end(), [](int n) { return n > 0; }), 0);
    for (const char* pass : {"load", "respawn", "second respawn"})
    {
        SCOPED_TRACE(pass);
        // The level is already loaded for the first pass; the other two go through respawn and the
        // set-up again.
        if (std::strcmp(pass, "load") != 0)
        {
            ClLevel::preLoad();
            ClLevel::respawn();
            ClLevel::postLoad();
            ClLevel::start();
            // Equal counts mean that the old figure gave back the pass infos it held. Otherwise
            // they would grow with every respawn.
            EXPECT_EQ(passInfoCounts(), loadedCounts);
        }
        // The log keeps its colour tags: "{gSCRIPT}: {rERROR}: ...".
        EXPECT_EQ(logCount("ERROR"), 0);
        // The log is not cleared between passes, so a zero here covers the load and all respawns
        // so far.
        EXPECT_EQ(logCount("Native object slot"), 0);
        EXPECT_EQ(logCount("no native counterpart"), 0);
        // Given null, the walk returns the first object of the type; given an object, it returns
        // the next one. A null on the second call therefore proves that there is exactly one
        // figure.
        ClAttributeObj* found = ClObjRepository::walkRepository(&ClRuvoPropObj::msRTTI, nullptr);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(ClObjRepository::walkRepository(&ClRuvoPropObj::msRTTI, found), nullptr);
        // The cast relies on the walk having matched this very type.
        auto* figure = static_cast<ClRuvoPropObj*>(found);
        EXPECT_TRUE(figure->isActive());
        // An ASSERT, since the actor is dereferenced from here on.
        ASSERT_NE(figure->mpRuvoActor, nullptr);
        EXPECT_TRUE(figure->mpRuvoActor->hasFigure());
        EXPECT_TRUE(figure->mIsPlayingAnim);
        EXPECT_EQ(figure->mLocation.mPosition.x, -3.5f) << "in the near corner: the child wears its look";
        EXPECT_NE(figure->mpDrawAttrib, nullptr);
        // Read before ten ticks of 1/30, about a third of a second, so the time has to have moved
        // on if the animation is playing.
        const unsigned int before = figure->mpRuvoActor->animTime(0);
        for (int i = 0; i < 10; ++i)
        {
            ClLevel::tick(1.0f / 30.0f, 1.0f / 30.0f);
        }
        EXPECT_GT(figure->mpRuvoActor->animTime(0), before) << "its turn plays";

        // The crate beside the figure, "Crate1" (the repository also holds the later ones).
        ClStaticPropObj* crate = nullptr;
        // The walk stops at the first crate with the right name or when the repository has no more
        // props, in which case crate stays null.
        for (ClObject* o = ClObjRepository::walkRepository(&ClStaticPropObj::msRTTI, nullptr); o && !crate;
             o = ClObjRepository::walkRepository(&ClStaticPropObj::msRTTI, o))
        {
            auto* prop = static_cast<ClStaticPropObj*>(o);
            // The name may be null, so it is tested before a string is built from it.
            crate = prop->mpObjName && std::string(prop->mpObjName) == "Crate1" ? prop : nullptr;
        }
        ASSERT_NE(crate, nullptr);
        EXPECT_TRUE(crate->isActive());
        EXPECT_NE(crate->mpPropInstance, nullptr) << "its collection's prop";
        EXPECT_EQ(crate->mLocation.mPosition.y, 2.5f);
        // An ASSERT, because the next line reads the node through this pointer.
        ASSERT_NE(crate->mpDrawAttrib, nullptr);
        EXPECT_NE(crate->mpDrawAttrib->mpNode, nullptr) << "registered with the first room";
    }
}
} // namespace
