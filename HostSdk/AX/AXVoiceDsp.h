#pragma once
#include <cstdint>

#include "HostSdk/AX/AX.h"

#include <immintrin.h>

// The mixer's inner loops, apart from the voice bookkeeping. A voice clear of
// its end is decoded as a lane, whole frames straight from their bytes, many
// voices side by side; any other voice's frame is first laid out as a run
// (each sample's scaled code and coefficient pair), then decoded, sixteen side
// by side where nothing resets their history. Then the 4-tap converter. Every
// path gives the same bytes.

// The most samples a voice decodes in one frame (the converter's top step).
constexpr uint32_t AX_DSP_MAX_RUN = (0xFFFFu + AX_FRAME_SAMPLES * (8u << 16)) >> 16;
// Room past the run for whole-vector loads and stores.
constexpr uint32_t AX_DSP_MARGIN = 16;
// Room before the converter's taps: a lane decoder's first block starts up to
// fifteen samples before the voice's first.
constexpr uint32_t AX_DSP_FRONT = 16;

struct AXDspReset
{
    uint32_t mIndex; // the first sample decoded after it
    int16_t mYn1;
    int16_t mYn2;
};

struct AXDspRun
{
    // Per sample: code x 2^scale, and the pair (c0 in the low half, c1 in the high).
    int32_t maScaled[AX_DSP_MAX_RUN + AX_DSP_MARGIN];
    int32_t maPair[AX_DSP_MAX_RUN + AX_DSP_MARGIN];
    // A normal voice's loops: its history starts again at the loop context.
    AXDspReset maResets[AX_DSP_MAX_RUN + 1];
    uint32_t mResets;
    // Samples laid out before the voice stopped; the rest of the run is silence.
    uint32_t mDecoded;
    // A pair of -1.0, -1.0 can reach past 32 bits: such a run goes the long way.
    bool mbWidePair;
    // The history before decoding, and after it.
    int16_t mYn1;
    int16_t mYn2;
    // From mValuesAt on: the converter's four taps, then the decoded run.
    // A lane decoder moves them so that its blocks land on whole vectors.
    alignas(32) float maSpace[AX_DSP_FRONT + 4 + AX_DSP_MAX_RUN + 2 * AX_DSP_MARGIN];
    uint32_t mValuesAt = AX_DSP_FRONT;
    float* values() { return maSpace + mValuesAt; }
};

// An 8-byte frame's 14 codes as signed bytes, high nibble first (the header's
// two nibbles dropped; the last two bytes are 0).
inline __m128i AXDspFrameCodes(const uint8_t frame[8])
{
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(frame));
    const __m128i fifteen = _mm_set1_epi8(15);
    const __m128i eight = _mm_set1_epi8(8);
    const __m128i nibbles =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(bytes, 4), fifteen), _mm_and_si128(bytes, fifteen));
    return _mm_srli_si128(_mm_sub_epi8(_mm_xor_si128(nibbles, eight), eight), 2);
}

// One 8-byte frame laid out: its 14 codes, each times 2^scale, and the pair
// beside each. Writes 16 entries to each (the last two are left over).
inline void AXDspLayFrame(const uint8_t frame[8], uint32_t scale, int32_t pair, int32_t* scaled, int32_t* pairs)
{
    const __m128i nibbles = AXDspFrameCodes(frame);
    const __m128i words[2] = {_mm_srai_epi16(_mm_unpacklo_epi8(nibbles, nibbles), 8),
                              _mm_srai_epi16(_mm_unpackhi_epi8(nibbles, nibbles), 8)};
    const __m128i shift = _mm_cvtsi32_si128(int(scale));
    const __m128i pair4 = _mm_set1_epi32(pair);
    for (int w = 0; w < 2; ++w)
    {
        const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(words[w], words[w]), 16);
        const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(words[w], words[w]), 16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(scaled + 8 * w), _mm_sll_epi32(low, shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(scaled + 8 * w + 4), _mm_sll_epi32(high, shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + 8 * w), pair4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + 8 * w + 4), pair4);
    }
}

// With AVX2, lays out whole frames back to back from `current` (a frame's
// first nibble) while a frame ends before `end` and fits in `room` samples;
// the frames' bytes from region + current / 2 on must be readable. Moves
// current, the predictor/scale byte and the wide-pair flag on and returns the
// samples laid out (0 without AVX2 or when the mixer keeps to its portable loops).
uint32_t AXDspLayWholeFrames(const uint8_t* region, const int16_t coefs[8][2], uint32_t end, uint32_t& current,
                             uint32_t& predScale, uint32_t& widePair, int32_t* scaled, int32_t* pairs,
                             uint32_t room);

// Sets the run's history from what it decoded.
void AXDspKeepHistory(AXDspRun& run);
// Decodes `samples` samples of one run; silence past mDecoded.
void AXDspDecode(AXDspRun& run, uint32_t samples);
// Runs decoded side by side (none with resets or a wide pair), `samples` each.
constexpr int AX_DSP_ROW = 16;
void AXDspDecodeRow(AXDspRun* const runs[AX_DSP_ROW], uint32_t samples);

// A voice decoded whole frames at a time: every lane's frames begin on the
// same step, so the codes come straight from the frame bytes. Its samples stay
// before its end address, and its frames lie within its checked region.
struct AXDspLane
{
    const uint8_t* mpFrames;      // host bytes of the frame the first sample is in
    const int16_t (*mpCoefs)[2];  // the voice's eight pairs
    uint32_t mOffset;             // the first sample's place in that frame, 0..13
    uint32_t mFrames;             // frames read, that one first
    uint32_t mPredScale;          // for the first frame (the voice's own)
    int16_t mYn1;
    int16_t mYn2;
    // Where the lane's step 0 goes (32-byte aligned): sample 0 is at mOffset + 2.
    float* mpOut;
};
// Whether AXDspDecodeLanes can be used (AVX2, and not the portable mixer).
bool AXDspLanesAvailable();
// Decodes every lane's frames; none may hold the pair -1.0, -1.0.
void AXDspDecodeLanes(const AXDspLane* lanes, int count);

// Whether the mixer keeps to its portable loops (AXHostSetPortableMixer).
bool AXDspPortable();

// Where a voice's converted frame goes in the mix, and at what gains.
struct AXDspMix
{
    float* mpLeft;
    float* mpRight;
    float mLeft;
    float mRight;
    // Whether out is wanted as well (for the aux and remote sends).
    bool mbKeepOut;
};

// One frame of output from the converter: values[0..3] are the taps before the
// run; the step is 16.16, the phase below 1.0. Given a mix, the vector path
// also adds the frame into it (out * gain, as the mixer's own loop would) and
// says so, writing out only when the mix keeps it; otherwise the caller mixes.
bool AXDspConvert(const float* values, uint32_t step, uint32_t phase, float out[AX_FRAME_SAMPLES],
                  const AXDspMix* mix);
