/*
 * Checks the vector and portable mixers against each other and the sample converter against a
 * reference formula. The first test plays one table of voices through the whole mixer twice, once
 * per mixer, and compares everything that came out, so the set-up has to be the same to the bit in
 * both runs. The second calls the converter directly with fixed steps and phases and measures its
 * distance from the cubic. Both choose the mixer through a global switch and put it back to the
 * vector side at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/AX/AXVoiceDsp.h"
#include "HostSdk/AX/MIX.h"
#include "HostSdk/OS/OSAlarm.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "support/DspAdpcmWriter.h"

namespace
{
// The casts matter: p[0] << 24 as a plain int would overflow for bytes from 0x80 up.
uint32_t readBE32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Repeatable noise: the same seed gives the same samples, which the comparison of two runs depends
// on.
std::vector<int16_t> noise(uint32_t count, uint32_t seed, int amplitude)
{
    std::vector<int16_t> pcm(count);
    for (int16_t& s : pcm)
    {
        seed = seed * 1664525u + 1013904223u;
        // The upper 16 bits are folded into -amplitude to +amplitude: amplitude 20000 takes the
        // remainder by 40001, 0 to 40000, and moves it down by 20000.
        const int v = int(seed >> 16) % (2 * amplitude + 1) - amplitude;
        s = int16_t(v > 32767 ? 32767 : v);
    }
    return pcm;
}

// One voice's wave and settings. Loop start and start sample count samples, not nibbles; mixCases
// turns the start into an address, and the encoder writes the loop's address into the wave's
// header.
struct VoiceCase
{
    const char* mName;
    std::vector<int16_t> mPcm;
    bool mbLoop;
    uint32_t mLoopStart;
    uint32_t mStartSample; // where playing starts
    float mRatio;          // 0: no converter
    uint16_t mType;
    int mPan;
    bool mbAux;
    bool mbRemote;
    bool mbWorstCoefficients; // every pair -1.0, -1.0 over random frames
    int16_t mFrac;            // the converter's phase and taps as handed over
};

// Lengths and loop points are chosen around the 14-sample ADPCM frame: 14 * 37 + 5 loops into the
// middle of frame 37, 14 * 20 to the start of frame 20. The short loop runs from sample 17 to 39,
// 23 samples, so at ratio 1.1 a mixer frame of 160 samples goes round it about seven times.
std::vector<VoiceCase> voiceCases()
{
    return {
        {"tone", dspTone(440.0f, 9000.0f, 14 * 300), true, 0, 0, 0.9f, AX_PB_TYPE_NORMAL, 20, false, false, false, 0},
        {"unity", dspTone(1200.0f, 12000.0f, 14 * 200), true, 0, 0, 1.0f, AX_PB_TYPE_NORMAL, 64, true, false, false, 0},
        {"quarter", noise(3000, 1, 20000), true, 700, 0, 0.25f, AX_PB_TYPE_NORMAL, 100, false, true, false, 0},
        {"pitched up", noise(5000, 2, 30000), true, 33, 3, 1.37f, AX_PB_TYPE_NORMAL, 0, false, false, false, 300},
        {"near double", dspTone(300.0f, 32767.0f, 6000), true, 14, 0, 1.9f, AX_PB_TYPE_NORMAL, 127, true, false, false,
         0},
        {"triple", noise(4000, 3, 32767), true, 0, 0, 3.3f, AX_PB_TYPE_NORMAL, 80, false, false, false, 0},
        {"capped", noise(9000, 4, 25000), true, 100, 0, 9.0f, AX_PB_TYPE_NORMAL, 40, false, false, false, 0},
        {"short loop", noise(40, 5, 16000), true, 17, 0, 1.1f, AX_PB_TYPE_NORMAL, 64, false, false, false, 0},
        {"one shot", dspTone(900.0f, 20000.0f, 1001), false, 0, 9, 1.05f, AX_PB_TYPE_NORMAL, 30, false, true, false, 0},
        {"one shot, no converter", dspTone(500.0f, 15000.0f, 777), false, 0, 0, 0.0f, AX_PB_TYPE_NORMAL, 90, true,
         false, false, 0},
        {"stream", noise(2800, 6, 12000), true, 0, 0, 0.97f, AX_PB_TYPE_STREAM, 64, false, false, false, 0},
        {"looping, no converter", noise(1500, 7, 30000), true, 5, 0, 0.0f, AX_PB_TYPE_NORMAL, 10, false, false, false,
         0},
        {"loop from mid-frame to a frame's end", noise(14 * 250, 10, 25000), true, 14 * 37 + 5, 0, 1.2f,
         AX_PB_TYPE_NORMAL, 50, false, false, false, 0},
        {"loop from a frame's start to its end", dspTone(700.0f, 20000.0f, 14 * 180), true, 14 * 20, 0, 0.95f,
         AX_PB_TYPE_NORMAL, 70, true, false, false, 0},
        {"worst coefficients", noise(2000, 8, 30000), true, 0, 0, 1.0f, AX_PB_TYPE_NORMAL, 64, false, false, true, 0},
        {"worst coefficients, pitched", noise(2000, 9, 30000), true, 0, 0, 0.8f, AX_PB_TYPE_NORMAL, 64, false, false,
         true, 0},
    };
}

// Every case on voices of their own, then again at other ratios, mixed for a
// while; the output, the speaker mix and where each voice ended, as bytes.
std::vector<int16_t> mixCases()
{
    // Time and mixing are put under the caller's control before AXInit, so frames are made by
    // AXHostStepFrames and not by a clock. That makes the two runs comparable.
    OSInit();
    AXHostReset();
    OSHostSetManualTime(true);
    AXHostSetOffline(true);
    AXInit();
    MIXInit();
    AXRegisterCallback([] { MIXUpdateSettings(); });
    AXRegisterAuxACallback(
        [](void* data, void*)
        {
            // The effect changes the two sides differently, so an aux return that was lost or
            // swapped between sides would alter the output. The buses hold integers, and both
            // divisions cut toward zero.
            int32_t** buses = static_cast<int32_t**>(data);
            for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
            {
                buses[0][i] /= 2;
                buses[1][i] = -buses[1][i] / 3;
            }
        },
        nullptr);
    AXHostCaptureOutput(true);
    std::vector<AXVPB*> voices;
    const std::vector<VoiceCase> cases = voiceCases();
    // The copies differ in input level, 0, -30 and -60, and in pitch, times 1.00, 1.13 and 1.26: a
    // ratio of 1.37 also plays at about 1.55 and 1.73.
    for (int copy = 0; copy < 3; ++copy)
    {
        for (const VoiceCase& c : cases)
        {
            DspAdpcmOptions options;
            options.mbLoop = c.mbLoop;
            options.mLoopStart = c.mLoopStart;
            const std::vector<uint8_t> wave = writeDspAdpcm(c.mPcm, options);
            // Voices address console memory, so the wave has to be copied into MEM1 and can't be
            // played from the vector.
            auto* data = static_cast<uint8_t*>(OSAllocFromMEM1ArenaLo(uint32_t(wave.size()), 32));
            std::memcpy(data, wave.data(), wave.size());
            if (c.mbWorstCoefficients)
            {
                // Just the frames after the header are overwritten, from a fixed seed, so both
                // runs decode the same random bytes. The loop and end addresses in the header stay
                // valid.
                uint32_t seed = 77;
                for (size_t i = DspAdpcmHeader::scSize; i < wave.size(); ++i)
                {
                    seed = seed * 1664525u + 1013904223u;
                    data[i] = uint8_t(seed >> 24);
                }
            }
            const OSHostRegion mem1 = OSHostGetMEM1Region();
            // Voice addresses count nibbles from the start of physical memory, hence the byte
            // offset times two. The header is skipped, so base is the first nibble of the first
            // frame.
            const uint32_t base =
                2 * (mem1.mAddress - OS_MEM1_ADDRESS + uint32_t(data - mem1.mpBase) + DspAdpcmHeader::scSize);
            AXVPB* vpb = AXAcquireVoice(15, nullptr, nullptr);
            // A missing voice fails the test but leaves the other cases running.
            if (!vpb)
            {
                ADD_FAILURE() << c.mName;
                continue;
            }
            // A frame is 8 bytes, 16 nibbles: two of predictor and scale, then 14 samples. Sample
            // 9 lies at nibble 11; sample 20 would be at 16 + 6 + 2 = 24.
            const uint32_t start = base + c.mStartSample / 14 * 16 + c.mStartSample % 14 + 2;
            // The header's loop and end addresses are nibble offsets from the first frame, so
            // adding base is all they need.
            const AXPBADDR addr{uint16_t(c.mbLoop), AX_PB_FORMAT_ADPCM,
                                base + readBE32(data + DspAdpcmHeader::scLoopAddress),
                                base + readBE32(data + DspAdpcmHeader::scEndAddress), start};
            AXSetVoiceAddr(vpb, &addr);
            AXSetVoiceType(vpb, c.mType);
            AXPBADPCM adpcm{};
            for (int i = 0; i < 16; ++i)
            {
                const uint8_t* p = data + DspAdpcmHeader::scCoefficients + 2 * i;
                adpcm.a[i / 2][i % 2] = c.mbWorstCoefficients ? int16_t(-32768) : int16_t(p[0] << 8 | p[1]);
            }
            // The decoder starts inside a frame and doesn't pass that frame's first byte, so
            // predictor and scale are handed over here. It is read after the random fill, to agree
            // with the bytes that will be played.
            adpcm.pred_scale = data[DspAdpcmHeader::scSize + c.mStartSample / 14 * 8];
            adpcm.yn1 = c.mbWorstCoefficients ? int16_t(-32768) : 0;
            adpcm.yn2 = adpcm.yn1;
            AXSetVoiceAdpcm(vpb, &adpcm);
            // The header fields are 16 bits, high byte first; the predictor and scale byte is the
            // low one, hence the + 1.
            const AXPBADPCMLOOP loop{
                data[DspAdpcmHeader::scLoopPredScale + 1],
                int16_t(data[DspAdpcmHeader::scLoopHistory1] << 8 | data[DspAdpcmHeader::scLoopHistory1 + 1]),
                int16_t(data[DspAdpcmHeader::scLoopHistory2] << 8 | data[DspAdpcmHeader::scLoopHistory2 + 1])};
            AXSetVoiceAdpcmLoop(vpb, &loop);
            // A ratio of 0 leaves the converter unset, so the voice starts without one.
            if (c.mRatio > 0.0f)
            {
                AXSetVoiceSrcType(vpb, AX_SRC_TYPE_4TAP);
                AXSetVoiceSrcRatio(vpb, c.mRatio * (1.0f + 0.13f * float(copy)));
                if (c.mFrac != 0)
                {
                    // The ratio as 16.16 fixed point, split into halves: 1.37 becomes 89784, which
                    // is 1 and 24248. This is the case's plain ratio, without the copy's factor.
                    const uint32_t ratio = uint32_t(c.mRatio * 65536.0f);
                    // A phase and taps that aren't zero make the first outputs depend on the state
                    // handed over, not just on the wave.
                    const AXPBSRC src{
                        uint16_t(ratio >> 16), uint16_t(ratio), uint16_t(c.mFrac), {1000, -2000, 3000, -4000}};
                    AXSetVoiceSrc(vpb, &src);
                }
            }
            MIXInitChannel(vpb, 0, -30 * copy, c.mbAux ? 0 : MIX_VOLUME_MIN, MIX_VOLUME_MIN, MIX_VOLUME_MIN, c.mPan,
                           127, 0);
            if (c.mbRemote)
            {
                const uint16_t gains[2 * AX_REMOTE_COUNT] = {0x8000, 0, 0x4000, 0, 0, 0, 0x2000, 0};
                AXSetVoiceRmtMix(vpb, gains);
                AXSetVoiceRmtOn(vpb, 1);
                MIXRmtSetVolumes(vpb, 0, 0, 0, -60, 0, 0, 0, 0, 0);
            }
            // Running comes last, when addresses, decoder state and mix are in place.
            AXSetVoiceState(vpb, AX_PB_STATE_RUN);
            voices.push_back(vpb);
        }
    }
    std::vector<int16_t> bytes;
    // Empties the captured output into bytes. Without this between rounds, the samples of several
    // rounds would have to fit the host's buffers.
    const auto drain = [&bytes]
    {
        int16_t pairs[2 * 512];
        // The count is in stereo pairs, so 2 * n values are kept; a count of 0 ends the loop.
        while (const uint32_t n = AXHostReadOutput(pairs, 512))
        {
            bytes.insert(bytes.end(), pairs, pairs + 2 * n);
        }
        int16_t remote[256];
        for (int c = 0; c < AX_REMOTE_COUNT; ++c)
        {
            const uint32_t n = AXRmtGetSamples(c, remote, 256);
            bytes.insert(bytes.end(), remote, remote + n);
        }
        // The read position has no channel argument, so it moves after the loop; moving it inside
        // would make later channels skip samples.
        AXRmtAdvancePtr(256);
    };
    // Six rounds of 25 frames are 150 frames, or 750 ms, long enough for the one-shots to end.
    for (int round = 0; round < 6; ++round)
    {
        AXHostStepFrames(25);
        drain();
        // Pitch changes move voices between the converter's ways.
        for (size_t v = 0; v < voices.size(); v += 3)
        {
            // Every third voice walks through six ratios from 0.5 to 2.35: voice 0 gets 0.5, 0.87,
            // 1.24 and so on, voice 3 starts at 1.61.
            AXSetVoiceSrcRatio(voices[v], 0.5f + 0.37f * float((v + size_t(round)) % 6));
        }
    }
    // The end address and state catch a voice that stopped or looped at a different sample even
    // where that can't be heard. The address is stored as two 16-bit halves, low half first.
    for (AXVPB* vpb : voices)
    {
        const uint32_t addr = AXGetVoiceCurrentAddr(vpb);
        bytes.push_back(int16_t(addr));
        bytes.push_back(int16_t(addr >> 16));
        bytes.push_back(int16_t(AXGetVoiceState(vpb)));
    }
    // The mixer is global, so this run is taken down before the next one sets it up again.
    AXQuit();
    AXHostReset();
    OSHostResetAlarms();
    OSHostSetManualTime(false);
    return bytes;
}
} // namespace

// The vector mixer and the portable one give the same bytes for every voice
// shape: pitches on both sides of the vector converter's reach, loops short
// and long, streams, one-shots ending mid-frame, clamping coefficients.
TEST(AXMixerPaths, VectorAndPortableMixesMatch)
{
    // Chosen before mixCases, whose AXHostReset has to leave the switch alone; otherwise both runs
    // would use the same mixer.
    AXHostSetPortableMixer(true);
    const std::vector<int16_t> portable = mixCases();
    AXHostSetPortableMixer(false);
    const std::vector<int16_t> vector = mixCases();
    ASSERT_EQ(portable.size(), vector.size());
    // Compared as a bool, so a mismatch doesn't print both vectors in full.
    EXPECT_TRUE(portable == vector);
    // Two silent runs would match as well, so more than 10000 loud samples are required.
    EXPECT_GT(std::count_if(vector.begin(), vector.end(), [](int16_t s) { return s > 4000 || s < -4000; }), 10000);
}

// The converter on both paths against the 4-tap table's cubic worked out
// plainly in double: taps at full scale, every way the vector path picks
// them, and a step past its reach. The Horner form only rounds (a few
// thousandths of a sample step at full scale).
TEST(AXMixerPaths, TheConverterStaysWithinAFractionOfASampleStepOfItsCubic)
{
    // Step and phase are 16.16 fixed point: 0x10000 is 1.0, 0xE666 about 0.9, 0x13333 about 1.2,
    // 0x1B000 is 1.6875.
    struct StepCase
    {
        const char* mName;
        uint32_t mStep;
        uint32_t mPhase;
    };
    const StepCase cases[] = {
        {"unit", 0x10000, 0x3456}, {"narrow", 0xE666, 0xFFFF}, {"middle", 0x13333, 0x0100},
        {"wide", 0x1B000, 0x8000},  {"portable reach", 0x30000, 0x1234}, {"whole fractions", 0x18000, 0x2000},
    };
    // The buffer has to cover the longest walk: 160 outputs at step 3.0 end at index 480, and the
    // cubic reads three values further.
    std::vector<float> values(AX_DSP_FRONT + 4 + AX_DSP_MAX_RUN + 2 * AX_DSP_MARGIN);
    uint32_t seed = 7;
    for (float& v : values)
    {
        seed = seed * 1664525u + 1013904223u;
        v = float(int(seed >> 16) % 65536 - 32768);
    }
    for (bool portable : {true, false})
    {
        AXHostSetPortableMixer(portable);
        for (const StepCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.mName) + (portable ? " portable" : " vector"));
            float out[AX_FRAME_SAMPLES];
            // Mixed in as the mixer's own loop adds (unfused), when the path mixes.
            float left[AX_FRAME_SAMPLES];
            float right[AX_FRAME_SAMPLES];
            // Starting values other than zero show whether the converter adds to the buffers or
            // overwrites them.
            std::fill(std::begin(left), std::end(left), 0.3f);
            std::fill(std::begin(right), std::end(right), -7.1f);
            const AXDspMix mix{left, right, 0.7f, 0.45f, true};
            // The return value says whether the converter did the mixing; if not, left and right
            // aren't checked.
            if (AXDspConvert(values.data(), c.mStep, c.mPhase, out, &mix))
            {
                for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
                {
                    // Exact equality needs the product rounded before the sum; a fused
                    // multiply-add could differ in the last bit.
                    const float product[2] = {out[i] * 0.7f, out[i] * 0.45f};
                    ASSERT_EQ(left[i], 0.3f + product[0]) << i;
                    ASSERT_EQ(right[i], -7.1f + product[1]) << i;
                }
            }
            double worst = 0.0;
            uint32_t position = c.mPhase;
            for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
            {
                // The position moves before the read, so the first output is one step past the
                // phase: 0x3456 + 0x10000 gives index 1 and fraction 0x3456.
                position += c.mStep;
                const float* x = values.data() + (position >> 16);
                // The fraction is cut to 8 bits, the table's 256 phases: 0x3456 becomes 0x34, so t
                // is 52 / 256. With the full fraction the reference would differ from the table by
                // more than rounding.
                const double t = double((position & 0xFFFF) >> 8) / 256.0;
                const double t2 = t * t;
                const double t3 = t2 * t;
                // A Catmull-Rom cubic through x[1] and x[2], with weights that add up to 1. At t =
                // 0 it returns x[1]; at t = 0.5 the weights are -0.0625, 0.5625, 0.5625 and
                // -0.0625.
                const double reference = 0.5 * ((-t3 + 2.0 * t2 - t) * x[0] + (3.0 * t3 - 5.0 * t2 + 2.0) * x[1] +
                                                (-3.0 * t3 + 4.0 * t2 + t) * x[2] + (t3 - t2) * x[3]);
                worst = std::max(worst, std::fabs(double(out[i]) - reference));
            }
            EXPECT_LT(worst, 1.0 / 64.0);
        }
    }
    AXHostSetPortableMixer(false);
}
