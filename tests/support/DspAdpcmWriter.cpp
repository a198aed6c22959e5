/*
 * Turns 16-bit PCM into a header and 8-byte ADPCM frames by brute force: for a frame it tries the
 * 8 predictors with 16 scales, keeps the pair with the least squared error and encodes again with
 * it. The state of that second run carries into the next frame, so frames must be made in order.
 * For a looped wave it then decodes its own output up to the loop start to fill in the loop
 * history.
 */
#include "support/DspAdpcmWriter.h"

#include <cmath>
#include <cstring>

#include "support/ImageBytes.h"

namespace
{
// Fixed predictor pairs: silence, hold, and second-order predictors from
// steep to gentle, so tones of most frequencies find a close one.
constexpr int16_t scaCoefs[8][2] = {
    {0, 0}, {2048, 0}, {4096, -2048}, {3072, -1024}, {3840, -1856}, {4000, -1976}, {1536, 0}, {2560, -512},
};

// The last two decoded samples, h1 the newer. Both start at zero, matching the history fields that
// the header leaves at zero.
struct Reconstruction
{
    int32_t h1 = 0;
    int32_t h2 = 0;
};

int32_t clampSample(int64_t v)
{
    return v > 32767 ? 32767 : v < -32768 ? -32768 : int32_t(v);
}

// Encodes up to 14 samples with one predictor and scale; the squared error.
double encodeFrame(const int16_t* pcm, int n, int predictor, int scale, Reconstruction& r, uint8_t* codes)
{
    const int64_t c0 = scaCoefs[predictor][0];
    const int64_t c1 = scaCoefs[predictor][1];
    double error = 0.0;
    for (int i = 0; i < 14; ++i)
    {
        const int64_t predicted = c0 * r.h1 + c1 * r.h2;
        // Past the end of the input the frame aims at 0, and those samples are left out of the
        // error.
        const int32_t target = i < n ? pcm[i] : 0;
        // The code whose reconstruction lies nearest the target.
        const double ideal = (double(target) * 2048.0 - 1024.0 - double(predicted)) / (2048.0 * double(1 << scale));
        // With predictor 0, scale 4 and target 100, ideal is about 6.22, so the code is 6 and the
        // decoded value 96.
        int code = int(std::lround(ideal));
        code = code < -8 ? -8 : code > 7 ? 7 : code;
        const int32_t value = clampSample((int64_t(code) * (1 << scale) * 2048 + 1024 + predicted) >> 11);
        codes[i] = uint8_t(code & 15);
        if (i < n)
        {
            error += double(value - target) * double(value - target);
        }
        // The history takes the decoded value, not the target, so the next prediction is the one a
        // decoder would make.
        r.h2 = r.h1;
        r.h1 = value;
    }
    return error;
}
} // namespace

