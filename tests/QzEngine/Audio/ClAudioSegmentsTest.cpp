#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzMachine/File/ClFile.h"
#include "support/MachineFixtures.h"
#include "tests/QzEngine/Audio/AudioDataFixture.h"
#include "support/SegmentWriter.h"

namespace
{
using S = ClAudioData::eSegmentStatus;

// Segments from the test disc through the real machine, stepped by the test.
class ClAudioSegmentsTest : public AudioDataTest
{
protected:
    void SetUp() override
    {
        AudioDataTest::SetUp();
        ClAudioVirtualMachine::setLanguage("fr");
    }

    void run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            AXHostStepFrames(1);
            ClAudioVirtualMachine::tick();
            ClAudioData::tickSegments(5.0f);
        }
    }
    // Ticks until the status leaves `from` (at most 200 frames).
    int runWhile(int handle, int from)
    {
        for (int i = 0; i < 200 && ClAudioData::getSegmentStatus(handle) == from; ++i)
        {
            run(1);
        }
        return ClAudioData::getSegmentStatus(handle);
    }
    int peak(int frames)
    {
        int16_t pairs[2 * 4000];
        AXHostReadOutput(pairs, 4000);
        run(frames);
        const uint32_t n = AXHostReadOutput(pairs, 4000);
        int top = 0;
        for (uint32_t i = 0; i < 2 * n; ++i)
        {
            top = std::max(top, std::abs(int(pairs[i])));
        }
        return top;
    }
};
} // namespace

// Through the sound interface's own names, as the game calls them.
TEST_F(ClAudioSegmentsTest, ASegmentLoadsPlaysFadesAndStops)
{
    SegmentOptions options;
    options.mBlocks = 6;
    options.mTrackCategories = {100};
    mDisc.addFile("ww/audio/music.seg", writeSegment(options));
    int handle = ClAudio::allocateSegment("music.seg", false);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(ClAudio::getSegmentStatus(handle), S::eSegmentLoading);
    EXPECT_EQ(runWhile(handle, S::eSegmentLoading), S::eSegmentReady);
    AXHostCaptureOutput(true);
    EXPECT_LT(peak(4), 50);
    ClAudio::keyOnSegment(handle);
    EXPECT_EQ(runWhile(handle, S::eSegmentReady), S::eSegmentPlaying);
    EXPECT_GT(peak(10), 1000);
    // The music group's volume reaches it through its track's category.
    ClAudio::setCategoryGroupVolume(2, -96.0f, -96.0f);
    run(3);
    EXPECT_LT(peak(6), 50);
    ClAudio::setCategoryGroupVolume(2, 0.0f, 0.0f);
    run(3);
    EXPECT_GT(peak(6), 1000);
    // Stop fades first; a second stop is not a second fade.
    const int kept = handle;
    ClAudio::stopSegment(handle, 0, 50.0f, 0.0f, -96.0f);
    EXPECT_EQ(handle, 0);
    int again = kept;
    ClAudio::stopSegment(again, 0, 5000.0f, 0.0f, -96.0f);
    EXPECT_EQ(again, kept);
    for (int i = 0; i < 100 && ClAudioData::getSegmentCount() > 0; ++i)
    {
        run(1);
    }
    EXPECT_EQ(ClAudioData::getSegmentCount(), 0);
    EXPECT_EQ(ClAudio::getSegmentStatus(kept), 0);
}

// Failures end with a status and free at once; a refused segment is not left loading.
TEST_F(ClAudioSegmentsTest, FailuresReportAndFree)
{
    std::vector<uint8_t> bad = writeSegment();
    bad[5] = 'x';
    mDisc.addFile("ww/audio/bad.seg", bad);
    SegmentOptions options;
    options.mTrackCategories = {100};
    mDisc.addFile("ww/audio/ok.seg", writeSegment(options));
    int missing = ClAudioData::allocateSegment("missing.seg", false);
    int header = ClAudioData::allocateSegment("bad.seg", false);
    EXPECT_EQ(runWhile(missing, S::eSegmentLoading), S::eSegmentNotFound);
    EXPECT_EQ(runWhile(header, S::eSegmentLoading), S::eSegmentBadHeader);
    ClAudioData::releaseSegment(missing);
    ClAudioData::releaseSegment(header);
    run(1);
    EXPECT_EQ(ClAudioData::getSegmentCount(), 0);
    // Six at most; the machine's six segment cues taken, a seventh record
    // would have no cue: the table refuses past six.
    std::vector<int> handles;
    for (int i = 0; i < 6; ++i)
    {
        handles.push_back(ClAudioData::allocateSegment("ok.seg", false));
        EXPECT_NE(handles.back(), 0);
    }
    EXPECT_EQ(ClAudioData::allocateSegment("ok.seg", false), 0);
    // A segment whose machine cue is taken away unreported fails instead of loading for ever.
    ClAudioVirtualMachine::reset();
    run(2);
    EXPECT_EQ(ClAudioData::getSegmentStatus(handles[0]), S::eSegmentNotFound);
    ClAudioData::releaseSegment(handles[0]);
    run(1);
    EXPECT_EQ(ClAudioData::getSegmentCount(), 5);
}

