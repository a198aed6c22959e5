/*
 * Plays playlists on the two players of ClAudioData, using segment files written to a test disc
 * and a list built in memory. The tests load a list, key the player on, and then step the sound
 * hardware, the segments, the players and the virtual machine together while polling the state and
 * the segment handles. The player state, the segment table and the jump counter are static, so the
 * fixture clears the players and the counter around each test. The cases cover a sequence with
 * preloading, segments without a loop, a change deferred to a marker, and pause, stop and a
 * missing file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClPlaylistHeader.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/PlaylistWriter.h"
#include "support/SegmentWriter.h"
#include "tests/QzEngine/Audio/AudioDataFixture.h"

namespace
{
using S = ClAudioData;

// The deferred jump callback is a plain function without a context argument, so its count has to
// live outside the fixture.
int sJumps = 0;
void countJump()
{
    ++sJumps;
}

// Players over segments streamed from the test disc, stepped frame by frame
// in the interface's tick order.
class ClAudioPlaylistsTest : public AudioDataTest
{
protected:
    void SetUp() override
    {
        AudioDataTest::SetUp();
        // No copies in the language folder: the segments come from "ww".
        ClAudioVirtualMachine::setLanguage("fr");
        ClAudioData::resetPlaylists();
        ClAudioData::setDeferredJumpCallback(&countJump);
        sJumps = 0;
    }
    void TearDown() override
    {
        // Players are cleared and the callback is taken off before the base fixture goes down, so
        // neither carries over into the next test.
        ClAudioData::resetPlaylists();
        ClAudioData::setDeferredJumpCallback(nullptr);
        AudioDataTest::TearDown();
    }

    // The default loop length of 1 << 20 samples is about 32.8 s at 32,000 Hz, far beyond the
    // fade-out starts of 150 used with it. Pass 0 for a segment without a loop length.
    void addSegment(const char* name, std::vector<SegmentMarker> markers = {}, int blocks = 3,
                    int loopLength = 1 << 20)
    {
        SegmentOptions options;
        options.mBlocks = blocks;
        options.mTrackCategories = {100};
        // The local position counts within the loop length, so it is longer than the data.
        options.mLoopLength = loopLength;
        options.mMarkers = std::move(markers);
        mDisc.addFile(std::string("ww/audio/") + name + ".seg", writeSegment(options));
    }

    // Builds the list in a 32-byte aligned block and lets correctPointers fix it up in place, so
    // the block itself becomes the header and must stay allocated while a player uses it. The
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    ClPlaylistHeader* place(const std::vector<PlaylistTypeRow>& types)
    {
        const std::vector<uint8_t> bytes = writePlaylist(types);
        void* data = ClMemory::allocate(uint32_t(bytes.size()), 32);
        std::memcpy(data, bytes.data(), bytes.size());
        EXPECT_TRUE(ClPlaylistHeader::correctPointers(data, uint32_t(bytes.size()), "list"));
        return static_cast<ClPlaylistHeader*>(data);
    }

    // One frame is one round of the interface. Segments tick before players, so a player decides
    // on this frame's positions and volumes, and the machine ticks last. Fades advance by 3 per
    // frame: one of length 30 needs ten frames.
    static void run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            AXHostStepFrames(1);
            ClAudioData::tickSegments(3.0f);
            ClAudioData::tickPlaylists();
            ClAudioVirtualMachine::tick();
        }
    }

    // The fade-out start and the preload lead are in milliseconds of the segment's local position.
    // With 150 and a lead of 60 on the next step, that next segment may be preloaded from 90 on.
    static PlaylistStep play(const char* segment, int fadeOutStart, int lead = 0)
    {
        PlaylistStep s;
        s.mSegment = segment;
        s.mStartVolume = 0.0f;
        s.mFadeOutStart = fadeOutStart;
        s.mPreloadLead = lead;
        return s;
    }
};
} // namespace

TEST_F(ClAudioPlaylistsTest, ASequencePlaysEachSegmentPreloadedItsLeadAheadAndEnds)
{
    for (const char* name : {"a", "b", "c"})
    {
        addSegment(name);
    }
    ClPlaylistHeader* header =
        place({{"calm", {{0, {play("a", 150), play("b", 150, 60), play("c", 150, 60)}}}}});
    ASSERT_TRUE(S::loadPlaylist(0, header, 0));
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistChangePending);
    // The list has only type 0, and the players are 0 and 1. Neither refusal may disturb the load
    // already pending on player 0, which the next tick brings to ready.
    EXPECT_FALSE(S::loadPlaylist(0, header, 1)) << "no such type";
    EXPECT_FALSE(S::loadPlaylist(2, header, 0)) << "no such player";
    run(1);
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistReady);
    EXPECT_NE(S::getPlaylistSegment(0, true), 0) << "the first segment is preloaded";
    run(5);
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistReady) << "waits for go";
    S::keyOnPlaylist(0);

    std::vector<int> played;
    // Handles are recorded when they change, so a segment counts once however many frames it
    // plays, and 0 (nothing playing) is skipped. The limit of 2000 frames turns a stuck player
    // into a failed check instead of a hang.
    for (int i = 0; i < 2000 && S::getPlaylistState(0) != S::ePlaylistEnded; ++i)
    {
        run(1);
        const int current = S::getPlaylistSegment(0, false);
        if (current && (played.empty() || played.back() != current))
        {
            played.push_back(current);
            EXPECT_EQ(S::playlistGetCurrentIndex(0), 0);
        }
        if (current && S::getPlaylistSegment(0, true))
        {
            EXPECT_GE(S::getSegmentLocalPosition(current), 150 - 60) << "preloaded no earlier than its lead";
        }
    }
    EXPECT_EQ(played.size(), 3u);
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistEnded);
    EXPECT_EQ(S::playlistGetCurrentIndex(0), -1);
    // The player has ended, but its segments still need ticks before they leave the table.
    run(100);
    EXPECT_EQ(S::getSegmentCount(), 0) << "every segment let go";
}

// A segment without a loop length counts its position through its data, so
// its fade-out start is reached; one that plays out before its fade-out start
// is stepped past instead of holding the player for ever.
TEST_F(ClAudioPlaylistsTest, SegmentsWithoutALoopReachTheirFadeOutOrAreSteppedPastAtTheirEnd)
{
    addSegment("once", {}, 3, 0);
    // The second fade-out start, 1 << 30, lies far past the data, so the player can only leave
    // that step because the segment has stopped.
    ClPlaylistHeader* header = place({{"calm", {{0, {play("once", 150), play("once", 1 << 30)}}}}});
    ASSERT_TRUE(S::loadPlaylist(0, header, 0));
    run(1);
    S::keyOnPlaylist(0);
    std::vector<int> played;
    int furthest = 0;
    for (int i = 0; i < 2000 && S::getPlaylistState(0) != S::ePlaylistEnded; ++i)
    {
        run(1);
        const int current = S::getPlaylistSegment(0, false);
        if (current && (played.empty() || played.back() != current))
        {
            played.push_back(current);
        }
        if (current)
        {
            // The maximum is taken over both segments. The first is due to fade at 150, so a value
            // above 1000 has to come from the second.
            furthest = std::max(furthest, S::getSegmentLocalPosition(current));
        }
    }
    EXPECT_EQ(played.size(), 2u);
    EXPECT_GT(furthest, 1000) << "the second played through its 1.3 s";
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistEnded);
    run(100);
    EXPECT_EQ(S::getSegmentCount(), 0);
}

TEST_F(ClAudioPlaylistsTest, ADeferredChangeWaitsForTheJumpMarkerOfThePlayingSegment)
{
    SegmentMarker jump;
    jump.mType = 2;
    jump.mValue = -96.0f;
    // 16,000 samples at 32,000 Hz is 500 ms, which is why the position is held below 600 while the
    // old segment plays.
    jump.mSamplePosition = 16000;
    jump.maParameters[2] = -1;
    addSegment("calm", {jump}, 6);
    addSegment("fight");
    // Fade-out starts of 100,000 ms keep either sequence from moving on by itself, so a new
    // segment can only come from the requested change.
    ClPlaylistHeader* header = place({{"calm", {{0, {play("calm", 100000)}}}}, {"fight", {{0, {play("fight", 100000)}}}}});
    ASSERT_TRUE(S::loadPlaylist(0, header, 0));
    // Keyed on before the first tick: the request is kept until the segment has loaded, and the
    // player goes on to playing without stopping at ready.
    S::keyOnPlaylist(0);
    run(3);
    ASSERT_EQ(S::getPlaylistState(0), S::ePlaylistPlaying);
    const int calm = S::getPlaylistSegment(0, false);
    ASSERT_NE(calm, 0);

    S::playlistChangeInstant(0, 0.0f, -96.0f, 0);
    S::playlistChangeDeferred(0, 0);
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistPlaying) << "the playing type changes nothing";
    S::playlistChangeDeferred(0, 1);
    run(2);
    // The state now describes the prepared type. Ready means "fight" is loaded and waiting, while
    // "calm" is still the current segment.
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistReady);
    EXPECT_NE(S::getPlaylistSegment(0, true), 0);
    // The old music plays on until its marker (16,000 samples in).
    for (int i = 0; i < 400 && S::getPlaylistSegment(0, false) == calm; ++i)
    {
        EXPECT_EQ(sJumps, 0);
        EXPECT_LT(S::getSegmentLocalPosition(calm), 600);
        run(1);
    }
    EXPECT_EQ(sJumps, 1);
    run(2);
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistPlaying);
    EXPECT_EQ(S::playlistGetCurrentIndex(0), 1);
    EXPECT_NE(S::getPlaylistSegment(0, false), calm);

    // A cancelled change keeps the music; the new type stays prepared.
    S::playlistChangeDeferred(0, 0);
    S::playlistCancelDeferredChange(0);
    for (int i = 0; i < 50; ++i)
    {
        run(1);
    }
    EXPECT_EQ(S::getPlaylistState(0), S::ePlaylistReady);
    EXPECT_EQ(sJumps, 1);
}

TEST_F(ClAudioPlaylistsTest, PauseStopAndAMissingSegment)
{
    addSegment("a");
    // "a" is preloaded as soon as "gone" plays (its lead covers the whole of "gone").
    ClPlaylistHeader* header = place({{"one", {{0, {play("gone", 1000), play("a", 100000, 1000)}}}}});
    ASSERT_TRUE(S::loadPlaylist(1, header, 0));
    S::keyOnPlaylist(1);
    // The missing first segment is let go and the player moves on to "a".
    for (int i = 0; i < 50 && S::getPlaylistSegment(1, true) == 0; ++i)
    {
        run(1);
    }
    for (int i = 0; i < 50 && S::getPlaylistState(1) != S::ePlaylistPlaying; ++i)
    {
        run(1);
    }
    // These extra frames let "a" settle as the current segment before its handle and status are
    // read.
    run(20);
    ASSERT_EQ(S::getPlaylistState(1), S::ePlaylistPlaying);
    const int a = S::getPlaylistSegment(1, false);
    ASSERT_NE(a, 0);
    EXPECT_EQ(S::getSegmentStatus(a), S::eSegmentPlaying);

    S::playlistPause(1, 30.0f, -40.0f);
    EXPECT_EQ(S::getPlaylistState(1), S::ePlaylistPausing);
    // Resumed before the fade is done: nothing was paused.
    S::playlistResume(1, 0.0f, 0.0f);
    EXPECT_EQ(S::getPlaylistState(1), S::ePlaylistPlaying);
    S::playlistPause(1, 30.0f, -40.0f);
    // The fade of 30 is over after ten ticks of 3, so twenty frames leave time for the player to
    // notice and report paused.
    run(20);
    EXPECT_EQ(S::getPlaylistState(1), S::ePlaylistPaused);
    float volume = 0.0f, target = 0.0f;
    ASSERT_TRUE(S::getSegmentVolume(a, volume, target));
    EXPECT_FLOAT_EQ(volume, -40.0f);
    S::playlistResume(1, 0.0f, 0.0f);
    EXPECT_EQ(S::getPlaylistState(1), S::ePlaylistPlaying);

    // With a fade time of 0 the player reports ended at once, without a tick. The segment itself
    // goes during the frames that follow.
    S::playlistStop(1, 0.0f, -96.0f);
    EXPECT_EQ(S::getPlaylistState(1), S::ePlaylistEnded);
    run(100);
    EXPECT_EQ(S::getSegmentCount(), 0);
}
