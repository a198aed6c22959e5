/*
 * Tests the cinematic object from two sides: the viewing history that decides whether a cinematic
 * may be skipped, and the loading and playing of streams. The history lives in the persistent
 * store as a count and a list of viewed keys. A streamed cinematic goes from queued to loading to
 * loaded by repeated calls to cinematicDoneLoading, and holds the streaming buffer shared through
 * ClRudi until it ends, fails or is unloaded. The fixture supplies the disc, the store and a
 * recording game interface.
 */
#include "Tarvo/GameRudi/ClCinematicObj.h"

#include <cstdio>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/File/ClFile.h"
#include "support/BrxWriter.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/RudiRecorder.h"
#include "support/StoreWriter.h"
#include "support/WadWriter.h"

namespace
{
class ClCinematicObjTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        // The store file must be on the disc before initializeAll, which reads the keys from it.
        mDisc.addFile("ww/db/store.bin", StoreWriter().addSkipIgcKeys().build());
        ClPersistentStore::hostReset();
        ClPersistentStore::initializeAll();
        ClRudiInterface::smpInterface = &mGame;
        ClRudi::initialize(false);
    }
    void TearDown() override
    {
        ClRudi::reset();
        // The interface pointer refers to a member of this fixture, so it is cleared before that
        // member goes away.
        ClRudiInterface::smpInterface = nullptr;
        QzAssetRepository::unloadWad("Scenes");
        ClPersistentStore::hostReset();
        ClDevConfiguration::hostClearSettings();
        ClDevConfiguration::initialize();
        DiscTest::TearDown();
    }

    static int word(const char* key)
    {
        const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash(key));
        // A missing key gives -12345, a value that no check here expects, so it cannot pass for a
        // real count of 0.
        return index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : -12345;
    }
    static void setWord(const char* key, int value)
    {
        *ClPersistentStore::sCurrentStore.getIntData(ClPersistentStore::getIndex(ClPersistentStore::getHash(key))) =
            value;
    }
    static const char* viewed(int i)
    {
        // The buffer is shared by all calls, so a returned key is good only until the next call.
        static char key[64];
        std::snprintf(key, sizeof(key), "/SkipIGC/Viewed/%d", i);
        return key;
    }

    // The wad "Scenes": collection "Loaded" with a stream, "Streamed" with the
    // header of "cine/opening.brx" (on the disc), "Missing" with the header of
    // a file the disc lacks.
    void loadScenes(const std::vector<uint8_t>& streamed)
    {
        AssetMapWriter map;
        map.addCollection("Loaded", "Cinematic", {{"cine", "l"}});
        map.addCollection("Streamed", "Cinematic", {{"cine_streaming", "s"}});
        map.addCollection("Missing", "Cinematic", {{"cine_streaming", "m"}});
        mDisc.addFile("cine/opening.brx", streamed);
        mDisc.addFile("ww/Wads/Scenes.wad",
                      WadWriter()
                          .add("l", "LoadedCinematic", BrxWriter().wait(100).write(), 32)
                          .add("s", "StreamedCinematic",
                               QzWriteStreamedCinematicHeader("opening.brx", uint32_t(streamed.size())), 32)
                          .add("m", "StreamedCinematic", QzWriteStreamedCinematicHeader("absent.brx", 64), 32)
                          .add("map", "AssetMap", map.write())
                          .writeInline());
        QzAssetRepository::setLocales("ww");
        ASSERT_TRUE(QzAssetRepository::loadWad("Scenes"));
    }

    RudiRecorder mGame;
};