// A looping segment shorter than the stream's ring (read whole before its
// header is seen) plays on past its data's end.
TEST_F(ClAudioSegmentsTest, AShortLoopingSegmentPlaysOnPastItsEnd)
{
    SegmentOptions options;
    options.mBlocks = 2; // 1.8 s
    options.mbLoop = true;
    options.mLoopLength = 2 * 28672;
    options.mTrackCategories = {100};
    mDisc.addFile("ww/audio/loop.seg", writeSegment(options));
    const int handle = ClAudioData::allocateSegment("loop.seg", false);
    ASSERT_EQ(runWhile(handle, S::eSegmentLoading), S::eSegmentReady);
    ClAudioData::keyOnSegment(handle);
    ASSERT_EQ(runWhile(handle, S::eSegmentReady), S::eSegmentPlaying);
    run(500); // 2.5 s
    EXPECT_EQ(ClAudioData::getSegmentStatus(handle), S::eSegmentPlaying);
    AXHostCaptureOutput(true);
    EXPECT_GT(peak(10), 1000);
}

// Three rounds of a looping segment join without a gap and without a step
// the tone does not make itself: at each round the wave headers that open the
// data are jumped over as the ring wraps.
TEST_F(ClAudioSegmentsTest, ALoopingSegmentsRoundsJoinWithoutAGapOrAStep)
{
    struct Case
    {
        int mChannels;
        int mBlocks;
    };
    for (const Case c : {Case{2, 2}, Case{2, 4}, Case{1, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.mChannels << " channels, " << c.mBlocks << " blocks");
        SegmentOptions options;
        options.mChannels = c.mChannels;
        options.mBlocks = c.mBlocks;
        options.mbLoop = true;
        options.mLoopLength = c.mBlocks * (SegmentFile::scBlockSize / c.mChannels) / 8 * 14;
        options.mTrackCategories = {100};
        const std::string name = "round" + std::to_string(c.mChannels) + std::to_string(c.mBlocks) + ".seg";
        mDisc.addFile("ww/audio/" + name, writeSegment(options));
        int handle = ClAudioData::allocateSegment(name.c_str(), false);
        ASSERT_EQ(runWhile(handle, S::eSegmentLoading), S::eSegmentReady);
        AXHostCaptureOutput(true);
        ClAudioData::keyOnSegment(handle);
        ASSERT_EQ(runWhile(handle, S::eSegmentReady), S::eSegmentPlaying);
        std::vector<int16_t> out;
        int16_t pairs[2 * 4000];
        const int frames = 3 * options.mLoopLength / 160 + 40;
        for (int f = 0; f < frames; ++f)
        {
            run(1);
            const uint32_t n = AXHostReadOutput(pairs, 4000);
            out.insert(out.end(), pairs, pairs + 2 * n);
        }
        ASSERT_GT(out.size(), size_t(2 * 3 * options.mLoopLength));
        for (int channel = 0; channel < 2; ++channel)
        {
            // From 20 ms in, when the voice has come up to its volume.
            const size_t from = 2 * 640 + size_t(channel);
            int firstRound = 0, step = 0, zeros = 0, longestZeros = 0;
            for (size_t i = from + 2; i < out.size(); i += 2)
            {
                const int d = std::abs(int(out[i]) - int(out[i - 2]));
                step = std::max(step, d);
                if (i < size_t(2 * options.mLoopLength) - 2 * 640)
                {
                    firstRound = std::max(firstRound, d);
                }
                zeros = out[i] == 0 ? zeros + 1 : 0;
                longestZeros = std::max(longestZeros, zeros);
            }
            EXPECT_GT(firstRound, 200) << "channel " << channel << " plays its tone";
            EXPECT_LE(step, firstRound + firstRound / 4) << "channel " << channel;
            EXPECT_LE(longestZeros, 2) << "channel " << channel;
        }
        ClAudioData::freeSegment(handle);
        run(2);
    }
}

// A segment file without tracks loads and plays at its own volume.
TEST_F(ClAudioSegmentsTest, ASegmentWithoutTracksPlays)
{
    mDisc.addFile("ww/audio/bare.seg", writeSegment());
    const int handle = ClAudioData::allocateSegment("bare.seg", false);
    ASSERT_EQ(runWhile(handle, S::eSegmentLoading), S::eSegmentReady);
    ClAudioData::keyOnSegment(handle);
    EXPECT_EQ(runWhile(handle, S::eSegmentReady), S::eSegmentPlaying);
    AXHostCaptureOutput(true);
    EXPECT_GT(peak(10), 1000);
    ClAudioData::pauseSegment(handle, true);
    run(3);
    EXPECT_LT(peak(6), 50) << "its own pause reaches it";
}

// A released segment plays on to its end before it goes; a ready one goes at once.
TEST_F(ClAudioSegmentsTest, ReleaseWaitsForTheEnd)
{
    SegmentOptions options;
    options.mBlocks = 2;
    options.mTrackCategories = {100};
    mDisc.addFile("ww/audio/short.seg", writeSegment(options));
    int ready = ClAudioData::allocateSegment("short.seg", false);
    int playing = ClAudioData::allocateSegment("short.seg", true);
    ASSERT_EQ(runWhile(playing, S::eSegmentLoading), S::eSegmentReady);
    ClAudioData::setSegmentPosition(playing, ClVector3d(0.0f, 2.0f, 0.0f));
    ClAudioData::keyOnSegment(playing);
    ASSERT_EQ(runWhile(playing, S::eSegmentReady), S::eSegmentPlaying);
    const int kept = playing;
    ClAudioData::releaseSegment(ready);
    ClAudioData::releaseSegment(playing);
    AXHostCaptureOutput(true);
    EXPECT_GT(peak(20), 500);
    EXPECT_EQ(ClAudioData::getSegmentCount(), 1);
    EXPECT_EQ(ClAudioData::getSegmentStatus(kept), S::eSegmentPlaying);
    for (int i = 0; i < 800 && ClAudioData::getSegmentCount() > 0; ++i)
    {
        run(1);
    }
    EXPECT_EQ(ClAudioData::getSegmentCount(), 0);
}

// A stopped segment's ramp ends at its target on a tick of no time; one that
// has not stopped ramps on.
TEST_F(ClAudioSegmentsTest, AStoppedSegmentsRampEndsOnATickOfNoTime)
{
    SegmentOptions options;
    options.mBlocks = 1;
    options.mTrackCategories = {100};
    mDisc.addFile("ww/audio/short.seg", writeSegment(options));
    const int stopped = ClAudioData::allocateSegment("short.seg", false);
    const int playing = ClAudioData::allocateSegment("short.seg", false);
    ASSERT_EQ(runWhile(stopped, S::eSegmentLoading), S::eSegmentReady);
    ASSERT_EQ(runWhile(playing, S::eSegmentLoading), S::eSegmentReady);
    ClAudioData::keyOnSegment(stopped);
    ASSERT_EQ(runWhile(stopped, S::eSegmentReady), S::eSegmentPlaying);
    ASSERT_EQ(runWhile(stopped, S::eSegmentPlaying), S::eSegmentStopped);
    for (int handle : {stopped, playing})
    {
        ClAudioData::setSegmentTargetVolume(handle, 0, 1000.0f, 0.0f, -30.0f);
    }
    ClAudioData::tickSegments(0.0f);
    float volume = 0.0f, target = 0.0f;
    ASSERT_TRUE(ClAudioData::getSegmentVolume(stopped, volume, target));
    EXPECT_FLOAT_EQ(volume, -30.0f);
    ASSERT_TRUE(ClAudioData::getSegmentVolume(playing, volume, target));
    EXPECT_FLOAT_EQ(volume, 0.0f);
    EXPECT_FLOAT_EQ(target, -30.0f);
}
