/*
 * Plays small generated movies through the THP player and checks what reaches the screen and the
 * sound mix. MovieWriter builds a file in memory, the fixture puts it on a test disc, and the
 * player goes through open, buffer, prepare and play in that order. Time is manual, so a picture
 * changes when the test advances the ticks. Pixels are read back from GX and samples from AX, and
 * the decode counts show which work was done or skipped.
 */
#include "HostSdk/AX/AX.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSCache.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/THP/THPPlayer.h"
#include "support/GXScreen.h"
#include "support/MovieWriter.h"
#include "support/TestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Collects the player's log lines. It lives at file scope because the log hook is a lambda without
// captures; tests that look for a line of their own clear it first.
std::string sLogged;

class THPPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        OSHostSetManualTime(true);
        DVDHostResetHooks();
        DVDHostSetRoot(mDisc.root().c_str());
        GXHostReset();
        // Static, so the memory handed to GXInit outlives SetUp.
        static uint8_t sFifo[4096];
        GXInit(sFifo, sizeof(sFifo));
        GXTestScreenState();
        GXHostClearFrame();
        sLogged.clear();
        THPHostSetLog([](const char* line) { sLogged += line; });
        // A failure here skips the test body, though TearDown still runs.
        ASSERT_TRUE(THPPlayerInit());
    }
    void TearDown() override
    {
        // The player is reset while its log hook and the manual clock are still in place.
        THPHostReset();
        THPHostSetLog(nullptr);
        OSHostSetManualTime(false);
    }

    // Opens, sizes, buffers and prepares a movie written to the disc.
    bool start(const std::vector<uint8_t>& file, bool loop = false, int32_t track = 0)
    {
        mDisc.addFile("m.thp", file);
        if (!THPPlayerOpen("m.thp", false))
        {
            return false;
        }
        // The size depends on the movie, so it can be asked for once the file is open and not
        // before.
        const uint32_t need = THPPlayerCalcNeedMemory();
        mpBuffer = static_cast<uint8_t*>(OSAllocFromMEM2ArenaLo(need, 32));
        // The chain stops at the first refusal, so a movie that fails to prepare is never played.
        // The player is not closed here; that is left to the caller.
        return mpBuffer && THPPlayerSetBuffer(mpBuffer) && THPPlayerPrepare(0, loop, track) && THPPlayerPlay();
    }

    // The picture drawn over the 64 x 48 corner, read back.
    std::vector<uint8_t> drawn(uint32_t width = 64, uint32_t height = 48)
    {
        GXRenderModeObj mode = GXNtsc480IntDf;
        THPPlayerDrawCurrentFrame(&mode, 0, 0, width, height);
        // Four bytes a pixel, rows packed without padding, which is the layout expectFrame
        // indexes.
        std::vector<uint8_t> rgba(size_t(width) * height * 4);
        GXHostReadPixels(0, 0, uint16_t(width), uint16_t(height), rgba.data());
        return rgba;
    }

    // One frame at 30 a second is 60750000 / 30 = 2025000 ticks, and half a frame is 1012500. The
    // movie has to run at 30 frames a second for the count to hold.
    static void advanceFrames(double frames) { OSHostAdvanceTicks(OSTime(frames * OS_TIMER_CLOCK / 30.0)); }

    // Constructed with the fixture, so its root exists by the time SetUp passes it to the DVD
    // layer.
    TestDisc mDisc{testing::TempDir()};
    uint8_t* mpBuffer = nullptr;
};

// The picture shows the movie's colour with its bar where the frame puts it.
void expectFrame(const std::vector<uint8_t>& rgba, const MovieContent& movie, uint32_t frame)
{
    // Samples two pixels of the middle row: the centre of the bar, which is black, and a point 24
    // pixels right of the bar's left edge, which has the movie's colour. That point wraps at the
    // right side: with a width of 64 and the bar at 48, it is (48 + 24) % 64 = 8. The image must
    // have been drawn at the movie's own size, since its width is used as the row length. The
    // tolerance of 12 allows for JPEG loss.
    const uint32_t bar = MovieWriter::barLeft(frame, movie.mWidth);
    const uint32_t y = movie.mHeight / 2;
    const uint8_t* inBar = &rgba[(size_t(y) * movie.mWidth + bar + MovieWriter::scBarWidth / 2) * 4];
    const uint32_t outside = (bar + 24) % movie.mWidth;
    const uint8_t* field = &rgba[(size_t(y) * movie.mWidth + outside) * 4];
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(inBar[c], 0, 12) << "frame " << frame << " channel " << c;
        EXPECT_NEAR(field[c], movie.maColour[c], 12) << "frame " << frame << " channel " << c;
    }
}

