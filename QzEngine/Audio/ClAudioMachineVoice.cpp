/*
 * Owns the fixed set of mixer voices and stream buffers, allocated once in initialize and reused
 * from then on. allocate takes a voice from the pool and sets it up, tick drives the live ones,
 * and a voice gives itself and its buffer back when freed. The static record is shared with the
 * voices and the mixer's drop callback, so initialize must have run before a voice is asked for.
 */
#include "QzEngine/Audio/ClAudioMachineVoice.h"

#include "QzEngine/Audio/ClAudioMachineVoice_Wii_AX.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClMixerVoices
{
    ClAudioArray<ClAudioMachineVoice_Wii_AX> mPool;
    void* mapBuffers[ClAudioMachineVoice::scStreamBuffers] = {};
    bool mabFree[ClAudioMachineVoice::scStreamBuffers] = {};
    OSSemaphore mDropSemaphore;
};
ClMixerVoices sVoices;
} // namespace

bool ClAudioMachineVoice::initialize()
{
    if (!sVoices.mPool.initialize(ClMemory::permanentAllocate, scVoices))
    {
        ClDevConsole::printf("ClAudioMachineVoice: {rERROR}: no memory for %d mixer voices\n", scVoices);
        return false;
    }
    for (int i = 0; i < scStreamBuffers; ++i)
    {
        sVoices.mapBuffers[i] = ClMemory::permanentAllocate(scStreamBufferSize, 16);
        if (!sVoices.mapBuffers[i])
        {
            ClDevConsole::printf("ClAudioMachineVoice: {rERROR}: no memory for stream buffer %d\n", i);
            return false;
        }
        sVoices.mabFree[i] = true;
    }
    OSInitSemaphore(&sVoices.mDropSemaphore, 1);
    return true;
}

void ClAudioMachineVoice::reset()
{
    while (sVoices.mPool.getCount() > 0)
    {
        // free takes the voice out of the pool, so entry 0 is another voice each time until the
        // count reaches 0.
        sVoices.mPool.get(0)->free();
    }
    sVoices.mPool.reset();
    for (bool& free : sVoices.mabFree)
    {
        free = true;
    }
}

void ClAudioMachineVoice::terminate()
{
    reset();
}

void ClAudioMachineVoice::tick()
{
    // A voice's tick may free it, which moves the last live voice into its place.
    for (int i = 0; i < sVoices.mPool.getCount();)
    {
        ClAudioMachineVoice_Wii_AX* voice = sVoices.mPool.get(i);
        voice->tick();
        // The index moves on only if the entry still holds the voice just ticked; otherwise the
        // voice moved into it would miss its tick.
        if (sVoices.mPool.get(i) == voice)
        {
            ++i;
        }
    }
}

ClAudioMachineVoice_Wii_AX* ClAudioMachineVoice::allocate(int channels, int sampleRate, int type, int blockSize,
                                                          bool looping, bool positional)
{
    ClAudioMachineVoice_Wii_AX* voice = sVoices.mPool.allocate();
    if (!voice)
    {
        return nullptr;
    }
    if (!voice->setup(channels, sampleRate, type, blockSize, looping, positional))
    {
        // Setup can fail with one DSP voice of a stereo pair already acquired; free gives that one
        // back along with the pool entry.
        voice->free();
        return nullptr;
    }
    return voice;
}

ClAudioArray<ClAudioMachineVoice_Wii_AX>& ClAudioMachineVoice::pool()
{
    return sVoices.mPool;
}

OSSemaphore* ClAudioMachineVoice::dropSemaphore()
{
    return &sVoices.mDropSemaphore;
}

void* ClAudioMachineVoice::takeStreamBuffer()
{
    for (int i = 0; i < scStreamBuffers; ++i)
    {
        if (sVoices.mabFree[i] && sVoices.mapBuffers[i])
        {
            sVoices.mabFree[i] = false;
            return sVoices.mapBuffers[i];
        }
    }
    return nullptr;
}

void ClAudioMachineVoice::releaseStreamBuffer(void* buffer)
{
    for (int i = 0; i < scStreamBuffers; ++i)
    {
        // Null is ruled out because a slot whose allocation failed also holds null.
        if (buffer && sVoices.mapBuffers[i] == buffer)
        {
            sVoices.mabFree[i] = true;
        }
    }
}
