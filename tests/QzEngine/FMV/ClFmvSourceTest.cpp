/*
 * Exercises the movie source through its base interface: loading by name from a disc the test
 * builds, playback timing, volume, drawing and unloading, and the widget that takes its size from
 * the movie. The OS timer is advanced by hand, so frame numbers and the end of playback follow
 * from the ticks added. Loading changes shared state, namely the frame-rate cap, the display's
 * movie callback and the HOME menu validators, and unloading has to restore it. A source is ended
 * by an explicit destructor call, not by delete, before another is created over the same buffer.
 */
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/THP/THPPlayer.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/Widgets/ClFmvWidget.h"
#include "QzEngine/FMV/ClFmvSource_WII.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/DisplayTest.h"
#include "support/LogLines.h"
#include "support/MovieWriter.h"
#include "support/TestDisc.h"

#include <gtest/gtest.h>

namespace
{
constexpr unsigned int scBufferSize = 0x400000;

// A source over a 4 MiB buffer from the heap, with movies on a test disc.
class ClFmvSourceTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // When the base set-up skips the test nothing more is prepared, so mpSource stays null and
        // TearDown has to check for that.
        if (IsSkipped())
        {
            return;
        }
        // Must come before a movie loads, or playback would follow a running clock and the frame
        // checks would vary.
        OSHostSetManualTime(true);
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ASSERT_TRUE(mDisc.startFileLayer());
        QzAssetRepository::setLocales("ww");
        ClPlatform_WII::hostReset();
        InFmvSource::setLocalizedAudioTrack(0);
        mpBuffer = static_cast<unsigned char*>(ClMemory::allocate(scBufferSize, 4096));
        ASSERT_NE(mpBuffer, nullptr);
        mpSource = InFmvSource::createInstance(mpBuffer, scBufferSize);
    }
    void TearDown() override
    {
        if (mpSource)
        {
            // Expects a live source, so a test that destroys its source has to store a new one
            // here.
            mpSource->~InFmvSource();
        }
        if (!IsSkipped())
        {
            THPHostReset();
            TestDisc::stopFileLayer();
            ClDisplay::hostReset();
            ClPlatform_WII::hostReset();
            // The volume test lowers a shared setting; full volume is put back for the tests that
            // follow.
            InHardwareConfiguration::instance().setMasterVolume(1.0f);
            InHardwareConfiguration::instance().setSfxVolume(1.0f);
        }
        InFmvSource::setLocalizedAudioTrack(0);
        OSHostSetManualTime(false);
    }

    void addMovie(const char* name, const MovieContent& movie)
    {
        // The folder carries the locale chosen in SetUp. Tests load by the bare name, and the
        // source itself adds fmv/ and the extension.
        mDisc.addFile(std::string("ww/fmv/") + name + ".thp", MovieWriter::build(movie));
    }
    static MovieContent shortMovie(uint32_t tracks = 1)
    {
        MovieContent movie;
        movie.mFrames = 3;
        movie.mTracks = tracks;
        return movie;
    }

    TestDisc mDisc{testing::TempDir()};
    unsigned char* mpBuffer = nullptr;
    InFmvSource* mpSource = nullptr;
};
} // namespace

