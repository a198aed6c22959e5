#include "HostSdk/AX/AXVoiceDsp.h"

#include "HostSdk/AX/AXAdpcm.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <immintrin.h>

namespace
{
constexpr int scPhases = 256;

std::atomic<bool> sbPortable{false};

bool useVectorConverter()
{
    // The converter's vector path fuses its multiplies and adds as the
    // portable one does with std::fma, so both give the same bytes.
    static const bool sbAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return sbAvx2 && !sbPortable.load(std::memory_order_relaxed);
}

// The Catmull-Rom cubic between the two middle taps at t (the phase's top
// eight bits over 256, exact), in Horner form on the taps' differences:
//   x1 + t/2 * ((x2 - x0) + t * ((2x0 - 5x1 + 4x2 - x3) + t * (3(x1 - x2) + x3 - x0)))
// which is the 256-phase coefficient table's dot product with the taps, up to
// rounding. The vector converter takes exactly these steps, fused the same way.
inline float catmullRom(float x0, float x1, float x2, float x3, float t)
{
    const float b = std::fma(4.0f, x2, std::fma(-5.0f, x1, (x0 + x0) - x3));
    const float c = std::fma(3.0f, x1 - x2, x3 - x0);
    const float h = std::fma(std::fma(c, t, b), t, x2 - x0);
    return std::fma(h, 0.5f * t, x1);
}

inline float phaseFraction(uint32_t position)
{
    return float((position & 0xFFFF) >> 8) * (1.0f / scPhases);
}

inline float convertOne(const float* values, uint32_t position)
{
    const float* t = values + (position >> 16);
    return catmullRom(t[0], t[1], t[2], t[3], phaseFraction(position));
}

void convertPortable(const float* values, uint32_t step, uint32_t phase, float* out)
{
    uint32_t position = phase;
    for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
    {
        position += step;
        out[i] = convertOne(values, position);
    }
}

// phaseFraction at eight positions.
__attribute__((target("avx2,fma"))) inline __m256 phaseFractions(__m256i position)
{
    return _mm256_mul_ps(
        _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(position, 8), _mm256_set1_epi32(scPhases - 1))),
        _mm256_set1_ps(1.0f / scPhases));
}

// catmullRom at eight outputs.
__attribute__((target("avx2,fma"))) inline __m256 catmullRom8(const __m256 x[4], __m256 t, __m256 halfT)
{
    const __m256 b = _mm256_fmadd_ps(_mm256_set1_ps(4.0f), x[2],
                                     _mm256_fmadd_ps(_mm256_set1_ps(-5.0f), x[1],
                                                     _mm256_sub_ps(_mm256_add_ps(x[0], x[0]), x[3])));
    const __m256 c = _mm256_fmadd_ps(_mm256_set1_ps(3.0f), _mm256_sub_ps(x[1], x[2]), _mm256_sub_ps(x[3], x[0]));
    const __m256 h = _mm256_fmadd_ps(_mm256_fmadd_ps(c, t, b), t, _mm256_sub_ps(x[2], x[0]));
    return _mm256_fmadd_ps(h, halfT, x[1]);
}

// The taps of eight outputs, how they are picked from the values.
enum class EAXDspTaps
{
    Unit,    // a step of one sample: plain loads
    Narrow,  // each half block moves at most three samples: one in-lane permute a tap
    Middle,  // at most four: a permute across lanes from each half's first eight, and a blend
    Wide,    // a block moves at most twelve: two permutes across lanes and a blend a tap
};

// The four values from each half block's first tap, plus `offset`.
__attribute__((target("avx2"))) inline __m256 halfWindows(const float* low, const float* high, int offset)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low + offset)), _mm_loadu_ps(high + offset), 1);
}