TEST_F(ClCinematicObjTest, TheFirstViewingIsRecordedAndLaterOnesMaySkip)
{
    const SYMBOL a = QzMakeSymbol("Opening");
    const SYMBOL b = QzMakeSymbol("Finale");
    // Asking is also what records: the first call answers no and stores the key in slot 0, so the
    // second finds it and leaves the count at 1.
    EXPECT_FALSE(ClCinematicObj::checkForSkip(a));
    EXPECT_EQ(word("/SkipIGC/Count"), 1);
    EXPECT_EQ(word(viewed(0)), int(a));
    EXPECT_TRUE(ClCinematicObj::checkForSkip(a));
    EXPECT_EQ(word("/SkipIGC/Count"), 1);

    // The order of the cases matters. The first relies on slot 0 still holding "Opening", and the
    // last, where -4 is taken as 0, writes "Finale" over that slot and sets the count to 1.
    struct Case
    {
        const char* mName;
        int mCount;
        SYMBOL mAsk;
        bool mSkips;
        int mCountAfter;
    } cases[] = {
        {"a full history keeps what it has", 50, a, true, 50},
        {"a full history records nothing new", 50, b, false, 50},
        {"a count past the history reads 50 keys at most", 9999, b, false, 9999},
        {"a negative count counts as none", -4, b, false, 1},
    };
    for (const Case& c : cases)
    {
        setWord("/SkipIGC/Count", c.mCount);
        EXPECT_EQ(ClCinematicObj::checkForSkip(c.mAsk), c.mSkips) << c.mName;
        EXPECT_EQ(word("/SkipIGC/Count"), c.mCountAfter) << c.mName;
    }
    EXPECT_EQ(word(viewed(0)), int(b)) << "recorded over the negative count";

    // The development key makes every cinematic skippable and records nothing.
    setWord("/SkipIGC/Count", 0);
    // The setting takes effect when the configuration is initialized again, so both calls are
    // needed.
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("ALLOW_IGC_SKIP=1"));
    ClDevConfiguration::initialize();
    EXPECT_TRUE(ClCinematicObj::checkForSkip(QzMakeSymbol("Other")));
    EXPECT_EQ(word("/SkipIGC/Count"), 0);
}

TEST_F(ClCinematicObjTest, AStreamedCinematicLoadsPlaysAndGivesItsBufferBack)
{
    loadScenes(BrxWriter().lockout(true, true).wait(50).write());
    // A second possible owner, used to show that the buffer is refused while the cinematic holds
    // it.
    MessageNoter other;
    ClCinematicObj cine;
    cine.setAssetCollection(QzMakeSymbol("Streamed"));
    ASSERT_NE(cine.mpCineStreamingAsset, nullptr);
    EXPECT_TRUE(cine.cinematicPreload());
    EXPECT_EQ(cine.getStreamingStatus(), ClCinematicObj::QUEUING);
    // The first poll moves the request from queued to loading and returns false; the result can be
    // taken over once the file has arrived, hence the wait below.
    EXPECT_FALSE(cine.cinematicDoneLoading(false));
    EXPECT_EQ(cine.getStreamingStatus(), ClCinematicObj::LOADING);
    EXPECT_EQ(logCount("ClCinematicObj: Loading 'cine\\opening.brx'..."), 1);
    ClFile::waitForLoad(cine.mStreamingHandle);
    ASSERT_TRUE(cine.cinematicDoneLoading(false));
    EXPECT_EQ(cine.getStreamingStatus(), ClCinematicObj::LOADED);
    EXPECT_TRUE(cine.cinematicDoneLoading(false)) << "loaded stays done";
    EXPECT_EQ(ClRudi::allocateStreamingBuffer(64, &other), nullptr) << "the buffer is held";

    cine.cinematicPlay();
    // Ten ticks of 16 make 160, enough for the stream's wait of 50 to run out. The end of playing,
    // not a call to stop, is what releases the buffer.
    for (int i = 0; i < 10; ++i)
    {
        ClRudi::tick(16.0f);
    }
    EXPECT_FALSE(ClRudi::isPlaying());
    EXPECT_EQ(cine.getStreamingStatus(), ClCinematicObj::NOT_LOADED);
    EXPECT_EQ(cine.getBrxData(), nullptr);
    EXPECT_EQ(ClRudi::getStreamingBufferOwner(), nullptr);
    cine.cinematicStop(); // nothing left to stop
}

