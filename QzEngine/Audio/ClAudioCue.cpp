/*
 * Hands out machine cues from a fixed pool of 80, each record owning a wave or segment cue to
 * which it forwards its operations. Allocation takes a record, gives it a new generation and binds
 * the implementation; free undoes this. A handle joins generation and record number, so a stale
 * one stops matching.
 */
#include "QzEngine/Audio/ClAudioCue.h"

#include "QzEngine/Audio/ClAudioSegmentCue.h"
#include "QzEngine/Audio/ClAudioWaveCue.h"
#include "QzMachine/Dev/ClDevConsole.h"

ClAudioArray<ClAudioCue> ClAudioCue::sCues;

namespace
{
// Generations stay below 2^23, so a handle, shifted by 7 bits, stays below 2^30 and is never
// negative.
constexpr int scGenerationLimit = 1 << 23;
static_assert(ClAudioCue::scCount < (1 << ClAudioCue::scIndexBits));
} // namespace

bool ClAudioCue::initialize()
{
    if (!sCues.initialize(ClMemory::permanentAllocate, scCount))
    {
        ClDevConsole::printf("ClAudioCue: {rERROR}: no memory for %d machine cues\n", scCount);
        return false;
    }
    return true;
}

void ClAudioCue::reset()
{
    while (sCues.getCount() > 0)
    {
        // Freeing swaps the last live record into place 0, so taking entry 0 each time empties the
        // pool.
        sCues.get(0)->free();
    }
    sCues.reset();
}

void ClAudioCue::terminate()
{
    reset();
}

ClAudioArray<ClAudioCue>& ClAudioCue::pool()
{
    return sCues;
}

ClAudioCue* ClAudioCue::take(int handle, int kind)
{
    ClAudioCue* cue = sCues.allocate();
    if (!cue)
    {
        return nullptr;
    }
    // Read before the record is cleared below. It runs from 1 to 8388607 and then back to 1,
    // skipping 0.
    const int generation = cue->mGeneration % (scGenerationLimit - 1) + 1;
    const int index = cue->mPoolIndex;
    *cue = ClAudioCue();
    cue->mPoolIndex = index;
    cue->mGeneration = generation;
    cue->mHandle = handle;
    cue->mKind = kind;
    return cue;
}

ClAudioCue* ClAudioCue::bind(InAudioMachineCue* implementation)
{
    mpTarget = implementation;
    if (!mpTarget)
    {
        free();
        return nullptr;
    }
    return this;
}

ClAudioCue* ClAudioCue::allocateWave(int handle, int priority, int channels, int sampleRate, int dataSize,
                                     int waveOffset, bool positional, bool looping)
{
    ClAudioCue* cue = take(handle, KIND_WAVE);
    return cue ? cue->bind(ClAudioWaveCue::allocate(priority, channels, sampleRate, dataSize, waveOffset, positional,
                                                    looping))
               : nullptr;
}

ClAudioCue* ClAudioCue::allocateSegment(int handle, int priority, const char* name, bool reports, bool positional)
{
    ClAudioCue* cue = take(handle, KIND_SEGMENT);
    return cue ? cue->bind(ClAudioSegmentCue::allocate(handle, priority, name, reports, positional)) : nullptr;
}

int ClAudioCue::toHandle() const
{
    // Record index 0 with generation 1 gives 128 + 1 = 129.
    return (mGeneration << scIndexBits) | (sCues.recordIndex(this) + 1);
}

void ClAudioCue::free()
{
    if (!sCues.isLive(this))
    {
        return;
    }
    if (mpTarget)
    {
        InAudioMachineCue* implementation = mpTarget;
        // Cleared before the call, so a free that came back here would not free the implementation
        // twice.
        mpTarget = nullptr;
        implementation->free();
    }
    sCues.free(this);
}