// Eight outputs at a time: their taps lie in the values from the first one's,
// tap j of each output picked from the eight (or sixteen) values from tap j
// of the first. When eight steps move the phase by whole samples every block
// has the same fractions, so those are worked out once. The frame goes to out
// (when kept) and, given a left channel, into the mix as the mixer's own loop
// would add it.
template <EAXDspTaps taps, bool sameFractions, bool keepOut>
__attribute__((target("avx2,fma"))) void convertBlocksAvx2(const float* values, uint32_t step, uint32_t phase, float* out,
                                                       float* left, float* right, __m256 gainLeft, __m256 gainRight)
{
    static_assert(AX_FRAME_SAMPLES % 8 == 0, "whole blocks");
    const __m256i lanes = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 8);
    __m256i position = _mm256_add_epi32(_mm256_set1_epi32(int32_t(phase)),
                                        _mm256_mullo_epi32(_mm256_set1_epi32(int32_t(step)), lanes));
    const __m256i blockStep = _mm256_set1_epi32(int32_t(8 * step));
    const __m256 half = _mm256_set1_ps(0.5f);
    __m256 t = phaseFractions(position);
    __m256 halfT = _mm256_mul_ps(half, t);
    uint32_t first = phase + step;
    for (uint32_t b = 0; b < AX_FRAME_SAMPLES; b += 8)
    {
        if (!sameFractions && b > 0)
        {
            t = phaseFractions(position);
            halfT = _mm256_mul_ps(half, t);
        }
        const uint32_t base = first >> 16;
        const float* from = values + base;
        __m256 tap[4];
        if constexpr (taps == EAXDspTaps::Unit)
        {
            for (int j = 0; j < 4; ++j)
            {
                tap[j] = _mm256_loadu_ps(from + j);
            }
        }
        else if constexpr (taps == EAXDspTaps::Narrow || taps == EAXDspTaps::Middle)
        {
            // Each half block from its own first tap: permutes within 128-bit
            // lanes are far cheaper than across them.
            const __m256i whole = _mm256_srli_epi32(position, 16);
            const __m256i rel = _mm256_sub_epi32(whole, _mm256_shuffle_epi32(whole, 0));
            const float* fromHigh = values + ((first + 4 * step) >> 16);
            if constexpr (taps == EAXDspTaps::Narrow)
            {
                for (int j = 0; j < 4; ++j)
                {
                    tap[j] = _mm256_permutevar_ps(halfWindows(from, fromHigh, j), rel);
                }
            }
            else
            {
                // Each half's taps lie in the eight values from its first:
                // one permute across lanes from each, the halves blended.
                const __m256 low = _mm256_loadu_ps(from);
                const __m256 high = _mm256_loadu_ps(fromHigh);
                for (int j = 0; j < 4; ++j)
                {
                    const __m256i at = _mm256_add_epi32(rel, _mm256_set1_epi32(j));
                    tap[j] = _mm256_blend_ps(_mm256_permutevar8x32_ps(low, at), _mm256_permutevar8x32_ps(high, at),
                                             0xF0);
                }
            }
        }
        else
        {
            const __m256i rel = _mm256_sub_epi32(_mm256_srli_epi32(position, 16), _mm256_set1_epi32(int32_t(base)));
            // The permute keeps three bits: a lane past the eighth picks from the next eight.
            const __m256 high = _mm256_castsi256_ps(_mm256_cmpgt_epi32(rel, _mm256_set1_epi32(7)));
            for (int j = 0; j < 4; ++j)
            {
                tap[j] = _mm256_blendv_ps(_mm256_permutevar8x32_ps(_mm256_loadu_ps(from + j), rel),
                                          _mm256_permutevar8x32_ps(_mm256_loadu_ps(from + j + 8), rel), high);
            }
        }
        const __m256 sum = catmullRom8(tap, t, halfT);
        if constexpr (keepOut)
        {
            _mm256_storeu_ps(out + b, sum);
        }
        if (left)
        {
            _mm256_storeu_ps(left + b, _mm256_add_ps(_mm256_loadu_ps(left + b), _mm256_mul_ps(sum, gainLeft)));
            _mm256_storeu_ps(right + b, _mm256_add_ps(_mm256_loadu_ps(right + b), _mm256_mul_ps(sum, gainRight)));
        }
        position = _mm256_add_epi32(position, blockStep);
        first += 8 * step;
    }
}

template <EAXDspTaps taps, bool sameFractions>
__attribute__((target("avx2,fma"))) void convertBlocksAvx2(const float* values, uint32_t step, uint32_t phase, float* out,
                                                       float* left, float* right, __m256 gainLeft, __m256 gainRight,
                                                       bool keepOut)
{
    if (keepOut)
    {
        convertBlocksAvx2<taps, sameFractions, true>(values, step, phase, out, left, right, gainLeft, gainRight);
    }
    else
    {
        convertBlocksAvx2<taps, sameFractions, false>(values, step, phase, out, left, right, gainLeft, gainRight);
    }
}

template <EAXDspTaps taps>
__attribute__((target("avx2,fma"))) void convertTapsAvx2(const float* values, uint32_t step, uint32_t phase, float* out,
                                                     float* left, float* right, __m256 gainLeft, __m256 gainRight,
                                                     bool keepOut)
{
    if (((8 * step) & 0xFFFF) == 0)
    {
        convertBlocksAvx2<taps, true>(values, step, phase, out, left, right, gainLeft, gainRight, keepOut);
    }
    else
    {
        convertBlocksAvx2<taps, false>(values, step, phase, out, left, right, gainLeft, gainRight, keepOut);
    }
}

// The widest steps whose half blocks all move at most four samples, and whose
// blocks all move at most twelve.
constexpr uint32_t scMiddleStepLimit = (5u * 0x10000u - 0xFFFFu - 1) / 3;
constexpr uint32_t scWideStepLimit = (13u * 0x10000u - 0xFFFFu - 1) / 7;

