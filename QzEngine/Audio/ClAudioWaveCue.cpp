#include "QzEngine/Audio/ClAudioWaveCue.h"

#include "QzEngine/Audio/ClAudioVoice.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
ClAudioArray<ClAudioWaveCue> sWaveCues;
}

bool ClAudioWaveCue::initialize()
{
    if (!sWaveCues.initialize(ClMemory::permanentAllocate, scCount))
    {
        ClDevConsole::printf("ClAudioWaveCue: {rERROR}: no memory for %d wave cues\n", scCount);
        return false;
    }
    return true;
}

void ClAudioWaveCue::reset()
{
    while (sWaveCues.getCount() > 0)
    {
        sWaveCues.get(0)->free();
    }
    sWaveCues.reset();
}

void ClAudioWaveCue::terminate()
{
    reset();
}

void ClAudioWaveCue::tick() {}

ClAudioArray<ClAudioWaveCue>& ClAudioWaveCue::pool()
{
    return sWaveCues;
}

ClAudioWaveCue* ClAudioWaveCue::allocate(int priority, int channels, int sampleRate, int dataSize, int waveOffset,
                                         bool positional, bool looping)
{
    ClAudioVoice* voice = ClAudioVoice::allocate(priority, ClAudioVoice::scKeyOnAttempts, channels, sampleRate,
                                                 dataSize, waveOffset, looping, positional);
    if (!voice)
    {
        return nullptr;
    }
    ClAudioWaveCue* cue = sWaveCues.allocate();
    if (!cue)
    {
        voice->free();
        return nullptr;
    }
    cue->mpVoice = voice;
    return cue;
}

void ClAudioWaveCue::free()
{
    if (!sWaveCues.isLive(this))
    {
        return;
    }
    if (mpVoice)
    {
        mpVoice->free();
        mpVoice = nullptr;
    }
    sWaveCues.free(this);
}

void ClAudioWaveCue::keyOn()
{
    mpVoice->keyOn();
}

void ClAudioWaveCue::keyOff()
{
    mpVoice->keyOff();
}

void ClAudioWaveCue::stop()
{
    mpVoice->stop();
}

void ClAudioWaveCue::setPause(bool pause)
{
    mpVoice->setPause(pause);
}

void ClAudioWaveCue::setMute(bool mute)
{
    mpVoice->setMute(mute);
}

void ClAudioWaveCue::setReverb(bool reverb)
{
    mpVoice->setReverb(reverb);
}

void ClAudioWaveCue::setEnvelope(const ClAudioEnvelope* envelope)
{
    mpVoice->setEnvelope(envelope);
}

void ClAudioWaveCue::setPriority(int priority)
{
    mpVoice->setPriority(priority);
}

void ClAudioWaveCue::setPosition(const ClVector3d& position)
{
    mpVoice->setPosition(position);
}

void ClAudioWaveCue::setVolume(const ClVector2d& volume)
{
    mpVoice->setVolume(volume);
}

void ClAudioWaveCue::setRange(const ClVector2d& range)
{
    mpVoice->setRange(range);
}

void ClAudioWaveCue::setSampleRate(int rate)
{
    mpVoice->setSampleRate(rate);
}

void ClAudioWaveCue::setPlayOnRemote(int mask)
{
    mpVoice->setPlayOnRemote(mask);
}

bool ClAudioWaveCue::isIdle()
{
    return mpVoice->isIdle();
}

int ClAudioWaveCue::getCurrentSampleRate()
{
    return mpVoice->getCurrentSampleRate();
}

int ClAudioWaveCue::getCurrentSampleCount()
{
    return mpVoice->getCurrentSampleCount();
}
