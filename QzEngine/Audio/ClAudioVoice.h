#pragma once
#include "QzEngine/Audio/InAudioMachineCue.h"

class ClAudioMachineVoice_Wii_AX;

// A logical channel of a wave cue: it keeps every setting sent and holds a
// mixer voice only while sounding. 80 voices share 48 mixer voices: the
// active and pending lists are sorted by priority value, largest (least
// important) first, so the steal decision looks at one voice.
class ClAudioVoice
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

    virtual ~ClAudioVoice() = default;
    virtual void free();
    virtual void keyOn();
    virtual void keyOff();
    virtual void stop();
    virtual bool isIdle();
    virtual void setPause(bool pause);
    virtual void setMute(bool mute);
    virtual void setReverb(bool reverb);
    virtual void setEnvelope(const ClAudioEnvelope* envelope);
    virtual void setPosition(const ClVector3d& position);
    virtual void setVolume(const ClVector2d& volume);
    virtual void setRange(const ClVector2d& range);
    virtual void setSampleRate(int rate);
    virtual void setPlayOnRemote(int mask);
    virtual int getCurrentSampleRate();
    virtual int getCurrentSampleCount();

    void setPriority(int priority);
    int getPriority() const { return mPriority; }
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
    static void tickActive();
    static void tickPending();
    bool keyOnPending(bool steal);
    void forceKeyOff();
    void insert();
    void remove();
    void clear();

    ClAudioVoice* mpPrevious = nullptr;
    ClAudioVoice* mpNext = nullptr;
    ClAudioMachineVoice_Wii_AX* mpMixerVoice = nullptr;
    ClVector3d mPosition;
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