// Returns whether it mixed the frame in.
__attribute__((target("avx2,fma"))) bool convertAvx2(const float* values, uint32_t step, uint32_t phase, float* out,
                                                 const AXDspMix* mix)
{
    // Locals: a store to out could alias the mix's own fields, forcing reloads.
    float* const left = mix ? mix->mpLeft : nullptr;
    float* const right = mix ? mix->mpRight : nullptr;
    const __m256 gainLeft = _mm256_set1_ps(mix ? mix->mLeft : 0.0f);
    const __m256 gainRight = _mm256_set1_ps(mix ? mix->mRight : 0.0f);
    const bool keepOut = !mix || mix->mbKeepOut;
    if (step == 0x10000)
    {
        convertTapsAvx2<EAXDspTaps::Unit>(values, step, phase, out, left, right, gainLeft, gainRight, keepOut);
    }
    else if (step < 0x10000)
    {
        convertTapsAvx2<EAXDspTaps::Narrow>(values, step, phase, out, left, right, gainLeft, gainRight, keepOut);
    }
    else if (step <= scMiddleStepLimit)
    {
        convertTapsAvx2<EAXDspTaps::Middle>(values, step, phase, out, left, right, gainLeft, gainRight, keepOut);
    }
    else if (step <= scWideStepLimit)
    {
        convertTapsAvx2<EAXDspTaps::Wide>(values, step, phase, out, left, right, gainLeft, gainRight, keepOut);
    }
    else
    {
        convertPortable(values, step, phase, out);
        return false;
    }
    return left != nullptr;
}

int32_t packPair(int16_t yn1, int16_t yn2)
{
    return int32_t(uint32_t(uint16_t(yn1)) | uint32_t(uint16_t(yn2)) << 16);
}

} // namespace

// The history a run leaves: its last two samples, or what came before them.
void AXDspKeepHistory(AXDspRun& run)
{
    const uint32_t n = run.mDecoded;
    const float* decoded = run.values() + 4;
    if (n >= 2)
    {
        run.mYn2 = int16_t(decoded[n - 2]);
        run.mYn1 = int16_t(decoded[n - 1]);
    }
    else if (n == 1)
    {
        run.mYn2 = run.mYn1;
        run.mYn1 = int16_t(decoded[0]);
    }
}

namespace
{
// AXDspLayFrame eight lanes at a time.
__attribute__((target("avx2"))) inline void layFrameAvx2(const uint8_t frame[8], uint32_t scale, int32_t pair,
                                                         int32_t* scaled, int32_t* pairs)
{
    const __m128i nibbles = AXDspFrameCodes(frame);
    const __m128i shift = _mm_cvtsi32_si128(int(scale));
    const __m256i pair8 = _mm256_set1_epi32(pair);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(scaled), _mm256_sll_epi32(_mm256_cvtepi8_epi32(nibbles), shift));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(scaled + 8),
                        _mm256_sll_epi32(_mm256_cvtepi8_epi32(_mm_srli_si128(nibbles, 8)), shift));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pairs), pair8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pairs + 8), pair8);
}

__attribute__((target("avx2"))) uint32_t layWholeFramesAvx2(const uint8_t* region, const int16_t coefs[8][2],
                                                            uint32_t end, uint32_t& current, uint32_t& predScale,
                                                            uint32_t& widePair, int32_t* scaled, int32_t* pairs,
                                                            uint32_t room)
{
    uint32_t laid = 0;
    uint32_t at = current;
    uint32_t ps = predScale;
    uint32_t wide = widePair;
    // Strictly before the end: the frame's last sample is never the end, so
    // no loop or stop happens inside this stretch.
    while (room - laid >= AX_ADPCM_FRAME_SAMPLES && at + 15 < end)
    {
        const uint8_t* frame = region + at / 2;
        ps = frame[0];
        // The predictor index has three bits: a stray high bit cannot reach past the eight pairs.
        const int16_t* c = coefs[(ps >> 4) & 7];
        const int32_t pair = int32_t(uint32_t(uint16_t(c[0])) | uint32_t(uint16_t(c[1])) << 16);
        wide |= uint32_t(pair == int32_t(0x80008000u));
        layFrameAvx2(frame, ps & 15u, pair, scaled + laid, pairs + laid);
        laid += AX_ADPCM_FRAME_SAMPLES;
        at += 16;
    }
    current = at;
    predScale = ps;
    widePair = wide;
    return laid;
}
} // namespace

