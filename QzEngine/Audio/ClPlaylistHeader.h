#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBE.h"

// Playlist data, used in place (big-endian) once its offsets are addresses:
// playlist types hold sequences, sequences hold instructions (play a segment
// with its fades, or jump to a playlist type).

struct ClPlaylistInstruction
{
    enum eType
    {
        ePlaySegment = 0, // the value names the segment ("<name>.seg")
        eJump = 1,        // the value names a playlist type of the same data
    };
    QzBE<int32_t> mType;
    QzBE<uint32_t> mValue;
    QzBE<float> mStartVolume;
    QzBE<float> mFadeInLevel;
    QzBE<int32_t> mFadeInTime;
    QzBE<int32_t> mFadeInStart;
    QzBE<float> mFadeOutVolume;
    QzBE<int32_t> mFadeOutTime;
    QzBE<int32_t> mFadeOutStart;
    QzBE<int32_t> mPreloadLead;
};
static_assert(sizeof(ClPlaylistInstruction) == 40);

// Followed by its instruction references.
struct ClSequence
{
    QzBE<int32_t> mId;
    QzBE<int32_t> mCount;

    ClPlaylistInstruction* getInstruction(int index) const;
};
static_assert(sizeof(ClSequence) == 8);

// Followed by its sequence references.
struct ClPlaylistType
{
    QzBEAddr<const char> mpName;
    QzBE<int32_t> mCount;

    ClSequence* sequence(int index) const;
    // -1 gives the first; an id no sequence has gives the first too.
    ClSequence* getSequence(int id) const;
};
static_assert(sizeof(ClPlaylistType) == 8);

// Followed by its playlist type references.
class ClPlaylistHeader
{
public:
    static constexpr uint32_t scVersion = 4;

    // Checks the `size` bytes of playlist data whole (version, every count,
    // every reference inside and on its kind of record, jumps onto the data's
    // own playlist types, volumes that are numbers, a preload lead of 0 to
    // 2^30 ms and a fade-out start from -2^30 ms), then makes its offsets console addresses. Data
    // already fixed up, outside console memory, or bad is refused (false, a
    // log line naming `name`, nothing changed).
    static bool correctPointers(void* data, uint32_t size, const char* name);

    int typeCount() const { return mCount.get(); }
    ClPlaylistType* getType(int index) const;
    // The index of a type of this data, -1 for none.
    int indexOf(const ClPlaylistType* type) const;

    uint8_t maUnused[8];
    QzBE<uint32_t> mVersion;
    QzBE<uint32_t> mUnused;
    QzBE<int32_t> mCount;
};
static_assert(sizeof(ClPlaylistHeader) == 20);
