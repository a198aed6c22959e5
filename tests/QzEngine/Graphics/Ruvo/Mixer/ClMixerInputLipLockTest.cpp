#include <gtest/gtest.h>

#include <cmath>

#include "../AnimFixture.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputLipLock.h"

namespace
{
// The standard figure with its lips on the spine (1) and the head (2), both in
// segment 1, and a lip animation: the head turns 0.5 rad about z from 0 to 100,
// the spine moves 2 in y over the same time; the head has no translation keys.
class ClMixerInputLipLockTest : public AnimFixture
{
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        AnimWriter w = AnimWriter::figure();
        w.slot(BONE_UPPER_LIP, {2}).slot(BONE_LOWER_LIP, {1});
        AnimWriter::Anim lips;
        lips.mEndTime = 200;
        ClQuaternion turned;
        turned.set(0.5f, ClVector3d(0, 0, 1));
        lips.mKeys[1] = {{}, {{0, ClVector3d(0, 0, 0)}, {100, ClVector3d(0, 2, 0)}}};
        lips.mKeys[2] = {{{0, ClQuaternion::scmIdentity}, {100, turned}}, {}};
        mLips = static_cast<int>(w.addAnim(lips));
        mpBin = load(w.write());
        ASSERT_NE(mpBin, nullptr);
        mpSkeleton = new (ClMemory::allocate(sizeof(ClRuvoSkeleton), 16)) ClRuvoSkeleton(mpBin, 5, 0);
        ASSERT_NE(mpSkeleton->mpMixer, nullptr);
        mpLips = static_cast<ClMixerInputLipLock*>(mpSkeleton->mpMixer->maSegment[1].mapMixerInput[2]);
        ASSERT_NE(mpLips, nullptr);
    }

    ClAnimBin* mpBin = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClMixerInputLipLock* mpLips = nullptr;
    int mLips = 0;
};

TEST_F(ClMixerInputLipLockTest, OnlySegmentsWithALipGetOne)
{
    EXPECT_EQ(mpSkeleton->mpMixer->maSegment[0].mapMixerInput[2], nullptr);
    EXPECT_EQ(mpLips->mUpperLipBone, 2);
    EXPECT_EQ(mpLips->mLowerLipBone, 1);
    EXPECT_EQ(mpLips->mLipLockState, ClMixerInputLipLock::eIdle);

    const struct
    {
        std::vector<uint32_t> mUpper;
        std::vector<uint32_t> mLower;
        unsigned int mMask; // bones of the segment asked about
        bool mValid;
    } cases[] = {
        {{2}, {1}, 1u << 2, true},                // the upper lip is in the segment
        {{2}, {1}, 1u << 1, true},                // the lower lip is
        {{2}, {1}, (1u << 0) | (1u << 3), false}, // neither
        {{2, 3}, {1}, 1u << 2, false},            // a lip slot of two bones
        {{}, {1}, 1u << 1, false},                // an empty lip slot
    };
    for (const auto& c : cases)
    {
        AnimWriter w = AnimWriter::figure();
        w.slot(BONE_UPPER_LIP, c.mUpper).slot(BONE_LOWER_LIP, c.mLower);
        const ClAnimBin* bin = load(w.write());
        ASSERT_NE(bin, nullptr);
        unsigned int mask[4] = {c.mMask, 0, 0, 0};
        EXPECT_EQ(ClMixerInputLipLock::IsValid(mask, bin), c.mValid) << c.mUpper.size() << " " << c.mMask;
        if (c.mUpper.size() != 1)
        {
            const ClMixerInputLipLock input(bin, mpSkeleton, bin->getSegmentInfo(1));
            EXPECT_EQ(input.mUpperLipBone, -1);
            EXPECT_EQ(input.mLowerLipBone, 1);
        }
    }
}

TEST_F(ClMixerInputLipLockTest, IdleLipsAddNothing)
{
    for (int bone : {0, 1, 2})
    {
        EXPECT_EQ(mpLips->GetBoneJumpTableEntry(bone, false).mpFnGetQuaternion, nullptr) << bone;
    }
    mpLips->mLipLockState = ClMixerInputLipLock::ePlaying;
    for (int bone : {1, 2})
    {
        const ClBoneJumpTableEntry entry = mpLips->GetBoneJumpTableEntry(bone, false);
        EXPECT_EQ(entry.mpFnGetQuaternion, &ClMixerInputLipLock::ComputeQuaternionForBoneLipLock) << bone;
        EXPECT_EQ(entry.mpFnGetTranslation, &ClMixerInputLipLock::ComputeTranslationForBoneLipLock) << bone;
        EXPECT_EQ(entry.blendFactor, &mpLips->mBlendFactor) << bone;
    }
    EXPECT_EQ(mpLips->GetBoneJumpTableEntry(0, false).mpFnGetQuaternion, nullptr);
}

TEST_F(ClMixerInputLipLockTest, BlendsInPlaysAndBlendsOutToIdle)
{
    mpLips->StartAnimation(mLips, 0, 1.0f, 1.0f, false);
    mpLips->mBlendOutTime = 100;
    mpLips->mLipLockState = ClMixerInputLipLock::eBlendingIn;
    mpLips->StartBlending(50);
    const struct
    {
        int mTicks;
        int mState;
    } steps[] = {
        {30, ClMixerInputLipLock::eBlendingIn},  {30, ClMixerInputLipLock::ePlaying},     // the blend in completes
        {100, ClMixerInputLipLock::ePlaying},    {40, ClMixerInputLipLock::eBlendingOut}, // the animation ends at 200
        {30, ClMixerInputLipLock::eBlendingOut}, {30, ClMixerInputLipLock::eIdle},        // over its 100 ticks
    };
    for (const auto& s : steps)
    {
        mpSkeleton->mpMixer->mMixerJumpTableDirty = false;
        mpLips->UpdateTime(s.mTicks);
        mpLips->UpdateBlending(s.mTicks);
        EXPECT_EQ(mpLips->mLipLockState, s.mState) << mpLips->mTime;
    }
    EXPECT_TRUE(mpSkeleton->mpMixer->mMixerJumpTableDirty); // going idle rebuilds the table
    EXPECT_FLOAT_EQ(mpLips->mBlendFactor, 0.0f);
}

TEST_F(ClMixerInputLipLockTest, SamplesTheLipKeysForward)
{
    // Even when started reversed, the lips sample forward at their time.
    for (float speed : {1.0f, -1.0f})
    {
        mpLips->StartAnimation(mLips, 0, speed, 1.0f, false);
        mpLips->mTime = 50;
        MixerInputResult r;
        ClMixerInputLipLock::ComputeQuaternionForBoneLipLock(&r, nullptr, 2, mpLips, nullptr, nullptr);
        EXPECT_FLOAT_EQ(r.quatSlerpFactor, 0.5f) << speed;
        EXPECT_NEAR(r.quatFuture.maQuaternion[2], std::sin(0.25f), 1e-4f) << speed;
        ClMixerInputLipLock::ComputeTranslationForBoneLipLock(&r, nullptr, 1, mpLips);
        EXPECT_FLOAT_EQ(r.transLerpFactor, 0.5f) << speed;
        EXPECT_FLOAT_EQ(r.transFuture.y, 2.0f) << speed;
        // The head has no translation keys: no translation.
        ClMixerInputLipLock::ComputeTranslationForBoneLipLock(&r, nullptr, 2, mpLips);
        EXPECT_FLOAT_EQ(r.transPast.y + r.transFuture.y, 0.0f) << speed;
        EXPECT_FLOAT_EQ(r.transLerpFactor, 0.0f) << speed;
    }
}
} // namespace
