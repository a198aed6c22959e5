#pragma once
#include <cstdint>
#include <vector>

// Segment files: a 16,384-byte big-endian header block (format, tracks,
// markers), then DSP-ADPCM data in 16,384-byte blocks (a stereo block holds
// 8,192 bytes of the left channel, then 8,192 of the right; each channel's
// first block starts with its 96-byte wave header, whose end address lies
// inside that block).
namespace SegmentFile
{
namespace Header
{
constexpr int scMagic = 0;        // "seg\0"
constexpr int scPlatform = 4;     // "wii\0"
constexpr int scVersion = 8;      // u32, 2
// Bytes 12 to 23 are not read, left zero.
constexpr int scSampleRate = 24;  // u32
constexpr int scLoopLength = 28;  // s32 samples
constexpr int scLoopFlag = 32;    // u32
constexpr int scChannels = 36;    // s32
constexpr int scTrackCount = 40;  // s32
constexpr int scTracks = 44;      // u32 offset from the file's start
constexpr int scMarkerCount = 48; // s32
constexpr int scMarkers = 52;     // u32 offset
constexpr int scSize = 16384;
} // namespace Header
namespace Track
{
constexpr int scCategoryId = 0; // s32; the rest is not read
constexpr int scSize = 12;
} // namespace Track
namespace Marker
{
constexpr int scWord = 0;           // u32: type in bits 31-28, subtype in 27-24
constexpr int scValue = 4;          // f32
constexpr int scSamplePosition = 8; // s32 local sample position
constexpr int scParameters = 12;    // 3 x s32
constexpr int scSize = 24;
} // namespace Marker
constexpr int scBlockSize = 16384;
} // namespace SegmentFile

struct SegmentMarker
{
    int mType = 0;
    int mSubtype = 0;
    float mValue = 0.0f;
    int mSamplePosition = 0;
    int maParameters[3] = {};
};

struct SegmentOptions
{
    uint32_t mSampleRate = 32000;
    int mChannels = 1;
    int mBlocks = 3;     // data blocks after the header
    int mLoopLength = 0; // samples
    bool mbLoop = false;
    float maHz[2] = {400.0f, 600.0f}; // each channel's tone
    std::vector<int> mTrackCategories;
    std::vector<SegmentMarker> mMarkers;
};

// The whole file: header block, then the data blocks of a tone per channel.
std::vector<uint8_t> writeSegment(const SegmentOptions& options = {});
