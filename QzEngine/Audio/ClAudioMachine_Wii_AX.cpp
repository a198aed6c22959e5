/*
 * Starts the console's audio libraries and keeps the mixer's back end in one file-level object
 * that the static methods and the library callbacks share. initialize() has to run first, as it
 * hooks up the frame callback, the periodic speaker alarm, the controllers' connect callbacks and
 * the effects memory. From then on the frame callback updates the mixer and counts frames, while
 * the alarm pulls blocks of controller samples, encodes them and sends them to the speakers whose
 * flag is on. The reverb draws its memory from a fixed block through the allocation hook.
 */
#include "QzEngine/Audio/ClAudioMachine_Wii_AX.h"

#include "HostSdk/AX/AI.h"
#include "HostSdk/AX/AX.h"
#include "HostSdk/AX/AXFX.h"
#include "HostSdk/AX/MIX.h"
#include "HostSdk/AX/WENC.h"
#include "HostSdk/OS/OSInterrupt.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "QzEngine/Audio/ClAudioMachineMaster.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
constexpr int scControllers = 4;

struct ClSpeaker
{
    // Written by the host hook on the main thread, read by the alarm.
    std::atomic<uint8_t> mEnabled{0};
    // 0 until a block has been encoded, then 1. It picks the flag by which the encoder starts
    // afresh or carries on from the state in mEncoder.
    uint8_t mFirstBlock = 0;
    WENCInfo mEncoder{};
};

struct ClBackEnd
{
    // Atomic, as the frame callback adds to it while other code may be reading it. Being unsigned,
    // it wraps to 0 after 4,294,967,295.
    std::atomic<uint32_t> mFrames{0};
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mUp{0.0f, 0.0f, 1.0f};
    ClVector3d mForward{0.0f, 1.0f, 0.0f};
    ClVector3d mRight{1.0f, 0.0f, 0.0f};
    OSAlarm mAlarm;
    ClSpeaker maSpeakers[scControllers];
    int16_t maSamples[scControllers][ClAudioMachine_Wii_AX::scRemoteSamples] = {};
    AXFX_REVERBHI mReverb{};
    bool mbReverbOn = false;
    unsigned char* mpEffects = nullptr;
    // Bytes of mpEffects handed out so far, which is also the offset of the next block.
    int mEffectsFill = 0;
};
ClBackEnd sBackEnd;
} // namespace

bool ClAudioMachine_Wii_AX::initialize()
{
    sBackEnd.mFrames = 0;
    AIInit(nullptr);
    AXInit();
    AXRegisterCallback(AXCallback);
    AXRegisterExceedCallback(AXExceedCallback);
    MIXInit();
    // The speakers are reset before the alarm that reads them is armed.
    for (int i = 0; i < scControllers; ++i)
    {
        sBackEnd.maSpeakers[i].mEnabled = 0;
        sBackEnd.maSpeakers[i].mFirstBlock = 0;
    }
    // The period from the bus clock as the console's timer counts it.
    OSCreateAlarm(&sBackEnd.mAlarm);
    OSSetPeriodicAlarm(&sBackEnd.mAlarm, OSGetTime(), getSpeakerPeriod(), AXUpdateRemoteSpeaker);
    for (int i = 0; i < scControllers; ++i)
    {
        WPADSetConnectCallback(i, [](int32_t chan, int32_t result) { ConnectCallback(chan, result); });
    }
    AXFXSetHooks(QzAXFXAlloc, QzAXFXFree);
    // A second start without terminate() in between keeps the block it has instead of taking
    // another from permanent memory.
    if (!sBackEnd.mpEffects)
    {
        sBackEnd.mpEffects = static_cast<unsigned char*>(ClMemory::permanentAllocate(scEffectsMemorySize, 32));
    }
    // Filling starts again at offset 0, so the reverb record, which may refer to blocks handed out
    // earlier, is cleared with it and applyReverb() has to initialise it anew.
    sBackEnd.mEffectsFill = 0;
    sBackEnd.mReverb = AXFX_REVERBHI{};
    sBackEnd.mbReverbOn = false;
    return true;
}

void ClAudioMachine_Wii_AX::terminate()
{
    // The alarm's handler calls into AX, so it is cancelled before AX is shut down.
    OSCancelAlarm(&sBackEnd.mAlarm);
    MIXQuit();
    AXQuit();
    sBackEnd.mbReverbOn = false;
    sBackEnd.mpEffects = nullptr;
}

