#pragma once
#include "QzEngine/Audio/ClAudioArray.h"
#include "QzEngine/Audio/ClAudioCueForward.h"

// The machine cue handed to the sound interface. It is named by a handle of
// its record index and a generation that changes each time the record is
// taken, so a handle kept past the cue's free reaches nothing.
class ClAudioCue final : public ClAudioCueForward<InAudioMachineCue>
{
public:
    static constexpr int scCount = 80;
    enum
    {
        KIND_WAVE = 1,
        KIND_SEGMENT = 2,
    };

    static bool initialize();
    static void reset();
    static void terminate();
    static ClAudioArray<ClAudioCue>& pool();
    static ClAudioCue* allocateWave(int handle, int priority, int channels, int sampleRate, int dataSize,
                                    int waveOffset, bool positional, bool looping);
    static ClAudioCue* allocateSegment(int handle, int priority, const char* name, bool reports, bool positional);
    // The live cue a handle names, null for 0 or a stale one.
    static ClAudioCue* fromHandle(int cueHandle);
    // Handles: generation above the record number (1 to 127), so 0 is never one.
    static constexpr int scIndexBits = 7;
    int toHandle() const;

    void free() override;

    int getOwner() const { return mHandle; }
    // The wave or segment cue behind it.
    InAudioMachineCue* getImplementation() const { return mpTarget; }

    int mHandle = 0;
    int mKind = 0;
    int mPoolIndex = 0;
    int mGeneration = 0;

private:
    static ClAudioArray<ClAudioCue> sCues;

    // A cleared record of the kind for the owner, with a new generation.
    static ClAudioCue* take(int handle, int kind);
    // Holds the implementation, or frees itself when there is none.
    ClAudioCue* bind(InAudioMachineCue* implementation);
};

// Inline: the distance stage looks a cue up for every positional cue it moves.
inline ClAudioCue* ClAudioCue::fromHandle(int cueHandle)
{
    if (cueHandle <= 0)
    {
        return nullptr;
    }
    ClAudioCue* cue = sCues.liveRecord((cueHandle & ((1 << scIndexBits) - 1)) - 1);
    if (!cue || cue->mGeneration != (cueHandle >> scIndexBits))
    {
        return nullptr;
    }
    return cue;
}
