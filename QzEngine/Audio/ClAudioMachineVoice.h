#pragma once
#include "HostSdk/OS/OSSemaphore.h"
#include "QzEngine/Audio/ClAudioArray.h"

class ClAudioMachineVoice_Wii_AX;

// The pool of 48 mixer voices, the eight stream rings and the semaphore that
// guards the voices' dropped flags against the mixer's drop callback.
class ClAudioMachineVoice
{
public:
    static constexpr int scVoices = 48;
    static constexpr int scStreamBuffers = 8;
    static constexpr int scStreamBufferSize = 32768;

    enum
    {
        TYPE_MEMORY = 1,
        TYPE_STREAM = 2,
    };

    static bool initialize();
    static void reset();
    static void terminate();
    static void tick();
    // Null when no mixer voice or no DSP voice can be had.
    static ClAudioMachineVoice_Wii_AX* allocate(int channels, int sampleRate, int type, int blockSize, bool looping,
                                                bool positional);

    static ClAudioArray<ClAudioMachineVoice_Wii_AX>& pool();
    static OSSemaphore* dropSemaphore();
    static void* takeStreamBuffer();
    static void releaseStreamBuffer(void* buffer);
};
