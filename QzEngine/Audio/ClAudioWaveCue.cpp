/*
 * Pairs a slot of a fixed pool with a voice for as long as a wave cue lives. Allocation takes the
 * voice before the slot, and freeing gives them back in the same order, so a live cue has its
 * voice as the forwarding target.
 */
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
    // The loop ends because free() takes the cue out of the pool, which lowers the count.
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

void ClAudioWaveCue::tick()
{
}

ClAudioArray<ClAudioWaveCue>& ClAudioWaveCue::pool()
{
    return sWaveCues;
}

ClAudioWaveCue* ClAudioWaveCue::allocate(int priority, int channels, int sampleRate, int dataSize, int waveOffset,
                                         bool positional, bool looping)
{
    // The voice takes looping before positional, the reverse of this method's own parameters.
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
    cue->mpTarget = voice;
    return cue;
}

void ClAudioWaveCue::free()
{
    // A second free of the same cue stops here, before it can touch the voice.
    if (!sWaveCues.isLive(this))
    {
        return;
    }
    if (mpTarget)
    {
        mpTarget->free();
        mpTarget = nullptr;
    }
    sWaveCues.free(this);
}
