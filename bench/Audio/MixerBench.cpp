// The software mixer's cost per voice: 48 looping ADPCM voices decoded, run
// through the 4-tap converter, scaled and panned into one frame, against a
// plain float mix loop over the same count of already decoded samples.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/AX/AX.h"
#include "HostSdk/AX/MIX.h"
#include "HostSdk/OS/OSMemory.h"
#include "support/DspAdpcmWriter.h"

namespace
{
constexpr int scVoices = 48;

void startMixer(int voices)
{
    QzBenchOSInit();
    AXHostReset();
    AXHostSetOffline(true);
    AXInit();
    MIXInit();
    AXRegisterCallback([] { MIXUpdateSettings(); });
    DspAdpcmOptions loop;
    loop.mbLoop = true;
    const std::vector<uint8_t> wave = writeDspAdpcm(dspTone(440.0f, 6000.0f, 14 * 400), loop);
    auto* data = static_cast<uint8_t*>(OSAllocFromMEM1ArenaLo(uint32_t(wave.size()), 32));
    std::memcpy(data, wave.data(), wave.size());
    const OSHostRegion mem1 = OSHostGetMEM1Region();
    const uint32_t base = 2 * (mem1.mAddress - OS_MEM1_ADDRESS + uint32_t(data - mem1.mpBase) + 96);
    for (int i = 0; i < voices; ++i)
    {
        AXVPB* vpb = AXAcquireVoice(15, nullptr, nullptr);
        const AXPBADDR addr{1, AX_PB_FORMAT_ADPCM, base + 2, base + 2 + 400 * 16 - 3, base + 2};
        AXSetVoiceAddr(vpb, &addr);
        AXPBADPCM adpcm{};
        for (int c = 0; c < 16; ++c)
        {
            adpcm.a[c / 2][c % 2] = int16_t(wave[28 + 2 * c] << 8 | wave[29 + 2 * c]);
        }
        adpcm.pred_scale = wave[96];
        AXSetVoiceAdpcm(vpb, &adpcm);
        AXSetVoiceSrcType(vpb, AX_SRC_TYPE_4TAP);
        AXSetVoiceSrcRatio(vpb, 0.9f + 0.004f * float(i));
        MIXInitChannel(vpb, 0, -60, MIX_VOLUME_MIN, MIX_VOLUME_MIN, MIX_VOLUME_MIN, i * 127 / scVoices, 127, 0);
        AXSetVoiceState(vpb, AX_PB_STATE_RUN);
    }
}

void BM_MixerFrame48Voices(benchmark::State& state)
{
    startMixer(scVoices);
    for (auto _ : state)
    {
        AXHostStepFrames(1);
    }
    state.counters["voice_samples"] =
        benchmark::Counter(double(state.iterations()) * scVoices * AX_FRAME_SAMPLES, benchmark::Counter::kIsRate);
    AXQuit();
    AXHostReset();
}
BENCHMARK(BM_MixerFrame48Voices);

// A frame with no voice: what every frame costs whatever it mixes (the output's
// clamp and delivery, the remote speakers' ring, the frame callback, the
// published states and alarms). The cost per voice is the 48-voice frame less this.
void BM_MixerFrameNoVoices(benchmark::State& state)
{
    startMixer(0);
    for (auto _ : state)
    {
        AXHostStepFrames(1);
    }
    AXQuit();
    AXHostReset();
}
BENCHMARK(BM_MixerFrameNoVoices);

// The baseline: the same samples already decoded, only scaled and panned.
void BM_PlainFloatMix48Voices(benchmark::State& state)
{
    std::vector<float> samples(size_t(scVoices) * AX_FRAME_SAMPLES);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = float(int(i * 7919 % 20000) - 10000);
    }
    float gains[scVoices][2];
    for (int v = 0; v < scVoices; ++v)
    {
        gains[v][0] = 0.5f - 0.01f * float(v);
        gains[v][1] = 0.01f * float(v);
    }
    std::vector<int16_t> out(2 * AX_FRAME_SAMPLES);
    for (auto _ : state)
    {
        float left[AX_FRAME_SAMPLES] = {};
        float right[AX_FRAME_SAMPLES] = {};
        for (int v = 0; v < scVoices; ++v)
        {
            const float* s = samples.data() + size_t(v) * AX_FRAME_SAMPLES;
            for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
            {
                left[i] += s[i] * gains[v][0];
                right[i] += s[i] * gains[v][1];
            }
        }
        for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
        {
            out[2 * i] = int16_t(left[i]);
            out[2 * i + 1] = int16_t(right[i]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["voice_samples"] =
        benchmark::Counter(double(state.iterations()) * scVoices * AX_FRAME_SAMPLES, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainFloatMix48Voices);
} // namespace