// A movie whose sides are not a multiple of a tile.
MovieContent oddSized(uint32_t frames)
{
    // RGBA8 tiles are 4 x 4 texels, so 62 x 46 leaves two texels over in the last column and row
    // of tiles.
    MovieContent movie;
    movie.mWidth = 62;
    movie.mHeight = 46;
    movie.mFrames = frames;
    return movie;
}
} // namespace

TEST_F(THPPlayerTest, ThePictureFollowsTheTimeSincePlayBeganAndTheMovieEnds)
{
    MovieContent movie;
    movie.mFrames = 6;
    ASSERT_TRUE(start(MovieWriter::build(movie)));
    EXPECT_EQ(THPPlayerGetTotalFrame(), 6u);
    EXPECT_FLOAT_EQ(THPPlayerGetFrameRate(), 30.0f);
    THPVideoInfo video;
    ASSERT_TRUE(THPPlayerGetVideoInfo(&video));
    EXPECT_EQ(video.mXSize, 64u);
    EXPECT_EQ(video.mYSize, 48u);

    EXPECT_EQ(THPPlayerGetState(), THP_PLAYER_PLAY);
    expectFrame(drawn(), movie, 0);
    // A 60-field display shows each picture for two fields.
    advanceFrames(0.5);
    EXPECT_EQ(THPPlayerGetFrame(), 0);
    expectFrame(drawn(), movie, 0);
    advanceFrames(0.5);
    EXPECT_EQ(THPPlayerGetFrame(), 1);
    expectFrame(drawn(), movie, 1);
    // No draw-done: the two pictures drawn stay the display's, so only the
    // third is read ahead.
    THPHostWaitIdle();
    EXPECT_EQ(THPHostGetDecodeCount(), 3u);
    // Goes from frame 1 straight to 4, so frame 3 is never due at a draw.
    advanceFrames(3);
    expectFrame(drawn(), movie, 4);
    // Five frame times after the start the last picture, frame 5, is due but still has its own
    // time to run. The state changes at six, and the frame number then stays at 5.
    advanceFrames(1);
    EXPECT_EQ(THPPlayerGetState(), THP_PLAYER_PLAY);
    advanceFrames(1);
    EXPECT_EQ(THPPlayerGetState(), THP_PLAYER_PLAYED);
    EXPECT_EQ(THPPlayerGetFrame(), 5);
    expectFrame(drawn(), movie, 5);
    // Frames skipped over are not decoded: 0, 1, 2 (read ahead), 4 and 5.
    EXPECT_EQ(THPHostGetDecodeCount(), 5u);
    THPPlayerStop();
    EXPECT_EQ(THPPlayerGetState(), THP_PLAYER_STOP);
    EXPECT_TRUE(THPPlayerClose());
}

// The texels a picture decodes to, decoded by GX's rules.
std::vector<uint8_t> texelPixels(const MovieContent& movie, uint32_t frame)
{
    // Makes the reference image without the player: the same picture is encoded at the movie's
    // quality, decoded to texels and read by GX's decoder. JPEG loss is then the same on both
    // sides, so callers can compare for equality instead of within a tolerance.
    const uint32_t w = movie.mWidth, h = movie.mHeight;
    const std::vector<uint8_t> rgb = MovieWriter::picture(movie, frame);
    const std::vector<uint8_t> jpeg = MovieWriter::encodeJpeg(rgb.data(), w, h, movie.mQuality);
    // The texture size is rounded up to whole tiles: 62 x 46 takes the room of 64 x 48, 12288
    // bytes, against 11408 for the plain pixels.
    std::vector<uint8_t> texels(GXGetTexBufferSize(uint16_t(w), uint16_t(h), GX_TF_RGBA8, false, 0));
    std::vector<uint8_t> picture(size_t(w) * h * 4);
    EXPECT_TRUE(THPHostDecodePicture(jpeg.data(), uint32_t(jpeg.size()), w, h, texels.data()));
    EXPECT_TRUE(GXHostDecodeTexels(texels.data(), uint32_t(texels.size()), w, h, GX_TF_RGBA8, nullptr, picture.data()));
    return picture;
}

