/*
 * Checks the rules that world drawing relies on, from single calculations up to a whole chunk. The
 * sine, blend and pass operation tests run static functions of the draw data over tables of inputs
 * and expected results, and need no set-up. The texture manager and the buffer allocator keep
 * their state between calls, so in their tests each expectation depends on the calls before it.
 * The last test writes small worlds, streams in their one chunk and reads the verdict from the
 * console log.
 */
#include <cmath>
#include <cstring>

#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/Shader/ClTextureBufferAllocator.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "WorldFixture.h"
#include "support/MachineFixtures.h"

namespace
{
using D = ClWorldDrawData;

TEST(ClWorldDrawDataTest, SineOnTimeCountsWholeMilliseconds)
{
    // The angle is the time's share of the period, both in milliseconds, times a full turn. With
    // period -2 and time 0.5 that is 500 / -2000, a quarter turn backwards, hence -1. A period of
    // 0.0005 is half a millisecond, which counts as zero, so the offset comes back alone. The last
    // period is 3e18 ms, far beyond 32 bits, and its expected sine is practically zero.
    const struct
    {
        float mPeriod, mAmplitude, mOffset, mTime, mResult;
    } cases[] = {
        {2.0f, 0.5f, 0.0f, 1.5f, -0.5f},   // 1500 of 2000 ms: sin(1.5 pi)
        {2.0f, 0.5f, 0.0f, 2.5f, 0.5f},    // 500 ms into the second period
        {1.0f, 1.0f, 0.25f, 0.0f, 0.25f},  // the offset alone
        {-2.0f, 1.0f, 0.0f, 0.5f, -1.0f},  // a negative period turns the other way
        {0.0005f, 1.0f, 0.3f, 7.0f, 0.3f}, // below a millisecond: no sway
        {0.0f, 1.0f, 0.0f, 7.0f, 0.0f},
        {3.0e15f, 1.0f, 0.0f, 1.0f, std::sin(2.0f * 3.14159265f * 1000.0f / 3.0e18f)},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(D::SineOnTime(c.mPeriod, c.mAmplitude, c.mOffset, c.mTime), c.mResult, 1e-4f) << c.mPeriod;
    }
}

D::ClCustomRenderState customState(uint32_t selectors, uint32_t fixedAlpha, bool blending = true)
{
    D::ClCustomRenderState state;
    // Zeroing first means a test varies just words 9 to 11, and no stray word can sway the
    // decoding.
    std::memset(&state, 0, sizeof(state));
    state.maWord[9] = blending ? 0x40u : 0u;
    state.maWord[10] = fixedAlpha;
    state.maWord[11] = selectors;
    return state;
}

// Packs four two-bit selectors, a in the lowest bits: (0, 1, 2, 1) gives 0 + 4 + 32 + 64 = 100.
// Nothing is masked, so an argument above 3 would spill into its neighbour.
constexpr uint32_t selectors(int a, int b, int c, int d)
{
    return uint32_t(a | b << 2 | c << 4 | d << 6);
}

TEST(ClWorldDrawDataTest, BlendSelectorsChooseTheModeAndFixedAlphaTheConstant)
{
    const struct
    {
        uint32_t mSelectors;
        bool mSet;
        GXBlendMode mMode;
        GXBlendFactor mSource, mDestination;
        bool mColorToAlpha;
    } rows[] = {
        {selectors(0, 1, 0, 1), true, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, false},
        {selectors(0, 1, 2, 1), true, GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, false},
        {selectors(0, 1, 1, 2), true, GX_BM_SUBTRACT, GX_BL_DSTALPHA, GX_BL_DSTALPHA, false},
        {selectors(1, 2, 0, 2), true, GX_BM_BLEND, GX_BL_DSTCLR, GX_BL_SRCALPHA, true},
        {selectors(2, 1, 1, 1), true, GX_BM_BLEND, GX_BL_ZERO, GX_BL_INVDSTALPHA, false},
        {selectors(2, 0, 0, 1), true, GX_BM_SUBTRACT, GX_BL_SRCALPHA, GX_BL_ONE, false},
        {selectors(0, 0, 0, 0), false, GX_BM_NONE, GX_BL_ZERO, GX_BL_ZERO, false}, // not listed: unchanged
        {selectors(0, 1, 3, 1), false, GX_BM_NONE, GX_BL_ZERO, GX_BL_ZERO, false},
    };
    for (const auto& row : rows)
    {
        const D::ClBlendState blend = D::decodeBlend(customState(row.mSelectors, 0));
        EXPECT_EQ(blend.mbSet, row.mSet) << row.mSelectors;
        // For combinations that are not listed, the mode and factors in the table are only
        // fillers, so they are not compared. The colour-to-alpha flag is still checked and has to
        // be false.
        if (row.mSet)
        {
            EXPECT_EQ(blend.mMode, row.mMode) << row.mSelectors;
            EXPECT_EQ(blend.mSource, row.mSource) << row.mSelectors;
            EXPECT_EQ(blend.mDestination, row.mDestination) << row.mSelectors;
        }
        EXPECT_EQ(blend.mbColorToAlpha, row.mColorToAlpha) << row.mSelectors;
    }
    // The same zero selectors that leave the mode unset while blending is on must give a set
    // GX_BM_NONE once it is off: the switch outranks the selectors.
    const D::ClBlendState off = D::decodeBlend(customState(selectors(0, 0, 0, 0), 0, false));
    EXPECT_TRUE(off.mbSet);
    EXPECT_EQ(off.mMode, GX_BM_NONE);

    // The expected constants are four times the fixed alpha, held between 40 and 255. So 5 gives
    // 20 and is raised to 40, 63 gives 252, and 64 gives 256 and is cut to 255. 0x1FF must end at
    // 255 too, not wrap round in a byte.
    const struct
    {
        uint32_t mFixed;
        uint8_t mAlpha;
    } fixed[] = {{10, 40}, {5, 40}, {63, 252}, {64, 255}, {200, 255}, {0x1FF, 255}};
    for (const auto& f : fixed)
    {
        const D::ClBlendState blend = D::decodeBlend(customState(selectors(0, 1, 2, 1), f.mFixed));
        EXPECT_TRUE(blend.mbFixed);
        EXPECT_EQ(blend.mConstantAlpha, f.mAlpha) << f.mFixed;
    }
}

TEST(ClWorldDrawDataTest, WorldPassesTakeTheirTextureOperationsByPhase)
{
    using C = ClShaderConfigWii;
    // The dev flag matters by phase: eDeferredCustom4 switches to the Dev pair, eSkyBox keeps the
    // ordinary one. The two numbered phases have a pre operation but no post operation, so one
    // does not imply the other.
    const struct
    {
        int mPhase;
        bool mDev;
        QzTextureOp mPre, mPost;
    } rows[] = {
        {C::eCustom1, false, C::SetSingleTextureModulatePreOp, C::SetSingleTexturePostOp},
        {C::eDeferredCustom4, true, C::SetDevSingleTextureModulatePreOp, C::SetDevSingleTexturePostOp},
        {C::eSkyBox, true, C::SetSingleTextureModulatePreOp, C::SetSingleTexturePostOp},
        {C::eFog, false, C::SetSingleTextureModulatePreOp, C::SetSingleTexturePostOp},
        {4592, false, C::SetSingleTextureModulatePreOp, nullptr},
        {4480, false, C::SetDualTextureDecalPreOp, nullptr},
        {C::eAlphaSort, false, nullptr, nullptr},
        {C::eLightBloomGeomStart, false, nullptr, nullptr},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(D::GetPassPreOp(row.mPhase, row.mDev), row.mPre) << row.mPhase;
        EXPECT_EQ(D::GetPassPostOp(row.mPhase, row.mDev), row.mPost) << row.mPhase;
    }
}

class ClShaderTextureManagerTest : public HeapTest
{
protected:
    static ClShaderTex texture(int id)
    {
        ClShaderTex t;
        std::memset(&t, 0, sizeof(t));
        t.mIndex = id;
        return t;
    }
};

TEST_F(ClShaderTextureManagerTest, StreamedTexturesTakeFreeSlotsAndIdsAreChecked)
{
    ClShaderTex pool[10];
    for (int i = 0; i < 10; ++i)
    {
        pool[i] = texture(i);
    }
    // Ten pool textures and six further ids make 16 valid ids, 0 to 15, while only four slots
    // exist for streamed textures. Ids and slots can therefore run out separately.
    ASSERT_TRUE(ClShaderTextureManager::SetTexturePool(10, 6, 4, pool));
    EXPECT_EQ(ClShaderTextureManager::getLevelTextureCount(), 16);
    ClShaderTex streamed[6] = {texture(10), texture(11), texture(12), texture(13), texture(14), texture(10)};
    for (ClShaderTex& t : streamed)
    {
        ClShaderTextureManager::RegisterTexture(&t, 1);
    }
    // The look-up returns the address that was registered, not a copy, so the entries must outlive
    // their registration.
    EXPECT_EQ(ClShaderTextureManager::GetTexture(10), &streamed[0]) << "the first entry of an id stays";
    EXPECT_EQ(ClShaderTextureManager::GetTexture(13), &streamed[3]);
    EXPECT_EQ(ClShaderTextureManager::GetTexture(14), nullptr) << "a fifth streamed texture finds no slot";
    // Taking out id 11 frees one slot, and id 14, turned away before, now fits when it is
    // registered again.
    ClShaderTextureManager::UnRegisterTexture(&streamed[1]);
    ClShaderTextureManager::RegisterTexture(&streamed[4], 1);
    EXPECT_EQ(ClShaderTextureManager::GetTexture(14), &streamed[4]);
    EXPECT_EQ(ClShaderTextureManager::GetTexture(11), nullptr);
    EXPECT_EQ(ClShaderTextureManager::GetTexture(-1), nullptr);

    // Cleared here so that the count below covers this one registration and nothing logged
    // earlier.
    ClDevConsole::reset();
    // 16 is the first id past the end, as the valid ones stop at 15.
    ClShaderTex outside = texture(16);
    ClShaderTextureManager::RegisterTexture(&outside, 1);
    EXPECT_EQ(logCount("texture id 16 outside 16 ids"), 1);
    pool[3] = texture(40);
    EXPECT_FALSE(ClShaderTextureManager::SetTexturePool(10, 6, 4, pool)) << "a pool entry outside the ids";
}

class ClTextureBufferAllocatorTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // The allocator is a single shared instance, so it is reset before and after each test to
        // keep taken blocks from leaking into the next.
        ClTextureBufferAllocator::hostReset();
    }
    void TearDown() override { ClTextureBufferAllocator::hostReset(); }
};

