#pragma once
#include <cstdint>

// DSP-ADPCM: 8-byte frames of 14 samples. Byte 0 holds the predictor index
// (bits 6-4, a pair of the voice's eight coefficient pairs) and the scale
// exponent (bits 3-0); bytes 1 to 7 hold 14 signed 4-bit codes, high nibble
// first. A sample is
//   clamp16((code * 2^scale * 2048 + 1024 + c0 * yn1 + c1 * yn2) >> 11)
// with c0, c1 the pair (s16, 11 fractional bits) and yn1, yn2 the two samples
// before it. Addresses count nibbles: nibble n of a frame is a sample for n = 2..15.
constexpr int AX_ADPCM_FRAME_BYTES = 8;
constexpr int AX_ADPCM_FRAME_SAMPLES = 14;

struct AXAdpcmHistory
{
    int16_t yn1;
    int16_t yn2;
};

// One sample from a code already times 2^scale, under the pair c0, c1; the
// history moves on.
inline int16_t AXAdpcmStep(int32_t scaled, int32_t c0, int32_t c1, AXAdpcmHistory& history)
{
    const int64_t value = (int64_t(scaled) * 2048 + 1024 + int64_t(c0) * history.yn1 + int64_t(c1) * history.yn2) >> 11;
    const int16_t sample = int16_t(value > 32767 ? 32767 : value < -32768 ? -32768 : value);
    history.yn2 = history.yn1;
    history.yn1 = sample;
    return sample;
}

// One sample from a 4-bit code (0..15, taken as signed) under a
// predictor/scale byte; the history moves on.
int16_t AXAdpcmDecodeSample(const int16_t coefs[8][2], uint8_t predScale, uint8_t code, AXAdpcmHistory& history);

// Decodes `samples` samples of whole frames from `frames` (which holds at least
// ceil(samples / 14) frames) into `out`.
void AXAdpcmDecode(const int16_t coefs[8][2], const uint8_t* frames, uint32_t samples, AXAdpcmHistory& history,
                   int16_t* out);

// Nibble offsets and sample counts of an ADPCM stream that starts at nibble 0.
constexpr uint32_t AXAdpcmNibbleOfSample(uint32_t sample)
{
    return sample / 14 * 16 + sample % 14 + 2;
}
constexpr uint32_t AXAdpcmBytesForSamples(uint32_t samples)
{
    return (samples + 13) / 14 * 8;
}