// Over a viewport that covers the frame each new picture is copied to the
// screen, with no texture for GX to decode; over any other viewport it is
// drawn from its texels, written and decoded once a picture. Both show what
// the texels hold (sides not a multiple of a tile).
TEST_F(THPPlayerTest, PicturesAreCopiedOverAWholeViewAndDrawnFromTheirTexelsOtherwise)
{
    const MovieContent movie = oddSized(3);
    const uint32_t w = movie.mWidth, h = movie.mHeight;
    ASSERT_TRUE(start(MovieWriter::build(movie)));
    for (uint32_t frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        // Made before the counter is read, so the texel decode in here falls outside the span
        // being measured.
        const std::vector<uint8_t> expected = texelPixels(movie, frame);
        const uint32_t decodes = GXHostGetStats().mTextureDecodes;
        const std::vector<uint8_t> copied = drawn(w, h);
        EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes);
        expectFrame(copied, movie, frame);
        EXPECT_EQ(copied, expected);

        // A view twice the frame's size: the half-sized rectangle covers the
        // picture's own pixels, filtered at texel centres.
        GXHostClearFrame();
        // The frame was cleared first, so pixels left by the copy cannot pass for this draw. At
        // this scale a rectangle of 31 x 23 covers 62 x 46 pixels of the screen.
        GXSetViewport(0.0f, 0.0f, 1280.0f, 960.0f, 0.0f, 1.0f);
        // Two draws of one picture with a single texture decode expected: the second has to reuse
        // the first one's result.
        for (int again = 0; again < 2; ++again)
        {
            GXRenderModeObj mode = GXNtsc480IntDf;
            THPPlayerDrawCurrentFrame(&mode, 0, 0, w / 2, h / 2);
        }
        std::vector<uint8_t> fromTexels(size_t(w) * h * 4);
        GXHostReadPixels(0, 0, uint16_t(w), uint16_t(h), fromTexels.data());
        EXPECT_EQ(GXHostGetStats().mTextureDecodes, decodes + 1);
        EXPECT_EQ(fromTexels, expected);
        // The viewport stays set until changed, and the next round's copy needs the view that
        // covers the frame.
        GXTestScreenState();
        advanceFrames(1);
        // Tells the player that the display has finished with the pictures drawn so far, so their
        // room can be used for reading ahead.
        THPPlayerDrawDone();
    }
}

// At its own size the picture is drawn texel for texel; scaled, it is filtered.
TEST_F(THPPlayerTest, APictureAtItsOwnSizeShowsItsTexelsAndAScaledOneIsFiltered)
{
    const MovieContent movie = oddSized(2);
    const uint32_t w = movie.mWidth, h = movie.mHeight;
    ASSERT_TRUE(start(MovieWriter::build(movie)));
    const std::vector<uint8_t> picture = texelPixels(movie, 0);
    EXPECT_EQ(drawn(w, h), picture);

    // Twice the size: the row through the bar holds shades between the picture's.
    const std::vector<uint8_t> scaled = drawn(2 * w, 2 * h);
    // Collects the red values of the picture's middle row and looks for a value outside that set
    // in the matching row, 2 * y, of the enlarged one. Repeating the nearest texel would give
    // values from the set alone, so a new one proves filtering.
    const uint32_t y = h / 2;
    std::vector<uint8_t> shades;
    for (uint32_t x = 0; x < w; ++x)
    {
        shades.push_back(picture[(size_t(y) * w + x) * 4]);
    }
    bool between = false;
    for (uint32_t x = 0; x < 2 * w; ++x)
    {
        const uint8_t red = scaled[(size_t(2 * y) * 2 * w + x) * 4];
        between = between || std::find(shades.begin(), shades.end(), red) == shades.end();
    }
    EXPECT_TRUE(between);
}

TEST_F(THPPlayerTest, ALoopingMovieStartsAgainAfterItsLastFrame)
{
    MovieContent movie;
    movie.mFrames = 4;
    ASSERT_TRUE(start(MovieWriter::build(movie), true));
    // Five frame times into a movie of four frames is frame 5 - 4 = 1 of the second pass.
    advanceFrames(5);
    EXPECT_EQ(THPPlayerGetFrame(), 1);
    EXPECT_EQ(THPPlayerGetState(), THP_PLAYER_PLAY);
    expectFrame(drawn(), movie, 1);
}

