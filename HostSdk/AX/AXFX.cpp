/*
 * Turns the auxiliary bus into a stereo reverb, overwriting the dry samples with the wet signal
 * alone. Init carves one block from the hooks into delay lines, Settings turns the caller's fields
 * into coefficients, and the aux callback runs each sample through pre-delay, parallel combs and
 * serial all-passes, one chain per side. A changed field has no effect until Settings runs again.
 * Init, Settings and Shutdown change the shared state under the interrupt lock, which keeps them
 * apart from a callback run with interrupts taken.
 */
#include "HostSdk/AX/AXFX.h"

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSInterrupt.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int scCombs = 4;
constexpr int scAllpasses = 2;
// Unequal lengths keep the combs' echoes from falling together; 1116 samples is about 35 ms.
constexpr uint32_t scaCombLengths[scCombs] = {1116, 1188, 1277, 1356};
constexpr uint32_t scaAllpassLengths[scAllpasses] = {556, 441};
constexpr uint32_t scMaxPreDelay = AX_SAMPLE_RATE / 10;

AXFXAlloc spAlloc = nullptr;
AXFXFree spFree = nullptr;

// A circular delay line over memory it does not own. Only write moves the position, so each sample
// takes one read, then one write, and the value read is mLength samples old.
struct ClLine
{
    float* mpBuffer;
    uint32_t mLength;
    uint32_t mPos;

    float read() const { return mpBuffer[mPos]; }
    void write(float value)
    {
        mpBuffer[mPos] = value;
        mPos = mPos + 1 == mLength ? 0 : mPos + 1;
    }
};

struct ClSide
{
    ClLine mPreDelay;
    ClLine maCombs[scCombs];
    float maCombLow[scCombs];
    ClLine maAllpasses[scAllpasses];
};

// One side needs 3200 + 4937 + 997 = 9134 floats, both 18268. The sum must match the pieces
// AXFXReverbHiInit hands out.
uint32_t totalFloats()
{
    uint32_t total = scMaxPreDelay;
    for (uint32_t length : scaCombLengths)
    {
        total += length;
    }
    for (uint32_t length : scaAllpassLengths)
    {
        total += length;
    }
    return 2 * total;
}

float clamp01(float v)
{
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}
} // namespace

struct AXFXReverbHiState
{
    ClSide maSides[2];
    float maFeedback[scCombs];
    float mDamping;
    float mDiffusion;
    float mCrosstalk;
    float mMix;
    float* mpMemory;
};

void AXFXSetHooks(AXFXAlloc alloc, AXFXFree free)
{
    spAlloc = alloc;
    spFree = free;
}

void AXFXGetHooks(AXFXAlloc* alloc, AXFXFree* free)
{
    *alloc = spAlloc;
    *free = spFree;
}

bool AXFXReverbHiInit(AXFX_REVERBHI* reverb)
{
    if (!reverb || !spAlloc)
    {
        return false;
    }
    auto* state = static_cast<AXFXReverbHiState*>(spAlloc(sizeof(AXFXReverbHiState)));
    auto* memory = static_cast<float*>(spAlloc(totalFloats() * sizeof(float)));
    if (!state || !memory)
    {
        return false;
    }
    std::memset(state, 0, sizeof(*state));
    std::memset(memory, 0, totalFloats() * sizeof(float));
    state->mpMemory = memory;
    float* next = memory;
    for (ClSide& side : state->maSides)
    {
        // The pre-delay owns its full 3200 floats whatever its length, so Settings can lengthen it
        // without allocating.
        side.mPreDelay = ClLine{next, 1, 0};
        next += scMaxPreDelay;
        for (int i = 0; i < scCombs; ++i)
        {
            side.maCombs[i] = ClLine{next, scaCombLengths[i], 0};
            next += scaCombLengths[i];
        }
        for (int i = 0; i < scAllpasses; ++i)
        {
            side.maAllpasses[i] = ClLine{next, scaAllpassLengths[i], 0};
            next += scaAllpassLengths[i];
        }
    }
    std::lock_guard<std::recursive_mutex> lock(OSHostInterruptLock());
    reverb->mpState = state;
    // Settings takes the lock again, which a recursive mutex allows; holding it since before the
    // state was published hides the unset coefficients from the callback.
    return AXFXReverbHiSettings(reverb);
}

