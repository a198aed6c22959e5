/*
 * Tests the host's audio library from the ADPCM codec up to the complete mixer. The codec tests
 * decode encoded waves directly. The mixer tests copy a wave into console memory, start a voice on
 * it, step a number of 5 ms frames on the test's own thread and look at the captured stereo pairs.
 * The last group leaves the mixer on its own thread and checks that the frames made follow console
 * time, with manual time deciding how many are due. Output is 32000 Hz, so a frame is 160 pairs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/AX/AXAdpcm.h"
#include "HostSdk/AX/AXFX.h"
#include "HostSdk/AX/AXOutput.h"
#include "HostSdk/AX/MIX.h"
#include "HostSdk/AX/WENC.h"
#include "HostSdk/OS/OSAlarm.h"
#include "HostSdk/OS/OSInterrupt.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/VI/VI.h"
#include "support/DspAdpcmWriter.h"

namespace
{
// Decodes the first count samples from a zero history, as a voice playing from the start would.
// The coefficients are eight pairs of big-endian 16-bit values in the header; the frames follow
// it.
std::vector<int16_t> decodeWave(const std::vector<uint8_t>& wave, uint32_t count)
{
    int16_t coefs[8][2];
    for (int i = 0; i < 16; ++i)
    {
        const uint8_t* p = wave.data() + DspAdpcmHeader::scCoefficients + 2 * i;
        coefs[i / 2][i % 2] = int16_t(p[0] << 8 | p[1]);
    }
    AXAdpcmHistory history{0, 0};
    std::vector<int16_t> out(count);
    AXAdpcmDecode(coefs, wave.data() + DspAdpcmHeader::scSize, count, history, out.data());
    return out;
}

// The level of a, or with b the size of their difference. b must be at least as long as a; an
// empty a gives 0 instead of a division by zero.
double rms(const std::vector<int16_t>& a, const std::vector<int16_t>* b = nullptr)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const double d = double(a[i]) - (b ? double((*b)[i]) : 0.0);
        sum += d * d;
    }
    return a.empty() ? 0.0 : std::sqrt(sum / double(a.size()));
}

uint32_t readBE32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Cycles of one channel of captured pairs: rises from below -500 to above +500.
int crossings(const std::vector<int16_t>& pairs, int channel)
{
    int n = 0;
    bool low = false;
    for (size_t i = size_t(channel); i < pairs.size(); i += 2)
    {
        // Values between the two limits leave low as it is, so ripple around zero can't count one
        // cycle twice.
        if (pairs[i] < -500)
        {
            low = true;
        }
        else if (pairs[i] > 500 && low)
        {
            low = false;
            ++n;
        }
    }
    return n;
}
} // namespace

// The round trip through our encoder and the mixer's decoder, within a stated error.
TEST(AXAdpcm, EncodedWavesDecodeWithinTheirError)
{
    struct Case
    {
        const char* mName;
        std::vector<int16_t> mPcm;
        double mMaxRmsError; // relative to full scale 32768
    };
    std::vector<int16_t> square(2800);
    for (size_t i = 0; i < square.size(); ++i)
    {
        // Jumps over the full range every 40 samples, which a predictor follows badly; hence the
        // wide limit of 0.05 for this case.
        square[i] = (i / 40) % 2 ? 32767 : -32768;
    }
    // The limits are shares of full scale: 0.002 allows an error of about 65 steps, while 0.0
    // makes silence come back exactly.
    const Case cases[] = {
        {"tone", dspTone(440.0f, 12000.0f, 2800), 0.002},
        {"silence", std::vector<int16_t>(700, 0), 0.0},
        {"full-scale tone", dspTone(1000.0f, 32767.0f, 2800), 0.004},
        {"full-scale square", square, 0.05},
        {"odd length", dspTone(3000.0f, 8000.0f, 101), 0.01},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const std::vector<uint8_t> wave = writeDspAdpcm(c.mPcm);
        // A part frame takes a whole one: 101 samples need (101 + 13) / 14 = 8 frames, 64 bytes
        // after the header.
        ASSERT_EQ(wave.size(), DspAdpcmHeader::scSize + (c.mPcm.size() + 13) / 14 * 8);
        const std::vector<int16_t> decoded = decodeWave(wave, uint32_t(c.mPcm.size()));
        EXPECT_LE(rms(decoded, &c.mPcm), c.mMaxRmsError * 32768.0);
    }
}

// A loop's context is what the decoder holds at the loop start.
TEST(AXAdpcm, TheLoopContextMatchesTheDecodedHistory)
{
    // The four starts are the first sample, a frame's start, the middle of a frame and the wave's
    // last sample.
    for (uint32_t loopStart : {0u, 14u, 100u, 1399u})
    {
        SCOPED_TRACE(loopStart);
        DspAdpcmOptions options;
        options.mbLoop = true;
        options.mLoopStart = loopStart;
        const std::vector<int16_t> pcm = dspTone(700.0f, 9000.0f, 1400);
        const std::vector<uint8_t> wave = writeDspAdpcm(pcm, options);
        // Decoding stops just before the loop start, so the last two samples are the history
        // wanted there. At 0 the result is empty, hence the conditions below.
        const std::vector<int16_t> decoded = decodeWave(wave, loopStart);
        const auto field = [&wave](int at) { return int16_t(wave[size_t(at)] << 8 | wave[size_t(at) + 1]); };
        EXPECT_EQ(field(DspAdpcmHeader::scLoopHistory1), loopStart > 0 ? decoded[loopStart - 1] : 0);
        EXPECT_EQ(field(DspAdpcmHeader::scLoopHistory2), loopStart > 1 ? decoded[loopStart - 2] : 0);
        // The field holds the first byte of the frame with the loop start: sample 100 is in frame
        // 7, whose byte is 56 past the header.
        EXPECT_EQ(field(DspAdpcmHeader::scLoopPredScale), wave[DspAdpcmHeader::scSize + loopStart / 14 * 8]);
        // Sample 100 is the third of frame 7, so its nibble is 7 * 16 + 2 + 2 = 116.
        EXPECT_EQ(readBE32(wave.data() + DspAdpcmHeader::scLoopAddress), loopStart / 14 * 16 + loopStart % 14 + 2);
        // The end address names the last sample itself, not the one after it: sample 1399 is 99 *
        // 16 + 13 + 2 = 1599.
        EXPECT_EQ(readBE32(wave.data() + DspAdpcmHeader::scEndAddress), 1399u / 14 * 16 + 1399u % 14 + 2);
    }
}

TEST(AXAdpcm, PredictorIndexStaysInsideTheTable)
{
    // Bit 7 of the predictor/scale byte is not part of the index.
    int16_t coefs[8][2] = {};
    // 2048 is 1.0 in the coefficients' fixed point, so a zero nibble repeats the last sample, 100.
    // The other pairs are zero, so a wrong index would give 0.
    coefs[7][0] = 2048;
    AXAdpcmHistory high{100, 0};
    AXAdpcmHistory low{100, 0};
    EXPECT_EQ(AXAdpcmDecodeSample(coefs, 0xF0, 0, high), AXAdpcmDecodeSample(coefs, 0x70, 0, low));
    EXPECT_EQ(high.yn1, 100);
}

TEST(WENC, SpeakerBlocksRoundTrip)
{
    const std::vector<int16_t> tone = dspTone(400.0f, 10000.0f, 400, 6000);
    // Encoder and decoder carry their state from block to block and so live outside the loop; the
    // first block's flag starts both afresh.
    WENCInfo encoder{}, decoder{};
    std::vector<int16_t> decoded(tone.size());
    for (size_t block = 0; block < tone.size() / 40; ++block)
    {
        uint8_t bytes[20];
        const uint32_t flag = block == 0 ? WENC_FLAG_FIRST : WENC_FLAG_CONT;
        // Two samples go into a byte: 40 samples make 20 bytes, and the 400 samples make ten
        // blocks.
        ASSERT_EQ(WENCGetEncodeData(&encoder, flag, tone.data() + block * 40, 40, bytes), 20);
        WENCHostDecode(&decoder, flag, bytes, 40, decoded.data() + block * 40);
    }
    EXPECT_LT(rms(decoded, &tone), 0.1 * 10000.0);
}

// Voices over console memory, mixed by stepping frames on the test's thread.
class AXMixerTest : public testing::Test
{
protected:
    // Manual time and offline mode are set before AXInit; without offline mode the mixer would run
    // on a thread of its own, as in AXMixerThreadTest. MIXUpdateSettings is registered because MIX
    // levels reach the voices through the frame callback.
    void SetUp() override
    {
        OSInit();
        AXHostReset();
        OSHostSetManualTime(true);
        AXHostSetOffline(true);
        AXInit();
        MIXInit();
        AXRegisterCallback([] { MIXUpdateSettings(); });
        AXHostCaptureOutput(true);
    }
    // The audio library goes first and the clock last, so nothing is mixed on real time while the
    // rest is taken down.
    void TearDown() override
    {
        AXQuit();
        AXHostReset();
        OSHostResetAlarms();
        OSHostSetManualTime(false);
    }

    // The wave copied into MEM1; the voice set up to play it from the start.
    AXVPB* playWave(const std::vector<uint8_t>& wave, bool loop, int pan, uint32_t priority = 15)
    {
        // Voices read console memory, so the wave is copied out of the vector, which may be gone
        // while the voice still plays.
        uint8_t* data = static_cast<uint8_t*>(OSAllocFromMEM1ArenaLo(uint32_t(wave.size()), 32));
        std::memcpy(data, wave.data(), wave.size());
        const OSHostRegion mem1 = OSHostGetMEM1Region();
        // The host pointer turned into a physical console address: the offset within the region
        // plus the region's own distance from the start of MEM1.
        const uint32_t physical = mem1.mAddress - OS_MEM1_ADDRESS + uint32_t(data - mem1.mpBase);
        // Addresses count nibbles, two to a byte, and leave out the header.
        const uint32_t base = 2 * (physical + DspAdpcmHeader::scSize);
        AXVPB* vpb = AXAcquireVoice(priority, nullptr, nullptr);
        // base + 2 is the first sample: the first two nibbles of a frame hold predictor and scale,
        // which are handed over in pred_scale below.
        AXPBADDR addr{uint16_t(loop), AX_PB_FORMAT_ADPCM, base + readBE32(data + DspAdpcmHeader::scLoopAddress),
                      base + readBE32(data + DspAdpcmHeader::scEndAddress), base + 2};
        AXSetVoiceAddr(vpb, &addr);
        AXPBADPCM adpcm{};
        for (int i = 0; i < 16; ++i)
        {
            const uint8_t* p = data + DspAdpcmHeader::scCoefficients + 2 * i;
            adpcm.a[i / 2][i % 2] = int16_t(p[0] << 8 | p[1]);
        }
        adpcm.pred_scale = data[DspAdpcmHeader::scPredScale + 1];
        AXSetVoiceAdpcm(vpb, &adpcm);
        // A zero history fits a loop back to the first sample. A wave that loops further in needs
        // the history from its header.
        const AXPBADPCMLOOP context{data[DspAdpcmHeader::scLoopPredScale + 1], 0, 0};
        AXSetVoiceAdpcmLoop(vpb, &context);
        MIXInitChannel(vpb, 0, 0, MIX_VOLUME_MIN, MIX_VOLUME_MIN, MIX_VOLUME_MIN, pan, 127, 0);
        AXSetVoiceState(vpb, AX_PB_STATE_RUN);
        return vpb;
    }

    // Takes up to pairs stereo pairs out of the capture; the result is shortened to what was
    // there, so a later call sees just newer output.
    std::vector<int16_t> read(uint32_t pairs)
    {
        std::vector<int16_t> out(2 * pairs);
        out.resize(2 * AXHostReadOutput(out.data(), pairs));
        return out;
    }
};

TEST_F(AXMixerTest, AVoicePlaysItsWavePannedAndStopsAtItsEnd)
{
    // 1600 samples are 50 ms, or ten frames; stepping 20 leaves ten more in which the voice has to
    // be silent.
    const std::vector<int16_t> tone = dspTone(1000.0f, 10000.0f, 1600);
    AXVPB* vpb = playWave(writeDspAdpcm(tone), false, 0);
    AXHostStepFrames(20);
    const std::vector<int16_t> out = read(20 * AX_FRAME_SAMPLES);
    ASSERT_EQ(out.size(), 2u * 20 * AX_FRAME_SAMPLES);
    // Full left: 1000 Hz for the 50 ms the wave lasts, nothing on the right.
    EXPECT_NEAR(crossings(out, 0), 50, 1);
    EXPECT_EQ(crossings(out, 1), 0);
    EXPECT_EQ(out[2 * 1700], 0) << "silent after the wave's end";
    EXPECT_EQ(AXGetVoiceState(vpb), AX_PB_STATE_STOP);
}

TEST_F(AXMixerTest, TheConverterPlaysAHalfRateWaveAtItsPitch)
{
    // 500 Hz recorded at 16 kHz: ratio 0.5 keeps it at 500 Hz.
    const std::vector<int16_t> tone = dspTone(500.0f, 10000.0f, 16000, 16000);
    AXVPB* vpb = playWave(writeDspAdpcm(tone), false, 64);
    // The ratio is 16.16 in two halves: 0 and 0x8000 are 0.5, half a source sample for each output
    // sample.
    AXPBSRC src{0, 0x8000, 0, {}};
    AXSetVoiceSrcType(vpb, AX_SRC_TYPE_4TAP);
    AXSetVoiceSrc(vpb, &src);
    // A fifth of a second is 6400 pairs and uses 3200 of the 16000 source samples, so the wave
    // doesn't end; 500 Hz gives 100 cycles.
    AXHostStepFrames(AX_FRAMES_PER_SECOND / 5);
    const std::vector<int16_t> out = read(AX_SAMPLE_RATE / 5);
    EXPECT_NEAR(crossings(out, 0), 100, 1);
    EXPECT_NEAR(crossings(out, 1), 100, 1);
}

TEST_F(AXMixerTest, ALoopingVoiceGoesOnAndMixUpdatesWaitForTheFrame)
{
    // 320 samples hold exactly ten cycles, so the loop joins without a jump. Ten frames go round
    // it five times, for 50 cycles.
    const std::vector<int16_t> tone = dspTone(1000.0f, 10000.0f, 320);
    DspAdpcmOptions loop;
    loop.mbLoop = true;
    AXVPB* vpb = playWave(writeDspAdpcm(tone, loop), true, 127);
    AXHostStepFrames(10);
    const std::vector<int16_t> out = read(10 * AX_FRAME_SAMPLES);
    EXPECT_NEAR(crossings(out, 1), 50, 2);
    EXPECT_EQ(AXGetVoiceState(vpb), AX_PB_STATE_RUN);
    // A level set between frames is not heard before the next frame's update.
    MIXSetInput(vpb, MIX_VOLUME_MIN);
    // The earlier read took what was captured, so the next one measures this frame alone.
    AXHostStepFrames(1);
    EXPECT_LT(rms(read(AX_FRAME_SAMPLES)), 1.0);
}

TEST_F(AXMixerTest, AnAddressOutsideConsoleMemoryIsRefused)
{
    AXVPB* vpb = AXAcquireVoice(15, nullptr, nullptr);
    // Physical 24 MiB lies between the arenas.
    const uint32_t gap = 2 * OS_MEM1_SIZE;
    // The fields are loop flag, format, loop address, end address and current address. The first
    // case lies wholly in the gap, while the second starts at a valid address and just its end is
    // outside.
    const AXPBADDR cases[] = {
        {0, AX_PB_FORMAT_ADPCM, 0, gap + 64, gap + 2},
        {0, AX_PB_FORMAT_ADPCM, 0, gap + 30, 0x10}, // runs off the end of MEM1
        {1, AX_PB_FORMAT_ADPCM, 0x20, 0x10, 0x02},  // loop after the end
        {0, 99, 0, 0x40, 0x02},                     // not ADPCM
    };
    for (const AXPBADDR& addr : cases)
    {
        AXSetVoiceAddr(vpb, &addr);
        AXSetVoiceState(vpb, AX_PB_STATE_RUN);
        // The request to run is refused at once, before a frame is mixed.
        EXPECT_EQ(AXGetVoiceState(vpb), AX_PB_STATE_STOP);
    }
    AXHostStepFrames(2);
    EXPECT_LT(rms(read(2 * AX_FRAME_SAMPLES)), 1.0);
}

TEST_F(AXMixerTest, AcquiringTakesTheLeastImportantVoiceWhenAllAreOut)
{
    // The callback is a plain function pointer, so its lambda can't capture and the result goes
    // through a static.
    static AXVPB* sDropped = nullptr;
    std::vector<AXVPB*> voices;
    for (int i = 0; i < AX_MAX_VOICES; ++i)
    {
        // Voice 10 gets priority 14 and the others 15, which makes it the one voice to be taken
        // first.
        voices.push_back(AXAcquireVoice(
            i == 10 ? 14 : 15, [](void* vpb) { sDropped = static_cast<AXVPB*>(vpb); }, nullptr));
        ASSERT_NE(voices.back(), nullptr);
    }
    // A voice is taken from lower priorities, not from equal ones: 14 can't displace voice 10, but
    // 31 below can.
    EXPECT_EQ(AXAcquireVoice(14, nullptr, nullptr), nullptr) << "none below 14";
    sDropped = nullptr;
    EXPECT_EQ(AXAcquireVoice(31, nullptr, nullptr), voices[10]);
    EXPECT_EQ(sDropped, voices[10]);
    // The host hook takes one away as the mixer would.
    sDropped = nullptr;
    AXHostDropVoice(voices[3]);
    EXPECT_EQ(sDropped, voices[3]);
    EXPECT_EQ(voices[3]->priority, AX_PRIORITY_FREE);
}

TEST_F(AXMixerTest, ReverbLeavesATailAndTakesItsMemoryFromTheHooks)
{
    static std::vector<uint8_t> sMemory(256 * 1024);
    static size_t sFill = 0;
    // The static outlives the test, so it is cleared for repeated runs in one process.
    sFill = 0;
    AXFXSetHooks(
        [](uint32_t size) -> void*
        {
            // Hands out the buffer from front to back, with sizes rounded up to 8: 13 bytes take
            // 16. A request past the end gets null. Freeing any block empties the whole buffer,
            // which suits a single effect shut down as a whole.
            void* p = sMemory.data() + sFill;
            sFill += (size + 7) & ~7u;
            return sFill <= sMemory.size() ? p : nullptr;
        },
        [](void*) { sFill = 0; });
    AXFX_REVERBHI reverb{0.02f, 2.0f, 0.5f, 0.3f, 0.1f, 0.8f, nullptr};
    ASSERT_TRUE(AXFXReverbHiInit(&reverb));
    EXPECT_GT(sFill, 0u);
    AXRegisterAuxACallback(AXFXReverbHiCallback, &reverb);
    AXVPB* vpb = playWave(writeDspAdpcm(dspTone(700.0f, 12000.0f, 1600)), false, 64);
    // playWave leaves the aux send at its minimum; without this the reverb would get no input.
    MIXSetAuxA(vpb, 0);
    AXHostStepFrames(20);
    const std::vector<int16_t> out = read(20 * AX_FRAME_SAMPLES);
    // The dry wave ends at 50 ms; the reverb is still heard at 80 ms.
    const std::vector<int16_t> tail(out.begin() + 2 * 2560, out.begin() + 2 * 3200);
    EXPECT_GT(rms(tail), 20.0);
    // The callback goes before the shutdown, as a frame mixed in between would run the reverb on
    // memory already given back.
    AXRegisterAuxACallback(nullptr, nullptr);
    EXPECT_TRUE(AXFXReverbHiShutdown(&reverb));
    EXPECT_EQ(sFill, 0u);
}

// Pan 0 is full left in stereo, so equal sides can't come from the pan. The level check at the end
// rules out two silent sides.
TEST_F(AXMixerTest, MonoModeSendsBothSidesTheSame)
{
    MIXSetSoundMode(MIX_SOUND_MODE_MONO);
    playWave(writeDspAdpcm(dspTone(1000.0f, 10000.0f, 800)), false, 0);
    AXHostStepFrames(4);
    const std::vector<int16_t> out = read(4 * AX_FRAME_SAMPLES);
    for (size_t i = 0; i < out.size(); i += 2)
    {
        ASSERT_EQ(out[i], out[i + 1]);
    }
    EXPECT_GT(rms(out), 1000.0);
}

TEST_F(AXMixerTest, AlarmsFireAtTheFramesThatReachThem)
{
    static int sFired = 0;
    sFired = 0;
    // The alarm lives on the stack, so it has to be cancelled before the test returns.
    OSAlarm alarm;
    OSCreateAlarm(&alarm);
    // Every 6.667 ms from now: frames of 5 ms reach it at 10, 15, 20, 30 ms ...
    OSSetPeriodicAlarm(&alarm, OSGetTime(), OSNanosecondsToTicks(6666667), [](OSAlarm*, OSContext*) { ++sFired; });
    // Three periods are 20.000001 ms, so the firing at 20 ms counts on the conversion to ticks
    // rounding the period down.
    AXHostStepFrames(4); // 20 ms: 0, 6.7, 13.3 and 20 ms have passed
    EXPECT_EQ(sFired, 4);
    OSCancelAlarm(&alarm);
    AXHostStepFrames(4);
    EXPECT_EQ(sFired, 4);
}

TEST_F(AXMixerTest, TheWavFileHoldsItsSizesAfterEachFlush)
{
    // The process id keeps test processes running at the same time from writing one file.
    const std::string path = testing::TempDir() + "ax-mixer-" + std::to_string(getpid()) + ".wav";
    ASSERT_TRUE(AXHostOpenOutputFile(path.c_str()));
    playWave(writeDspAdpcm(dspTone(1000.0f, 10000.0f, 800)), false, 64);
    // The second pass finds a longer file, so sizes written once at opening or at the first flush
    // would fail.
    for (uint32_t frames : {3u, 5u})
    {
        AXHostStepFrames(frames);
        AXHostFlushOutput();
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // The buffer is larger than eight frames with their header, so the read gets the whole
        // file and bytes.size() is its length.
        std::vector<uint8_t> bytes(1 << 16);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        ASSERT_GE(bytes.size(), 44u);
        // A plain WAV header is 44 bytes, with the data size, little-endian, at offset 40. The
        // RIFF size at offset 4 leaves out its own first 8 bytes, hence data + 36.
        const uint32_t data = uint32_t(bytes[40] | bytes[41] << 8 | bytes[42] << 16 | bytes[43] << 24);
        EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
        EXPECT_EQ(data, bytes.size() - 44);
        EXPECT_EQ(uint32_t(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24), data + 36);
        // The sample rate at offset 24; 32000 fits in 16 bits, so two bytes are enough.
        EXPECT_EQ(bytes[24] | bytes[25] << 8, 32000 & 0xFFFF);
    }
    uint64_t pairs = 0;
    EXPECT_TRUE(AXHostCloseOutput(&pairs));
    EXPECT_EQ(pairs, 8u * AX_FRAME_SAMPLES);
    std::remove(path.c_str());
}

// The mixer on its own thread, on console time.
class AXMixerThreadTest : public testing::Test
{
protected:
    // Offline mode is left out, so AXInit starts the mixer's thread. Time stands at 0 until a test
    // moves it, so no frame is due before the callback is registered and the counter cleared.
    void SetUp() override
    {
        OSInit();
        AXHostReset();
        OSHostSetManualTime(true);
        OSHostSetTime(0);
        AXInit();
        AXRegisterCallback([] { ++sCallbacks; });
        sCallbacks = 0;
    }
    void TearDown() override
    {
        AXQuit();
        AXHostReset();
        OSHostSetManualTime(false);
    }

    // Atomic because the mixer's thread may add to it while the test reads, and static because the
    // callback can't capture.
    static inline std::atomic<int> sCallbacks{0};
};

TEST_F(AXMixerThreadTest, EachRetraceWaitReturnsWithTheFramesConsoleTimeReached)
{
    for (int field = 1; field <= 12; ++field)
    {
        VIWaitForRetrace();
        // Field n ends at n * 1001 / 60000 s, and the division by 5 ms in ticks drops the
        // unfinished frame: field 1 at 16.68 ms gives 3 frames, field 2 gives 6, field 3 at 50.05
        // ms gives 10. Multiplying first, in 64 bits, keeps the fraction.
        const uint64_t expected =
            uint64_t(field) * OSTime(OS_TIMER_CLOCK) * 1001 / 60000 / (OS_TIMER_CLOCK / AX_FRAMES_PER_SECOND);
        ASSERT_EQ(AXHostGetFrameCount(), expected) << "field " << field;
    }
    EXPECT_EQ(uint64_t(sCallbacks.load()), AXHostGetFrameCount());
}

TEST_F(AXMixerThreadTest, DisabledInterruptsHoldTheMixerBack)
{
    const bool enabled = OSDisableInterrupts();
    OSHostAdvanceTicks(OSMillisecondsToTicks(50));
    // Real time, not console time: it gives the thread several polls in which it could wrongly
    // start on the ten frames now due.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(sCallbacks.load(), 0) << "no frame callback while interrupts are off";
    // The earlier state is restored instead of interrupts simply being switched on, so the pair
    // also works inside another disabled section.
    OSRestoreInterrupts(enabled);
    // Waits for the frames held back, so the counts below don't race with the thread.
    AXHostSettle();
    EXPECT_EQ(AXHostGetFrameCount(), 10u);
    EXPECT_EQ(sCallbacks.load(), 10);
}

// A retrace wait makes the frames itself when the thread is idle; while the
// thread is at it (time moved without a wait), the wait waits for it. Either
// way every frame is made once.
TEST_F(AXMixerThreadTest, SettlingWhileTheThreadMixesMakesEachFrameOnce)
{
    uint64_t frames = 0;
    for (int round = 0; round < 30; ++round)
    {
        OSHostAdvanceTicks(OSMillisecondsToTicks(200));
        // 200 ms of console time are 40 frames of 5 ms.
        frames += 40;
        // Now and then the thread's poll (every 2 ms) finds the new time first.
        std::this_thread::sleep_for(std::chrono::microseconds(round % 3 * 1500));
        AXHostSettle();
        ASSERT_EQ(AXHostGetFrameCount(), frames) << "round " << round;
    }
    // Over 30 rounds that makes 1200 callbacks; a frame mixed by both the thread and the waiting
    // caller would show as one too many.
    EXPECT_EQ(uint64_t(sCallbacks.load()), frames);
}
