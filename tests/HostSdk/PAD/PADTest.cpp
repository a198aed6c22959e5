/*
 * Checks the frame heap with its allocator, then the controller reads on ports fed by the host
 * side. A test sets a port's state directly or loads a script whose steps take effect as
 * WPADHostAdvanceFrame reaches their frames. KPADRead then reports that state together with the
 * button changes since the previous read, so the number and order of reads matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "HostSdk/MEM/MEM.h"
#include "HostSdk/PAD/KPAD.h"
#include "HostSdk/PAD/WPAD.h"

#include <cstdint>

namespace
{
// Port states and scripts are shared by the whole process, so the reset on both sides keeps one
// test's controllers out of the next.
class PADTest : public ::testing::Test
{
protected:
    void SetUp() override { WPADHostReset(); }
    void TearDown() override { WPADHostReset(); }

    // Makes one read and returns its first status. One status is expected even from an empty port,
    // which reports its error inside it. Each call also moves the point from which presses and
    // releases are counted.
    static KPADStatus read(int32_t chan)
    {
        KPADStatus statuses[16];
        EXPECT_EQ(KPADRead(chan, statuses, 16), 1);
        return statuses[0];
    }
};
} // namespace

TEST(MEMFrmHeap, HandsOutAlignedBlocksInsideItsBlockUntilFull)
{
    alignas(64) static uint8_t block[1024];
    MEMHeapHandle heap = MEMCreateFrmHeap(block, sizeof(block));
    ASSERT_NE(heap, nullptr);
    MEMAllocator allocator;
    MEMInitAllocatorForFrmHeap(&allocator, heap, 32);

    uint8_t* last = nullptr;
    // None of these sizes is a multiple of 32, so the next block has to be padded: after the
    // 1-byte block it starts at least 32 bytes on.
    for (uint32_t size : {1u, 100u, 31u})
    {
        uint8_t* p = static_cast<uint8_t*>(MEMAllocFromAllocator(&allocator, size));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 32, 0u);
        EXPECT_GE(p, block);
        EXPECT_LE(p + size, block + sizeof(block));
        EXPECT_GT(p, last);
        last = p;
    }
    // 1024 is the size of the whole block, part of which is already taken.
    EXPECT_EQ(MEMAllocFromAllocator(&allocator, 1024), nullptr);
    MEMFreeToAllocator(&allocator, last); // single frees keep the block in use
    EXPECT_GT(static_cast<uint8_t*>(MEMAllocFromAllocator(&allocator, 4)), last);

    MEMFreeAllToFrmHeap(heap);
    // More than 900 of the 1024 bytes being free shows that the earlier blocks came back. The size
    // reported for this alignment must then be obtainable in a single allocation.
    const uint32_t free = MEMGetAllocatableSizeForFrmHeapEx(heap, 32);
    EXPECT_GT(free, 900u);
    EXPECT_NE(MEMAllocFromAllocator(&allocator, free), nullptr);
    EXPECT_EQ(MEMDestroyFrmHeap(heap), block);
    EXPECT_EQ(MEMCreateFrmHeap(block, 4), nullptr);
}

TEST_F(PADTest, AnEmptyPortProbesAbsentAndReadsAnErrorStatus)
{
    uint32_t type = 0;
    EXPECT_EQ(WPADProbe(0, &type), WPAD_ERR_NO_CONTROLLER);
    const KPADStatus s = read(0);
    EXPECT_EQ(s.mError, WPAD_ERR_NO_CONTROLLER);
    EXPECT_EQ(s.mDevType, WPAD_DEV_NOT_FOUND);
    // A port number past the last one answers like an empty port, and the type pointer may be
    // null.
    EXPECT_EQ(WPADProbe(7, nullptr), WPAD_ERR_NO_CONTROLLER);
}

TEST_F(PADTest, ReadsCarryTheStateWithPressesAndReleasesSinceTheLastRead)
{
    WPADHostState state;
    state.mConnected = true;
    state.mDevType = WPAD_DEV_CLASSIC;
    state.mButtons = WPAD_BUTTON_A;
    state.mClassicButtons = WPAD_CL_BUTTON_B;
    state.mLeftStick[0] = 0.25f;
    state.mTriggers[1] = 0.75f;
    WPADHostSetState(2, state);

    uint32_t type = 0;
    EXPECT_EQ(WPADProbe(2, &type), WPAD_ERR_NONE);
    EXPECT_EQ(type, WPAD_DEV_CLASSIC);
    KPADStatus s = read(2);
    EXPECT_EQ(s.mHold, WPAD_BUTTON_A);
    // Nothing was held before the first read, so a button already down counts as pressed.
    EXPECT_EQ(s.mTrigger, WPAD_BUTTON_A);
    EXPECT_EQ(s.mExtension.mClassic.mHold, WPAD_CL_BUTTON_B);
    EXPECT_EQ(s.mExtension.mClassic.mTrigger, WPAD_CL_BUTTON_B);
    EXPECT_FLOAT_EQ(s.mExtension.mClassic.mLeftStick.x, 0.25f);
    EXPECT_FLOAT_EQ(s.mExtension.mClassic.mRightTrigger, 0.75f);

    // Going from A to B gives one press and one release. The classic buttons stay as they were, so
    // they are still held but no longer count as pressed.
    state.mButtons = WPAD_BUTTON_B;
    WPADHostSetState(2, state);
    s = read(2);
    EXPECT_EQ(s.mHold, WPAD_BUTTON_B);
    EXPECT_EQ(s.mTrigger, WPAD_BUTTON_B);
    EXPECT_EQ(s.mRelease, WPAD_BUTTON_A);
    EXPECT_EQ(s.mExtension.mClassic.mTrigger, 0u);
}

TEST_F(PADTest, ScriptedStatesAndDisconnectsTakeEffectAtTheFramePoint)
{
    // A step is a frame, a port and its words: "2 1" is frame 2 on port 1. The first advance
    // reaches frame 1, so the port is still empty then.
    ASSERT_TRUE(WPADHostLoadScript("# port 1: a Nunchuk, then pulled out\n"
                                   "2 1 nunchuk a z stick=0.5,-1 pointer=0.1,0.2 acc=0,1,0\n"
                                   "\n"
                                   "4 1 remote format=1 b\n"));
    WPADHostAdvanceFrame();
    EXPECT_EQ(WPADProbe(1, nullptr), WPAD_ERR_NO_CONTROLLER);
    WPADHostAdvanceFrame();
    KPADStatus s = read(1);
    EXPECT_EQ(s.mDevType, WPAD_DEV_NUNCHUK);
    EXPECT_EQ(s.mDataFormat, WPAD_FMT_NUNCHUK_ACC_DPD);
    // The Nunchuk's Z arrives among the core buttons, not in the extension.
    EXPECT_EQ(s.mHold, WPAD_BUTTON_A | WPAD_BUTTON_Z);
    EXPECT_FLOAT_EQ(s.mExtension.mNunchuk.mStick.y, -1.0f);
    EXPECT_FLOAT_EQ(s.mPos.x, 0.1f);
    EXPECT_GT(s.mPointerValid, 0);
    EXPECT_FLOAT_EQ(s.mAcc.y, 1.0f);

    WPADHostAdvanceFrame();
    WPADHostAdvanceFrame();
    s = read(1);
    // Frame 4's step replaces the whole state, so A and Z are gone, and format=1 picks the data
    // format instead of leaving it to the device.
    EXPECT_EQ(s.mDevType, WPAD_DEV_CORE);
    EXPECT_EQ(s.mDataFormat, WPAD_FMT_CORE_ACC);
    EXPECT_EQ(s.mHold, WPAD_BUTTON_B);
    EXPECT_EQ(WPADHostGetFrame(), 4u);

    // The remote leaves at the next frame point, not inside the call.
    WPADDisconnect(1);
    EXPECT_EQ(WPADProbe(1, nullptr), WPAD_ERR_NONE);
    WPADHostAdvanceFrame();
    EXPECT_EQ(WPADProbe(1, nullptr), WPAD_ERR_NO_CONTROLLER);
}

// Frame 0 is the start: its steps hold from the first frame on, before any
// advance, and a later step of the same port still follows at its frame.
TEST_F(PADTest, ScriptStepsAtFrameZeroHoldFromTheStart)
{
    ASSERT_TRUE(WPADHostLoadScript("0 0 remote a\n0 1 nunchuk\n0 1 nunchuk z\n3 0 remote\n"));
    EXPECT_EQ(WPADProbe(0, nullptr), WPAD_ERR_NONE);
    WPADHostAdvanceFrame();
    EXPECT_EQ(read(0).mHold, WPAD_BUTTON_A);
    EXPECT_EQ(read(1).mHold, WPAD_BUTTON_Z); // the later step of the frame wins
    WPADHostAdvanceFrame();
    WPADHostAdvanceFrame();
    // Frame 3's step names no button, which lets go of A.
    EXPECT_EQ(read(0).mHold, 0u);
}

// A bad line schedules nothing and is named by its number and what is wrong.
TEST_F(PADTest, BadScriptLinesScheduleNothing)
{
    struct Case
    {
        std::string mScript;
        uint32_t mLine;
        const char* mReason;
    };
    std::string full;
    for (int i = 0; i < 257; ++i)
    {
        full += std::to_string(i + 1) + " 0 remote\n";
    }
    const Case cases[] = {
        {"1 0 remote jump\n", 1, "unknown word \"jump\""},
        {"1 4 remote\n", 1, "the port \"4\" is not 0 to 3"},
        {"x 0 remote\n", 1, "the frame \"x\" is not a whole number"},
        {"1 0 stick=0.5\n", 1, "unknown word \"stick=0.5\""},
        {"1 0 error=300\n", 1, "unknown word \"error=300\""},
        {"1 0 nunchuk stick=5,5\n", 1, "\"stick=5,5\" is out of range (sticks -1 to 1, triggers 0 to 1)"},
        {"1 0 classic triggers=0,-0.5\n", 1, "\"triggers=0,-0.5\" is out of range (sticks -1 to 1, triggers 0 to 1)"},
        {"1 0 nunchuk acc=nan,0,0\n", 1, "unknown word \"acc=nan,0,0\""},
        {"40 0 remote\n20 1 remote\n20 0 remote a\n", 3,
         "frame 20 comes after frame 40: a port's steps go in frame order"},
        {"# comment\n\n1 0 remote\n2 0 pointer=1,2,3\n", 4, "unknown word \"pointer=1,2,3\""},
        {"1 0 remote " + std::string(600, 'a') + "\n", 1, "longer than 511 characters"},
        {full, 257, "more than 256 steps"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mScript.substr(0, 40));
        WPADHostReset();
        WPADHostScriptError error;
        EXPECT_FALSE(WPADHostLoadScript(c.mScript.c_str(), &error));
        EXPECT_EQ(error.mLine, c.mLine);
        EXPECT_STREQ(error.maReason, c.mReason);
        // Some scripts hold a good step for port 0 at frame 1 before the bad line. The port
        // staying empty here shows that the good steps were dropped too.
        WPADHostAdvanceFrame();
        EXPECT_EQ(WPADProbe(0, nullptr), WPAD_ERR_NO_CONTROLLER);
    }
}