TEST_F(ClTextureBufferAllocatorTest, AllocationsTakeWholeBlocks)
{
    ClTextureBufferAllocator& allocator = ClTextureBufferAllocator::instance();
    uint8_t* memory = allocator.getMemory();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(allocator.getBlockSize(), 76800u);
    void* small = allocator.allocate(1000, 32);
    // Rounds the start of the memory up to the next multiple of 32, as the memory itself may be
    // less aligned: 0x1010 becomes 0x1020, and 0x1020 stays.
    EXPECT_EQ(small, reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(memory) + 31) / 32 * 32));
    EXPECT_EQ(allocator.allocate(80000, 16), nullptr) << "two blocks, one taken";
    void* second = allocator.allocate(70000, 16);
    EXPECT_EQ(second, memory + 76800);
    // Both blocks are taken by now, and even ten bytes need a whole one.
    EXPECT_EQ(allocator.allocate(10, 16), nullptr);
    allocator.free(small);
    allocator.free(second);
    // 80000 bytes exceed one block of 76800, so this needs both blocks free and side by side.
    EXPECT_EQ(allocator.allocate(80000, 16), memory);
    // Gives back both blocks without a call to free, so the next request starts at the first block
    // again.
    allocator.reset();
    EXPECT_EQ(allocator.allocate(76700, 16), memory);
}