TEST_F(THPPlayerTest, TheTrackPlaysInTheMixAtThePlayersVolume)
{
    AXHostReset();
    AXHostSetOffline(true);
    AXInit();
    AXHostCaptureOutput(true);
    MovieContent movie;
    // 15 frames at 30 a second last half a second, which is 16000 samples at 32000 Hz.
    movie.mFrames = 15;
    movie.mTracks = 2;
    movie.mToneHz = 400.0f;
    // Track 1 plays 800 Hz.
    ASSERT_TRUE(start(MovieWriter::build(movie), false, 1));
    THPAudioInfo audio;
    ASSERT_TRUE(THPPlayerGetAudioInfo(&audio));
    EXPECT_EQ(audio.mSndNumTracks, 2u);
    EXPECT_EQ(audio.mSndFrequency, 32000u);
    EXPECT_EQ(audio.mSndNumSamples, 16000u);
    // Steps the mixer by a number of frames and returns what it put out as left and right samples
    // in turn. The result is cut to the pairs really read, so a short read shows in its size.
    const auto capture = [](uint32_t frames)
    {
        AXHostStepFrames(frames);
        std::vector<int16_t> pairs(frames * AX_FRAME_SAMPLES * 2);
        pairs.resize(AXHostReadOutput(pairs.data(), frames * AX_FRAME_SAMPLES) * 2);
        return pairs;
    };
    const std::vector<int16_t> loud = capture(40); // 0.2 s
    ASSERT_EQ(loud.size(), 40u * AX_FRAME_SAMPLES * 2);
    // A tone changes sign twice a period, so 800 Hz over 0.2 s gives 320 crossings; a 400 Hz track
    // would give 160. Stepping by two compares samples of the same side.
    int crossings = 0;
    int16_t peak = 0;
    for (size_t i = 2; i < loud.size(); i += 2)
    {
        crossings += (loud[i - 2] < 0) != (loud[i] < 0);
        peak = std::max<int16_t>(peak, loud[i]);
        EXPECT_EQ(loud[i], loud[i + 1]) << "both sides";
    }
    EXPECT_NEAR(crossings, 2 * 800 * 0.2, 4);
    EXPECT_NEAR(peak, MovieWriter::scToneAmplitude, 200);

    THPPlayerSetVolume(63, 0);
    EXPECT_EQ(THPPlayerGetVolume(), 63);
    const std::vector<int16_t> quiet = capture(20);
    int16_t quietPeak = 0;
    for (size_t i = 0; i < quiet.size(); i += 2)
    {
        quietPeak = std::max<int16_t>(quietPeak, quiet[i]);
    }
    // Volume runs to 127, so 63 brings the peak to just under half.
    EXPECT_NEAR(quietPeak, MovieWriter::scToneAmplitude * 63 / 127, 200);
    // The half second of sound is over: silence after it.
    capture(60);
    // 40, 20 and 60 mixer frames of 5 ms make 0.6 s, past the half second of sound.
    const std::vector<int16_t> after = capture(20);
    for (int16_t s : after)
    {
        ASSERT_EQ(s, 0);
    }
    // The player is closed while the mixer is still up. The fixture does not touch AX, so the
    // offline and capture settings are put back here.
    THPPlayerClose();
    AXQuit();
    AXHostReset();
}

