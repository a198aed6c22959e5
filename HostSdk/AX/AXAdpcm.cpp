#include "HostSdk/AX/AXAdpcm.h"

int16_t AXAdpcmDecodeSample(const int16_t coefs[8][2], uint8_t predScale, uint8_t code, AXAdpcmHistory& history)
{
    // The predictor index has three bits: the table has eight pairs and a
    // stray high bit in the byte cannot reach past them.
    const int16_t* pair = coefs[(predScale >> 4) & 7];
    const int32_t scale = 1 << (predScale & 15);
    const int32_t signedCode = code >= 8 ? int32_t(code) - 16 : int32_t(code);
    return AXAdpcmStep(signedCode * scale, pair[0], pair[1], history);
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