void ClAudioMachine_Wii_AX::tick()
{
}

// Sets the AX output mode and the mixer's sound mode as a pair. An unknown speaker mode leaves
// both as they were.
void ClAudioMachine_Wii_AX::applySpeakerMode()
{
    switch (ClAudioMachineMaster::getSpeakerMode())
    {
    case ClAudioMachineMaster::SPEAKER_MONO:
        // AX has stereo output here too; mono comes from the mixer's mode alone.
        AXSetMode(AX_MODE_STEREO);
        MIXSetSoundMode(MIX_SOUND_MODE_MONO);
        break;
    case ClAudioMachineMaster::SPEAKER_DEFAULT:
    case ClAudioMachineMaster::SPEAKER_STEREO:
        AXSetMode(AX_MODE_STEREO);
        MIXSetSoundMode(MIX_SOUND_MODE_STEREO);
        break;
    case ClAudioMachineMaster::SPEAKER_SURROUND:
        AXSetMode(AX_MODE_DPL2);
        MIXSetSoundMode(MIX_SOUND_MODE_DPL2);
        break;
    default:
        break;
    }
}

void ClAudioMachine_Wii_AX::applyReverb(const ClAudioReverb& reverb)
{
    AXFX_REVERBHI& r = sBackEnd.mReverb;
    r.preDelay = reverb.mPreDelay;
    r.time = reverb.mTime;
    r.coloration = reverb.mColoration;
    r.damping = reverb.mDamping;
    r.crosstalk = reverb.mCrosstalk;
    r.mix = reverb.mMix;
    if (!sBackEnd.mbReverbOn)
    {
        // When this fails the flag stays false, so the next call tries the initialisation again
        // instead of only passing settings.
        if (AXFXReverbHiInit(&r))
        {
            // The callback keeps using this record after the method returns, which works because r
            // refers to the static back end and not to a local copy.
            AXRegisterAuxACallback(AXFXReverbHiCallback, &r);
            sBackEnd.mbReverbOn = true;
        }
    }
    else
    {
        AXFXReverbHiSettings(&r);
    }
}

void ClAudioMachine_Wii_AX::AXCallback()
{
    MIXUpdateSettings();
    sBackEnd.mFrames.fetch_add(1);
}

void ClAudioMachine_Wii_AX::AXExceedCallback(unsigned long)
{
}

// Handles one block for each controller per alarm. 40 samples every 6,666,667 ns come to about
// 6,000 samples a second.
void ClAudioMachine_Wii_AX::AXUpdateRemoteSpeaker(OSAlarm*, OSContext*)
{
    bool any = false;
    for (int i = 0; i < scControllers; ++i)
    {
        if (AXRmtGetSamples(i, sBackEnd.maSamples[i], scRemoteSamples) < uint32_t(scRemoteSamples))
        {
            continue;
        }
        // Set before the enabled test, so samples meant for a speaker that is off are still
        // consumed and do not pile up.
        any = true;
        ClSpeaker& speaker = sBackEnd.maSpeakers[i];
        if (!speaker.mEnabled.load())
        {
            continue;
        }
        // The readiness test, the encoding and the sending run as one uninterrupted step. The
        // earlier interrupt state is put back afterwards, not simply switched on.
        const bool enabled = OSDisableInterrupts();
        if (WPADCanSendStreamData(i))
        {
            // Each sample is packed into 4 bits, so 40 samples make 20 bytes.
            uint8_t encoded[scRemoteSamples / 2];
            WENCGetEncodeData(&speaker.mEncoder, speaker.mFirstBlock ? WENC_FLAG_CONT : WENC_FLAG_FIRST,
                              sBackEnd.maSamples[i], scRemoteSamples, encoded);
            speaker.mFirstBlock = 1;
            WPADSendStreamData(i, encoded, sizeof(encoded));
        }
        OSRestoreInterrupts(enabled);
    }
    if (any)
    {
        // The read pointer takes no channel, so it moves once, after the loop; moving it inside
        // would make later controllers miss samples. A block that could not be sent is dropped,
        // not repeated.
        AXRmtAdvancePtr(scRemoteSamples);
    }
}

