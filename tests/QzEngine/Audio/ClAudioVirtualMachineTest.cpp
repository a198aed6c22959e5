/*
 * Tests the layer under the sound interface: the record pool, wave memory, cue handles, the
 * distance stage and the listener. Cues are named by a handle together with their owner's number,
 * and a command takes effect only when both match. Questions such as idle state and play time are
 * answered through the fixture's mHandler, not by return value. Pools and wave memory are static,
 * so what one call takes stays taken until it is freed, rewound or reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioArray.h"
#include "QzEngine/Audio/ClAudioMachine_Wii_AX.h"
#include "QzEngine/Audio/ClAudioMachineVoice.h"
#include "QzEngine/Audio/ClAudioVoice.h"
#include "QzEngine/Audio/ClAudioWaveCue.h"
#include "tests/QzEngine/Audio/AudioMachineFixture.h"

namespace
{
struct Record
{
    // The pool rewrites this as records move: c is allocated third and reads 0 once it has taken
    // the place of a.
    int mPoolIndex = 0;
};

void* testAllocate(unsigned int size, unsigned int)
{
    // Blocks stay allocated until the program ends, so a pool can keep its pointer. When the outer
    // vector grows it moves the inner ones, which leaves their data at the same address.
    static std::vector<std::vector<uint8_t>> sBlocks;
    sBlocks.emplace_back(size);
    return sBlocks.back().data();
}
} // namespace

TEST(ClAudioArray, FreeingSwapsWithTheLastLiveRecord)
{
    ClAudioArray<Record> pool;
    ASSERT_TRUE(pool.initialize(testAllocate, 4));
    Record* a = pool.allocate();
    Record* b = pool.allocate();
    Record* c = pool.allocate();
    // The live order goes from a, b, c to c, b. Places are therefore not stable across a free: a
    // loop that frees while walking by index must look at the same index again.
    pool.free(a);
    EXPECT_EQ(pool.getCount(), 2);
    EXPECT_EQ(pool.get(0), c);
    EXPECT_EQ(pool.get(1), b);
    EXPECT_EQ(c->mPoolIndex, 0);
    pool.free(a); // not live: nothing
    EXPECT_EQ(pool.getCount(), 2);
    EXPECT_EQ(pool.allocate(), a) << "the freed record is next";
    // With c, b and a live, this takes the fourth and last record, so the next request gets null.
    EXPECT_NE(pool.allocate(), nullptr);
    EXPECT_EQ(pool.allocate(), nullptr);
    pool.reset();
    EXPECT_EQ(pool.getCount(), 0);
}

TEST_F(AudioMachineTest, WaveMemoryGoesInSixtyFourByteSteps)
{
    // Rows build on each other: mOffset and mUsedAfter assume the rows above have run. 100 rounds
    // up to 128, 64 stays 64 and ends at 192, and 1 takes a whole step to 256. A request for the
    // full size fails because 192 bytes are already in use.
    struct Case
    {
        int mSize;
        bool mbAccepted;
        int mOffset;
        int mUsedAfter;
    };
    const Case cases[] = {
        {100, true, 0, 128},
        {64, true, 128, 192},
        {0, false, -1, 192},
        {-5, false, -1, 192},
        {ClAudioMachineMemory::scSize, false, -1, 192},
        {0x7FFFFFF0, false, -1, 192}, // rounding must not wrap
        {1, true, 192, 256},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mSize);
        // A value no row expects, so a refusal has to write -1 itself.
        int offset = 12345;
        EXPECT_EQ(ClAudioVirtualMachine::allocateWaveMem(c.mSize, offset), c.mbAccepted);
        EXPECT_EQ(offset, c.mOffset);
        EXPECT_EQ(ClAudioMachineMemory::getUsed(), c.mUsedAfter);
        EXPECT_EQ(ClAudioMachineMemory::getFree(), ClAudioMachineMemory::scSize - c.mUsedAfter);
    }
    // Rewinding gives the later space back; an offset outside 0..used is ignored.
    ClAudioVirtualMachine::resetWaveMemOffset(300);
    ClAudioVirtualMachine::resetWaveMemOffset(-1);
    EXPECT_EQ(ClAudioMachineMemory::getUsed(), 256);
    // 128 lies within the used range, so the blocks at 128 and 192 are both given up and the next
    // allocation starts at 128 again.
    ClAudioVirtualMachine::resetWaveMemOffset(128);
    EXPECT_EQ(ClAudioMachineMemory::getUsed(), 128);
    int offset = 0;
    EXPECT_TRUE(ClAudioVirtualMachine::allocateWaveMem(64, offset));
    EXPECT_EQ(offset, 128);
}

TEST_F(AudioMachineTest, AStaleOrForeignCueHandleReachesNothing)
{
    const Wave wave = toneWave();
    const int first = allocateCue(7, wave);
    ASSERT_NE(first, 0);
    ClAudioVirtualMachine::freeCue(first, 7);
    // The same record comes back with another generation.
    const int second = allocateCue(8, wave);
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(ClAudioCue::fromHandle(first), nullptr);
    EXPECT_EQ(ClAudioVirtualMachine::findCue(second, 7), nullptr) << "owned by 8";
    // One call has a stale handle, the other a live handle with the wrong owner. If either got
    // through, the cue would no longer report idle below.
    ClAudioVirtualMachine::keyOnCue(first, 7);
    ClAudioVirtualMachine::keyOnCue(second, 7);
    // A stale handle gets no report at all, not even an idle one, so a caller cannot wait on it
    // for an answer.
    ClAudioVirtualMachine::getCueIsIdle(first, 8);
    EXPECT_EQ(mHandler.mIdleReports, 0);
    ClAudioVirtualMachine::getCueIsIdle(second, 8);
    EXPECT_EQ(mHandler.mIdleReports, 1);
    EXPECT_TRUE(mHandler.mbIdle) << "the stale key-ons reached nothing";
    // 0 is what a refused allocation returns; the other two are extreme values that must not lead
    // to a record.
    for (int handle : {0, -1, 0x7FFFFFFF})
    {
        ClAudioVirtualMachine::keyOnCue(handle, 8);
        ClAudioVirtualMachine::freeCue(handle, 8);
    }
    // The cue of owner 8 is still live: none of the bad frees reached it.
    EXPECT_EQ(ClAudioCue::pool().getCount(), 1);
}

TEST_F(AudioMachineTest, PlayTimeCountsFromTheStartAndPoolsEmptyAtReset)
{
    const int cue = allocateCue(3, toneWave());
    ClAudioVirtualMachine::getCuePlayTime(cue, 3);
    EXPECT_EQ(mHandler.mPlayCount, 0);
    EXPECT_EQ(mHandler.mPlayRate, 32000);
    // Reporting 1 in place of 0 keeps a division of the count by the rate defined.
    ClAudioVirtualMachine::setCueSampleRate(cue, 3, 0.0f);
    ClAudioVirtualMachine::getCuePlayTime(cue, 3);
    EXPECT_EQ(mHandler.mPlayCount, 0);
    EXPECT_EQ(mHandler.mPlayRate, 1) << "a rate of 0 reports rate 1";
    ClAudioVirtualMachine::keyOnCue(cue, 3);
    step(2);
    // Shows that a mixer voice really is in use, so the empty pool after the reset means
    // something.
    EXPECT_EQ(ClAudioMachineVoice::pool().getCount(), 1);
    ClAudioVirtualMachine::reset();
    EXPECT_EQ(ClAudioCue::pool().getCount(), 0);
    EXPECT_EQ(ClAudioWaveCue::pool().getCount(), 0);
    EXPECT_EQ(ClAudioVoice::getActiveCount() + ClAudioVoice::getPendingCount(), 0);
    EXPECT_EQ(ClAudioVoice::getFreeCount(), ClAudioVoice::scVoices);
    EXPECT_EQ(ClAudioMachineVoice::pool().getCount(), 0);
    // Wave memory is emptied too, so wave offsets handed out before the reset no longer hold.
    EXPECT_EQ(ClAudioMachineMemory::getUsed(), 0);
}

TEST_F(AudioMachineTest, AllWaveCuesTakenRefusesAndLeavesTheVoicesAlone)
{
    const Wave wave = toneWave(100);
    for (int i = 0; i < ClAudioWaveCue::scCount; ++i)
    {
        // Taken straight from the wave pool without a machine cue, which is why the cue pool must
        // read 0 at the end.
        ASSERT_NE(ClAudioWaveCue::allocate(1, 1, 32000, wave.mSize, wave.mOffset, false, false), nullptr);
    }
    // A refused allocation that had already taken a voice would leave this count one lower.
    const int freeVoices = ClAudioVoice::getFreeCount();
    EXPECT_EQ(ClAudioWaveCue::allocate(1, 1, 32000, wave.mSize, wave.mOffset, false, false), nullptr);
    EXPECT_EQ(ClAudioVoice::getFreeCount(), freeVoices);
    // The machine cue of a refused wave goes back too.
    EXPECT_EQ(allocateCue(9, wave), 0);
    EXPECT_EQ(ClAudioCue::pool().getCount(), 0);
}

// The distance stage.
TEST_F(AudioMachineTest, DistanceGivesGainAndPriority)
{
    // At distance 30 with inner radius 10 and falloff 40 the gain is 1 - 20 / 40 = 0.5; inverted
    // rows rise from 0 to 1 over the same span. The priorities fit class * 1000 + 999 * (1 -
    // gain), cut to a whole number: class 1 at gain 0.5 gives 1499.5, so 1499. Class 0 stays at 1
    // whatever its gain.
    struct Case
    {
        float mDistance;
        bool mbInverted;
        bool mbScale;
        float mFalloff;
        int mClass;
        float mGain;
        int mPriority;
    };
    const Case cases[] = {
        {30.0f, false, false, 40.0f, 1, 0.5f, 1499},
        {60.0f, false, false, 40.0f, 1, 0.0f, 1999},
        {5.0f, true, false, 40.0f, 1, 0.0f, 1999},
        {50.0f, true, false, 40.0f, 1, 1.0f, 1000},
        {30.0f, false, true, 40.0f, 2, 0.875f, 2124}, // scaled: inner 20, falloff 80
        {60.0f, false, true, 40.0f, 3, 0.5f, 3499},
        {10.5f, false, false, 0.0f, 1, 0.0f, 1999}, // no falloff: silent past the inner radius
        {30.0f, false, false, 40.0f, 0, 0.5f, 1},
        {200.0f, false, false, 40.0f, 1, 0.0f, 1999}, // past the listener's far cut-off
    };
    std::vector<ClAudioVirtualMachine::ClTickCue3dParams> records;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mDistance);
        ClAudioVirtualMachine::ClTickCue3dParams p{};
        p.mPosition = ClVector3d(0.0f, c.mDistance, 0.0f);
        p.mListenerPosition = ClVector3d(0.0f, 0.0f, 0.0f);
        p.mInnerRadius = 10.0f;
        p.mFalloff = c.mFalloff;
        // Read only when mbScale is set: radius 10 and falloff 40 become 20 and 80, so distance 30
        // gives 1 - 10 / 80 = 0.875.
        p.maAttenuationScale[0] = p.maAttenuationScale[1] = 2.0f;
        p.maListenerAttenuation[1] = 100.0f;
        p.mbScale = c.mbScale;
        p.mbInverted = c.mbInverted;
        const float gain = ClAudioVirtualMachine::distanceGain(p);
        EXPECT_FLOAT_EQ(gain, c.mGain);
        EXPECT_EQ(ClAudioVirtualMachine::distancePriority(c.mClass, gain), c.mPriority);
        records.push_back(p);
    }
    // Many records at once give each one's gain to the bit, whichever lane
    // it lands in: the cases above, then off-axis distances on every side of
    // the radii (each at its own scaling, inversion and falloff), and a tail
    // past the last group of four.
    for (int i = 0; i < 24; ++i)
    {
        ClAudioVirtualMachine::ClTickCue3dParams p = records[size_t(i) % std::size(cases)];
        p.mPosition = ClVector3d(0.37f * float(i * i) - 3.1f, 1.7f * float(i), -0.9f * float(i % 5));
        p.mListenerPosition = ClVector3d(0.5f, -1.25f, 2.0f);
        // The periods 3, 4 and 7 share no factor, so the settings combine in different ways; i =
        // 21 is scaled, inverted and without falloff at once.
        p.mbScale = i % 3 == 0;
        p.mbInverted = i % 4 == 1;
        p.mFalloff = i % 7 == 0 ? 0.0f : 3.0f + float(i);
        records.push_back(p);
    }
    // 9 table rows and 24 more make 33, which is eight groups of four and one left over. Three
    // more rows would make 36 and lose the tail.
    ASSERT_NE(records.size() % 4, 0u);
    // Gains are not negative, so an entry that was not written stands out.
    std::vector<float> gains(records.size(), -1.0f);
    ClAudioVirtualMachine::distanceGains(records.data(), int(records.size()), gains.data());
    for (size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_EQ(gains[i], ClAudioVirtualMachine::distanceGain(records[i])) << i;
    }
}

TEST_F(AudioMachineTest, TickCue3dSetsVolumePriorityAndPosition)
{
    const int cue = allocateCue(5, toneWave(), 1, true);
    ClAudioVirtualMachine::ClTickCue3dParams p{};
    p.mPosition = ClVector3d(30.0f, 0.0f, 0.0f);
    p.mListenerPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    p.maVolume[0] = -2.0f;
    p.maVolume[1] = -95.0f;
    p.mInnerRadius = 10.0f;
    p.mFalloff = 40.0f;
    p.maListenerAttenuation[1] = 100.0f;
    p.mCue = cue;
    p.mHandle = 5;
    p.mPriorityClass = 1;
    ClAudioVirtualMachine::tickCue3d(p);
    const ClAudioWaveCue* wave = static_cast<ClAudioWaveCue*>(ClAudioCue::fromHandle(cue)->getImplementation());
    // Same distance, radii and class as the first row of the distance table, hence the same
    // priority.
    EXPECT_EQ(wave->getVoice()->getPriority(), 1499);
    // The voice keeps what it was sent: -2 - 6.02 dB, and the right side clamped at -96.
    AXHostRecordCalls(true);
    // Recording starts just before the key-on, so the volume found must be the one kept from the
    // earlier tickCue3d.
    ClAudioVirtualMachine::keyOnCue(cue, 5);
    bool sawVolume = false;
    for (int i = 0; i < AXHostGetCallCount(); ++i)
    {
        // rfind from position 0 tests only the start of the text, so the arguments after the
        // volume do not matter.
        sawVolume |= std::string(AXHostGetCall(i)).rfind("MIXSetInput 0 -520", 0) == 0;
    }
    EXPECT_TRUE(sawVolume) << "(-8.02 - 96) / 2 dB, in tenths";
    // Silent records do nothing.
    p.mbSilent = true;
    // At the listener's own position the gain would be 1 and the priority 1000; staying at 1499
    // shows the record was skipped.
    p.mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    ClAudioVirtualMachine::tickCue3d(p);
    EXPECT_EQ(wave->getVoice()->getPriority(), 1499);
}

TEST_F(AudioMachineTest, TheSoundInterfacesListenerReachesTheMixer)
{
    ClMatrix orientation;
    orientation.loadIdentity();
    orientation.rotateZ(1.57079633f); // facing along -x, right along +y
    ClAudio::setListener(ClVector3d(1.0f, 2.0f, 3.0f), orientation);
    const ClVector3d forward = orientation.getRow1();
    EXPECT_EQ(ClAudioMachine_Wii_AX::getListenerPosition(), ClVector3d(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(ClAudioMachine_Wii_AX::getListenerForward().x, forward.x, 1e-6f);
    EXPECT_NEAR(ClAudioMachine_Wii_AX::getListenerForward().y, forward.y, 1e-6f);
    // Right is forward cross up, with up in row 2: (-1, 0, 0) x (0, 0, 1) = (0, 1, 0).
    const ClVector3d right = crossProduct3d(forward, orientation.getRow2());
    EXPECT_NEAR(ClAudioMachine_Wii_AX::getListenerRight().x, right.x, 1e-6f);
    EXPECT_NEAR(ClAudioMachine_Wii_AX::getListenerRight().y, right.y, 1e-6f);
    float nearDistance = 0.0f, farDistance = 0.0f;
    ClAudio::getListenerAttenuation(nearDistance, farDistance);
    EXPECT_EQ(farDistance, 100.0f);
}
