#pragma once
#include "QzEngine/Audio/InAudioVoice.h"

class ClAudioMachineVoice_Wii_AX;

// A logical channel of a wave cue: it keeps every setting sent and holds a
// mixer voice only while sounding. 80 voices share 48 mixer voices: the
// active and pending lists are sorted by priority value, largest (least
// important) first, so the steal decision looks at one voice.
class ClAudioVoice final : public InAudioVoice
{
public:
    static constexpr int scVoices = 80;
    static constexpr int scKeyOnAttempts = 3;

    static bool initialize(int count);
    static void reset();
    static void terminate();
    static void tick();
    static ClAudioVoice* allocate(int priority, int attempts, int channels, int sampleRate, int dataSize,
                                  int waveOffset, bool looping, bool positional);

    void free() override;
    void keyOn() override;
    void keyOff() override;
    void stop() override;
    bool isIdle() override;
    void setPause(bool pause) override;
    void setMute(bool mute) override;
    void setReverb(bool reverb) override;
    void setEnvelope(const ClAudioEnvelope* envelope) override;
    void setPosition(const ClVector3d& position) override;
    void setVolume(const ClVector2d& volume) override;
    void setRange(const ClVector2d& range) override;
    void setSampleRate(int rate) override;
    void setPlayOnRemote(int mask) override;
    int getCurrentSampleRate() override;
    int getCurrentSampleCount() override;

    void setPriority(int priority);
    // The distance stage's three settings in one call, in this order (inline:
    // the listener's pass makes this call for every positional voice).
    void set3d(int priority, const ClVector2d& volume, const ClVector3d& position)
    {
        setPriority(priority);
        maVolume[0] = volume.x;
        maVolume[1] = volume.y;
        mPosition = position;
        if (mpMixerVoice)
        {
            mixerSet3d(volume, position);
        }
    }
    int getPriority() const { return mPriority; }
    ClVector2d getVolume() const { return ClVector2d(maVolume[0], maVolume[1]); }
    bool isPending() const { return mbPending; }
    ClAudioMachineVoice_Wii_AX* getMixerVoice() const { return mpMixerVoice; }

    // Lists, head first (tests).
    static ClAudioVoice* getActiveHead();
    static ClAudioVoice* getPendingHead();
    static int getActiveCount();
    static int getPendingCount();
    static int getFreeCount();
    ClAudioVoice* getNext() const { return mpNext; }

private:
    void mixerSet3d(const ClVector2d& volume, const ClVector3d& position);
    static void tickActive();
    static void tickPending();
    bool keyOnPending(bool steal);
    void forceKeyOff();
    void insert();
    // Linked in just before `at`, on the same list.
    void insertBefore(ClAudioVoice& at);
    void insertAfter(ClAudioVoice& at);
    void remove();
    void clear();
    bool isListed() const;

    ClAudioVoice* mpPrevious = nullptr;
    ClAudioVoice* mpNext = nullptr;
    ClAudioMachineVoice_Wii_AX* mpMixerVoice = nullptr;
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    float maVolume[2] = {};
    float maRange[2] = {};
    int mPriority = 0;
    int mAttemptsLeft = 0;
    int mAttemptsAtKeyOn = 0;
    int mChannels = 0;
    int mSampleRate = 0;
    int mCurrentSampleRate = 0;
    int mDataSize = 0;
    int mWaveOffset = 0;
    const ClAudioEnvelope* mpEnvelope = nullptr;
    bool mbIdle = false;
    bool mbPaused = false;
    bool mbMuted = false;
    bool mbReverb = false;
    bool mbLooping = false;
    bool mbPositional = false;
    bool mbPending = false;
    int mRemoteMask = 0;
};