std::vector<uint8_t> writeDspAdpcm(const int16_t* pcm, uint32_t count, const DspAdpcmOptions& options)
{
    namespace H = DspAdpcmHeader;
    // Rounds up, so 15 samples take 2 frames; an empty input still gives one zero frame.
    const uint32_t frames = count == 0 ? 1 : (count + 13) / 14;
    std::vector<uint8_t> bytes(H::scSize + frames * 8, 0);
    const uint32_t last = count == 0 ? 0 : count - 1;
    // A frame is 16 nibbles, the first two being its predictor and scale byte: sample 0 is at
    // nibble 2, sample 13 at 15 and sample 14 at 18.
    auto nibbleOf = [](uint32_t sample) { return sample / 14 * 16 + sample % 14 + 2; };
    QzImageWrite32(bytes, H::scSampleCount, count);
    QzImageWrite32(bytes, H::scNibbleCount, frames * 16);
    QzImageWrite32(bytes, H::scSampleRate, options.mSampleRate);
    QzImageWrite16(bytes, H::scLoopFlag, options.mbLoop ? 1 : 0);
    QzImageWrite16(bytes, H::scFormat, 0);
    QzImageWrite32(bytes, H::scLoopAddress, nibbleOf(options.mbLoop ? options.mLoopStart : 0));
    QzImageWrite32(bytes, H::scEndAddress, nibbleOf(last));
    QzImageWrite32(bytes, H::scCurrentAddress, 2);
    for (int i = 0; i < 16; ++i)
    {
        QzImageWrite16(bytes, H::scCoefficients + 2 * i, uint16_t(scaCoefs[i / 2][i % 2]));
    }
    Reconstruction r;
    for (uint32_t f = 0; f < frames; ++f)
    {
        const int n = int(count - f * 14 < 14 ? count - f * 14 : 14);
        const int16_t* in = pcm + f * 14;
        double best = -1.0;
        int bestPredictor = 0, bestScale = 0;
        for (int p = 0; p < 8; ++p)
        {
            for (int s = 0; s < 16; ++s)
            {
                // Trials work on a copy, because encodeFrame advances the state it is given. On a
                // tie the earlier pair stays.
                Reconstruction trial = r;
                uint8_t codes[14];
                const double error = count == 0 ? 0.0 : encodeFrame(in, n, p, s, trial, codes);
                if (best < 0.0 || error < best)
                {
                    best = error;
                    bestPredictor = p;
                    bestScale = s;
                }
            }
        }
        uint8_t codes[14];
        if (count > 0)
        {
            encodeFrame(in, n, bestPredictor, bestScale, r, codes);
        }
        else
        {
            std::memset(codes, 0, sizeof(codes));
        }
        uint8_t* frame = bytes.data() + H::scSize + f * 8;
        frame[0] = uint8_t(bestPredictor << 4 | bestScale);
        for (int i = 0; i < 14; ++i)
        {
            // Even samples take the high nibble and odd ones the low; the OR relies on the buffer
            // being zero-filled.
            frame[1 + i / 2] = uint8_t(frame[1 + i / 2] | (i & 1 ? codes[i] : codes[i] << 4));
        }
        if (f == 0)
        {
            QzImageWrite16(bytes, H::scPredScale, frame[0]);
        }
    }
    if (options.mbLoop)
    {
        // The loop frame's byte and the two samples the decoder has made before the loop start.
        const uint32_t loopFrame = options.mLoopStart / 14;
        // The loop start must lie within the encoded frames, since their bytes are read back here.
        QzImageWrite16(bytes, H::scLoopPredScale, bytes[H::scSize + loopFrame * 8]);
        int32_t h1 = 0, h2 = 0;
        for (uint32_t i = 0; i < options.mLoopStart; ++i)
        {
            const uint8_t* frame = bytes.data() + H::scSize + (i / 14) * 8;
            const int p = frame[0] >> 4, s = frame[0] & 15;
            const uint8_t byte = frame[1 + (i % 14) / 2];
            int code = (i % 14) & 1 ? (byte & 15) : (byte >> 4);
            // Sign-extends the nibble: 13 becomes -3.
            code = code >= 8 ? code - 16 : code;
            const int64_t predicted = int64_t(scaCoefs[p][0]) * h1 + int64_t(scaCoefs[p][1]) * h2;
            const int32_t value = clampSample((int64_t(code) * (1 << s) * 2048 + 1024 + predicted) >> 11);
            h2 = h1;
            h1 = value;
        }
        QzImageWrite16(bytes, H::scLoopHistory1, uint16_t(int16_t(h1)));
        QzImageWrite16(bytes, H::scLoopHistory2, uint16_t(int16_t(h2)));
    }
    return bytes;
}

std::vector<int16_t> dspTone(float hz, float amplitude, uint32_t count, uint32_t rate)
{
    std::vector<int16_t> pcm(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const double v = amplitude * std::sin(2.0 * M_PI * hz * double(i) / double(rate));
        // Clipping comes before the narrowing, so a tone too loud for 16 bits flattens instead of
        // wrapping.
        pcm[i] = int16_t(std::lround(v > 32767.0 ? 32767.0 : v < -32768.0 ? -32768.0 : v));
    }
    return pcm;
}
