#pragma once
#include "QzEngine/Audio/ClAudioArray.h"
#include "QzEngine/Audio/InAudioMachineCue.h"

// The machine cue handed to the sound interface. It is named by a handle of
// its record index and a generation that changes each time the record is
// taken, so a handle kept past the cue's free reaches nothing.
class ClAudioCue final : public InAudioMachineCue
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
    // The live cue a handle names, null for 0 or a stale one.
    static ClAudioCue* fromHandle(int cueHandle);
    int toHandle() const;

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

    int getOwner() const { return mHandle; }
    InAudioMachineCue* getImplementation() const { return mpImplementation; }

    int mHandle = 0;
    int mKind = 0;
    InAudioMachineCue* mpImplementation = nullptr;
    int mPoolIndex = 0;
    int mGeneration = 0;
};
