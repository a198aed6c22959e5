#pragma once
#include "QzEngine/Audio/ClAudioArray.h"
#include "QzEngine/Audio/InAudioMachineCue.h"

class ClAudioVoice;

// A machine cue's wave: it forwards every operation to its voice.
class ClAudioWaveCue final : public InAudioMachineCue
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
    void keyOn() override;
    void keyOff() override;
    void stop() override;
    void setPause(bool pause) override;
    void setMute(bool mute) override;
    void setReverb(bool reverb) override;
    void setEnvelope(const ClAudioEnvelope* envelope) override;
    void setPriority(int priority) override;
    void setPosition(const ClVector3d& position) override;
    void setVolume(const ClVector2d& volume) override;
    void setRange(const ClVector2d& range) override;
    void setSampleRate(int rate) override;
    void setPlayOnRemote(int mask) override;
    bool isIdle() override;
    int getCurrentSampleRate() override;
    int getCurrentSampleCount() override;

    ClAudioVoice* getVoice() const { return mpVoice; }

    ClAudioVoice* mpVoice = nullptr;
    int mPoolIndex = 0;
};
