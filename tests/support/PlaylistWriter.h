#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Playlist data as a Playlist asset holds it: big-endian, offsets from its
// first byte, 0 for none. Written apart from the engine's records.
namespace PlaylistFile
{
namespace Header
{
constexpr int scTag = 0;     // "play", then 4 bytes not read
constexpr int scVersion = 8; // u32, 4
// 12 is not read.
constexpr int scCount = 16; // s32 playlist types
constexpr int scTypes = 20; // offsets, one a type
} // namespace Header
namespace Type
{
constexpr int scName = 0;      // offset of a text
constexpr int scCount = 4;     // s32 sequences
constexpr int scSequences = 8; // offsets
} // namespace Type
namespace Sequence
{
constexpr int scId = 0;           // s32
constexpr int scCount = 4;        // s32 instructions
constexpr int scInstructions = 8; // offsets
} // namespace Sequence
namespace Instruction
{
constexpr int scType = 0;           // s32: 0 play a segment, 1 jump to a type
constexpr int scValue = 4;          // offset: the segment's name, or the type
constexpr int scStartVolume = 8;    // f32 dB
constexpr int scFadeInLevel = 12;   // f32 dB
constexpr int scFadeInTime = 16;    // s32 ms
constexpr int scFadeInStart = 20;   // s32 local ms
constexpr int scFadeOutVolume = 24; // f32 dB
constexpr int scFadeOutTime = 28;   // s32 ms
constexpr int scFadeOutStart = 32;  // s32 local ms
constexpr int scPreloadLead = 36;   // s32 ms
constexpr int scSize = 40;
} // namespace Instruction
} // namespace PlaylistFile

struct PlaylistStep
{
    int mType = 0;
    std::string mSegment; // type 0
    int mTarget = 0;      // type 1: a type's index
    float mStartVolume = -96.0f;
    float mFadeInLevel = 0.0f;
    int mFadeInTime = 0;
    int mFadeInStart = 0;
    float mFadeOutVolume = -96.0f;
    int mFadeOutTime = 0;
    int mFadeOutStart = 0;
    int mPreloadLead = 0;
};

struct PlaylistSequenceRow
{
    int mId = 0;
    std::vector<PlaylistStep> mSteps;
};

struct PlaylistTypeRow
{
    std::string mName;
    std::vector<PlaylistSequenceRow> mSequences;
};

struct PlaylistLayout
{
    std::vector<uint32_t> maTypes;
    std::vector<uint32_t> maInstructions; // in writing order
};

std::vector<uint8_t> writePlaylist(const std::vector<PlaylistTypeRow>& types, PlaylistLayout* layout = nullptr);
