#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Sound bank files: a big-endian header and its tables in the first 65,536
// bytes, the waves (DSP-ADPCM, each with its 96-byte header) from 65,536 on.
// Offsets count from the file's start; 0 is none. Written apart from the
// engine's records.
namespace BankFile
{
namespace Header
{
constexpr int scMagic = 0;   // "bankwii\0"
constexpr int scVersion = 8; // u32, 5
constexpr int scId = 12;     // s32
// 16 and 20 are not read, left zero.
constexpr int scWaveDataSize = 24; // u32
constexpr int scCueCount = 28;     // s32
// 32 is not read.
constexpr int scWaveCount = 36;     // s32
constexpr int scListCount = 40;     // s32
constexpr int scFootstepCount = 44; // s32
constexpr int scMaterialCount = 48; // s32
constexpr int scLayeredCount = 52;  // s32
// 56 is not read.
constexpr int scCues = 60;      // offset
constexpr int scOther1 = 64;    // offset, fixed up only (left 0)
constexpr int scWaves = 68;     // offset
constexpr int scLists = 72;     // offset
constexpr int scFootsteps = 76; // offset
constexpr int scMaterials = 80; // offset of the material table references
constexpr int scLayered = 84;   // offset
constexpr int scOther2 = 88;    // offset, fixed up only (left 0)
constexpr int scSize = 92;
} // namespace Header
namespace Cue
{
constexpr int scName = 0;             // offset of a text
constexpr int scCueId = 4;            // s32
constexpr int scCategory = 8;         // s32
constexpr int scFlags = 12;           // u32: kind in bits 31-24
constexpr int scValue = 16;           // by kind
constexpr int scExclusiveTime = 20;   // f32 ms
constexpr int scExclusiveRadius = 24; // f32
constexpr int scExclusiveGroup = 28;  // s32
constexpr int scPriorityClass = 32;   // s32
// 36 to 47: the envelope, left zero.
constexpr int scInnerRadius = 48;   // f32
constexpr int scFalloff = 52;       // f32
constexpr int scVolume = 56;        // f32 min, max (dB)
constexpr int scPitch = 64;         // f32 min, max (cents)
constexpr int scPan = 72;           // f32 min, max (degrees)
constexpr int scPreDelay = 80;      // s32 min, max (ms)
constexpr int scRemoteMask = 88;    // s32
constexpr int scFootstepState = 92; // s32, 0
// 96 to 107 are not read.
constexpr int scSize = 108;
} // namespace Cue
namespace Wave
{
constexpr int scName = 0;       // offset of a text
constexpr int scSampleRate = 4; // s32
constexpr int scChannels = 8;   // s32
constexpr int scDataSize = 12;  // s32
// 16 and 20 are not read.
constexpr int scDataOffset = 24; // file offset, at or after 65,536
constexpr int scSize = 28;
} // namespace Wave
namespace List
{
constexpr int scMode = 0;       // s32
constexpr int scCount = 4;      // s32
constexpr int scLastRange = 8;  // s16 low, high: 0
constexpr int scEntries = 12;   // offset
constexpr int scNextIndex = 16; // s32, 0
constexpr int scSize = 32;
} // namespace List
namespace Entry
{
constexpr int scType = 0;   // s32: 0 silence, 1 wave, 2 cue id
constexpr int scWeight = 4; // s32
constexpr int scValue = 8;  // wave type offset, or cue id
constexpr int scSize = 12;
} // namespace Entry
constexpr int scFootstepSize = 224; // 56 list offsets
constexpr int scMaterialSize = 224; // 28 x {s32 type, value}
constexpr int scLayeredSize = 8;    // s32 count, offset of s32 cue ids
constexpr uint32_t scWaveFileOffset = 65536;
} // namespace BankFile

struct BankWave
{
    std::vector<int16_t> mPcm;
    uint32_t mSampleRate = 32000;
    bool mbLoop = false;
};

struct BankEntry
{
    int mType = 1;
    int mWeight = 0;
    int mValue = 0; // a wave's index (type 1) or a cue id (type 2)
};

struct BankList
{
    int mMode = 0;
    std::vector<BankEntry> mEntries;
};

struct BankMaterialEntry
{
    int mType = 0;
    int mValue = 0; // a wave's or a list's index, or a cue id
    std::string mSegment;
};

struct BankCue
{
    int mCueId = 1;
    int mCategory = 10;
    int mKind = 1;
    uint32_t mFlags = 0; // bits below the kind
    // By kind: silence ms (0), wave (1), list (2), footstep table (3), layered (7)
    // or material table (8) index; a cue id (6).
    int mValue = 0;
    std::string mSegment; // kind 4
    float mExclusiveTime = 0.0f;
    float mExclusiveRadius = 0.0f;
    int mExclusiveGroup = 0;
    int mPriorityClass = 1;
    float mInnerRadius = 10.0f;
    float mFalloff = 100.0f;
    float maVolume[2] = {0.0f, 0.0f};
    float maPitch[2] = {0.0f, 0.0f};
    float maPan[2] = {0.0f, 0.0f};
    int maPreDelay[2] = {0, 0};
    int mRemoteMask = 0;
};

struct BankOptions
{
    int mId = 1;
    std::vector<BankCue> mCues;
    std::vector<BankWave> mWaves;
    std::vector<BankList> mLists;
    // List indices by foot and material (-1: none).
    std::vector<std::array<int, 56>> mFootsteps;
    std::vector<std::array<BankMaterialEntry, 28>> mMaterials;
    std::vector<std::vector<int>> mLayered;
};

// The whole file.
std::vector<uint8_t> writeBank(const BankOptions& options);

// Where the writer put things, for tests that spoil a file.
struct BankLayout
{
    uint32_t mCues = 0, mWaves = 0, mLists = 0, mEntries = 0, mFootsteps = 0, mMaterialRefs = 0, mMaterials = 0,
             mLayered = 0;
    // The header part's bytes in use: the rest up to 65,536 is zero.
    uint32_t mUsed = 0;
};
std::vector<uint8_t> writeBank(const BankOptions& options, BankLayout& layout);

// A one-cue bank: a 2D wave cue of a tone.
BankOptions bankWithTone(int id, int cueId, int category, float hz, uint32_t samples);
