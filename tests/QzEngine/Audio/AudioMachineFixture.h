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
#include "support/DspAdpcmWriter.h"
#include "support/MachineFixtures.h"

// What the machine reported, by kind.
class RecordingResultHandler final : public InResultHandler
{
public:
    void setCueHandle(int handle, int cue) override
    {
        mLastHandle = handle;
        mLastCue = cue;
    }
    void setCueSegmentHandle(int handle, int cue, int status) override
    {
        mLastHandle = handle;
        mLastCue = cue;
        mLastStatus = status;
    }
    void setSegmentSegmentHandle(int handle, int cue) override
    {
        mLastHandle = handle;
        mLastCue = cue;
    }
    void setSegmentTrackCount(int, int) override {}
    void setSegmentTrackCategoryId(int, int, int) override {}
    void setCueIsIdle(int handle, bool idle) override
    {
        mLastHandle = handle;
        mbIdle = idle;
        ++mIdleReports;
    }
    void setCuePlayTime(int handle, int count, int rate) override
    {
        mLastHandle = handle;
        mPlayCount = count;
        mPlayRate = rate;
    }
    void setCueSampleRate(int, int) override {}
    void setCueSegmentStatus(int, int, int, int, int) override {}
    void setSegmentMarker(int, float, int, int, int, int, int) override {}

    int mLastHandle = 0;
    int mLastCue = -1;
    int mLastStatus = 0;
    bool mbIdle = false;
    int mIdleReports = 0;
    int mPlayCount = -1;
    int mPlayRate = -1;
};

// The audio machine over fresh console memory, its mixer stepped by the test
// (a frame, then the machine's tick).
class AudioMachineTest : public HeapTest
{
protected:
    void SetUp() override
    {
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
        mHandler.mLastCue = -1;
        ClAudioVirtualMachine::allocateCueWave(handle, 1, rate, wave.mSize, 0, 0, 0, wave.mOffset, priority,
                                               positional, looping);
        EXPECT_EQ(mHandler.mLastHandle, handle);
        return mHandler.mLastCue;
    }

    RecordingResultHandler mHandler;
};
