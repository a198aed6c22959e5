#pragma once
#include <atomic>
#include <cstdint>

#include "HostSdk/OS/OSAlarm.h"
#include "QzMath/ClVector3d.h"

// The mixer back end: start-up of the console's audio libraries, the frame
// callback and its counter, the listener that positional voices pan by, the
// speaker mode, the effects memory and the controllers' speaker streams.
class ClAudioMachine_Wii_AX
{
public:
    static constexpr int scEffectsMemorySize = 256 * 1024;
    static constexpr int scRemoteSamples = 40;
    static constexpr int64_t scRemotePeriodNs = 6666667;

    static bool initialize();
    static void terminate();
    static void tick();
    static void applySpeakerMode();
    // The first time, the reverb goes on auxiliary bus A; later only its settings change.
    static void applyReverb(const struct ClAudioReverb& reverb);

    static void AXCallback();
    static void AXExceedCallback(unsigned long cycles);
    static void AXUpdateRemoteSpeaker(OSAlarm* alarm, OSContext* context);
    static void ConnectCallback(long channel, long result);
    static void ExtensionCallback(long channel, long type);
    static void* QzAXFXAlloc(unsigned int size);
    static void QzAXFXFree(void* block);

    // The controllers' speaker alarm (the HOME menu stops it while open and
    // arms it again when it closes) and its period in timer ticks.
    static OSAlarm* getSpeakerAlarm();
    static OSTime getSpeakerPeriod();

    // Mixer frames since start-up (the frame callback counts them).
    static uint32_t getFrameCount();
    static void setListener(const ClVector3d& position, const ClVector3d& up, const ClVector3d& forward,
                            const ClVector3d& right);
    static const ClVector3d& getListenerPosition();
    static const ClVector3d& getListenerRight();
    static const ClVector3d& getListenerForward();

    // Host: a controller's speaker on or off (nothing in the game sets it).
    static void hostEnableSpeaker(int channel, bool enabled);
    static int hostGetEffectsFill();
    static bool hostIsReverbOn();
};
