#pragma once
#include <cstdint>

#include "HostSdk/AX/AX.h"
#include "QzEngine/Audio/InAudioVoice.h"
#include "QzMath/ClVector2d.h"
#include "QzMath/ClVector3d.h"

// One mixer voice: one DSP voice for mono or two for stereo, playing a wave
// from wave memory or a stream fed block by block into a ring of two halves.
// State changes wait for the next mixer frame (by the frame stamp) so that the
// settings sent before them take effect first.
class ClAudioMachineVoice_Wii_AX final : public InAudioVoice
{
public:
    enum EnPlayState
    {
        PLAY_NONE = 0,
        PLAY_START = 1,
        PLAY_PLAYING = 2,
        PLAY_STOP = 3,
        PLAY_STOPPED = 4,
    };
    static constexpr int scMinVolume = -904;
    static constexpr int scHeaderSize = 96;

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
    virtual bool isQueueReady();
    virtual bool queueData(const void* data, bool last);
    virtual void closeQueue();

    // Set up by the pool (ClAudioMachineVoice::allocate).
    bool setup(int channels, int sampleRate, int type, int blockSize, bool looping, bool positional);
    void tick();
    // A half of silence (a stream whose queue has closed).
    void queueZeroData();
    // The mixer took a DSP voice away.
    void markDropped(const AXVPB* vpb);

    void bufferSetVolume(int channel, int tenths);
    void bufferSetVolume(int channel, float dB);
    void bufferSetPan(int channel, float pan);
    void bufferSetSPan(int channel, float pan);

    AXVPB* getDspVoice(int i) const { return mapDsp[i]; }
    int getPlayState() const { return mPlayState; }
    int getQueued() const { return mQueued; }
    int getConsumedBytes() const { return mConsumed; }
    const void* getStreamBuffer() const { return mpStreamBuffer; }

    int mPoolIndex = 0;

private:
    void initAdpcm(int voice, const uint8_t* header, const uint8_t* ring);
    void stamp();
    void setDspState(uint16_t state);
    int halfOf(int offset) const;
    bool bringsStartAgain(const uint8_t* block, int perChannel) const;
    void skipHeaders();
    void endHeaderSkip();

    int mFreeWhenStopped = 0;
    AXVPB* mapDsp[2] = {};
    void* mpStreamBuffer = nullptr;
    int maVolume[2] = {};
    int mChannels = 0;
    int mSampleRate = 0;
    int mCurrentSampleRate = 0;
    int mType = 0;
    int mQueued = 0;
    int mBlockSize = 0;
    int mConsumed = 0;
    int mLastCursor = 0;
    int mNextHalf = 0;
    int maHalfStart[2] = {};
    bool mbQueueClosed = false;
    bool mbIdle = true;
    bool mbPaused = false;
    bool mbMuted = false;
    bool mbReverb = false;
    bool mbLooping = false;
    bool mbPositional = false;
    bool mbSetUp = false;
    int mPlayState = PLAY_NONE;
    uint32_t mFrameStamp = 0;
    int mRemoteMask = 0;
    uint8_t mDropped = 0;
    // Pan and surround pan last sent (-1..1), sent again once the channel is set up.
    // Each channel's wave header from the stream's first block: a looping
    // stream brings that block round again, and the DSP jumps over the header.
    uint8_t maaStartHeader[2][scHeaderSize] = {};
    bool mbSkippingHeaders = false;
    float maPan[2] = {};
    float maSPan[2] = {};
};
