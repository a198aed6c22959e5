#pragma once
#include <cstdint>

// The movie file's layout (docs/movie-format.md), all big-endian: a header,
// a frame table of 12-byte entries, and per frame its JPEG picture followed by
// its audio, the tracks one after another, each mono 16-bit samples.

constexpr uint32_t THP_MAGIC = 0x54485000u; // "THP\0"
constexpr uint32_t THP_VERSION = 0x00010000u;
constexpr uint32_t THP_HEADER_SIZE = 48;
constexpr uint32_t THP_FRAME_ENTRY_SIZE = 12;
constexpr uint32_t THP_MAX_PICTURE_SIDE = 1024;
constexpr uint32_t THP_MAX_FRAMES = 1u << 20;
constexpr uint32_t THP_MAX_PICTURE_BYTES = 1u << 21;
constexpr uint32_t THP_MAX_FRAME_AUDIO = 1u << 16;
constexpr uint32_t THP_AUDIO_RATE = 32000;

// Byte offsets in the header.
enum : uint32_t
{
    THP_AT_MAGIC = 0,
    THP_AT_VERSION = 4,
    THP_AT_FRAME_RATE = 8, // float
    THP_AT_FRAME_COUNT = 12,
    THP_AT_WIDTH = 16,
    THP_AT_HEIGHT = 20,
    THP_AT_LARGEST_PICTURE = 24,
    THP_AT_AUDIO_TRACKS = 28,
    THP_AT_AUDIO_RATE = 32,
    THP_AT_LARGEST_AUDIO = 36,
    THP_AT_FRAME_TABLE = 40,
    THP_AT_RESERVED = 44,
};
// Byte offsets in a frame-table entry.
enum : uint32_t
{
    THP_ENTRY_AT_OFFSET = 0,
    THP_ENTRY_AT_PICTURE_SIZE = 4,
    THP_ENTRY_AT_AUDIO_SAMPLES = 8, // of each track
};

struct THPFileHeader
{
    float mFrameRate;
    uint32_t mFrameCount;
    uint32_t mWidth;
    uint32_t mHeight;
    uint32_t mLargestPicture;
    uint32_t mAudioTracks;
    uint32_t mAudioRate;
    uint32_t mLargestAudio;
    uint32_t mFrameTableOffset;
};

struct THPFrameEntry
{
    uint32_t mOffset;
    uint32_t mPictureSize;
    uint32_t mAudioSamples;
};

// Null when the header holds for a file of `fileSize` bytes, else what is wrong.
const char* THPParseHeader(const uint8_t* bytes, uint32_t fileSize, THPFileHeader& header);
// Null when the entry's record lies in the file and keeps the header's bounds.
const char* THPParseFrameEntry(const uint8_t* bytes, const THPFileHeader& header, uint32_t fileSize,
                               THPFrameEntry& entry);
