#include "HostSdk/AX/AXVoiceDsp.h"

#include "HostSdk/AX/AXAdpcm.h"

#include <atomic>
#include <immintrin.h>

namespace
{
constexpr int scPhases = 256;

struct ClSrcTable
{
    float ma[scPhases][4];
    ClSrcTable()
    {
        // Catmull-Rom between the two middle taps. The vector converter works
        // the same sums out in the same order, so its coefficients are these.
        for (int p = 0; p < scPhases; ++p)
        {
            const float t = float(p) / scPhases;
            const float t2 = t * t;
            const float t3 = t2 * t;
            float* c = ma[p];
            c[0] = 0.5f * (-t3 + 2.0f * t2 - t);
            c[1] = 0.5f * (3.0f * t3 - 5.0f * t2 + 2.0f);
            c[2] = 0.5f * (-3.0f * t3 + 4.0f * t2 + t);
            c[3] = 0.5f * (t3 - t2);
        }
    }
};

const ClSrcTable& srcTable()
{
    static const ClSrcTable sTable;
    return sTable;
}

std::atomic<bool> sbPortable{false};

bool useVectorConverter()
{
    static const bool sbAvx2 = __builtin_cpu_supports("avx2");
    return sbAvx2 && !sbPortable.load(std::memory_order_relaxed);
}

inline float convertOne(const float* values, const float (*table)[4], uint32_t position)
{
    const float* t = values + (position >> 16);
    const float* c = table[(position & 0xFFFF) >> 8];
    return c[0] * t[0] + c[1] * t[1] + c[2] * t[2] + c[3] * t[3];
}

void convertPortable(const float* values, uint32_t step, uint32_t phase, float* out)
{
    const float(*table)[4] = srcTable().ma;
    uint32_t position = phase;
    for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
    {
        position += step;
        out[i] = convertOne(values, table, position);
    }
}

// Eight outputs at a time: their taps lie in the sixteen values from the first
// one's, picked by permutes; a block that spreads wider goes one by one.
__attribute__((target("avx2"))) void convertAvx2(const float* values, uint32_t step, uint32_t phase, float* out)
{
    static_assert(AX_FRAME_SAMPLES % 8 == 0, "whole blocks");
    const float(*table)[4] = srcTable().ma;
    const __m256i lanes = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 8);
    __m256i position = _mm256_add_epi32(_mm256_set1_epi32(int32_t(phase)),
                                        _mm256_mullo_epi32(_mm256_set1_epi32(int32_t(step)), lanes));
    const __m256i blockStep = _mm256_set1_epi32(int32_t(8 * step));
    const __m256i phaseMask = _mm256_set1_epi32(0xFF);
    const __m256i seven = _mm256_set1_epi32(7);
    const __m256 oneOver = _mm256_set1_ps(1.0f / scPhases);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 two = _mm256_set1_ps(2.0f);
    const __m256 three = _mm256_set1_ps(3.0f);
    const __m256 four = _mm256_set1_ps(4.0f);
    const __m256 five = _mm256_set1_ps(5.0f);
    for (uint32_t b = 0; b < AX_FRAME_SAMPLES; b += 8, position = _mm256_add_epi32(position, blockStep))
    {
        const uint32_t first = phase + (b + 1) * step;
        const uint32_t base = first >> 16;
        if (((first + 7 * step) >> 16) - base > 12)
        {
            for (uint32_t i = 0; i < 8; ++i)
            {
                out[b + i] = convertOne(values, table, first + i * step);
            }
            continue;
        }
        const __m256i rel = _mm256_sub_epi32(_mm256_srli_epi32(position, 16), _mm256_set1_epi32(int32_t(base)));
        const __m256 t =
            _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(position, 8), phaseMask)), oneOver);
        const __m256 t2 = _mm256_mul_ps(t, t);
        const __m256 t3 = _mm256_mul_ps(t2, t);
        __m256 c[4];
        c[0] = _mm256_mul_ps(half, _mm256_sub_ps(_mm256_sub_ps(_mm256_mul_ps(two, t2), t3), t));
        c[1] =
            _mm256_mul_ps(half, _mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(three, t3), _mm256_mul_ps(five, t2)), two));
        c[2] = _mm256_mul_ps(half, _mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(four, t2), _mm256_mul_ps(three, t3)), t));
        c[3] = _mm256_mul_ps(half, _mm256_sub_ps(t3, t2));
        const __m256 low = _mm256_loadu_ps(values + base);
        const __m256 high = _mm256_loadu_ps(values + base + 8);
        __m256 sum = _mm256_setzero_ps();
        for (int j = 0; j < 4; ++j)
        {
            const __m256i pick = _mm256_add_epi32(rel, _mm256_set1_epi32(j));
            const __m256 tap =
                _mm256_blendv_ps(_mm256_permutevar8x32_ps(low, pick), _mm256_permutevar8x32_ps(high, pick),
                                 _mm256_castsi256_ps(_mm256_cmpgt_epi32(pick, seven)));
            const __m256 product = _mm256_mul_ps(c[j], tap);
            sum = j == 0 ? product : _mm256_add_ps(sum, product);
        }
        _mm256_storeu_ps(out + b, sum);
    }
}

int32_t packPair(int16_t yn1, int16_t yn2)
{
    return int32_t(uint32_t(uint16_t(yn1)) | uint32_t(uint16_t(yn2)) << 16);
}

// The history a run leaves: its last two samples, or what came before them.
void keepHistory(AXDspRun& run)
{
    const uint32_t n = run.mDecoded;
    const float* decoded = run.maValues + 4;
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
} // namespace

void AXDspDecode(AXDspRun& run, uint32_t samples)
{
    AXAdpcmHistory history{run.mYn1, run.mYn2};
    uint32_t reset = 0;
    float* decoded = run.maValues + 4;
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
void AXDspDecodeRow(AXDspRun* const runs[AX_DSP_ROW], uint32_t samples)
{
    constexpr int scChains = AX_DSP_ROW / 4;
    const uint32_t steps = (samples + 3) & ~3u;
    __m128i history[scChains];
    for (int c = 0; c < scChains; ++c)
    {
        AXDspRun* const* r = runs + 4 * c;
        history[c] = _mm_setr_epi32(packPair(r[0]->mYn1, r[0]->mYn2), packPair(r[1]->mYn1, r[1]->mYn2),
                                    packPair(r[2]->mYn1, r[2]->mYn2), packPair(r[3]->mYn1, r[3]->mYn2));
    }
    for (int r = 0; r < AX_DSP_ROW; ++r)
    {
        // Silence past the end: a zero code on zero coefficients decodes to 0.
        for (uint32_t i = runs[r]->mDecoded; i < steps; ++i)
        {
            runs[r]->maScaled[i] = 0;
            runs[r]->maPair[i] = 0;
        }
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
                _mm_storeu_ps(runs[4 * c + r]->maValues + 4 + s, _mm_cvtepi32_ps(widened));
            }
        }
    }
    for (int r = 0; r < AX_DSP_ROW; ++r)
    {
        keepHistory(*runs[r]);
    }
}

void AXDspConvert(const float* values, uint32_t step, uint32_t phase, float out[AX_FRAME_SAMPLES])
{
    if (useVectorConverter())
    {
        convertAvx2(values, step, phase, out);
    }
    else
    {
        convertPortable(values, step, phase, out);
    }
}

bool AXDspPortable()
{
    return sbPortable.load(std::memory_order_relaxed);
}

void AXHostSetPortableMixer(bool portable)
{
    sbPortable = portable;
}