uint32_t AXDspLayWholeFrames(const uint8_t* region, const int16_t coefs[8][2], uint32_t end, uint32_t& current,
                             uint32_t& predScale, uint32_t& widePair, int32_t* scaled, int32_t* pairs,
                             uint32_t room)
{
    if (!useVectorConverter())
    {
        return 0;
    }
    return layWholeFramesAvx2(region, coefs, end, current, predScale, widePair, scaled, pairs, room);
}

void AXDspDecode(AXDspRun& run, uint32_t samples)
{
    AXAdpcmHistory history{run.mYn1, run.mYn2};
    uint32_t reset = 0;
    float* decoded = run.values() + 4;
    for (uint32_t i = 0;; ++i)
    {
        if (reset < run.mResets && run.maResets[reset].mIndex == i)
        {
            history = AXAdpcmHistory{run.maResets[reset].mYn1, run.maResets[reset].mYn2};
            ++reset;
        }
        if (i == run.mDecoded)
        {
            break;
        }
        const int32_t pair = run.maPair[i];
        decoded[i] = AXAdpcmStep(run.maScaled[i], int16_t(pair), int16_t(uint32_t(pair) >> 16), history);
    }
    for (uint32_t i = run.mDecoded; i < samples; ++i)
    {
        decoded[i] = 0.0f;
    }
    run.mYn1 = history.yn1;
    run.mYn2 = history.yn2;
}

