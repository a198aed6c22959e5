#pragma once
#include "QzEngine/Audio/InAudioMachineCue.h"

// A machine cue that hands every operation but its own free to what it holds
// (the machine cue to its wave or segment cue, the wave cue to its voice).
template <typename T> class ClAudioCueForward : public InAudioMachineCue
{
public:
    void keyOn() override { mpTarget->keyOn(); }
    void keyOff() override { mpTarget->keyOff(); }
    void stop() override { mpTarget->stop(); }
    void setPause(bool pause) override { mpTarget->setPause(pause); }
    void setMute(bool mute) override { mpTarget->setMute(mute); }
    void setReverb(bool reverb) override { mpTarget->setReverb(reverb); }
    void setEnvelope(const ClAudioEnvelope* envelope) override { mpTarget->setEnvelope(envelope); }
    void setPriority(int priority) override { mpTarget->setPriority(priority); }
    void setPosition(const ClVector3d& position) override { mpTarget->setPosition(position); }
    void setVolume(const ClVector2d& volume) override { mpTarget->setVolume(volume); }
    void setRange(const ClVector2d& range) override { mpTarget->setRange(range); }
    void set3d(int priority, const ClVector2d& volume, const ClVector3d& position) override
    {
        mpTarget->set3d(priority, volume, position);
    }
    void setSampleRate(int rate) override { mpTarget->setSampleRate(rate); }
    void setPlayOnRemote(int mask) override { mpTarget->setPlayOnRemote(mask); }
    bool isIdle() override { return mpTarget->isIdle(); }
    int getCurrentSampleRate() override { return mpTarget->getCurrentSampleRate(); }
    int getCurrentSampleCount() override { return mpTarget->getCurrentSampleCount(); }

protected:
    T* mpTarget = nullptr;
};
