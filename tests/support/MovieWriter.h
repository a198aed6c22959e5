#pragma once
#include <cstdint>
#include <vector>

// Writes movie files in the movie player's layout (docs/movie-format.md):
// pictures encoded as JPEG, each a field of one colour with a black bar whose
// place tells the frame number, and per track a tone.
// The layout's records, written down from the format.
namespace MovieFile
{
constexpr uint32_t scMagic = 0x54485000u; // "THP\0"
constexpr uint32_t scVersion = 0x00010000u;
constexpr uint32_t scAudioRate = 32000;
namespace Header
{
constexpr uint32_t scMagicAt = 0;
constexpr uint32_t scVersionAt = 4;
constexpr uint32_t scFrameRate = 8;
constexpr uint32_t scFrameCount = 12;
constexpr uint32_t scWidth = 16;
constexpr uint32_t scHeight = 20;
constexpr uint32_t scLargestPicture = 24;
constexpr uint32_t scAudioTracks = 28;
constexpr uint32_t scAudioRateAt = 32;
constexpr uint32_t scLargestAudio = 36;
constexpr uint32_t scFrameTable = 40;
constexpr uint32_t scReserved = 44;
constexpr uint32_t scSize = 48;
} // namespace Header
namespace FrameEntry
{
constexpr uint32_t scOffset = 0;
constexpr uint32_t scPictureSize = 4;
constexpr uint32_t scAudioSamples = 8;
constexpr uint32_t scSize = 12;
} // namespace FrameEntry
} // namespace MovieFile

struct MovieContent
{
    uint32_t mWidth = 64;
    uint32_t mHeight = 48;
    float mFrameRate = 30.0f;
    uint32_t mFrames = 8;
    uint8_t maColour[3] = {200, 40, 40};
    uint32_t mTracks = 1;
    // Track t plays mToneHz x (t + 1); 0 writes silence.
    float mToneHz = 500.0f;
    int mQuality = 90;
};

class MovieWriter
{
public:
    static constexpr uint32_t scBarWidth = 4;
    static constexpr int16_t scToneAmplitude = 8000;

    // The bar's left edge in frame `frame` of a picture `width` wide.
    static uint32_t barLeft(uint32_t frame, uint32_t width);
    // One picture as RGB rows from the top.
    static std::vector<uint8_t> picture(const MovieContent& movie, uint32_t frame);
    // Samples of one track in frame `frame` (the frames share the 32 kHz
    // samples out evenly).
    static uint32_t frameSamples(const MovieContent& movie, uint32_t frame);
    static std::vector<uint8_t> encodeJpeg(const uint8_t* rgb, uint32_t width, uint32_t height, int quality);

    static std::vector<uint8_t> build(const MovieContent& movie);

    // The records, each at its offset of `file` (grown to fit).
    static void writeHeader(std::vector<uint8_t>& file, const MovieContent& movie, uint32_t largestPicture,
                            uint32_t largestAudio, uint32_t frameTable);
    static void writeFrameEntry(std::vector<uint8_t>& file, uint32_t at, uint32_t offset, uint32_t pictureSize,
                                uint32_t audioSamples);
    static void writeFrame(std::vector<uint8_t>& file, uint32_t at, const std::vector<uint8_t>& jpeg,
                           const std::vector<std::vector<int16_t>>& tracks);
    static void put32(std::vector<uint8_t>& file, uint32_t at, uint32_t value);
};