// The recursion is serial within a voice, so voices go side by side, one to a
// lane, four lanes to a chain and four chains at once. A pair's two products
// come from one multiply-add (only -1.0, -1.0 on a history of -32768, -32768
// reaches 2^31, and such runs never come here), the code term goes on after
// the shift, and the clamp is the pack's.
namespace
{
void decodeRowSse2(AXDspRun* const runs[AX_DSP_ROW], uint32_t steps)
{
    constexpr int scChains = AX_DSP_ROW / 4;
    __m128i history[scChains];
    for (int c = 0; c < scChains; ++c)
    {
        AXDspRun* const* r = runs + 4 * c;
        history[c] = _mm_setr_epi32(packPair(r[0]->mYn1, r[0]->mYn2), packPair(r[1]->mYn1, r[1]->mYn2),
                                    packPair(r[2]->mYn1, r[2]->mYn2), packPair(r[3]->mYn1, r[3]->mYn2));
    }
    const __m128i rounding = _mm_set1_epi32(1024);
    const __m128i zero = _mm_setzero_si128();
    for (uint32_t s = 0; s < steps; s += 4)
    {
        __m128 scaled[scChains][4];
        __m128 pairs[scChains][4];
        for (int c = 0; c < scChains; ++c)
        {
            for (int r = 0; r < 4; ++r)
            {
                scaled[c][r] = _mm_loadu_ps(reinterpret_cast<const float*>(runs[4 * c + r]->maScaled + s));
                pairs[c][r] = _mm_loadu_ps(reinterpret_cast<const float*>(runs[4 * c + r]->maPair + s));
            }
            _MM_TRANSPOSE4_PS(scaled[c][0], scaled[c][1], scaled[c][2], scaled[c][3]);
            _MM_TRANSPOSE4_PS(pairs[c][0], pairs[c][1], pairs[c][2], pairs[c][3]);
        }
        __m128 out[scChains][4];
        for (int k = 0; k < 4; ++k)
        {
            for (int c = 0; c < scChains; ++c)
            {
                const __m128i products = _mm_madd_epi16(history[c], _mm_castps_si128(pairs[c][k]));
                const __m128i value = _mm_add_epi32(_mm_srai_epi32(_mm_add_epi32(products, rounding), 11),
                                                    _mm_castps_si128(scaled[c][k]));
                const __m128i sample = _mm_unpacklo_epi16(_mm_packs_epi32(value, value), zero);
                history[c] = _mm_or_si128(_mm_slli_epi32(history[c], 16), sample);
                out[c][k] = _mm_castsi128_ps(sample);
            }
        }
        for (int c = 0; c < scChains; ++c)
        {
            _MM_TRANSPOSE4_PS(out[c][0], out[c][1], out[c][2], out[c][3]);
            for (int r = 0; r < 4; ++r)
            {
                const __m128i widened = _mm_srai_epi32(_mm_slli_epi32(_mm_castps_si128(out[c][r]), 16), 16);
                _mm_storeu_ps(runs[4 * c + r]->values() + 4 + s, _mm_cvtepi32_ps(widened));
            }
        }
    }
}


// Eight rows of eight values become eight columns.
__attribute__((target("avx2"))) inline void transpose8(__m256 r[8])
{
    __m256 t[8];
    __m256 u[8];
    for (int i = 0; i < 4; ++i)
    {
        t[2 * i] = _mm256_unpacklo_ps(r[2 * i], r[2 * i + 1]);
        t[2 * i + 1] = _mm256_unpackhi_ps(r[2 * i], r[2 * i + 1]);
    }
    for (int h = 0; h < 2; ++h)
    {
        u[4 * h] = _mm256_shuffle_ps(t[4 * h], t[4 * h + 2], _MM_SHUFFLE(1, 0, 1, 0));
        u[4 * h + 1] = _mm256_shuffle_ps(t[4 * h], t[4 * h + 2], _MM_SHUFFLE(3, 2, 3, 2));
        u[4 * h + 2] = _mm256_shuffle_ps(t[4 * h + 1], t[4 * h + 3], _MM_SHUFFLE(1, 0, 1, 0));
        u[4 * h + 3] = _mm256_shuffle_ps(t[4 * h + 1], t[4 * h + 3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    for (int i = 0; i < 4; ++i)
    {
        r[i] = _mm256_permute2f128_ps(u[i], u[4 + i], 0x20);
        r[4 + i] = _mm256_permute2f128_ps(u[i], u[4 + i], 0x31);
    }
}

// The same recursion eight lanes wide, two chains at once. The clamp is a
// min and a max (the same as the pack's saturation), which leaves the sample
// a full word ready for the float convert; its low half joins the history.
__attribute__((target("avx2"))) void decodeRowAvx2(AXDspRun* const runs[AX_DSP_ROW], uint32_t steps)
{
    constexpr int scChains = AX_DSP_ROW / 8;
    __m256i history[scChains];
    for (int c = 0; c < scChains; ++c)
    {
        AXDspRun* const* r = runs + 8 * c;
        history[c] = _mm256_setr_epi32(packPair(r[0]->mYn1, r[0]->mYn2), packPair(r[1]->mYn1, r[1]->mYn2),
                                       packPair(r[2]->mYn1, r[2]->mYn2), packPair(r[3]->mYn1, r[3]->mYn2),
                                       packPair(r[4]->mYn1, r[4]->mYn2), packPair(r[5]->mYn1, r[5]->mYn2),
                                       packPair(r[6]->mYn1, r[6]->mYn2), packPair(r[7]->mYn1, r[7]->mYn2));
    }
    const __m256i rounding = _mm256_set1_epi32(1024);
    const __m256i top = _mm256_set1_epi32(32767);
    const __m256i bottom = _mm256_set1_epi32(-32768);
    for (uint32_t s = 0; s < steps; s += 8)
    {
        __m256 scaled[scChains][8];
        __m256 pairs[scChains][8];
        for (int c = 0; c < scChains; ++c)
        {
            for (int r = 0; r < 8; ++r)
            {
                scaled[c][r] = _mm256_loadu_ps(reinterpret_cast<const float*>(runs[8 * c + r]->maScaled + s));
                pairs[c][r] = _mm256_loadu_ps(reinterpret_cast<const float*>(runs[8 * c + r]->maPair + s));
            }
            transpose8(scaled[c]);
            transpose8(pairs[c]);
        }
        __m256 out[scChains][8];
        for (int k = 0; k < 8; ++k)
        {
            for (int c = 0; c < scChains; ++c)
            {
                const __m256i products = _mm256_madd_epi16(history[c], _mm256_castps_si256(pairs[c][k]));
                const __m256i value = _mm256_add_epi32(_mm256_srai_epi32(_mm256_add_epi32(products, rounding), 11),
                                                       _mm256_castps_si256(scaled[c][k]));
                const __m256i sample = _mm256_min_epi32(_mm256_max_epi32(value, bottom), top);
                history[c] = _mm256_blend_epi16(_mm256_slli_epi32(history[c], 16), sample, 0x55);
                out[c][k] = _mm256_cvtepi32_ps(sample);
            }
        }
        for (int c = 0; c < scChains; ++c)
        {
            transpose8(out[c]);
            for (int r = 0; r < 8; ++r)
            {
                _mm256_storeu_ps(runs[8 * c + r]->values() + 4 + s, out[c][r]);
            }
        }
    }
}
} // namespace

// The recursion is serial within a voice, so a row of voices is decoded side
// by side, one voice to a lane (see the row loops above).
void AXDspDecodeRow(AXDspRun* const runs[AX_DSP_ROW], uint32_t samples)
{
    static_assert(AX_DSP_ROW % 8 == 0, "whole chains");
    const bool wide = useVectorConverter();
    const uint32_t steps = wide ? (samples + 7) & ~7u : (samples + 3) & ~3u;
    for (int r = 0; r < AX_DSP_ROW; ++r)
    {
        // Silence past the end: a zero code on zero coefficients decodes to 0.
        for (uint32_t i = runs[r]->mDecoded; i < steps; ++i)
        {
            runs[r]->maScaled[i] = 0;
            runs[r]->maPair[i] = 0;
        }
    }
    if (wide)
    {
        decodeRowAvx2(runs, steps);
    }
    else
    {
        decodeRowSse2(runs, steps);
    }
    for (int r = 0; r < AX_DSP_ROW; ++r)
    {
        AXDspKeepHistory(*runs[r]);
    }
}

bool AXDspConvert(const float* values, uint32_t step, uint32_t phase, float out[AX_FRAME_SAMPLES], const AXDspMix* mix)
{
    if (useVectorConverter())
    {
        return convertAvx2(values, step, phase, out, mix);
    }
    convertPortable(values, step, phase, out);
    return false;
}

bool AXDspPortable()
{
    return sbPortable.load(std::memory_order_relaxed);
}

void AXHostSetPortableMixer(bool portable)
{
    sbPortable = portable;
}

// Lanes: eight voices to a chain, up to four chains side by side (the
// recursion's chain of nine cycles wants that many to keep the units busy).
// Every lane's frames begin on the same steps: steps 0 and 1 come before
// frame 0, frame f holds steps 2 + 14f to 15 + 14f. A lane's history goes in
// on the two steps before its first sample, as samples decoded from a zero
// pair (which gives back the code term as it stands); the steps before those
// decode silence. Past its own frames a lane decodes zero bytes to silence.
namespace
{
constexpr int scLaneChains = 4;
constexpr int scHeadSteps = 16;
constexpr int scBatchFrames = 4;
constexpr int scBatchSteps = scBatchFrames * AX_ADPCM_FRAME_SAMPLES; // 56, whole blocks

// Where code k of a frame lies in its bytes 0-3 (k < 6) or 4-7, read little-endian.
constexpr int scCodeBit[AX_ADPCM_FRAME_SAMPLES] = {12, 8, 20, 16, 28, 24, 4, 0, 12, 8, 20, 16, 28, 24};

int32_t pairOf(const int16_t (*coefs)[2], uint32_t predScale)
{
    const int16_t* c = coefs[(predScale >> 4) & 7];
    return int32_t(uint32_t(uint16_t(c[0])) | uint32_t(uint16_t(c[1])) << 16);
}

// Steps 0-15 of one lane: the history on its two steps, then frame 0's codes.
__attribute__((target("avx2"))) void laneHead(const AXDspLane& lane, int32_t scaled[scHeadSteps],
                                              int32_t pairs[scHeadSteps])
{
    const __m128i codes = _mm_slli_si128(AXDspFrameCodes(lane.mpFrames), 2);
    const __m128i shift = _mm_cvtsi32_si128(int(lane.mPredScale & 15));
    const __m256i pair = _mm256_set1_epi32(pairOf(lane.mpCoefs, lane.mPredScale));
    const __m256i first = _mm256_set1_epi32(int32_t(lane.mOffset));
    const __m256i second = _mm256_set1_epi32(int32_t(lane.mOffset + 1));
    const __m256i yn2 = _mm256_set1_epi32(lane.mYn2);
    const __m256i yn1 = _mm256_set1_epi32(lane.mYn1);
    for (int h = 0; h < 2; ++h)
    {
        const __m256i step = _mm256_add_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(8 * h));
        const __m256i code = _mm256_sll_epi32(_mm256_cvtepi8_epi32(h ? _mm_srli_si128(codes, 8) : codes), shift);
        const __m256i atFirst = _mm256_cmpeq_epi32(step, first);
        const __m256i atSecond = _mm256_cmpeq_epi32(step, second);
        const __m256i before = _mm256_cmpgt_epi32(_mm256_add_epi32(second, _mm256_set1_epi32(1)), step);
        const __m256i history = _mm256_or_si256(_mm256_and_si256(atFirst, yn2), _mm256_and_si256(atSecond, yn1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(scaled + 8 * h), _mm256_blendv_epi8(code, history, before));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pairs + 8 * h), _mm256_andnot_si256(before, pair));
    }
}

template <int C>
struct ClLaneChains
{
    __m256i maHistory[C];
    alignas(32) float maOut[C][scBatchSteps][8];

    __attribute__((target("avx2"))) inline void step(int t, const __m256i scaled[C], const __m256i pairs[C])
    {
        const __m256i rounding = _mm256_set1_epi32(1024);
        const __m256i top = _mm256_set1_epi32(32767);
        const __m256i bottom = _mm256_set1_epi32(-32768);
        for (int c = 0; c < C; ++c)
        {
            const __m256i products = _mm256_madd_epi16(maHistory[c], pairs[c]);
            const __m256i value =
                _mm256_add_epi32(_mm256_srai_epi32(_mm256_add_epi32(products, rounding), 11), scaled[c]);
            const __m256i sample = _mm256_min_epi32(_mm256_max_epi32(value, bottom), top);
            maHistory[c] = _mm256_blend_epi16(_mm256_slli_epi32(maHistory[c], 16), sample, 0x55);
            _mm256_store_ps(maOut[c][t], _mm256_cvtepi32_ps(sample));
        }
    }

    // Steps [0, steps) of maOut go to the lanes' outputs from step `at` on.
    __attribute__((target("avx2"))) void flush(float* const out[8 * C], int steps, uint32_t at)
    {
        for (int c = 0; c < C; ++c)
        {
            for (int b = 0; b < steps; b += 8)
            {
                __m256 rows[8];
                for (int k = 0; k < 8; ++k)
                {
                    rows[k] = _mm256_load_ps(maOut[c][b + k]);
                }
                transpose8(rows);
                for (int r = 0; r < 8; ++r)
                {
                    _mm256_store_ps(out[8 * c + r] + at + b, rows[r]);
                }
            }
        }
    }
};

// The most steps a lane decoder makes, in whole blocks.
constexpr uint32_t scLaneSteps =
    (scHeadSteps + ((AX_DSP_MAX_RUN + AX_ADPCM_FRAME_SAMPLES - 2) / AX_ADPCM_FRAME_SAMPLES) * AX_ADPCM_FRAME_SAMPLES + 7) &
    ~7u;
static_assert(8 + scLaneSteps <= sizeof(AXDspRun::maSpace) / sizeof(float), "a lane's blocks fit its run");

template <int C>
__attribute__((target("avx2"))) void decodeLaneChains(const AXDspLane* const lanes[8 * C])
{
    ClLaneChains<C> chains;
    std::memset(chains.maOut, 0, sizeof(chains.maOut));
    // Lanes left empty write to scratch.
    alignas(32) static thread_local float stScratch[scLaneSteps + 8];
    float* out[8 * C];
    const uint8_t* bytes[8 * C];
    const int16_t(*coefs[8 * C])[2];
    uint32_t laneFrames[8 * C];
    uint32_t frames = 0;
    for (int l = 0; l < 8 * C; ++l)
    {
        out[l] = lanes[l] ? lanes[l]->mpOut : stScratch;
        bytes[l] = lanes[l] ? lanes[l]->mpFrames : nullptr;
        coefs[l] = lanes[l] ? lanes[l]->mpCoefs : nullptr;
        laneFrames[l] = lanes[l] ? lanes[l]->mFrames : 0;
        frames = laneFrames[l] > frames ? laneFrames[l] : frames;
    }
    // The head: steps 0-15, laid out a lane at a time and turned to steps.
    {
        alignas(32) int32_t scaled[8 * C][scHeadSteps];
        alignas(32) int32_t pairs[8 * C][scHeadSteps];
        for (int l = 0; l < 8 * C; ++l)
        {
            if (lanes[l])
            {
                laneHead(*lanes[l], scaled[l], pairs[l]);
            }
            else
            {
                std::memset(scaled[l], 0, sizeof(scaled[l]));
                std::memset(pairs[l], 0, sizeof(pairs[l]));
            }
        }
        for (int c = 0; c < C; ++c)
        {
            chains.maHistory[c] = _mm256_setzero_si256();
        }
        for (int h = 0; h < scHeadSteps; h += 8)
        {
            __m256 s[C][8];
            __m256 p[C][8];
            for (int c = 0; c < C; ++c)
            {
                for (int r = 0; r < 8; ++r)
                {
                    s[c][r] = _mm256_load_ps(reinterpret_cast<const float*>(scaled[8 * c + r] + h));
                    p[c][r] = _mm256_load_ps(reinterpret_cast<const float*>(pairs[8 * c + r] + h));
                }
                transpose8(s[c]);
                transpose8(p[c]);
            }
            for (int k = 0; k < 8; ++k)
            {
                __m256i sv[C];
                __m256i pv[C];
                for (int c = 0; c < C; ++c)
                {
                    sv[c] = _mm256_castps_si256(s[c][k]);
                    pv[c] = _mm256_castps_si256(p[c][k]);
                }
                chains.step(h + k, sv, pv);
            }
        }
        chains.flush(out, scHeadSteps, 0);
    }
    // Each chain's eight coefficient pairs, pair k of every lane in vector k.
    alignas(32) __m256i pairTables[C][8];
    for (int c = 0; c < C; ++c)
    {
        __m256 rows[8];
        for (int r = 0; r < 8; ++r)
        {
            rows[r] = coefs[8 * c + r] ? _mm256_loadu_ps(reinterpret_cast<const float*>(coefs[8 * c + r]))
                                       : _mm256_setzero_ps();
        }
        transpose8(rows);
        for (int k = 0; k < 8; ++k)
        {
            pairTables[c][k] = _mm256_castps_si256(rows[k]);
        }
    }
    alignas(32) static const uint8_t sNoFrames[32] = {};
    const __m256i dwords = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (uint32_t f = 1; f < frames; f += scBatchFrames)
    {
        const uint32_t count = frames - f < uint32_t(scBatchFrames) ? frames - f : uint32_t(scBatchFrames);
        // Each lane's next four frames in one masked load (nothing read past
        // its own frames), turned so that vector 2j holds bytes 0-3 of frame
        // f + j of every lane and vector 2j + 1 bytes 4-7.
        __m256i low[scBatchFrames][C];
        __m256i high[scBatchFrames][C];
        __m256i pair[scBatchFrames][C];
        for (int c = 0; c < C; ++c)
        {
            __m256 rows[8];
            for (int r = 0; r < 8; ++r)
            {
                const int l = 8 * c + r;
                const uint32_t left = laneFrames[l] > f ? laneFrames[l] - f : 0;
                const uint32_t take = left < uint32_t(scBatchFrames) ? left : uint32_t(scBatchFrames);
                const uint8_t* from = take > 0 ? bytes[l] + AX_ADPCM_FRAME_BYTES * f : sNoFrames;
                const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(2 * take)), dwords);
                rows[r] = _mm256_castsi256_ps(_mm256_maskload_epi32(reinterpret_cast<const int*>(from), mask));
            }
            transpose8(rows);
            for (uint32_t j = 0; j < count; ++j)
            {
                low[j][c] = _mm256_castps_si256(rows[2 * j]);
                high[j][c] = _mm256_castps_si256(rows[2 * j + 1]);
                // The pair by the predictor's three bits (4-6 of byte 0), one bit a level.
                const __m256 bit0 = _mm256_castsi256_ps(_mm256_slli_epi32(low[j][c], 27));
                const __m256 bit1 = _mm256_castsi256_ps(_mm256_slli_epi32(low[j][c], 26));
                const __m256 bit2 = _mm256_castsi256_ps(_mm256_slli_epi32(low[j][c], 25));
                const __m256* t = reinterpret_cast<const __m256*>(pairTables[c]);
                const __m256 p01 = _mm256_blendv_ps(t[0], t[1], bit0);
                const __m256 p23 = _mm256_blendv_ps(t[2], t[3], bit0);
                const __m256 p45 = _mm256_blendv_ps(t[4], t[5], bit0);
                const __m256 p67 = _mm256_blendv_ps(t[6], t[7], bit0);
                pair[j][c] = _mm256_castps_si256(
                    _mm256_blendv_ps(_mm256_blendv_ps(p01, p23, bit1), _mm256_blendv_ps(p45, p67, bit1), bit2));
            }
        }
        for (uint32_t j = 0; j < count; ++j)
        {
            // The scale is the low four bits of byte 0.
            __m256i shift[C];
            for (int c = 0; c < C; ++c)
            {
                shift[c] = _mm256_and_si256(low[j][c], _mm256_set1_epi32(15));
            }
#pragma GCC unroll 14
            for (int k = 0; k < AX_ADPCM_FRAME_SAMPLES; ++k)
            {
                __m256i sv[C];
                __m256i pv[C];
                for (int c = 0; c < C; ++c)
                {
                    const __m256i code =
                        _mm256_srai_epi32(_mm256_slli_epi32(k < 6 ? low[j][c] : high[j][c], 28 - scCodeBit[k]), 28);
                    sv[c] = _mm256_sllv_epi32(code, shift[c]);
                    pv[c] = pair[j][c];
                }
                chains.step(int(j) * AX_ADPCM_FRAME_SAMPLES + k, sv, pv);
            }
        }
        const int steps = int(count) * AX_ADPCM_FRAME_SAMPLES;
        chains.flush(out, (steps + 7) & ~7, scHeadSteps + (f - 1) * AX_ADPCM_FRAME_SAMPLES);
    }
}
} // namespace

bool AXDspLanesAvailable()
{
    return useVectorConverter();
}

void AXDspDecodeLanes(const AXDspLane* lanes, int count)
{
    int at = 0;
    while (at < count)
    {
        // Chains spread evenly over the groups of at most four.
        const int chains = (count - at + 7) / 8;
        const int groups = (chains + scLaneChains - 1) / scLaneChains;
        const int take = (chains + groups - 1) / groups;
        const AXDspLane* group[8 * scLaneChains] = {};
        const int n = count - at < 8 * take ? count - at : 8 * take;
        for (int l = 0; l < n; ++l)
        {
            group[l] = &lanes[at + l];
        }
        switch (take)
        {
        case 1:
            decodeLaneChains<1>(group);
            break;
        case 2:
            decodeLaneChains<2>(group);
            break;
        case 3:
            decodeLaneChains<3>(group);
            break;
        default:
            decodeLaneChains<4>(group);
            break;
        }
        at += n;
    }
}
