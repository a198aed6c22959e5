/*
 * Takes segment cues through their life by calling the virtual machine as the sound interface
 * does: allocate, unpause and unmute, key on, then free. Replies arrive in the fixture's mHandler,
 * while the cue's state and voice are read directly from the object behind the handle. The file
 * layer has to be running and the language set before a cue is allocated, because the cue streams
 * its file from the test disc. The tests cover a full playback with its markers, files that are
 * missing or refused, and the limit on cues.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "QzEngine/Audio/ClAudioMachineVoice_Wii_AX.h"
#include "QzEngine/Audio/ClAudioSegmentCue.h"
#include "QzMachine/File/ClFile.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"
#include "support/SegmentWriter.h"
#include "support/TestDisc.h"
#include "tests/QzEngine/Audio/AudioMachineFixture.h"

namespace
{
class ClAudioSegmentCueTest : public AudioMachineTest
{
protected:
    void SetUp() override
    {
        AudioMachineTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a file
        // layer. TearDown still runs.
        ASSERT_TRUE(mDisc.startFileLayer());
        ClFile::hostSetLoadsSettle(true);
        ClAudioVirtualMachine::setLanguage("fr");
    }
    void TearDown() override
    {
        // The base fixture goes down first, while the file layer is still up. The load setting and
        // the language are static and are put back for the tests that follow.
        AudioMachineTest::TearDown();
        ClFile::hostSetLoadsSettle(false);
        TestDisc::stopFileLayer();
        ClAudioVirtualMachine::setLanguage(nullptr);
    }

    // A reporting segment's machine cue for `handle`.
    int allocate(int handle, const char* name)
    {
        // A refusal reports cue 0, so -1 marks "no report". Without it a silent call would hand
        // back the cue of the previous one. The reply comes during the call, so no tick is needed
        // before reading it.
        mHandler.mLastCue = -1;
        ClAudioVirtualMachine::allocateSegment(name, handle, 1, false);
        EXPECT_EQ(mHandler.mLastHandle, handle);
        return mHandler.mLastCue;
    }
    // Neither the handle nor the type is checked here: `cue` must be a live machine cue that holds
    // a segment cue. Do not call this after freeCue.
    ClAudioSegmentCue* segment(int cue)
    {
        return static_cast<ClAudioSegmentCue*>(ClAudioCue::fromHandle(cue)->getImplementation());
    }
    // Ticks until the segment cue reaches `state`, for at most `frames`.
    bool stepUntil(int cue, int state, int frames = 50)
    {
        for (int i = 0; i < frames && segment(cue)->getState() != state; ++i)
        {
            step();
        }
        // The state is read again after the loop, so a state reached on the very last step still
        // counts.
        return segment(cue)->getState() == state;
    }
    int status(int cue, int handle)
    {
        ClAudioVirtualMachine::getSegmentStatus(cue, handle);
        return mHandler.mSegmentStatus;
    }

    TestDisc mDisc{testing::TempDir()};
};
} // namespace

TEST_F(ClAudioSegmentCueTest, AStreamedSegmentCrossesItsRingAndReportsItsTracksAndMarkers)
{
    SegmentOptions options;
    options.mTrackCategories = {3, 9};
    // The loop length lies far beyond the three blocks of data, so playback ends with the data.
    // The last two markers are one sample apart to make them fall due together.
    options.mLoopLength = 1000000;
    options.mMarkers = {{2, 1, 0.5f, 0, {7, 0, 0}}, {0, 0, 1.0f, 4000, {8, 0, 0}}, {0, 0, 2.0f, 4001, {9, 0, 0}}};
    // Only in the worldwide folder: the French attempt is not found first.
    mDisc.addFile("ww/audio/music.seg", writeSegment(options));
    const int cue = allocate(7, "music.seg");
    ASSERT_NE(cue, 0);
    EXPECT_EQ(status(cue, 7), 7) << "loading";
    ASSERT_TRUE(stepUntil(cue, ClAudioSegmentCue::STATE_PRECACHED));
    EXPECT_EQ(mHandler.mTrackCount, 2);
    EXPECT_EQ(mHandler.maTrackCategories, (std::vector<int>{3, 9}));
    // It waits for its pause and mute, then for two buffers.
    step(3);
    EXPECT_EQ(segment(cue)->getState(), ClAudioSegmentCue::STATE_PRECACHED);
    // The off values have to be sent too. The three steps above show that the cue stays precached
    // until it has been told both its pause and its mute.
    ClAudioVirtualMachine::pauseCue(cue, 7, false);
    ClAudioVirtualMachine::muteCue(cue, 7, false);
    ASSERT_TRUE(stepUntil(cue, ClAudioSegmentCue::STATE_PAUSED));
    EXPECT_EQ(status(cue, 7), 8) << "ready";
    EXPECT_EQ(mHandler.mSegmentRate, 32000);

    ClAudioVirtualMachine::keyOnCue(cue, 7);
    step();
    ASSERT_EQ(segment(cue)->getState(), ClAudioSegmentCue::STATE_PLAYING);
    ClAudioMachineVoice_Wii_AX* voice = segment(cue)->getVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->getQueued(), 2) << "two blocks before the start";
    EXPECT_EQ(status(cue, 7), 9) << "playing";
    int maxConsumed = 0;
    // The voice is gone once the cue stops, so its byte count is sampled on each step while it
    // exists and the last value is kept.
    for (int i = 0; i < 1000 && segment(cue)->getState() != ClAudioSegmentCue::STATE_FREE; ++i)
    {
        step();
        if (segment(cue)->getVoice())
        {
            maxConsumed = segment(cue)->getVoice()->getConsumedBytes();
        }
    }
    // Free here means stopped, not returned to the pool: the handle remains valid and can be keyed
    // on again, as the end of this test does.
    EXPECT_EQ(segment(cue)->getState(), ClAudioSegmentCue::STATE_FREE);
    EXPECT_TRUE(segment(cue)->isIdle());
    EXPECT_EQ(segment(cue)->getVoice(), nullptr);
    // Three blocks of 16,384 bytes played, then a half of silence.
    EXPECT_NEAR(maxConsumed, 3 * 16384, 16384);
    // The check above accepts 32,768 to 65,536 bytes. This one raises the lower bound to 49,152 -
    // 160 = 48,992, so stopping a block early fails.
    EXPECT_GE(maxConsumed, 3 * 16384 - 160);
    EXPECT_EQ(status(cue, 7), 10);
    // Each marker once, in order; the two in one frame on consecutive ticks.
    ASSERT_EQ(mHandler.maMarkers.size(), 3u);
    EXPECT_EQ(mHandler.maMarkers[0].mType, 2);
    EXPECT_EQ(mHandler.maMarkers[0].mSubtype, 1);
    EXPECT_EQ(mHandler.maMarkers[0].mValue, 0.5f);
    EXPECT_EQ(mHandler.maMarkers[1].mParameter, 8);
    EXPECT_EQ(mHandler.maMarkers[2].mParameter, 9);
    EXPECT_EQ(mHandler.maMarkers[2].mHandle, 7);

    // A key-on after it stopped starts it again from the file's beginning.
    ClAudioVirtualMachine::keyOnCue(cue, 7);
    EXPECT_EQ(segment(cue)->getState(), ClAudioSegmentCue::STATE_STARTED);
    // The cue goes back to the pool although it has just been started again.
    ClAudioVirtualMachine::freeCue(cue, 7);
    EXPECT_EQ(ClAudioSegmentCue::pool().getCount(), 0);
}

TEST_F(ClAudioSegmentCueTest, AMissingFileOrABadHeaderEndsIdleWithItsStatus)
{
    struct Case
    {
        const char* mName;
        // Offset 0 means that no file is written at all, which is how the missing file shares this
        // table. A word at offset 0 therefore cannot be patched by a case.
        uint32_t mOffset;
        uint32_t mValue;
        int mStatus;
        const char* mWhy; // in the refusal's line, with the file's name
    };
    // Each row spoils one 32-bit header word. The count 0x40000000 would wrap to 0 in 32 bits if
    // multiplied by an entry size of four, and 0xFFFFFFFF reads as -1 when signed, which a check
    // against an upper limit alone would let through.
    const Case cases[] = {
        {"none.seg", 0, 0, 5, nullptr},
        {"platform.seg", SegmentFile::Header::scPlatform, 0x77696900u + 'x', 6, "not a version 2 segment"},
        {"version.seg", SegmentFile::Header::scVersion, 3, 6, "not a version 2 segment"},
        {"channels.seg", SegmentFile::Header::scChannels, 3, 6, "3 channels"},
        {"markers.seg", SegmentFile::Header::scMarkerCount, 1000, 6, "markers at"}, // the table leaves the block
        {"tracks.seg", SegmentFile::Header::scTrackCount, 0x40000000u, 6, "tracks at"},
        {"negative.seg", SegmentFile::Header::scMarkerCount, 0xFFFFFFFFu, 6, "markers: a count of -1"},
    };
    int handle = 20;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        if (c.mOffset != 0)
        {
            // The file is valid apart from the patched word, with one track and one marker, so a
            // refusal can only come from that word.
            SegmentOptions options;
            options.mTrackCategories = {1};
            options.mMarkers = {{}};
            std::vector<uint8_t> file = writeSegment(options);
            QzImageWrite32(file, c.mOffset, c.mValue);
            mDisc.addFile(std::string("fr/audio/") + c.mName, file);
        }
        const int cue = allocate(++handle, c.mName);
        ASSERT_NE(cue, 0);
        step(6);
        EXPECT_EQ(status(cue, handle), c.mStatus);
        EXPECT_TRUE(segment(cue)->isIdle());
        EXPECT_EQ(segment(cue)->getVoice(), nullptr);
        if (c.mWhy)
        {
            // Name and reason must stand in the same line, so a refusal logged for another case
            // cannot satisfy this one.
            const std::vector<std::string> lines = logLines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const std::string& line)
                                    { return line.find(c.mName) != std::string::npos &&
                                             line.find(c.mWhy) != std::string::npos; }));
        }
        // There are seven cases but only six segment cues, so each cue has to be returned for the
        // last case to get one.
        ClAudioVirtualMachine::freeCue(cue, handle);
    }
    EXPECT_EQ(mHandler.mTrackCount, 0) << "a bad header reports no tracks";
}

TEST_F(ClAudioSegmentCueTest, SixSegmentCuesAtMostAndACuesSegmentReportsNothing)
{
    SegmentOptions options;
    options.mTrackCategories = {4};
    mDisc.addFile("fr/audio/loop.seg", writeSegment(options));
    int cues[ClAudioSegmentCue::scCount];
    // Fills the pool under the handles 30 to 35, so that the request after the loop finds no
    // segment cue left.
    for (int i = 0; i < ClAudioSegmentCue::scCount; ++i)
    {
        mHandler.mLastCue = -1;
        ClAudioVirtualMachine::allocateCueSegment(30 + i, "loop.seg", 1, false);
        EXPECT_EQ(mHandler.mLastStatus, ClAudioVirtualMachine::scSegmentAllocated);
        cues[i] = mHandler.mLastCue;
        ASSERT_NE(cues[i], 0);
    }
    ClAudioVirtualMachine::allocateCueSegment(40, "loop.seg", 1, false);
    EXPECT_EQ(mHandler.mLastCue, 0);
    EXPECT_EQ(mHandler.mLastStatus, ClAudioVirtualMachine::scSegmentRefused);
    EXPECT_EQ(ClAudioCue::pool().getCount(), ClAudioSegmentCue::scCount) << "the refused machine cue went back";
    step(6);
    // The file has one track, so a report would have left 1 here. The cue does load its header, as
    // its precached state shows.
    EXPECT_EQ(mHandler.mTrackCount, 0);
    EXPECT_EQ(segment(cues[0])->getState(), ClAudioSegmentCue::STATE_PRECACHED);
    // A key-off before it plays stops it.
    ClAudioVirtualMachine::keyOffCue(cues[0], 30);
    step();
    EXPECT_EQ(segment(cues[0])->getState(), ClAudioSegmentCue::STATE_FREE);
    EXPECT_TRUE(segment(cues[0])->isIdle());
    // One cue has stopped and the others are still allocated. The reset has to return them in
    // either condition, and empty both the segment cues and the machine cues.
    ClAudioVirtualMachine::reset();
    EXPECT_EQ(ClAudioSegmentCue::pool().getCount(), 0);
    EXPECT_EQ(ClAudioCue::pool().getCount(), 0);
}
