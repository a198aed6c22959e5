#pragma once
#include "QzMath/ClVector2d.h"
#include "QzMath/ClVector3d.h"

struct ClAudioEnvelope;

// What a voice answers: the logical voice of a wave cue and the mixer voice
// that sounds it alike.
class InAudioVoice
{
public:
    virtual ~InAudioVoice() = default;
    virtual void free() = 0;
    virtual void keyOn() = 0;
    virtual void keyOff() = 0;
    virtual void stop() = 0;
    virtual bool isIdle() = 0;
    virtual void setPause(bool pause) = 0;
    virtual void setMute(bool mute) = 0;
    virtual void setReverb(bool reverb) = 0;
    virtual void setEnvelope(const ClAudioEnvelope* envelope) = 0;
    virtual void setPosition(const ClVector3d& position) = 0;
    // Left and right, dB.
    virtual void setVolume(const ClVector2d& volume) = 0;
    virtual void setRange(const ClVector2d& range) = 0;
    virtual void setSampleRate(int rate) = 0;
    virtual void setPlayOnRemote(int mask) = 0;
    virtual int getCurrentSampleRate() = 0;
    virtual int getCurrentSampleCount() = 0;
};
