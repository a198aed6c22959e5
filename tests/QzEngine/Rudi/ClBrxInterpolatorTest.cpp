/*
 * Plays key tracks of one, three and four components through ClBrxInterpolator and compares the
 * values with ones worked out by hand. Each test writes its keys with BrxWriter into a byte
 * vector, views the bytes as the stream's key structures, passes them to a track with a set call
 * and advances it with ticks. The order is initialize, then allocate where a cubic curve is
 * wanted, then set, then tick. A key's duration counts from the key before it, so keys of 0, 100
 * and 100 fall at times 0, 100 and 200.
 */
#include "QzEngine/Rudi/ClBrxInterpolator.h"

#include <cmath>

#include "QzEngine/Rudi/ClRudiCubicCurve.h"
#include "support/BrxWriter.h"
#include "support/MachineFixtures.h"

namespace
{
using Key1d = BrxWriter::Key1d;
using Key3d = BrxWriter::Key3d;
using Key4d = BrxWriter::Key4d;

// Keys as a stream holds them, written by the stream writer.
template <typename Key> std::vector<uint8_t> keyBytes(const std::vector<Key>& keys)
{
    std::vector<uint8_t> out;
    BrxWriter::appendKeys(out, keys);
    return out;
}
// The result points into the vector, so it holds only while the vector lives and is not resized.
const ClBrx::ClKey1d* keys1d(const std::vector<uint8_t>& bytes)
{
    return reinterpret_cast<const ClBrx::ClKey1d*>(bytes.data());
}
const ClBrx::ClKey3d* keys3d(const std::vector<uint8_t>& bytes)
{
    return reinterpret_cast<const ClBrx::ClKey3d*>(bytes.data());
}

class ClBrxInterpolatorTest : public HeapTest
{
};

TEST_F(ClBrxInterpolatorTest, OneComponentTracksEaseHoldAndFinish)
{
    // The third number of a key is its ease, taken from the key that ends the segment. Smooth step
    // at a quarter gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way to 10. At half way, ease 3
    // is 1.25 above the linear 5 and ease 4 is 1.25 below it.
    struct Case
    {
        const char* mName;
        std::vector<Key1d> mKeys;
        std::vector<float> mSteps;
        float mValue;
        bool mPlaying;
    } cases[] = {
        {"linear quarter", {{0, 0}, {1000, 10}}, {250}, 2.5f, true},
        {"to the end", {{0, 0}, {1000, 10}}, {250, 750}, 10.0f, false},
        {"smooth step", {{0, 0}, {1000, 10, 2}}, {250}, 1.5625f, true},
        {"ease in", {{0, 0}, {1000, 10, 3}}, {500}, 6.25f, true},
        {"ease out", {{0, 0}, {1000, 10, 4}}, {500}, 3.75f, true},
        {"first key delays", {{500, 4}, {1000, 10}}, {499}, 0.0f, true},
        {"first key reached", {{500, 4}, {1000, 10}}, {499, 1}, 4.0f, true},
        {"one step past several keys", {{0, 0}, {100, 1}, {100, 2}, {100, 3}, {100, 4}}, {250}, 2.5f, true},
        {"one key", {{0, 7}}, {1}, 7.0f, false},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> bytes = keyBytes(c.mKeys);
        ClBrxInterpolator track;
        track.initialize();
        const int32_t count = int32_t(c.mKeys.size());
        track.set1d(&count, keys1d(bytes));
        for (const float step : c.mSteps)
        {
            // The steps add up inside the track: 499 leaves a first key of duration 500 unreached
            // and the value at 0, and 1 more lands on it and gives 4.
            track.tick1d(step);
        }
        EXPECT_NEAR(track.mValue, c.mValue, 1e-5f) << c.mName;
        EXPECT_EQ(track.isPlaying(), c.mPlaying) << c.mName;
    }
}

TEST_F(ClBrxInterpolatorTest, ThreeComponentTypesAndReportedKeys)
{
    // Only the first key has a tangent, 10 along y, so y tells the Hermite type from the rest: at
    // half way its weight is 0.125 - 0.5 + 0.5 = 0.125, which gives 1.25.
    const std::vector<uint8_t> bytes =
        keyBytes<Key3d>({{0, {0, 0, 0}, 0, {0, 10, 0}}, {1000, {10, 0, 0}, 0, {0, 0, 0}}});
    struct Case
    {
        int mType;
        float mX;
        float mY;
    } cases[] = {
        {1, 0.0f, 0.0f},                   // hold at the segment's start
        {2, 5.0f, 0.0f}, {3, 5.0f, 1.25f}, // Hermite with the first key's tangent
        {4, 5.0f, 0.0f}, {5, 5.0f, 0.0f},  // 5 plays as linear
    };
    for (const Case& c : cases)
    {
        ClBrxInterpolator track;
        track.initialize();
        const int32_t count = 2;
        track.set3d(c.mType, &count, keys3d(bytes));
        track.tick3d(500);
        EXPECT_NEAR(track.mValue3d.x, c.mX, 1e-4f) << c.mType;
        EXPECT_NEAR(track.mValue3d.y, c.mY, 1e-4f) << c.mType;
    }

    // Each key is reported once, and the last once more when the track ends.
    ClBrxInterpolator track;
    track.initialize();
    const int32_t count = 2;
    track.set3d(2, &count, keys3d(bytes));
    ClVector3d key;
    // Nothing is reported before the first tick, since no key has been reached yet.
    EXPECT_FALSE(track.getKeyValue3d(key));
    track.tick3d(10);
    EXPECT_TRUE(track.getKeyValue3d(key));
    EXPECT_EQ(key.x, 0.0f);
    EXPECT_FALSE(track.getKeyValue3d(key));
    // This step runs from 10 past the last key at 1000, so the track ends and hands over the key
    // at x = 10.
    track.tick3d(2000);
    EXPECT_TRUE(track.getKeyValue3d(key));
    EXPECT_EQ(key.x, 10.0f);
    EXPECT_FALSE(track.getKeyValue3d(key));
}

TEST_F(ClBrxInterpolatorTest, CubicTracksFollowTheCurveOrFallBackToHermite)
{
    // The keys lie 100 apart with x equal to the index, so x shows which key the track has
    // reached; y bends, so the path is not a straight line.
    std::vector<Key3d> keys;
    for (int i = 0; i < 33; ++i)
    {
        keys.push_back({i == 0 ? 0.0f : 100.0f, {float(i), float(i * i) * 0.01f, 0}});
    }
    const std::vector<uint8_t> bytes = keyBytes(keys);
    struct Case
    {
        const char* mName;
        int32_t mCount;
        bool mCurve;
        int mType;
    } cases[] = {
        {"three keys on the curve", 3, true, 6},
        {"thirty-two keys on the curve", 32, true, 6},
        {"thirty-three keys: too many for the curve", 33, true, 3},
        {"no curve allocated", 3, false, 3},
        {"one key builds none", 1, true, 6},
    };
    for (const Case& c : cases)
    {
        ClBrxInterpolator track;
        track.initialize();
        // The curve has to exist before set3d, which settles the type: without one, type 6 turns
        // into 3.
        if (c.mCurve)
        {
            track.allocate(6, c.mCount);
            ASSERT_NE(track.mpCurve, nullptr);
        }
        track.set3d(6, &c.mCount, keys3d(bytes));
        EXPECT_EQ(track.mType, c.mType) << c.mName;
        if (c.mCurve)
        {
            // With 33 keys the curve is allocated but stays empty, and a single key leaves it
            // empty too although the type remains 6.
            EXPECT_EQ(track.mpCurve->getKeyCount(), c.mCount >= 2 && c.mCount <= 32 ? c.mCount : 0) << c.mName;
        }
        // The curve passes through its keys; every type ends on the last key.
        track.tick3d(100);
        if (c.mCount >= 2)
        {
            EXPECT_NEAR(track.mValue3d.x, 1.0f, 1e-4f) << c.mName;
        }
        track.tick3d(100000);
        EXPECT_NEAR(track.mValue3d.x, float(c.mCount - 1), 1e-4f) << c.mName;
        EXPECT_FALSE(track.isPlaying()) << c.mName;
    }

    // A clamped start leaves the first key with no slope.
    ClRudiCubicCurve curve;
    // A natural start would climb 0.01 in the first unit of time, ten times the tolerance below,
    // so the check does tell the two starts apart.
    curve.setCurve(3, keys3d(bytes), 0.0f, ClRudiCubicCurve::scNaturalSlope);
    EXPECT_NEAR(curve.getPointAtTime(1.0f).x, 0.0f, 1e-3f);
    // Evenly spaced x values with natural ends give a straight line in x, hence 0.5 half way to
    // the second key.
    curve.setCurve(3, keys3d(bytes), ClRudiCubicCurve::scNaturalSlope, ClRudiCubicCurve::scNaturalSlope);
    EXPECT_NEAR(curve.getPointAtTime(50.0f).x, 0.5f, 1e-4f);
    curve.clear();
    EXPECT_EQ(curve.getPointAtTime(50.0f).x, 0.0f);
}

TEST_F(ClBrxInterpolatorTest, RotationsBlendByType)
{
    const float s = std::sqrt(0.5f);
    std::vector<uint8_t> bytes;
    // The second key is a quarter turn about z, as s is both the sine and the cosine of 45
    // degrees. Half of it is 45 degrees, whose z is sin(22.5 degrees) = 0.3827.
    BrxWriter::appendKeys(bytes, std::vector<Key4d>{{0, {0, 0, 0, 1}}, {1000, {0, 0, s, s}}});
    const auto* keys = reinterpret_cast<const ClBrx::ClKey4d*>(bytes.data());
    struct Case
    {
        int mType;
        float mZ;
    } cases[] = {
        {2, 0.0f},    // lerp, checked against the library below
        {4, 0.3827f}, // slerp: half of 90 degrees
        {5, 0.0f},    // 5 holds for rotations
        {1, 0.0f},
    };
    for (const Case& c : cases)
    {
        ClBrxInterpolator track;
        track.initializeQuaternion();
        const int32_t count = 2;
        track.set4d(c.mType, &count, keys);
        track.tickQuaternion(500);
        float z = c.mZ;
        // For type 2 the table's number is replaced by what ClQuaternion::lerp gives for the same
        // ends, so the track is held to the library's blend.
        if (c.mType == 2)
        {
            ClQuaternion expected;
            ClQuaternion a = ClQuaternion::scmIdentity;
            ClQuaternion b = {{0, 0, s, s}};
            ClQuaternion::lerp(a, b, 0.5f, expected);
            z = expected.maQuaternion[2];
        }
        EXPECT_NEAR(track.mValueQuaternion.maQuaternion[2], z, 1e-3f) << c.mType;
    }
}
} // namespace
