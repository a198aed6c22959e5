#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBE.h"

// A sound bank's header as loaded into its 65,536-byte bank-type slot: the
// cue, wave and list tables, used in place (big-endian) once their offsets are
// fixed up. The wave data follows in the file from 65,536 and goes to wave
// memory; wave types then hold offsets in wave memory.

struct ClWaveType
{
    QzBEAddr<const char> mpName;
    QzBE<int32_t> mSampleRate;
    QzBE<int32_t> mChannels;
    QzBE<int32_t> mDataSize;
    QzBE<int32_t> maUnused[2];
    // A file offset (at or after 65,536) in the file, a wave memory offset after the fix-up.
    QzBE<uint32_t> mDataOffset;
};
static_assert(sizeof(ClWaveType) == 28);

struct ClListEntry
{
    QzBE<int32_t> mType; // 0 silence, 1 wave, 2 cue id
    QzBE<int32_t> mWeight;
    QzBE<uint32_t> mValue; // a wave type (1), a cue id (2)
};
static_assert(sizeof(ClListEntry) == 12);

// Also the run-time state of its selection (the range drawn last, the next index).
struct ClListType
{
    QzBE<int32_t> mMode; // 0 sequential, 1 and 2 weighted, 3 the first entry
    QzBE<int32_t> mCount;
    QzBE<int16_t> maLastRange[2];
    QzBEAddr<ClListEntry> mpEntries;
    QzBE<int32_t> mNextIndex;
    uint8_t maUnused[12];
};
static_assert(sizeof(ClListType) == 32);

constexpr int scBankMaterials = 28;

// By surface material: the first foot's lists, then the second's.
struct ClFootstepTable
{
    QzBEAddr<ClListType> mapLists[2 * scBankMaterials];
};
static_assert(sizeof(ClFootstepTable) == 224);

struct ClMaterialEntry
{
    QzBE<int32_t> mType; // 0 silence, 1 wave, 2 cue id, 3 list, 4 segment name
    QzBE<uint32_t> mValue;
};
static_assert(sizeof(ClMaterialEntry) == 8);

struct ClMaterialTable
{
    ClMaterialEntry maEntries[scBankMaterials];
};
static_assert(sizeof(ClMaterialTable) == 224);

struct ClMaterialTableRef
{
    QzBEAddr<ClMaterialTable> mpTable;
};
static_assert(sizeof(ClMaterialTableRef) == 4);

struct ClLayeredCueType
{
    QzBE<int32_t> mLayers;
    QzBEAddr<QzBE<int32_t>> mpCueIds;
};
static_assert(sizeof(ClLayeredCueType) == 8);

struct ClCueType
{
    // Flags: the kind in bits 31-24, then these.
    static constexpr uint32_t scSpatialised = 1u << 23;
    static constexpr uint32_t scReverb = 1u << 22;
    static constexpr uint32_t scScaleDistances = 1u << 20;
    static constexpr uint32_t scInvertedGain = 1u << 18;
    static constexpr uint32_t scLooping = 1u << 17;
    static constexpr uint32_t scRandomPan = 1u << 16;
    // Kinds, and what the value names for each.
    enum eKind
    {
        eSilence = 0,  // a record whose first s32 is the length in ms
        eWave = 1,     // a wave type
        eList = 2,     // a list type
        eFootstep = 3, // a footstep table
        eSegment = 4,  // a segment name
        eNothing = 5,
        eAlias = 6,    // a cue id of the same bank (not fixed up)
        eLayered = 7,  // a layered-cue definition
        eMaterial = 8, // a material table reference
    };

    QzBEAddr<const char> mpName;
    QzBE<int32_t> mCueId;
    QzBE<int32_t> mCategoryId;
    QzBE<uint32_t> mFlags;
    QzBE<uint32_t> mValue;
    QzBE<float> mExclusiveTime;
    QzBE<float> mExclusiveRadius;
    QzBE<int32_t> mExclusiveGroup;
    QzBE<int32_t> mPriorityClass;
    uint8_t maEnvelope[12];
    QzBE<float> mInnerRadius;
    QzBE<float> mFalloff;
    QzBE<float> maVolume[2];
    QzBE<float> maPitch[2];
    QzBE<float> maPan[2];
    QzBE<int32_t> maPreDelay[2];
    QzBE<int32_t> mRemoteMask;
    // Toggled at run time by footstep cues.
    QzBE<int32_t> mFootstepState;
    uint8_t maUnused[12];

    uint32_t kind() const { return mFlags.get() >> 24; }
    bool isSpatialised() const { return (mFlags.get() & scSpatialised) != 0; }
    bool isLooping() const { return (mFlags.get() & scLooping) != 0; }
};
static_assert(sizeof(ClCueType) == 108);

class ClBankType
{
public:
    static constexpr uint32_t scVersion = 5;
    static constexpr uint32_t scSlotSize = 65536;
    // Where the wave data starts in the file.
    static constexpr uint32_t scWaveFileOffset = 65536;

    // Magic, version and bank id; and with a nonzero size, the wave data no
    // larger. False with a log line naming the file.
    bool checkHeader(int id, const char* name, int size) const;

    // Checks every table, count, offset and index of the `loaded` bytes
    // (everything the header names must lie inside them, each reference on a
    // record of its table, each wave inside the header's wave data, which must
    // fit `waveMemorySize`, every float of a cue a finite number), then makes the offsets console addresses and the
    // wave offsets offsets in wave memory from `waveMemoryOffset`. A bank
    // already fixed up, one outside console memory, or a bad one is refused
    // (false, a log line, nothing changed).
    bool correctOffsets(uint32_t loaded, uint32_t waveFileOffset, uint32_t waveMemoryOffset, uint32_t waveMemorySize,
                        const char* name);

    int32_t id() const { return mId.get(); }
    uint32_t waveDataSize() const { return mWaveDataSize.get(); }
    int cueTypeCount() const { return mCueTypes.get(); }
    // Once fixed up.
    ClCueType* cueTypes() const { return mpCueTypes.get(); }
    ClCueType* getCueType(int cueId) const;

    // Fields in file order.
    char maMagic[8];
    QzBE<uint32_t> mVersion;
    QzBE<int32_t> mId;
    QzBE<uint32_t> maUnused1[2];
    QzBE<uint32_t> mWaveDataSize;
    QzBE<int32_t> mCueTypes;
    QzBE<uint32_t> mUnused2;
    QzBE<int32_t> mWaveTypes;
    QzBE<int32_t> mListTypes;
    QzBE<int32_t> mFootstepTables;
    QzBE<int32_t> mMaterialTables;
    QzBE<int32_t> mLayeredCues;
    QzBE<uint32_t> mUnused3;
    QzBEAddr<ClCueType> mpCueTypes;
    QzBEAddr<uint8_t> mpOther1;
    QzBEAddr<ClWaveType> mpWaveTypes;
    QzBEAddr<ClListType> mpListTypes;
    QzBEAddr<ClFootstepTable> mpFootstepTables;
    QzBEAddr<ClMaterialTableRef> mpMaterialTables;
    QzBEAddr<ClLayeredCueType> mpLayeredCues;
    QzBEAddr<uint8_t> mpOther2;
};
static_assert(sizeof(ClBankType) == 92);