bool AXFXReverbHiSettings(AXFX_REVERBHI* reverb)
{
    if (!reverb || !reverb->mpState)
    {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(OSHostInterruptLock());
    AXFXReverbHiState& s = *reverb->mpState;
    // The lower bound keeps the divisor below above zero. At 1 s the 1116-sample comb gets 10^(-3
    // * 1116 / 32000), about 0.786 a pass.
    const float time = reverb->time < 0.01f ? 0.01f : reverb->time > 10.0f ? 10.0f : reverb->time;
    for (int i = 0; i < scCombs; ++i)
    {
        // Each pass round a comb loses 60 dB over the decay time.
        s.maFeedback[i] = std::pow(10.0f, -3.0f * float(scaCombLengths[i]) / (time * float(AX_SAMPLE_RATE)));
    }
    s.mDamping = clamp01(reverb->damping);
    // Runs from 0.3 to 0.7, below 1, so the all-passes' own feedback dies away.
    s.mDiffusion = 0.3f + 0.4f * clamp01(reverb->coloration);
    s.mCrosstalk = clamp01(reverb->crosstalk);
    s.mMix = clamp01(reverb->mix);
    const float preDelay = reverb->preDelay < 0.0f ? 0.0f : reverb->preDelay;
    // A line needs at least one sample: 0 s gives 1, 0.0625 s gives 2001, and 0.1 s is cut from
    // 3201 to 3200.
    uint32_t length = uint32_t(preDelay * float(AX_SAMPLE_RATE)) + 1;
    length = length > scMaxPreDelay ? scMaxPreDelay : length;
    for (ClSide& side : s.maSides)
    {
        side.mPreDelay.mLength = length;
        // The write wraps only when it meets the length exactly, so a position beyond a shortened
        // line would run on past it.
        if (side.mPreDelay.mPos >= length)
        {
            side.mPreDelay.mPos = 0;
        }
    }
    return true;
}

bool AXFXReverbHiShutdown(AXFX_REVERBHI* reverb)
{
    if (!reverb || !reverb->mpState)
    {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(OSHostInterruptLock());
    AXFXReverbHiState* state = reverb->mpState;
    // Cleared before the memory goes, so a later callback finds null and leaves the buses as they
    // are.
    reverb->mpState = nullptr;
    if (spFree)
    {
        spFree(state->mpMemory);
        spFree(state);
    }
    return true;
}

void AXFXReverbHiCallback(void* data, void* context)
{
    auto* reverb = static_cast<AXFX_REVERBHI*>(context);
    if (!data || !reverb || !reverb->mpState)
    {
        return;
    }
    AXFXReverbHiState& s = *reverb->mpState;
    int32_t** buses = static_cast<int32_t**>(data);
    for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
    {
        const float inLeft = float(buses[0][i]);
        const float inRight = float(buses[1][i]);
        // Both inputs are taken before either output is stored, because the outputs land in the
        // same buffers.
        const float in[2] = {inLeft + s.mCrosstalk * inRight, inRight + s.mCrosstalk * inLeft};
        for (int c = 0; c < 2; ++c)
        {
            ClSide& side = s.maSides[c];
            const float delayed = side.mPreDelay.read();
            side.mPreDelay.write(in[c]);
            float sum = 0.0f;
            for (int k = 0; k < scCombs; ++k)
            {
                const float out = side.maCombs[k].read();
                // A one-pole low-pass inside the feedback loop: damping 0 feeds the comb's output
                // back unchanged, higher values dull each pass further.
                side.maCombLow[k] = out * (1.0f - s.mDamping) + side.maCombLow[k] * s.mDamping;
                side.maCombs[k].write(delayed + side.maCombLow[k] * s.maFeedback[k]);
                sum += out;
            }
            sum *= 0.25f;
            for (ClLine& allpass : side.maAllpasses)
            {
                const float buffered = allpass.read();
                allpass.write(sum + buffered * s.mDiffusion);
                sum = buffered - sum * s.mDiffusion;
            }
            const float value = sum * s.mMix;
            // Held to the signed 24-bit range, which also keeps the conversion to int32 defined.
            buses[c][i] = int32_t(value > 8388607.0f ? 8388607.0f : value < -8388608.0f ? -8388608.0f : value);
        }
        buses[2][i] = 0;
    }
}
