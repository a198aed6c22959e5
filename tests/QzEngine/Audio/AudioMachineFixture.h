/*
 * Runs the audio virtual machine on the host with no real clock or sound device, so a test decides
 * when sound advances. Results come back through the recording handler, not as return values, so
 * helpers call the machine and then read what the handler noted.
 */
#pragma once
#include <cstring>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/AX/MIX.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "QzEngine/Audio/ClAudioCue.h"
#include "QzEngine/Audio/ClAudioMachineMemory.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "support/AudioResults.h"
#include "support/DspAdpcmWriter.h"
#include "support/MachineFixtures.h"

// The audio machine over fresh console memory, its mixer stepped by the test
// (a frame, then the machine's tick).
class AudioMachineTest : public HeapTest
{
protected:
    void SetUp() override
    {
        // The order matters: memory first, then a reset mixer under manual time, and the machine
        // last, since it starts on top of them.
        HeapTest::SetUp();
        AXHostReset();
        WPADHostResetSpeakers();
        OSHostSetManualTime(true);
        AXHostSetOffline(true);
        ASSERT_TRUE(ClAudioVirtualMachine::initialize(&mHandler));
    }
    void TearDown() override
    {
        ClAudioVirtualMachine::terminate();
        AXHostReset();
        OSHostSetManualTime(false);
    }

    void step(int frames = 1)
    {
        // Mixer and machine advance in turn, so the machine sees the state after each single frame
        // even when many are asked for.
        for (int i = 0; i < frames; ++i)
        {
            AXHostStepFrames(1);
            ClAudioVirtualMachine::tick();
        }
    }

    struct Wave
    {
        int mOffset;
        int mSize;
    };
    // A wave in wave memory.
    Wave loadWave(const std::vector<uint8_t>& bytes)
    {
        // The offset starts at -1, so a failed allocation does not look like offset 0.
        Wave wave{-1, int(bytes.size())};
        EXPECT_TRUE(ClAudioVirtualMachine::allocateWaveMem(wave.mSize, wave.mOffset));
        std::memcpy(ClAudioMachineMemory::get(wave.mOffset), bytes.data(), bytes.size());
        return wave;
    }
    Wave toneWave(uint32_t samples = 3200, bool loop = false)
    {
        DspAdpcmOptions options;
        options.mbLoop = loop;
        return loadWave(writeDspAdpcm(dspTone(1000.0f, 8000.0f, samples), options));
    }

    // A machine cue for a mono wave, by the owner's handle; 0 when refused.
    int allocateCue(int handle, const Wave& wave, int priority = 1, bool positional = false, bool looping = false,
                    int rate = 32000)
    {
        // Cleared first, so a cue reported by an earlier call cannot pass for this one's answer.
        mHandler.mLastCue = -1;
        ClAudioVirtualMachine::allocateCueWave(handle, 1, rate, wave.mSize, 0, 0, 0, wave.mOffset, priority, positional,
                                               looping);
        EXPECT_EQ(mHandler.mLastHandle, handle);
        return mHandler.mLastCue;
    }

    RecordingResultHandler mHandler;
};
