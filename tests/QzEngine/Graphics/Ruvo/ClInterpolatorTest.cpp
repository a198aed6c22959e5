/*
 * Decodes single animation keys, then samples whole key streams at chosen times. AnimWriter builds
 * the key data, its header is verified, and SetInterpolator() aims an interpolator at one bone's
 * streams inside those bytes, which must stay alive while it samples. A sample gives a past key, a
 * future key and a factor between them. Translation sampling also moves a stored search position
 * that the next sample starts from, so the order of samples is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClInterpolator.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInput.h"
#include "support/AnimWriter.h"

namespace
{
TEST(ClInterpolatorTest, KeysDecode)
{
    // A key is four big-endian 16-bit values: an info word, then x, y and z.
    uint8_t key[8];
    // Components are stored in steps of 1/32768, so 16384 gives 0.5. w is not stored but follows
    // from unit length, sqrt(1 - 0.25) = sqrt(0.75), and the info word's top bit makes it
    // negative.
    const struct
    {
        int16_t mX;
        bool mSign;
        float mExpectX;
        float mExpectW;
    } rotations[] = {{0, false, 0.0f, 1.0f}, {0, true, 0.0f, -1.0f}, {16384, false, 0.5f, std::sqrt(0.75f)}};
    for (const auto& r : rotations)
    {
        QzWriteBE16(key, r.mSign ? 0x8000 : 0);
        QzWriteBE16(key + 2, static_cast<uint16_t>(r.mX));
        QzWriteBE16(key + 4, 0);
        QzWriteBE16(key + 6, 0);
        const ClQuaternion q = QzDecodeQuatKey(*reinterpret_cast<const ClAnimQuatNode*>(key));
        EXPECT_FLOAT_EQ(q.maQuaternion[0], r.mExpectX);
        EXPECT_FLOAT_EQ(q.maQuaternion[3], r.mExpectW);
    }
    // Translations use steps of 1/128: 128 gives 1, -256 gives -2 and 64 gives 0.5.
    QzWriteBE16(key + 2, 128);
    QzWriteBE16(key + 4, static_cast<uint16_t>(-256));
    QzWriteBE16(key + 6, 64);
    SampledTranslation t;
    QzDecodeTransKey(*reinterpret_cast<const ClAnimTransNode*>(key), t);
    EXPECT_FLOAT_EQ(t.x, 1.0f);
    EXPECT_FLOAT_EQ(t.y, -2.0f);
    EXPECT_FLOAT_EQ(t.z, 0.5f);
}

TEST(ClInterpolatorTest, EncodedQuaternionsComeBack)
{
    ClQuaternion q;
    q.set(2.5f, ClVector3d(0.0f, 0.6f, 0.8f)); // w < 0: stored with the sign bit
    uint8_t key[8];
    AnimWriter::encodeQuat(key, 77, q);
    const ClAnimQuatNode& node = *reinterpret_cast<const ClAnimQuatNode*>(key);
    // The low 15 bits hold the key's time and the top bit the sign of w, so the time is read
    // through a mask.
    EXPECT_EQ(node.mQuatInfo.get() & 0x7FFF, 77);
    const ClQuaternion back = QzDecodeQuatKey(node);
    for (int i = 0; i < 4; ++i)
    {
        // A stored step is about 0.00003, so 1e-4 leaves room for rounding.
        EXPECT_NEAR(back.maQuaternion[i], q.maQuaternion[i], 1e-4f);
    }
}

// Keys at 0, 100 and 200 of a 300-tick animation, x = 0, 1, 2 (rotations) and
// x = 0, 1, 2 (translations).
class SampleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AnimWriter::Anim anim;
        anim.mEndTime = 300;
        for (uint16_t i = 0; i < 3; ++i)
        {
            ClQuaternion q;
            // The quaternion's x is the sine of half the angle: 0 for key 0, sin(0.05) for key 1
            // and sin(0.1) for key 2.
            q.set(0.1f * i, ClVector3d(1, 0, 0));
            anim.mKeys[0].mRotations.push_back({static_cast<uint16_t>(100 * i), q});
            anim.mKeys[0].mTranslations.push_back({static_cast<uint16_t>(100 * i), ClVector3d(float(i), 0, 0)});
        }
        // Bone 1 has a single translation key and no rotation keys.
        anim.mKeys[1].mTranslations.push_back({0, ClVector3d(3, 0, 0)});
        // Kept in a member because both interpolators point into these bytes for the whole test.
        mData = AnimWriter::keyData(anim, 2);
        const ClAnimDataHeader* header = reinterpret_cast<const ClAnimDataHeader*>(mData.data());
        // Bone headers are read only after the data has been verified.
        ASSERT_TRUE(header->verify(static_cast<uint32_t>(mData.size())));
        mInterpolator.SetInterpolator(header->getBoneHeader(0), false);
        mSingle.SetInterpolator(header->getBoneHeader(1), false);
    }
    // Samples bone 0 forward. The call reads and updates mLastTransFrame, so the result's search
    // position depends on the call before.
    MixerInputResult translation(unsigned short t, bool looping)
    {
        MixerInputResult r;
        SampleTranslationStream(&r, t, 300, mInterpolator.mpTransStream, mInterpolator.mNumTransFrames, looping,
                                mInterpolator.mLastTransFrame, false);
        return r;
    }

    std::vector<uint8_t> mData;
    ClInterpolator mInterpolator;
    ClInterpolator mSingle;
};

TEST_F(SampleTest, SegmentsWrapsAndSearchPositions)
{
    // The cases run in this order on one interpolator, each from the position the last one left.
    // The position is the index of the later key: time 150 lies between keys 1 and 2, which gives
    // position 2 and factor (150 - 100) / 100 = 0.5.
    const struct
    {
        unsigned short mTime;
        bool mLooping;
        float mPast;
        float mFuture;
        float mFactor;
        uint8_t mPosition;
    } cases[] = {
        {150, true, 1, 2, 0.5f, 2},  // from position 1
        {50, true, 0, 1, 0.5f, 1},   // before key 1: the search restarts
        {250, true, 2, 0, 0.5f, 1},  // the tail blends toward key 0
        {250, false, 2, 0, 0.0f, 1}, // the last key holds
    };
    for (const auto& c : cases)
    {
        const MixerInputResult r = translation(c.mTime, c.mLooping);
        EXPECT_FLOAT_EQ(r.transPast.x, c.mPast) << c.mTime;
        EXPECT_FLOAT_EQ(r.transFuture.x, c.mFuture) << c.mTime;
        EXPECT_FLOAT_EQ(r.transLerpFactor, c.mFactor) << c.mTime;
        EXPECT_EQ(mInterpolator.mLastTransFrame, c.mPosition) << c.mTime;
    }
    MixerInputResult r;
    // The tail again, now for rotations: (250 - 200) / (300 - 200) = 0.5, from key 2.
    mInterpolator.mRotQuat.getQuaternion(&r, 250, 300, 1, 0);
    EXPECT_FLOAT_EQ(r.quatSlerpFactor, 0.5f);
    EXPECT_NEAR(r.quatPast.maQuaternion[0], std::sin(0.1f), 1e-4f);
    mInterpolator.mRotQuat.getQuaternion(&r, 100, 300, 1, 0); // a rotation key follows t only when later
    // At exactly 100, key 1 is the past key with factor 0, not the future key with factor 1.
    EXPECT_FLOAT_EQ(r.quatSlerpFactor, 0.0f);
    EXPECT_NEAR(r.quatPast.maQuaternion[0], std::sin(0.05f), 1e-4f);
    // Backward from 150 to 50.
    mInterpolator.SetInterpolator(reinterpret_cast<const ClAnimDataHeader*>(mData.data())->getBoneHeader(0), true);
    SampleTranslationStream(&r, 50, 300, mInterpolator.mpTransStream, 3, 1, mInterpolator.mLastTransFrame, 1);
    // Past still means the earlier key when playing backward: key 0 at time 0, halfway to key 1.
    EXPECT_FLOAT_EQ(r.transPast.x, 0.0f);
    EXPECT_FLOAT_EQ(r.transLerpFactor, 0.5f);
}

// The tail from the last key (200) to the end (300) blends toward the first key
// when looping and holds the last key when not, whichever way the animation
// plays; a reversed animation starts there, at its end.
TEST_F(SampleTest, TailBetweenLastKeyAndEnd)
{
    const ClAnimBoneHeader* bone = reinterpret_cast<const ClAnimDataHeader*>(mData.data())->getBoneHeader(0);
    // When looping, the factor is (time - 200) / 100, so 250 gives 0.5 and 300 gives 1, fully at
    // key 0. Without looping it stays 0.
    const struct
    {
        unsigned short mTime;
        bool mLooping;
        bool mReverse;
        float mFactor; // toward key 0 from key 2
    } cases[] = {
        {250, true, false, 0.5f}, {250, false, false, 0.0f}, {250, true, true, 0.5f},
        {250, false, true, 0.0f}, {300, true, true, 1.0f},   {300, false, true, 0.0f},
    };
    for (const auto& c : cases)
    {
        // Rotations and translations are sampled by different functions and must agree on the
        // tail.
        for (bool rotation : {false, true})
        {
            // Set up anew for each sample, so that no case starts from the search position of
            // another.
            mInterpolator.SetInterpolator(bone, c.mReverse);
            MixerInputResult r;
            float past;
            float future;
            float factor;
            if (rotation)
            {
                mInterpolator.mRotQuat.getQuaternion(&r, c.mTime, 300, c.mLooping, c.mReverse);
                past = r.quatPast.maQuaternion[0];
                future = r.quatFuture.maQuaternion[0];
                factor = r.quatSlerpFactor;
            }
            else
            {
                SampleTranslationStream(&r, c.mTime, 300, mInterpolator.mpTransStream, mInterpolator.mNumTransFrames,
                                        c.mLooping, mInterpolator.mLastTransFrame, c.mReverse);
                past = r.transPast.x;
                future = r.transFuture.x;
                factor = r.transLerpFactor;
            }
            const float key2 = rotation ? std::sin(0.1f) : 2.0f;
            const std::string what = std::string(rotation ? "rotation" : "translation") + " at " +
                                     std::to_string(c.mTime) + (c.mLooping ? " looping" : "") +
                                     (c.mReverse ? " backward" : " forward");
            EXPECT_NEAR(past, key2, 1e-4f) << what;
            // The future key is key 0 even when not looping; the factor of 0 alone makes the last
            // key hold.
            EXPECT_NEAR(future, 0.0f, 1e-4f) << what;
            EXPECT_FLOAT_EQ(factor, c.mFactor) << what;
            // The sample lies between the last key and the first.
            const float value = past + (future - past) * factor;
            // Key 0 is 0 and key 2 is positive, so a factor outside 0 to 1 would leave this range.
            EXPECT_GE(value, -1e-4f) << what;
            EXPECT_LE(value, key2 + 1e-4f) << what;
        }
    }
    // Backward play then carries on from the last segment.
    MixerInputResult r;
    // From here the two samples share one search position: the first lies in the tail, and the
    // second must step back from there to the segment between keys 1 and 2.
    mInterpolator.SetInterpolator(bone, true);
    SampleTranslationStream(&r, 250, 300, mInterpolator.mpTransStream, 3, 1, mInterpolator.mLastTransFrame, 1);
    SampleTranslationStream(&r, 150, 300, mInterpolator.mpTransStream, 3, 1, mInterpolator.mLastTransFrame, 1);
    EXPECT_FLOAT_EQ(r.transPast.x, 1.0f);
    EXPECT_FLOAT_EQ(r.transFuture.x, 2.0f);
    EXPECT_FLOAT_EQ(r.transLerpFactor, 0.5f);
}

// Keys at 50 and 150: before the first key the first key holds, either way.
TEST(ClInterpolatorHeadTest, FirstKeyHoldsBeforeIt)
{
    AnimWriter::Anim anim;
    anim.mEndTime = 200;
    anim.mKeys[0].mTranslations = {{50, ClVector3d(1, 0, 0)}, {150, ClVector3d(2, 0, 0)}};
    const std::vector<uint8_t> data = AnimWriter::keyData(anim, 1);
    const ClAnimDataHeader* header = reinterpret_cast<const ClAnimDataHeader*>(data.data());
    ASSERT_TRUE(header->verify(static_cast<uint32_t>(data.size())));
    for (bool reverse : {false, true})
    {
        ClInterpolator in;
        in.SetInterpolator(header->getBoneHeader(0), reverse);
        MixerInputResult r;
        // Looping is on, yet time 10 must not blend in the last key, whose x is 2.
        SampleTranslationStream(&r, 10, 200, in.mpTransStream, in.mNumTransFrames, 1, in.mLastTransFrame, reverse);
        // Compares the blended value, so the test does not depend on which keys or factor the
        // sampler reports.
        EXPECT_FLOAT_EQ(r.transPast.x + (r.transFuture.x - r.transPast.x) * r.transLerpFactor, 1.0f) << reverse;
    }
}

TEST_F(SampleTest, OneKeyOrNone)
{
    // With one key the time makes no difference: at the start, in the middle and just before the
    // end, the key's value comes back with factor 0.
    for (unsigned short t : {0, 150, 299})
    {
        MixerInputResult r;
        SampleTranslationStream(&r, t, 300, mSingle.mpTransStream, mSingle.mNumTransFrames, 1, mSingle.mLastTransFrame,
                                0);
        EXPECT_FLOAT_EQ(r.transPast.x, 3.0f);
        EXPECT_FLOAT_EQ(r.transLerpFactor, 0.0f);
        // Cleared first, so that the 1 below must come from getQuaternion(). Without rotation keys
        // it sets the flag and gives a quaternion with w = 1.
        r.bSkipQuatDecompression = 0;
        mSingle.mRotQuat.getQuaternion(&r, t, 300, 1, 0);
        EXPECT_EQ(r.bSkipQuatDecompression, 1u);
        EXPECT_FLOAT_EQ(r.quatPast.maQuaternion[3], 1.0f);
    }
    // Lets a caller tell a bone without rotation keys from one whose rotation happens to be the
    // identity.
    EXPECT_FALSE(mSingle.rotationsExist());
    EXPECT_TRUE(mInterpolator.rotationsExist());
}
} // namespace
