#pragma once
#include "QzEngine/Audio/ClAudioArray.h"
#include "QzEngine/Audio/ClAudioCueForward.h"
#include "QzEngine/Audio/ClAudioVoice.h"

// A machine cue's wave: it forwards every operation to its voice.
class ClAudioWaveCue final : public ClAudioCueForward<ClAudioVoice>
{
public:
    static constexpr int scCount = 80;

    static bool initialize();
    static void reset();
    static void terminate();
    static void tick();
    // A voice first (with its key-on attempts), then a wave cue; null when either is refused.
    static ClAudioWaveCue* allocate(int priority, int channels, int sampleRate, int dataSize, int waveOffset,
                                    bool positional, bool looping);
    static ClAudioArray<ClAudioWaveCue>& pool();

    void free() override;

    ClAudioVoice* getVoice() const { return mpTarget; }

    int mPoolIndex = 0;
};