TEST_F(ClFmvSourceTest, ALoadedMovieCapsTheFrameRateRefusesTheHomeMenuAndUnloadGivesBothBack)
{
    addMovie("logo", shortMovie());
    ASSERT_TRUE(mpSource->loadByName("logo"));
    EXPECT_TRUE(mpSource->hasLoaded());
    EXPECT_STREQ(mpSource->getFilename(), "fmv/logo.thp");
    EXPECT_TRUE(ClDisplay::isCappedTo30FPS());
    EXPECT_NE(ClDisplay::smFmvCallback.load(), nullptr);
    EXPECT_FALSE(ClPlatform_WII::mHBMValidators.validate()) << "the HOME menu is refused during a movie";
    EXPECT_EQ(mpSource->getMovieFrameCount(), 3u);
    EXPECT_FLOAT_EQ(mpSource->getMovieDuration(), 0.1f);
    EXPECT_FALSE(mpSource->getPlaybackFinished());
    // A fifteenth of a second is two frames at 30 per second. The further thirtieth below
    // completes the third and last frame, at 0.1 s.
    OSHostAdvanceTicks(OS_TIMER_CLOCK / 15);
    // Both arguments are zero, yet the frame advances: playback follows the OS timer, not the time
    // passed in.
    mpSource->tick(0.0f, 0.0f);
    EXPECT_EQ(mpSource->getPlaybackFrame(), 2u);
    EXPECT_FLOAT_EQ(mpSource->getPlaybackTime(), 2.0f / 30.0f);
    OSHostAdvanceTicks(OS_TIMER_CLOCK / 30);
    EXPECT_TRUE(mpSource->getPlaybackFinished());
    // Played out, it stays loaded until unloaded.
    EXPECT_TRUE(mpSource->hasLoaded());
    EXPECT_TRUE(mpSource->unload());
    EXPECT_FALSE(ClDisplay::isCappedTo30FPS());
    EXPECT_EQ(ClDisplay::smFmvCallback.load(), nullptr);
    EXPECT_STREQ(mpSource->getFilename(), "");
    EXPECT_TRUE(ClPlatform_WII::mHBMValidators.validate());
}

TEST_F(ClFmvSourceTest, UnloadKeepsACapThatWasThereBeforeTheMovie)
{
    addMovie("logo", shortMovie());
    // Set before loading, so the source has to remember the earlier state and cannot simply lift
    // the cap on unload.
    ClDisplay::capTo30FPS(true); // as a level sets it
    ASSERT_TRUE(mpSource->loadByName("logo"));
    mpSource->unload();
    EXPECT_TRUE(ClDisplay::isCappedTo30FPS());
}

TEST_F(ClFmvSourceTest, ASourceMadeAfterAnotherWasDestroyedStillLoads)
{
    addMovie("logo", shortMovie());
    ASSERT_TRUE(mpSource->loadByName("logo"));
    mpSource->~InFmvSource();
    // The player's state is static and not tied to one source, so destruction must clear it before
    // the next source loads.
    EXPECT_FALSE(ClFmvSource_WII::isPlayerStarted());
    mpSource = InFmvSource::createInstance(mpBuffer, scBufferSize);
    EXPECT_TRUE(mpSource->loadByName("logo"));
}

TEST_F(ClFmvSourceTest, LoadsThatFailLeaveTheSourceUnloaded)
{
    ClDevConsole::reset();
    addMovie("logo", shortMovie());
    mDisc.addFile("ww/fmv/broken.thp", std::string("THP"));
    // Each row fails at a different point: no file, a file of three bytes, and a valid movie given
    // a buffer of only 4096 bytes.
    struct Case
    {
        const char* mName;
        unsigned int mBuffer;
        const char* mLine;
    } const cases[] = {
        {"absent", scBufferSize, "InFmvSource: {yWARNING}: no movie fmv/absent.thp on the disc; not played"},
        {"broken", scBufferSize, "THP: movie file ./ww/fmv/broken.thp refused: too short for its header"},
        {"logo", 4096, "InFmvSource: {rERROR}: cannot play {glogo}"},
    };
    for (const Case& c : cases)
    {
        mpSource->~InFmvSource();
        mpSource = InFmvSource::createInstance(mpBuffer, c.mBuffer);
        EXPECT_FALSE(mpSource->loadByName(c.mName)) << c.mName;
        EXPECT_FALSE(mpSource->hasLoaded()) << c.mName;
        EXPECT_FALSE(ClDisplay::isCappedTo30FPS()) << c.mName;
        // With no movie loaded the source counts as finished, so code that waits for the end is
        // not held up by a failed load.
        EXPECT_TRUE(mpSource->getPlaybackFinished()) << c.mName;
        EXPECT_EQ(logCount(c.mLine), 1) << c.mName;
    }
}