TEST_F(ClTextureBufferAllocatorTest, WithoutMemoryItHandsOutNothing)
{
    // Must come before the first use of the allocator in this test, which then finds no memory to
    // take.
    ClMemory::permanentLock();
    ClTextureBufferAllocator& allocator = ClTextureBufferAllocator::instance();
    EXPECT_EQ(allocator.getMemory(), nullptr);
    ClDevConsole::reset();
    EXPECT_EQ(allocator.allocate(1000, 32), nullptr);
    EXPECT_EQ(logCount("allocator without memory"), 1);
    // Nothing is expected of this call except that it returns, although the address was never
    // handed out.
    allocator.free(reinterpret_cast<void*>(0x1000));
}

// World files whose passes name data they do not hold are refused.
class ClWorldPassCheckTest : public WorldTest
{
};

std::vector<uint8_t> words(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> bytes;
    for (uint32_t v : values)
    {
        // Writes the high byte first whatever the host's byte order: 0x01020304 becomes 1, 2, 3,
        // 4.
        bytes.insert(bytes.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    }
    return bytes;
}

TEST_F(ClWorldPassCheckTest, BadPassesRefuseTheWorld)
{
    // An animated custom pass: one vertex naming phase row `row`.
    const auto animated = [](int32_t row, uint32_t stateWords)
    {
        WorldPassDesc pass;
        pass.mRenderId = D::scRenderCustom;
        std::vector<uint32_t> state(stateWords, 0);
        // The ten-word state has no word 17, so writing it without this check would run past the
        // vector.
        if (stateWords > 17)
        {
            state[17] = 1;
        }
        // Drops whatever the description starts with, so the extra data is exactly four bytes per
        // state word: 80 for 20 words, 76 for 19.
        pass.mExtraData.clear();
        for (uint32_t w : state)
        {
            const auto b = words({w});
            pass.mExtraData.insert(pass.mExtraData.end(), b.begin(), b.end());
        }
        // Eight words form the single vertex, with the row in the last. Row -1 is stored as
        // 0xFFFFFFFF, so it also tests a row that is only negative when read as signed.
        pass.mDisplayList = words({0, 0, 0, 0xFFFFFFFF, 0, 0, 0, uint32_t(row)});
        pass.mVertexCount = 1;
        return pass;
    };
    // Rows 0 to 7 are valid, so 7 and 8 sit on either side of the limit. The two short states use
    // the valid row 0, which leaves their length as the only reason for refusal.
    const struct
    {
        const char* mCase;
        WorldPassDesc mPass;
        bool mLoads;
    } cases[] = {
        {"animated, row 7", animated(7, 20), true},
        {"animated, row 8", animated(8, 20), false},
        {"animated, row -1", animated(-1, 20), false},
        {"custom state without its checksum", animated(0, 19), false},
        {"custom state of 10 words", animated(0, 10), false},
    };
    for (const auto& c : cases)
    {
        WorldWriter writer = WorldWriter::chain(1);
        WorldDrawDataDesc data(worldNodeId(0, 0));
        data.maInstances = {{c.mPass}};
        WorldChunkDesc chunk;
        chunk.mDrawData = {data};
        writer.mSectors[0].mChunks = {0};
        writer.mChunks = {chunk};
        ClDevConsole::reset();
        // The world itself loads even with a bad pass. The refusal shows only when the sector is
        // activated below and its chunk comes in.
        ASSERT_TRUE(load(writer)) << c.mCase;
        ClWorldStreamingManager::setSectorActivityMask(0, 1, true);
        EXPECT_EQ(logCount("its chunk is corrupt") == 0, c.mLoads) << c.mCase;
        // Each case starts from an empty world, so a chunk from the case before cannot affect the
        // result.
        ClWorld::terminate();
        ClWorld::initialize(1024.0f);
    }
}
} // namespace
