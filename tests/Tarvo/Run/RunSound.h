#pragma once
// The sound a run wrote with --audio-out, read back for tone probes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tarvorun
{
// Tone probes look at windows of 10 ms; a field is 533.9 samples, and the
// levels draw a frame every second field.
constexpr size_t scWindow = 320;
constexpr double scSamplesPerField = 32000.0 * 1001.0 / 60000.0;
constexpr int scFieldsPerFrame = 2;

// The sound: 16-bit stereo at 32 kHz after a 44-byte header; the left channel
// as floats.
inline std::vector<float> leftChannel(const std::filesystem::path& wav)
{
    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> left;
    for (size_t at = 44; at + 4 <= bytes.size(); at += 4)
    {
        const int16_t s = int16_t(uint16_t(uint8_t(bytes[at])) | uint16_t(uint8_t(bytes[at + 1])) << 8);
        left.push_back(float(s) / 32768.0f);
    }
    return left;
}

// The tone's amplitude in each window of `window` samples (Goertzel).
inline std::vector<float> toneLevels(const std::vector<float>& samples, float hz, size_t window)
{
    const double k = 2.0 * std::cos(2.0 * M_PI * hz / 32000.0);
    std::vector<float> levels;
    for (size_t start = 0; start + window <= samples.size(); start += window)
    {
        double s1 = 0.0, s2 = 0.0;
        for (size_t i = start; i < start + window; ++i)
        {
            const double s = samples[i] + k * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        levels.push_back(float(std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) * 2.0 / double(window)));
    }
    return levels;
}

// The windows where a tone starts (its level rising above `threshold`).
inline std::vector<size_t> onsets(const std::vector<float>& levels, float threshold)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        if (levels[i] > threshold && (i == 0 || levels[i - 1] <= threshold))
        {
            out.push_back(i);
        }
    }
    return out;
}

// The tone is heard from a window between `from` and `to`: ten windows on
// end above `level` (a tone's start smears into its neighbours for a window
// or two, never ten).
inline bool heardFrom(const std::vector<float>& levels, size_t from, size_t to, float level)
{
    size_t run = 0;
    for (size_t w = from; w < levels.size() && w < to + 10; ++w)
    {
        run = levels[w] > level ? run + 1 : 0;
        if (run == 10 && w - 9 <= to)
        {
            return true;
        }
    }
    return false;
}

// The chime sounds 2 s after a level is set up.
constexpr int scChimeFields = 120;

// The capture starts after the start-up and its loading screens show no
// frames, so a frame's place in it is counted from a sound of known time in
// the same level: the window of the frame `frames` after the chime's level
// was set up.
inline size_t windowAfter(size_t chime, int frames)
{
    return chime + size_t(std::lround(double(frames * scFieldsPerFrame - scChimeFields) * scSamplesPerField /
                                      double(scWindow)));
}
} // namespace tarvorun
