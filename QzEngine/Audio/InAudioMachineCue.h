#pragma once
#include "QzMath/ClVector2d.h"
#include "QzMath/ClVector3d.h"

struct ClAudioEnvelope;

// What every machine cue answers (the machine cue handed to the sound
// interface, and the wave and segment cues behind it).
class InAudioMachineCue
{
public:
    virtual ~InAudioMachineCue() = default;
    virtual void free() = 0;
    virtual void keyOn() = 0;
    virtual void keyOff() = 0;
    virtual void stop() = 0;
    virtual void setPause(bool pause) = 0;
    virtual void setMute(bool mute) = 0;
    virtual void setReverb(bool reverb) = 0;
    virtual void setEnvelope(const ClAudioEnvelope* envelope) = 0;
    virtual void setPriority(int priority) = 0;
    virtual void setPosition(const ClVector3d& position) = 0;
    // Left and right, dB.
    virtual void setVolume(const ClVector2d& volume) = 0;
    virtual void setRange(const ClVector2d& range) = 0;
    // The distance stage's settings in one call (one trip down a chain of
    // forwarding cues instead of three), in this order.
    virtual void set3d(int priority, const ClVector2d& volume, const ClVector3d& position)
    {
        setPriority(priority);
        setVolume(volume);
        setPosition(position);
    }
    virtual void setSampleRate(int rate) = 0;
    virtual void setPlayOnRemote(int mask) = 0;
    virtual bool isIdle() = 0;
    virtual int getCurrentSampleRate() = 0;
    virtual int getCurrentSampleCount() = 0;
};
