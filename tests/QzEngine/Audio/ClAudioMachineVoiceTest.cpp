/*
 * Drives audio machine voices and checks what reaches the AX and MIX libraries, either by
 * searching a text log of recorded calls or by asking the host side for its state. A voice is
 * allocated, given settings and wave or stream bytes through queueData, then keyed on, after which
 * step() lets mixer frames pass. The log gathers calls as a test runs, so several tests clear it
 * where an earlier call could satisfy a later expectation. Stream voices play a ring of two halves
 * in turn while the caller refills the half already played.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "QzEngine/Audio/ClAudioMachineMaster.h"
#include "QzEngine/Audio/ClAudioMachineVoice.h"
#include "QzEngine/Audio/ClAudioMachineVoice_Wii_AX.h"
#include "QzEngine/Audio/ClAudioMachine_Wii_AX.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBE.h"
#include "support/LogLines.h"
#include "tests/QzEngine/Audio/AudioMachineFixture.h"

namespace
{
// Finds an exact match anywhere in the log, so it proves that a call was made, but not when, nor
// that no later call replaced its effect.
bool recorded(const std::string& call)
{
    for (int i = 0; i < AXHostGetCallCount(); ++i)
    {
        if (call == AXHostGetCall(i))
        {
            return true;
        }
    }
    return false;
}

bool recordedPrefix(const std::string& prefix)
{
    for (int i = 0; i < AXHostGetCallCount(); ++i)
    {
        if (std::string(AXHostGetCall(i)).rfind(prefix, 0) == 0)
        {
            return true;
        }
    }
    return false;
}

// Builds a log line from the name, the voice index and the values. With empty values the trailing
// space remains, so a prefix made for voice 1 does not also match voice 10.
std::string voiceCall(const char* name, const AXVPB* vpb, const std::string& values)
{
    return std::string(name) + " " + std::to_string(vpb->index) + " " + values;
}

// One stream block per channel: a 96-byte header and frames for the first,
// frames alone after it.
std::vector<uint8_t> streamHalf(int bytes, bool header, float hz)
{
    // An ADPCM frame is 8 bytes and decodes to 14 samples. For 8192 bytes with a header that is
    // (8192 - 96) / 8 = 1012 frames, or 14168 samples; 16384 bytes without one hold 2048 frames.
    const uint32_t frames = uint32_t(bytes - (header ? DspAdpcmHeader::scSize : 0)) / 8;
    std::vector<uint8_t> wave = writeDspAdpcm(dspTone(hz, 8000.0f, frames * 14));
    if (!header)
    {
        // The writer puts a header in front in either case, so a headerless block has it cut off
        // here.
        wave.erase(wave.begin(), wave.begin() + DspAdpcmHeader::scSize);
    }
    wave.resize(size_t(bytes));
    return wave;
}
} // namespace

class ClAudioMachineVoiceTest : public AudioMachineTest
{
protected:
    void SetUp() override
    {
        AudioMachineTest::SetUp();
        AXHostRecordCalls(true);
    }

    ClAudioMachineVoice_Wii_AX* memoryVoice(const Wave& wave, bool positional = false)
    {
        ClAudioMachineVoice_Wii_AX* voice =
            ClAudioMachineVoice::allocate(1, 32000, ClAudioMachineVoice::TYPE_MEMORY, wave.mSize, false, positional);
        // EXPECT rather than ASSERT, because the fatal form returns void and does not compile in a
        // function that returns a pointer.
        EXPECT_NE(voice, nullptr);
        return voice;
    }
};

TEST_F(ClAudioMachineVoiceTest, SettingsReachTheMixerInItsUnits)
{
    ClAudioMachineVoice_Wii_AX* voice = memoryVoice(toneWave());
    const AXVPB* vpb = voice->getDspVoice(0);
    voice->setSampleRate(48000);
    // The ratio 48000 / 32000 = 1.5 is sent as 16.16 fixed point: 1.5 * 65536 = 98304.
    EXPECT_TRUE(recorded(voiceCall("AXSetVoiceSrc", vpb, "98304")));
    voice->setVolume(ClVector2d(-10.0f, -2.0f));
    // The mixer takes tenths of a decibel: the mean of -10 and -2 is -6 dB, sent as -60. The
    // second value is the right side, and being louder it moves the pan from the centre, 64, to
    // 79.
    EXPECT_TRUE(recorded(voiceCall("MIXSetInput", vpb, "-60")));
    EXPECT_TRUE(recorded(voiceCall("MIXSetPan", vpb, "79")));
    // A rate out of range is bounded before the fixed-point conversion.
    voice->setSampleRate(INT_MAX);
    // The ratio is held between 0 and 8. Unbounded, INT_MAX / 32000 is about 67109, too large for
    // the 16 integer bits.
    EXPECT_TRUE(recorded(voiceCall("AXSetVoiceSrc", vpb, std::to_string(8 << 16))));
    voice->setSampleRate(-5);
    EXPECT_TRUE(recorded(voiceCall("AXSetVoiceSrc", vpb, "0")));
    // Values that are not numbers: the volume is silence, the pan the centre.
    AXHostClearCalls();
    voice->setVolume(ClVector2d(NAN, NAN));
    EXPECT_TRUE(recorded(voiceCall("MIXSetInput", vpb, "-904")));
    EXPECT_TRUE(recorded(voiceCall("MIXSetPan", vpb, "64")));

    ClAudioMachineMaster::setVolume(ClVector2d(-6.0f, -6.0f));
    // A level of -6 dB is a factor of about 0.5012, and 32768 times that rounds to 16423.
    EXPECT_EQ(AXGetMasterVolume(), 16423);
}

TEST_F(ClAudioMachineVoiceTest, AStopBeforeTheNextFrameReplacesTheStart)
{
    const Wave wave = toneWave();
    ClAudioMachineVoice_Wii_AX* voice = memoryVoice(wave);
    ASSERT_TRUE(voice->queueData(ClAudioMachineMemory::get(wave.mOffset), true));
    const AXVPB* vpb = voice->getDspVoice(0);
    voice->keyOn();
    voice->keyOff();
    // Both key calls fall between two mixer frames, so the pending start is dropped: the run
    // state, 1, is not sent even when frames pass, and the voice counts as idle.
    step(2);
    EXPECT_FALSE(recorded(voiceCall("AXSetVoiceState", vpb, "1")));
    EXPECT_TRUE(voice->isIdle());
    // Started, it runs only after the next mixer frame.
    ClAudioMachineVoice_Wii_AX* second = memoryVoice(wave);
    ASSERT_TRUE(second->queueData(ClAudioMachineMemory::get(wave.mOffset), true));
    second->keyOn();
    ClAudioVirtualMachine::tick();
    EXPECT_FALSE(recorded(voiceCall("AXSetVoiceState", second->getDspVoice(0), "1")));
    step();
    EXPECT_TRUE(recorded(voiceCall("AXSetVoiceState", second->getDspVoice(0), "1")));
}

TEST_F(ClAudioMachineVoiceTest, APositionalVoicePansByDirection)
{
    struct Case
    {
        ClVector3d mPosition;
        int mSpeakerMode;
        const char* mPan;
        const char* mSPan; // null: not sent
    };
    // A source at the listener's own position has no direction and gets the centre, 64, on both
    // axes. The front-to-back pan is expected in the surround cases but not in the stereo or mono
    // ones; straight ahead is 127. Mono still pans the voice itself fully to one side.
    const Case cases[] = {
        {ClVector3d(0.0f, 3.0f, 0.0f), ClAudioMachineMaster::SPEAKER_STEREO, "64", nullptr},
        {ClVector3d(100.0f, 0.0f, 0.0f), ClAudioMachineMaster::SPEAKER_STEREO, "127", nullptr},
        {ClVector3d(-100.0f, 0.0f, 0.0f), ClAudioMachineMaster::SPEAKER_MONO, "0", nullptr},
        {ClVector3d(0.0f, 0.0f, 0.0f), ClAudioMachineMaster::SPEAKER_SURROUND, "64", "64"},
        {ClVector3d(0.0f, 100.0f, 0.0f), ClAudioMachineMaster::SPEAKER_SURROUND, "64", "127"},
    };
    const Wave wave = toneWave();
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    const float up[3] = {0.0f, 0.0f, 1.0f};
    const float forward[3] = {0.0f, 1.0f, 0.0f};
    // The order is position, up, forward. All three are float arrays, so swapping the last two
    // would compile and turn the directions. With Y forward and Z up, right is +X: x = 100 pans to
    // 127 and x = -100 to 0.
    ClAudioVirtualMachine::setListener(origin, up, forward);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mPan);
        ClAudioMachineMaster::setSpeakerMode(ClAudioMachineMaster::EnSpeakerMode(c.mSpeakerMode));
        ClAudioMachineVoice_Wii_AX* voice = memoryVoice(wave, true);
        AXHostClearCalls();
        voice->setPosition(c.mPosition);
        EXPECT_TRUE(recorded(voiceCall("MIXSetPan", voice->getDspVoice(0), c.mPan)));
        if (c.mSPan)
        {
            EXPECT_TRUE(recorded(voiceCall("MIXSetSPan", voice->getDspVoice(0), c.mSPan)));
        }
        else
        {
            // The bare call name is searched, so a call for any voice would fail the test.
            EXPECT_FALSE(recordedPrefix("MIXSetSPan"));
        }
        voice->free();
    }
    // Non-positional voices ignore positions.
    ClAudioMachineVoice_Wii_AX* fixed = memoryVoice(wave, false);
    AXHostClearCalls();
    fixed->setPosition(ClVector3d(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(AXHostGetCallCount(), 0);
}

TEST_F(ClAudioMachineVoiceTest, AWaveHeaderThatDoesNotFitIsRefused)
{
    struct Case
    {
        const char* mName;
        int mField;
        uint32_t mValue;
    };
    // Header addresses count nibbles, two to a byte. The wave's 1400 samples are 100 frames, 800
    // bytes or 1600 nibbles, so 0x8000 (32768) and 0x10000 (65536) both lie far outside.
    const Case cases[] = {
        {"end past the data", DspAdpcmHeader::scEndAddress, 0x10000},
        {"loop past the end", DspAdpcmHeader::scLoopAddress, 0x8000},
        {"current past the end", DspAdpcmHeader::scCurrentAddress, 0x8000},
    };
    std::vector<uint8_t> bytes = writeDspAdpcm(dspTone(1000.0f, 8000.0f, 1400));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::vector<uint8_t> bad = bytes;
        QzWriteBE32(bad.data() + c.mField, c.mValue);
        const Wave wave = loadWave(bad);
        ClAudioMachineVoice_Wii_AX* voice = memoryVoice(wave);
        EXPECT_FALSE(voice->queueData(ClAudioMachineMemory::get(wave.mOffset), true));
        voice->free();
    }
    // Through a cue: the key-on gives the mixer voice back and retries, then ends.
    std::vector<uint8_t> bad = bytes;
    // This end address is so close to the top of the 32-bit range that adding 16 to it would wrap
    // to 0, and a bounds check made on such a sum would pass.
    QzWriteBE32(bad.data() + DspAdpcmHeader::scEndAddress, 0xFFFFFFF0u);
    const int cue = allocateCue(2, loadWave(bad));
    ClAudioVirtualMachine::keyOnCue(cue, 2);
    EXPECT_EQ(ClAudioMachineVoice::pool().getCount(), 0);
    step(4);
    ClAudioVirtualMachine::getCueIsIdle(cue, 2);
    EXPECT_TRUE(mHandler.mbIdle);
}

TEST_F(ClAudioMachineVoiceTest, AStereoStreamPansItsPairApart)
{
    ClAudioMachineVoice_Wii_AX* voice =
        ClAudioMachineVoice::allocate(2, 32000, ClAudioMachineVoice::TYPE_STREAM, 16384, true, false);
    ASSERT_NE(voice, nullptr);
    // A stereo block is the left channel's 8192 bytes followed by the right channel's, each with
    // its own header; together they make the 16384 bytes given to allocate.
    std::vector<uint8_t> block = streamHalf(8192, true, 500.0f);
    const std::vector<uint8_t> right = streamHalf(8192, true, 700.0f);
    block.insert(block.end(), right.begin(), right.end());
    ASSERT_TRUE(voice->queueData(block.data(), false));
    EXPECT_TRUE(recorded(voiceCall("MIXSetPan", voice->getDspVoice(0), "0")));
    EXPECT_TRUE(recorded(voiceCall("MIXSetPan", voice->getDspVoice(1), "127")));
}

// The right channel's header sets its own DSP voice's start: one that points
// outside the ring must not reach the mixer. A start that wraps below the ring
// would have the DSP decode the heap under it (freed memory, under ASan).
TEST_F(ClAudioMachineVoiceTest, AStereoStreamWhoseSecondHeaderDoesNotFitIsRefused)
{
    // 0x4000 is 16384 nibbles, the full size of one channel's 8192 bytes and so the first address
    // past them. The other two are negative offsets in unsigned form: 256 nibbles below the start,
    // and 2 * 1024 * 1024 nibbles, or 1 MiB, below it.
    for (const uint32_t current : {0x4000u, 0xFFFFFF00u, 0u - 2u * 1024u * 1024u})
    {
        SCOPED_TRACE(current);
        ClAudioMachineVoice_Wii_AX* voice =
            ClAudioMachineVoice::allocate(2, 32000, ClAudioMachineVoice::TYPE_STREAM, 16384, true, false);
        ASSERT_NE(voice, nullptr);
        std::vector<uint8_t> block = streamHalf(8192, true, 500.0f);
        std::vector<uint8_t> right = streamHalf(8192, true, 700.0f);
        QzWriteBE32(right.data() + DspAdpcmHeader::scCurrentAddress, current);
        block.insert(block.end(), right.begin(), right.end());
        const int before = logCount("stream header of channel 1 does not fit its 8192 bytes");
        EXPECT_FALSE(voice->queueData(block.data(), false));
        EXPECT_EQ(logCount("stream header of channel 1 does not fit its 8192 bytes"), before + 1);
        EXPECT_FALSE(recordedPrefix(voiceCall("AXSetVoiceAddr", voice->getDspVoice(1), "")));
        // Keying on after the refusal must not start the second channel, even once frames have
        // passed.
        voice->keyOn();
        step(4);
        EXPECT_EQ(AXGetVoiceState(voice->getDspVoice(1)), AX_PB_STATE_STOP);
        voice->free();
    }
}

TEST_F(ClAudioMachineVoiceTest, AStreamCrossesItsRingWithTheRightCounts)
{
    ClAudioMachineVoice_Wii_AX* voice =
        ClAudioMachineVoice::allocate(1, 32000, ClAudioMachineVoice::TYPE_STREAM, 16384, true, false);
    ASSERT_NE(voice, nullptr);
    const std::vector<uint8_t> first = streamHalf(16384, true, 500.0f);
    const std::vector<uint8_t> later = streamHalf(16384, false, 500.0f);
    ASSERT_TRUE(voice->queueData(first.data(), false));
    ASSERT_TRUE(voice->isQueueReady());
    ASSERT_TRUE(voice->queueData(later.data(), false));
    EXPECT_FALSE(voice->isQueueReady());
    EXPECT_FALSE(voice->queueData(later.data(), false)) << "both halves are full";
    voice->keyOn();
    // AX works with physical addresses, and cached main memory is mapped at 0x80000000, so
    // removing that base gives the ring's physical byte address.
    const uint32_t ring = QzToAddress(voice->getStreamBuffer()) - 0x80000000u;
    int frames = 0;
    int blocks = 2;
    int lastQueued = 2;
    int crossings = 0;
    // Half 0 then half 1, a new block into each half played, then the queue closes.
    while (!voice->isIdle() && frames < 800)
    {
        step();
        ++frames;
        // AX reports the address in nibbles; halved and taken relative to the ring, it becomes a
        // byte offset.
        const int cursor = int(AXGetVoiceCurrentAddr(voice->getDspVoice(0)) / 2 - ring);
        // A drop in the queued count means that a half has been played. The first crossing enters
        // half 1, at 16384 or beyond, and the second wraps to half 0, so odd crossings belong to
        // the upper half.
        if (voice->getQueued() < lastQueued)
        {
            ++crossings;
            EXPECT_EQ(cursor >= 16384, crossings % 2 == 1) << "crossing " << crossings;
        }
        if (voice->isQueueReady() && blocks < 4)
        {
            ASSERT_TRUE(voice->queueData(later.data(), false));
            ++blocks;
            if (blocks == 4)
            {
                voice->closeQueue();
            }
        }
        // Read after the refill, so that the next drop is measured against a count that includes
        // the new block.
        lastQueued = voice->getQueued();
        if (!voice->isIdle())
        {
            // The consumed bytes follow the cursor across the wrap.
            const int played = voice->getConsumedBytes();
            EXPECT_EQ(played % 32768, cursor) << "frame " << frames;
            // Eight bytes decode to 14 samples, which is 1.75 samples a byte.
            EXPECT_EQ(voice->getCurrentSampleCount(), int(std::floor(1.75 * played)));
        }
    }
    EXPECT_TRUE(voice->isIdle());
    // Four blocks of 16,384 bytes, the last followed by a half of silence.
    EXPECT_EQ(crossings, 4);
    // A step consumes 160 samples, or about 91 bytes, so the tolerance is less than two steps.
    EXPECT_NEAR(voice->getConsumedBytes(), 4 * 16384, 160);
}

TEST_F(ClAudioMachineVoiceTest, AStreamWithoutAFreeBufferIsRefused)
{
    const std::vector<uint8_t> first = streamHalf(16384, true, 500.0f);
    // The voices are not freed, so each one keeps its stream buffer and the loop uses up all
    // scStreamBuffers of them.
    for (int i = 0; i < ClAudioMachineVoice::scStreamBuffers; ++i)
    {
        ClAudioMachineVoice_Wii_AX* voice =
            ClAudioMachineVoice::allocate(1, 32000, ClAudioMachineVoice::TYPE_STREAM, 16384, true, false);
        ASSERT_TRUE(voice->queueData(first.data(), false));
    }
    ClAudioMachineVoice_Wii_AX* ninth =
        ClAudioMachineVoice::allocate(1, 32000, ClAudioMachineVoice::TYPE_STREAM, 16384, true, false);
    ASSERT_NE(ninth, nullptr);
    // Allocating a voice succeeds even with no buffer left; the shortage shows at the first
    // queueData, which returns false and leaves nothing queued.
    EXPECT_FALSE(ninth->queueData(first.data(), false));
    EXPECT_EQ(ninth->getQueued(), 0);
}

TEST_F(ClAudioMachineVoiceTest, RemoteVoicesFeedTheSpeakerStream)
{
    WPADHostSetSpeakerVolume(0);
    const Wave wave = toneWave(6400, true);
    ClAudioMachineVoice_Wii_AX* muted = memoryVoice(wave);
    muted->setPlayOnRemote(1);
    ASSERT_TRUE(muted->queueData(ClAudioMachineMemory::get(wave.mOffset), true));
    EXPECT_TRUE(recorded(voiceCall("AXSetVoiceRmtOn", muted->getDspVoice(0), "0")))
        << "the console's speaker volume is 0";
    muted->free();

    WPADHostSetSpeakerVolume(64);
    ClAudioMachineVoice_Wii_AX* voice =
        ClAudioMachineVoice::allocate(1, 32000, ClAudioMachineVoice::TYPE_MEMORY, wave.mSize, true, false);
    voice->setPlayOnRemote(1);
    ASSERT_TRUE(voice->queueData(ClAudioMachineMemory::get(wave.mOffset), true));
    EXPECT_TRUE(recorded(voiceCall("AXSetVoiceRmtOn", voice->getDspVoice(0), "1")));
    // A voice played on the remote is silenced on the main output: its fader gets -904, the value
    // also sent for a volume that is not a number.
    EXPECT_TRUE(recorded(voiceCall("MIXSetFader", voice->getDspVoice(0), "-904")));
    voice->keyOn();
    ClAudioMachine_Wii_AX::hostEnableSpeaker(0, true);
    step(40); // 200 ms: 30 speaker periods
    EXPECT_NEAR(int(WPADHostGetStreamSends(0)), 30, 1);
    EXPECT_EQ(WPADHostGetStreamBytes(0), 20u * WPADHostGetStreamSends(0));
    EXPECT_EQ(WPADHostGetStreamSends(1), 0u) << "speaker off";
}

TEST_F(ClAudioMachineVoiceTest, SpeakerModesMapToTheMixersModes)
{
    struct Case
    {
        int mMachineMode; // setSpeakerMode's argument
        uint32_t mAxMode;
        uint32_t mMixMode;
    };
    // Mono is set in MIX alone, while AX stays in stereo mode. A number without a mode of its own,
    // such as 7, falls back to stereo.
    const Case cases[] = {
        {0, AX_MODE_STEREO, MIX_SOUND_MODE_MONO},
        {1, AX_MODE_STEREO, MIX_SOUND_MODE_STEREO},
        {2, AX_MODE_DPL2, MIX_SOUND_MODE_DPL2},
        {7, AX_MODE_STEREO, MIX_SOUND_MODE_STEREO}, // the default mode
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mMachineMode);
        ClAudioVirtualMachine::setSpeakerMode(c.mMachineMode);
        EXPECT_EQ(AXGetMode(), c.mAxMode);
        EXPECT_EQ(MIXGetSoundMode(), c.mMixMode);
    }
}

TEST_F(ClAudioMachineVoiceTest, TheReverbGoesOnTheAuxBusOnceAndLaterOnlyChanges)
{
    ClAudioReverb reverb{};
    reverb.mTime = 1.5f;
    reverb.mMix = 0.5f;
    ClAudioMachineMaster::setReverb(&reverb);
    EXPECT_TRUE(ClAudioMachine_Wii_AX::hostIsReverbOn());
    // Kept to compare with the level after the second setReverb: building the effect again would
    // take more of the effects memory.
    const int fill = ClAudioMachine_Wii_AX::hostGetEffectsFill();
    EXPECT_GT(fill, 0);
    EXPECT_LE(fill, ClAudioMachine_Wii_AX::scEffectsMemorySize);
    AXAuxCallback callback = nullptr;
    void* context = nullptr;
    AXGetAuxACallback(&callback, &context);
    EXPECT_NE(callback, nullptr);
    reverb.mTime = 3.0f;
    ClAudioMachineMaster::setReverb(&reverb);
    EXPECT_EQ(ClAudioMachine_Wii_AX::hostGetEffectsFill(), fill) << "settings only";
    // The master returns the caller's own address, so the struct must stay alive for as long as it
    // is set.
    EXPECT_EQ(ClAudioMachineMaster::getReverb(), &reverb);
    ClAudioMachineMaster::setReverb(nullptr);
    // Passing null does not take the effect off the bus.
    EXPECT_TRUE(ClAudioMachine_Wii_AX::hostIsReverbOn());
}

TEST_F(ClAudioMachineVoiceTest, ABalancedMonoVoiceKeepsItsPanThroughItsSetUp)
{
    const Wave wave = toneWave();
    ClAudioMachineVoice_Wii_AX* voice = memoryVoice(wave);
    // The volume is set before queueData, whose set-up of the mixer channel starts from a centre
    // pan, so the balance has to be applied again after that.
    voice->setVolume(ClVector2d(-10.0f, -2.0f));
    AXHostClearCalls();
    ASSERT_TRUE(voice->queueData(ClAudioMachineMemory::get(wave.mOffset), true));
    // Reads the channel's final state instead of the log, where a centre pan sent after the right
    // one would go unnoticed.
    MIXHostChannel channel{};
    ASSERT_TRUE(MIXHostGetChannel(voice->getDspVoice(0), channel));
    EXPECT_EQ(channel.mPan, 79) << "the set-up's centre pan is replaced";
    EXPECT_EQ(channel.mInput, -60);
}

TEST_F(ClAudioMachineVoiceTest, AStereoStreamCountsTheSamplesOfBothChannels)
{
    ClAudioMachineVoice_Wii_AX* voice =
        ClAudioMachineVoice::allocate(2, 32000, ClAudioMachineVoice::TYPE_STREAM, 16384, true, false);
    ASSERT_NE(voice, nullptr);
    std::vector<uint8_t> block = streamHalf(8192, true, 500.0f);
    const std::vector<uint8_t> right = streamHalf(8192, true, 700.0f);
    block.insert(block.end(), right.begin(), right.end());
    ASSERT_TRUE(voice->queueData(block.data(), false));
    voice->keyOn();
    step(11); // ten frames played after the one that starts it
    // 1,600 samples a channel from the header's end (96 bytes in: 168 samples).
    EXPECT_NEAR(voice->getCurrentSampleCount(), 168 + 1600, 2 * AX_FRAME_SAMPLES);
}
