#pragma once
#include <cstdint>

// The controller speaker's encoder: 16-bit samples to 4-bit ADPCM, two
// samples a byte (high nibble first). The state carries over between calls;
// flag WENC_FLAG_FIRST starts it afresh.
constexpr uint32_t WENC_FLAG_FIRST = 0;
constexpr uint32_t WENC_FLAG_CONT = 1;

struct WENCInfo
{
    uint8_t data[32];
};

// Returns the bytes written: (samples + 1) / 2.
int32_t WENCGetEncodeData(WENCInfo* info, uint32_t flag, const int16_t* pcm, int32_t samples, uint8_t* out);
// The matching decoder, for tests.
void WENCHostDecode(WENCInfo* info, uint32_t flag, const uint8_t* data, int32_t samples, int16_t* out);