// Loads that settle at once (repeatable runs) are done as they are queued;
// a file the disc lacks ends the load and gives the buffer back.
TEST_F(ClCinematicObjTest, ASettledLoadIsDoneAtOnceAndAMissingFileEndsTheLoad)
{
    loadScenes(BrxWriter().wait(50).write());
    // With this switch on, a load has settled by the time it is polled, so the first poll already
    // reports it done. The switch is static and is turned off again before the final checks.
    ClFile::hostSetLoadsSettle(true);
    ClCinematicObj cine;
    cine.setAssetCollection(QzMakeSymbol("Streamed"));
    ASSERT_TRUE(cine.cinematicPreload());
    EXPECT_TRUE(cine.cinematicDoneLoading(false));
    EXPECT_EQ(cine.getStreamingStatus(), ClCinematicObj::LOADED);
    EXPECT_EQ(logCount("ERROR: Could not load streaming cinematic 'cine\\opening.brx'"), 0);
    // There is one streaming buffer, so it has to be given back before the next cinematic can
    // preload.
    cine.cinematicUnload();

    ClCinematicObj missing;
    missing.setAssetCollection(QzMakeSymbol("Missing"));
    ASSERT_TRUE(missing.cinematicPreload());
    bool done = false;
    // The limit of 100 polls turns a load that would be requested again without end into a failed
    // check instead of a hanging test.
    for (int poll = 0; poll < 100 && !done; ++poll)
    {
        done = missing.cinematicDoneLoading(false);
    }
    ClFile::hostSetLoadsSettle(false);
    EXPECT_TRUE(done) << "the load ends rather than being asked for again";
    EXPECT_EQ(missing.getStreamingStatus(), ClCinematicObj::NOT_LOADED);
    EXPECT_EQ(ClRudi::getStreamingBufferOwner(), nullptr) << "the buffer goes back";
    EXPECT_EQ(missing.getBrxData(), nullptr);
}

TEST_F(ClCinematicObjTest, AMalformedStreamedFileNeverPlays)
{
    // The stream is written without its end record, so the file arrives whole and is rejected when
    // its content is examined.
    std::vector<uint8_t> broken = BrxWriter().wait(50).noEnd().write();
    loadScenes(broken);
    ClCinematicObj cine;
    cine.setAssetCollection(QzMakeSymbol("Streamed"));
    ASSERT_TRUE(cine.cinematicPreload());
    EXPECT_FALSE(cine.cinematicDoneLoading(false));
    ClFile::waitForLoad(cine.mStreamingHandle);
    // Done means that loading is over, not that it succeeded, so a caller waiting on it is
    // released. The status tells the difference.
    EXPECT_TRUE(cine.cinematicDoneLoading(false));
    EXPECT_EQ(logCount("the stream has no end record"), 1);
    EXPECT_EQ(cine.getStreamingStatus(), ClCinematicObj::NOT_LOADED);
    EXPECT_EQ(ClRudi::getStreamingBufferSize(), 0);
    cine.cinematicStartupPlay();
    EXPECT_FALSE(ClRudi::isPlaying());

    // A loaded stream plays without the streaming buffer, and nothing bound plays nothing.
    ClCinematicObj loaded;
    loaded.setAssetCollection(QzMakeSymbol("Loaded"));
    loaded.cinematicPlay();
    // A tick of zero uses up none of the stream's wait of 100, so it must still be playing.
    ClRudi::tick(0.0f);
    EXPECT_TRUE(ClRudi::isPlaying());
    ClCinematicObj unbound;
    unbound.setAssetCollection(QzMakeSymbol("NoSuchCollection"));
    unbound.cinematicPlay();
    // The loaded cinematic holds a slot, and nine stay open. A slot taken by the unbound one would
    // lower that number.
    EXPECT_EQ(ClRudi::getNumOpenSlots(), 9);
}
} // namespace