TEST_F(THPPlayerTest, BadFilesAreRefusedWithALine)
{
    MovieContent movie;
    movie.mFrames = 3;
    // Each case copies this valid file and patches one 32-bit value, so a refusal has one cause.
    const std::vector<uint8_t> good = MovieWriter::build(movie);
    struct Case
    {
        const char* mName;
        uint32_t mAt;
        uint32_t mValue;
        bool mOpens; // refused at Open, else at Prepare
        const char* mLine;
    };
    // The second entry of the frame table, so frame 0 stays valid and the check has to go on past
    // it.
    const uint32_t entry1 = MovieFile::Header::scSize + MovieFile::FrameEntry::scSize;
    // The values sit where a simple check would slip. A NaN rate compares false with both ends of
    // a range. A table 8 bytes before the end starts inside the file but cannot fit its entries.
    // The offset 0xfffffff0 plus a size of 0x10 or more wraps to a small number in 32 bits.
    const Case cases[] = {
        {"magic", MovieFile::Header::scMagicAt, 0x4a464946, false, "not a movie file"},
        {"version", MovieFile::Header::scVersionAt, 2, false, "unknown version"},
        {"rate 0", MovieFile::Header::scFrameRate, 0, false, "frame rate out of range"},
        {"rate NaN", MovieFile::Header::scFrameRate, 0x7fc00000, false, "frame rate out of range"},
        {"no frames", MovieFile::Header::scFrameCount, 0, false, "frame count out of range"},
        {"huge count", MovieFile::Header::scFrameCount, 0x40000000, false, "frame count out of range"},
        {"wide", MovieFile::Header::scWidth, 4096, false, "picture size out of range"},
        {"tracks", MovieFile::Header::scAudioTracks, 9, false, "audio out of range"},
        {"table past the end", MovieFile::Header::scFrameTable, uint32_t(good.size()) - 8, false,
         "frame table outside"},
        {"frame past the end", entry1 + MovieFile::FrameEntry::scOffset, uint32_t(good.size()) - 4, true,
         "outside the file"},
        {"frame offset wraps", entry1 + MovieFile::FrameEntry::scOffset, 0xfffffff0u, true, "outside the file"},
        {"picture too big", entry1 + MovieFile::FrameEntry::scPictureSize, 0x100000, true, "picture size"},
        {"audio too long", entry1 + MovieFile::FrameEntry::scAudioSamples, 0x10000, true, "audio is out of range"},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bad = good;
        MovieWriter::put32(bad, c.mAt, c.mValue);
        // Cleared for each row, so a line logged by an earlier one cannot match.
        sLogged.clear();
        EXPECT_FALSE(start(bad)) << c.mName;
        EXPECT_NE(sLogged.find(c.mLine), std::string::npos) << c.mName << ": " << sLogged;
        EXPECT_EQ(THPPlayerOpen("m.thp", false), false) << "still open after " << c.mName;
        // Leaves the player closed for the next row, whichever step refused this one.
        THPPlayerClose();
    }
    // Cut short: the header itself is missing.
    sLogged.clear();
    EXPECT_FALSE(start(std::vector<uint8_t>(good.begin(), good.begin() + 20)));
    EXPECT_NE(sLogged.find("too short"), std::string::npos) << sLogged;
    EXPECT_FALSE(THPPlayerOpen("none.thp", false));
}

TEST_F(THPPlayerTest, APictureThatDoesNotDecodeKeepsTheLastOne)
{
    MovieContent movie;
    movie.mFrames = 3;
    std::vector<uint8_t> file = MovieWriter::build(movie);
    // Frame 1's JPEG loses its start-of-image marker.
    const uint32_t at1 = uint32_t(file[MovieFile::Header::scSize + MovieFile::FrameEntry::scSize] << 24 |
                                  file[MovieFile::Header::scSize + MovieFile::FrameEntry::scSize + 1] << 16 |
                                  file[MovieFile::Header::scSize + MovieFile::FrameEntry::scSize + 2] << 8 |
                                  file[MovieFile::Header::scSize + MovieFile::FrameEntry::scSize + 3]);
    // The offset is read from the entry's first four bytes, highest byte first. The file keeps its
    // length and its table, so it still prepares, and the fault shows up at decoding.
    file[at1] = 0;
    ASSERT_TRUE(start(file));
    expectFrame(drawn(), movie, 0);
    // Read ahead, frame 1 is tried once and frame 2 decoded past it.
    THPHostWaitIdle();
    // The count holds frames 0 and 2; the failed try is not in it.
    EXPECT_EQ(THPHostGetDecodeCount(), 2u);
    advanceFrames(1);
    expectFrame(drawn(), movie, 0);
    EXPECT_NE(sLogged.find("cannot be decoded"), std::string::npos);
    advanceFrames(1);
    // Frame 2 appears at its usual time, so a failed picture does not shift the ones after it.
    expectFrame(drawn(), movie, 2);
    // A picture of another size than the header's is refused too.
    std::vector<uint8_t> texels(GXGetTexBufferSize(64, 48, GX_TF_RGBA8, false, 0));
    const std::vector<uint8_t> rgb = MovieWriter::picture(movie, 0);
    const std::vector<uint8_t> jpeg = MovieWriter::encodeJpeg(rgb.data(), 64, 48, 90);
    // The first call shows that the data is good. The next two then fail for one reason each: a
    // width of 32 that differs from the picture's, and input cut to half its length.
    EXPECT_TRUE(THPHostDecodePicture(jpeg.data(), uint32_t(jpeg.size()), 64, 48, texels.data()));
    EXPECT_FALSE(THPHostDecodePicture(jpeg.data(), uint32_t(jpeg.size()), 32, 48, texels.data()));
    EXPECT_FALSE(THPHostDecodePicture(jpeg.data(), uint32_t(jpeg.size()) / 2, 64, 48, texels.data()));
}
