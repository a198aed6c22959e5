/*
 * Codes each sample as a sign and a 3-bit size of its difference from a running prediction,
 * measured in a step that adapts to the signal. Encoder and decoder pass every code through the
 * same apply, so their predictions stay equal as long as both see the same codes in the same
 * order. Prediction and step travel between calls in the bytes of WENCInfo.
 */
#include "HostSdk/AX/WENC.h"

#include <cstring>

namespace
{
// The step adapts by these factors (in 256ths) after each code's magnitude.
constexpr int32_t scaStepFactors[8] = {230, 230, 230, 230, 307, 409, 512, 614};
// A minimum above 0 also keeps the encoder's division by the step valid.
constexpr int32_t scMinStep = 127;
constexpr int32_t scMaxStep = 24576;

struct ClState
{
    int32_t mPredicted;
    int32_t mStep;
};
static_assert(sizeof(ClState) <= sizeof(WENCInfo));

ClState load(const WENCInfo* info, uint32_t flag)
{
    ClState state;
    // Any other flag value continues from the stored bytes, so the first call on a fresh info
    // needs WENC_FLAG_FIRST.
    if (flag == WENC_FLAG_FIRST)
    {
        state.mPredicted = 0;
        state.mStep = scMinStep;
    }
    else
    {
        std::memcpy(&state, info->data, sizeof(state));
    }
    return state;
}

void store(WENCInfo* info, const ClState& state)
{
    std::memcpy(info->data, &state, sizeof(state));
}

// Applies a code to the state (both sides do the same).
void apply(ClState& state, uint8_t code)
{
    const int32_t magnitude = code & 7;
    // The added half unit aims at the middle of the code's range. From prediction 0 and step 127,
    // sample 100 gives magnitude 400 / 127 = 3 and delta 7 * 127 / 8 = 111.
    const int32_t delta = ((2 * magnitude + 1) * state.mStep) / 8;
    state.mPredicted += (code & 8) ? -delta : delta;
    state.mPredicted = state.mPredicted > 32767 ? 32767 : state.mPredicted < -32768 ? -32768 : state.mPredicted;
    // Magnitudes 0 to 3 shrink the step to about 0.9 of its size; 4 to 7 grow it, up to about 2.4
    // times.
    state.mStep = state.mStep * scaStepFactors[magnitude] / 256;
    state.mStep = state.mStep < scMinStep ? scMinStep : state.mStep > scMaxStep ? scMaxStep : state.mStep;
}
} // namespace

int32_t WENCGetEncodeData(WENCInfo* info, uint32_t flag, const int16_t* pcm, int32_t samples, uint8_t* out)
{
    if (!info || !pcm || !out || samples <= 0)
    {
        return 0;
    }
    ClState state = load(info, flag);
    for (int32_t i = 0; i < samples; ++i)
    {
        const int32_t difference = int32_t(pcm[i]) - state.mPredicted;
        int32_t magnitude = ((difference < 0 ? -difference : difference) * 4) / state.mStep;
        magnitude = magnitude > 7 ? 7 : magnitude;
        const uint8_t code = uint8_t((difference < 0 ? 8 : 0) | magnitude);
        apply(state, code);
        // The even sample writes the whole byte, so the output needs no clearing beforehand and an
        // odd count ends with a low nibble of 0.
        if (i & 1)
        {
            out[i / 2] = uint8_t(out[i / 2] | code);
        }
        else
        {
            out[i / 2] = uint8_t(code << 4);
        }
    }
    store(info, state);
    return (samples + 1) / 2;
}

void WENCHostDecode(WENCInfo* info, uint32_t flag, const uint8_t* data, int32_t samples, int16_t* out)
{
    ClState state = load(info, flag);
    for (int32_t i = 0; i < samples; ++i)
    {
        const uint8_t code = (i & 1) ? (data[i / 2] & 15) : (data[i / 2] >> 4);
        apply(state, code);
        out[i] = int16_t(state.mPredicted);
    }
    store(info, state);
}
