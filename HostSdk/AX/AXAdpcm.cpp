#include "HostSdk/AX/AXAdpcm.h"

int16_t AXAdpcmDecodeSample(const int16_t coefs[8][2], uint8_t predScale, uint8_t code, AXAdpcmHistory& history)
{
    // The predictor index has three bits: the table has eight pairs and a
    // stray high bit in the byte cannot reach past them.
    const int16_t* pair = coefs[(predScale >> 4) & 7];
    const int32_t scale = 1 << (predScale & 15);
    const int32_t signedCode = code >= 8 ? int32_t(code) - 16 : int32_t(code);
    const int64_t value =
        (int64_t(signedCode) * scale * 2048 + 1024 + int64_t(pair[0]) * history.yn1 + int64_t(pair[1]) * history.yn2) >>
        11;
    const int16_t sample = int16_t(value > 32767 ? 32767 : value < -32768 ? -32768 : value);
    history.yn2 = history.yn1;
    history.yn1 = sample;
    return sample;
}

void AXAdpcmDecode(const int16_t coefs[8][2], const uint8_t* frames, uint32_t samples, AXAdpcmHistory& history,
                   int16_t* out)
{
    for (uint32_t i = 0; i < samples; ++i)
    {
        const uint8_t* frame = frames + i / 14 * 8;
        const uint32_t n = i % 14;
        const uint8_t byte = frame[1 + n / 2];
        const uint8_t code = (n & 1) ? (byte & 15) : (byte >> 4);
        out[i] = AXAdpcmDecodeSample(coefs, frame[0], code, history);
    }
}
