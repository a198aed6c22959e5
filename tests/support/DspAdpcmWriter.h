#pragma once
#include <cstdint>
#include <vector>

// DSP-ADPCM waves as the console's tools lay them out: a 96-byte big-endian
// header, then 8-byte frames of 14 samples. Written apart from the mixer's
// decoder: the encoder keeps its own reconstruction to choose each frame's
// predictor and scale.
namespace DspAdpcmHeader
{
// Not read by the mixer voice (the bank gives count, rate and looping):
constexpr int scSampleCount = 0; // u32
constexpr int scNibbleCount = 4; // u32
constexpr int scSampleRate = 8;  // u32
constexpr int scLoopFlag = 12;   // u16
// Read by the mixer voice:
constexpr int scFormat = 14;         // u16, 0 for ADPCM
constexpr int scLoopAddress = 16;    // u32 nibble address after the header
constexpr int scEndAddress = 20;     // u32 the last nibble played
constexpr int scCurrentAddress = 24; // u32 where playing starts (2: the first sample)
constexpr int scCoefficients = 28;   // 16 x s16, 11 fractional bits
constexpr int scGain = 60;           // u16
constexpr int scPredScale = 62;      // u16, the first frame's predictor/scale byte
constexpr int scHistory1 = 64;       // s16
constexpr int scHistory2 = 66;       // s16
constexpr int scLoopPredScale = 68;  // u16, the loop frame's byte
constexpr int scLoopHistory1 = 70;   // s16, the samples before the loop start
constexpr int scLoopHistory2 = 72;   // s16
// Bytes 74 to 95 are padding, left zero.
constexpr int scSize = 96;
} // namespace DspAdpcmHeader

struct DspAdpcmOptions
{
    uint32_t mSampleRate = 32000;
    bool mbLoop = false;
    uint32_t mLoopStart = 0; // sample
};

// The whole wave: header then frames (at least one frame).
std::vector<uint8_t> writeDspAdpcm(const int16_t* pcm, uint32_t count, const DspAdpcmOptions& options = {});
inline std::vector<uint8_t> writeDspAdpcm(const std::vector<int16_t>& pcm, const DspAdpcmOptions& options = {})
{
    return writeDspAdpcm(pcm.data(), uint32_t(pcm.size()), options);
}

// Test signals.
std::vector<int16_t> dspTone(float hz, float amplitude, uint32_t count, uint32_t rate = 32000);