void ClAudioMachine_Wii_AX::ConnectCallback(long channel, long result)
{
    if (channel < 0 || channel >= scControllers)
    {
        return;
    }
    // Cleared whatever the result, so a controller that has just connected stays silent until its
    // speaker is enabled again.
    sBackEnd.maSpeakers[channel].mEnabled = 0;
    if (result == 0)
    {
        WPADSetDataFormat(int32_t(channel), 0);
        WPADSetExtensionCallback(int32_t(channel), [](int32_t chan, int32_t type) { ExtensionCallback(chan, type); });
    }
}

// Types 0, 1 and 251 leave an enabled speaker alone and send the off command to a disabled one.
// Type 255 changes nothing, and other types switch off a speaker that was enabled.
void ClAudioMachine_Wii_AX::ExtensionCallback(long channel, long type)
{
    if (channel < 0 || channel >= scControllers)
    {
        return;
    }
    ClSpeaker& speaker = sBackEnd.maSpeakers[channel];
    if (type == 0 || type == 1 || type == 251)
    {
        if (!speaker.mEnabled.load())
        {
            WPADControlSpeaker(int32_t(channel), WPAD_SPEAKER_OFF, nullptr);
        }
    }
    else if (type != 255 && speaker.mEnabled.load())
    {
        WPADControlSpeaker(int32_t(channel), WPAD_SPEAKER_OFF, nullptr);
        speaker.mEnabled = 0;
    }
}

// Hands out consecutive pieces of the effects block. A request for 13 bytes takes 16, and one that
// does not fit in the rest logs a warning and returns null.
void* ClAudioMachine_Wii_AX::QzAXFXAlloc(unsigned int size)
{
    // Kept 8-aligned for the effects' records.
    const unsigned int rounded = (size + 7u) & ~7u;
    if (!sBackEnd.mpEffects || rounded > unsigned(scEffectsMemorySize - sBackEnd.mEffectsFill))
    {
        ClDevConsole::printf("ClAudioMachine_Wii_AX: {yWARNING}: no %u bytes of effects memory\n", size);
        return nullptr;
    }
    void* block = sBackEnd.mpEffects + sBackEnd.mEffectsFill;
    sBackEnd.mEffectsFill += int(rounded);
    return block;
}

// The pointer is ignored: single pieces cannot be given back, and one call makes the whole block
// available again from its start.
void ClAudioMachine_Wii_AX::QzAXFXFree(void*)
{
    sBackEnd.mEffectsFill = 0;
}

OSAlarm* ClAudioMachine_Wii_AX::getSpeakerAlarm()
{
    return &sBackEnd.mAlarm;
}

// With a bus clock of 243,000,000 Hz this gives 486 * 6,666,667 / 8,000 = 405,000 ticks. The
// product, 3,240,000,162, is too large for a signed 32-bit integer, so the arithmetic has to stay
// 64-bit.
OSTime ClAudioMachine_Wii_AX::getSpeakerPeriod()
{
    // The timer's ticks in 8 microseconds, times 6,666,667 / 8,000.
    return OSTime(OS_BUS_CLOCK / 500000) * scRemotePeriodNs / 8000;
}

uint32_t ClAudioMachine_Wii_AX::getFrameCount()
{
    return sBackEnd.mFrames.load();
}

void ClAudioMachine_Wii_AX::setListener(const ClVector3d& position, const ClVector3d& up, const ClVector3d& forward,
                                        const ClVector3d& right)
{
    sBackEnd.mPosition = position;
    sBackEnd.mUp = up;
    sBackEnd.mForward = forward;
    sBackEnd.mRight = right;
}

// Returns a reference into the back end, so a caller that holds on to it sees the values of later
// setListener() calls.
const ClVector3d& ClAudioMachine_Wii_AX::getListenerPosition()
{
    return sBackEnd.mPosition;
}

const ClVector3d& ClAudioMachine_Wii_AX::getListenerRight()
{
    return sBackEnd.mRight;
}

const ClVector3d& ClAudioMachine_Wii_AX::getListenerForward()
{
    return sBackEnd.mForward;
}

void ClAudioMachine_Wii_AX::hostEnableSpeaker(int channel, bool enabled)
{
    if (channel >= 0 && channel < scControllers)
    {
        sBackEnd.maSpeakers[channel].mEnabled = enabled ? 1 : 0;
    }
}

int ClAudioMachine_Wii_AX::hostGetEffectsFill()
{
    return sBackEnd.mEffectsFill;
}

bool ClAudioMachine_Wii_AX::hostIsReverbOn()
{
    return sBackEnd.mbReverbOn;
}
