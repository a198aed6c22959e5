#pragma once
#include <cstdint>

#include "QzMath/QzBE.h"

// One timed subtitle: a string id, its start and stop in seconds (a stop not
// above the start asks for a duration from the text's length), and its flags.
struct ClSubtitlesEntry
{
    QzBE<uint32_t> mString; // SYMBOL
    QzBE<float> mOn;
    QzBE<float> mOff;
    uint8_t mAlways;         // shown even with subtitles switched off
    uint8_t mSlot;           // 0 the bottom line, 1 the top one
    uint8_t mDrawBackground; // a translucent box behind the text
    uint8_t mPadding;
};
static_assert(sizeof(ClSubtitlesEntry) == 16);

// A subtitle file ("STTL", version 1), used in place: the entries follow the
// header and nothing is relocated.
struct ClSubtitlesHeader
{
    static constexpr int32_t scVersion = 1;

    char maMagic[4];
    QzBE<int32_t> mVersion;
    QzBE<int32_t> mNumEntries;
    QzBE<int32_t> mSizeInBytes; // not read

    // The file holds no offsets: only the version is checked.
    bool correctPointers(int) const { return mVersion.get() == scVersion; }
    const ClSubtitlesEntry* getEntries() const { return reinterpret_cast<const ClSubtitlesEntry*>(this + 1); }
};
static_assert(sizeof(ClSubtitlesHeader) == 16);
