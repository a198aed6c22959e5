// DSP-ADPCM waves: the input is a wave (96-byte header, then frames) loaded
// into wave memory and played by a machine cue for some mixer frames; then the
// same bytes as the first block of a stream; then its three header addresses
// given to a DSP voice as offsets into wave memory.
#include <cstring>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "QzEngine/Audio/ClAudioMachineMemory.h"
#include "QzEngine/Audio/ClAudioMachineVoice.h"
#include "QzEngine/Audio/ClAudioMachineVoice_Wii_AX.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBE.h"
#include "fuzz/FuzzTarget.h"
#include "support/AudioResults.h"
#include "support/DspAdpcmWriter.h"

namespace
{
RecordingResultHandler sHandler;

void setUp()
{
    OSHostSetManualTime(true);
    AXHostSetOffline(true);
    if (!ClAudioVirtualMachine::initialize(&sHandler))
    {
        std::abort();
    }
}

void frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        AXHostStepFrames(1);
        ClAudioVirtualMachine::tick();
    }
}

void run(const uint8_t* data, size_t size)
{
    ClAudioVirtualMachine::reset();
    const int bytes = int(size < size_t(ClAudioMachineMemory::scSize) ? size : ClAudioMachineMemory::scSize);
    int offset = -1;
    if (bytes > 0 && ClAudioVirtualMachine::allocateWaveMem(bytes, offset))
    {
        std::memcpy(ClAudioMachineMemory::get(offset), data, size_t(bytes));
        const int rate = size >= 12 ? int(QzReadBE32(data + 8)) : 32000;
        const bool loop = size >= 14 && (data[13] & 1);
        sHandler.mLastCue = 0;
        ClAudioVirtualMachine::allocateCueWave(1, 1, rate, bytes, 0, 0, 0, offset, 1, false, loop);
        ClAudioVirtualMachine::keyOnCue(sHandler.mLastCue, 1);
        frames(6);
        ClAudioVirtualMachine::freeCue(sHandler.mLastCue, 1);
    }

    static uint8_t sBlock[16384];
    QzFuzz::readInto(sBlock, data, size);
    if (ClAudioMachineVoice_Wii_AX* stream =
            ClAudioMachineVoice::allocate(1, 32000, ClAudioMachineVoice::TYPE_STREAM, 16384, true, false))
    {
        if (stream->queueData(sBlock, false))
        {
            stream->keyOn();
            frames(4);
        }
        stream->free();
    }

    if (size >= 28)
    {
        // Nibble addresses inside wave memory (all of it belongs to the program):
        // the DSP would read any memory it is pointed at, poisoned or not.
        const uint32_t base = 2u * (QzToAddress(ClAudioMachineMemory::get(0)) - OS_MEM1_ADDRESS);
        const uint32_t span = 2u * uint32_t(ClAudioMachineMemory::scSize);
        AXVPB* vpb = AXAcquireVoice(15, nullptr, nullptr);
        const AXPBADDR addr{uint16_t(data[13] & 1), QzReadBE16(data + 14), base + QzReadBE32(data + 16) % span,
                            base + QzReadBE32(data + 20) % span, base + QzReadBE32(data + 24) % span};
        AXSetVoiceAddr(vpb, &addr);
        AXSetVoiceState(vpb, AX_PB_STATE_RUN);
        AXHostStepFrames(2);
        AXFreeVoice(vpb);
    }
    ClAudioVirtualMachine::reset();
}

std::vector<std::vector<uint8_t>> seeds()
{
    DspAdpcmOptions loop;
    loop.mbLoop = true;
    loop.mLoopStart = 100;
    DspAdpcmOptions slow;
    slow.mSampleRate = 11025;
    return {
        writeDspAdpcm(dspTone(440.0f, 12000.0f, 1400)),
        writeDspAdpcm(std::vector<int16_t>(280, 0)),
        writeDspAdpcm(dspTone(3000.0f, 32767.0f, 700), loop),
        writeDspAdpcm(dspTone(200.0f, 6000.0f, 60), slow),
    };
}
} // namespace

TARVO_FUZZ_TARGET(AudioWave, setUp, run, seeds)