TEST_F(ClFmvSourceTest, AMissingLocalisedTrackFallsBackToTrackZeroAtTheEffectsVolume)
{
    addMovie("logo", shortMovie(2));
    // The movie has tracks 0 and 1 only, so track 2 cannot be found.
    InFmvSource::setLocalizedAudioTrack(2);
    mpSource->~InFmvSource();
    auto* source = static_cast<ClFmvSource_WII*>(InFmvSource::createInstance(mpBuffer, scBufferSize));
    mpSource = source;
    ASSERT_TRUE(source->loadByName("logo"));
    EXPECT_EQ(source->getAudioTrack(), 0u);
    InHardwareConfiguration::instance().setMasterVolume(1.0f);
    InHardwareConfiguration::instance().setSfxVolume(0.5f);
    // The tick passes the volume on: 1.0 times 0.5 on the player's scale of 127 is 63.5, which
    // becomes 63.
    source->tick(0.0f, 0.0f);
    EXPECT_EQ(THPPlayerGetVolume(), 63);
}

TEST_F(ClFmvSourceTest, AfterTheEndTheSourceDrawsBlackWithItsAlphaClamped)
{
    addMovie("logo", shortMovie());
    ASSERT_TRUE(mpSource->loadByName("logo"));
    mpSource->draw(0.0f, 0.0f, 64.0f, 48.0f, 1.0f);
    const Pixel field = probe(40, 24);
    EXPECT_NEAR(field[0], 200, 12);
    EXPECT_NEAR(field[1], 40, 12);
    OSHostAdvanceTicks(OS_TIMER_CLOCK);
    ASSERT_TRUE(mpSource->getPlaybackFinished());
    mpSource->draw(100.0f, 100.0f, 20.0f, 20.0f, 2.0f);
    // The pixel's own alpha is copied into the expected value, so only the colour is compared.
    EXPECT_EQ(probe(110, 110), (Pixel{0, 0, 0, probe(110, 110)[3]}));
    mpSource->draw(200.0f, 100.0f, 20.0f, 20.0f, -1.0f);
    EXPECT_EQ(probe(210, 110)[0], scClear[0]);
}

TEST_F(ClFmvSourceTest, TheWidgetSizesItselfFromTheMovie)
{
    MovieContent movie = shortMovie(0);
    movie.mWidth = 640;
    movie.mHeight = 448;
    movie.mFrames = 1;
    addMovie("wide", movie);
    ASSERT_TRUE(mpSource->loadByName("wide"));
    // The movie is 640 by 448. Unscaled it keeps that size in 16:9, while 4:3 takes three quarters
    // of the height, 336. Scaled to a width of 320, it halves to 224 if the aspect is kept;
    // otherwise the widget's own height, half the display, applies.
    struct Case
    {
        ClDisplay::EnAspectRatioMode mMode;
        bool mScale, mKeep;
        float mWidth, mHeight;
    } const cases[] = {
        {ClDisplay::ASPECT_RATIO_16X9, false, false, 640.0f, 448.0f},
        {ClDisplay::ASPECT_RATIO_4X3, false, false, 640.0f, 336.0f},
        {ClDisplay::ASPECT_RATIO_16X9, true, true, 320.0f, 224.0f},
        {ClDisplay::ASPECT_RATIO_16X9, true, false, 320.0f, 0.5f * ClDisplay::smHeight},
    };
    for (const Case& c : cases)
    {
        ClDisplay::setAspectRatioMode(c.mMode);
        ClFmvWidget widget;
        // Widget sizes are fractions of the display, so this asks for a width of 320 whatever the
        // display's width is.
        widget.setWidth(320.0f / ClDisplay::smWidth);
        widget.setHeight(0.5f);
        widget.setSource(mpSource);
        widget.setAllowScaling(c.mScale);
        widget.setKeepAspectRatio(c.mKeep);
        EXPECT_FLOAT_EQ(widget.getResolvedWidth(), c.mWidth) << c.mMode << c.mScale << c.mKeep;
        EXPECT_FLOAT_EQ(widget.getResolvedHeight(), c.mHeight) << c.mMode << c.mScale << c.mKeep;
    }
    ClFmvWidget widget;
    widget.setSource(mpSource);
    widget.deactivate();
    EXPECT_FALSE(mpSource->hasLoaded()) << "deactivating the widget stops the movie";
}
