#include <cmath>

#include "QzEngine/EngineCharacter/InCharacter.h"
#include "QzEngine/EngineCharacter/InCharacterManagerStub.h"
#include "QzEngine/Graphics/World/ClWindNoise.h"
#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"
#include "QzEngine/Graphics/World/ClWorldHud.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "WorldFixture.h"
#include "support/ExpectVector.h"

namespace
{
using V = ClVector3d;
using Grass = ClWorldGrassInstance;

// A character manager whose one character stands where the test puts it.
class OneCharacter : public InCharacterManagerStub, public InCharacter
{
public:
    InCharacter* getNearestActiveCharacter(const ClVector3d&, float distance) override
    {
        mLastDistance = distance;
        ++mLookups;
        return mbThere ? this : nullptr;
    }
    bool isPlayable() const override { return true; }
    uint32_t getId() const override { return 1; }
    const ClVector3d& getPosition() const override { return mPosition; }
    const ClVector3d& getRotation() const override { return mRotation; }
    const ClVector3d& getVelocity() const override { return mVelocity; }
    const ClMatrix& getMatrix() const override { return mMatrix; }
    void updateInputs(const ClControlState&) override {}

    bool mbThere = true;
    ClVector3d mPosition = ClVector3d(0, 0, 0);
    ClVector3d mRotation = ClVector3d(0, 0, 0);
    ClVector3d mVelocity = ClVector3d(0, 0, 0);
    ClMatrix mMatrix;
    float mLastDistance = 0.0f;
    int mLookups = 0;
};

// A world whose options sway the grass: distance 20, velocity 100, slow
// sway speed 50 and amount 10, fast sway speed 200 and amount 30.
class GrassTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        WorldWriter writer = WorldWriter::chain(1);
        writer.mHasOptions = true;
        writer.mOptions.maGrass = {20, 100, 50, 10, 200, 30};
        ASSERT_TRUE(load(writer));
        ClClock::reset();
        ClClock::setAbsoluteSec(3.0f);
        InCharacterManagerStub::setInstance(&mCharacters);
        mpGrass = static_cast<Grass*>(ClMemory::allocate(sizeof(Grass), 16));
        std::memset(static_cast<void*>(mpGrass), 0, sizeof(Grass));
        ClMatrix place;
        place.loadIdentity();
        place.translate(V(5, 5, 0));
        mpGrass->mInstanceMatrix.set(place);
    }
    void TearDown() override
    {
        InCharacterManagerStub::setInstance(nullptr);
        WorldTest::TearDown();
    }
    // The generator's next value will be divisible by ten (or, with false, not).
    static void nextLookUp(bool look)
    {
        for (uint32_t seed = 0;; ++seed)
        {
            if (((seed * 435898247u + 938284287u) % 10u == 0) == look)
            {
                Grass::sLastRand = seed;
                return;
            }
        }
    }
    OneCharacter mCharacters;
    Grass* mpGrass = nullptr;
};

TEST_F(GrassTest, TheWindSwaysTheGrassFromTheWorldOptions)
{
    Grass::tick(0.0f);
    EXPECT_FLOAT_EQ(Grass::sDistanceScale, 1.0f / 20.0f);
    EXPECT_FLOAT_EQ(Grass::sVelocityScale, 1.0f / 3.01f);
    EXPECT_NEAR(Grass::sSkewX, 0.1f * std::sin(1.5f), 1e-6f);
    EXPECT_NEAR(Grass::sSkewY, 0.1f * std::sin(0.00765f * 150.0f), 1e-6f);
    EXPECT_NEAR(Grass::sFastSkewX, 0.3f * std::sin(6.0f), 1e-6f);
    EXPECT_NEAR(Grass::sFastSkewY, 0.3f * std::sin(0.00765f * 600.0f), 1e-6f);

    // No character near: the slow sway shears the grass by its height.
    nextLookUp(true);
    mCharacters.mbThere = false;
    ClMatrix sway = mpGrass->computeSwayMatrix();
    EXPECT_FLOAT_EQ(sway._31, Grass::sSkewX);
    EXPECT_FLOAT_EQ(sway._32, Grass::sSkewY);
    expectVector(sway.getTranslation(), V(5, 5, 0), "placed");
    EXPECT_EQ(mCharacters.mLastDistance, 10.0f);

    // Without a sway distance the grass keeps the last sway and never bends.
    const float slow = Grass::sSkewX;
    ClWorld::terminate();
    ClWorld::initialize(1024.0f);
    ClClock::setAbsoluteSec(7.0f);
    Grass::tick(0.0f);
    EXPECT_EQ(Grass::sDistanceScale, 0.0f);
    EXPECT_EQ(Grass::sSkewX, slow);
    mCharacters.mbThere = true;
    mCharacters.mVelocity = V(3, 0, 0);
    const int lookups = mCharacters.mLookups;
    sway = mpGrass->computeSwayMatrix();
    EXPECT_EQ(mCharacters.mLookups, lookups);
    EXPECT_EQ(mpGrass->mBendAmount.get(), 0.0f);
    EXPECT_FLOAT_EQ(sway._31, slow);
}

TEST_F(GrassTest, ACharacterRunningThroughBendsTheGrassTowardsTheFastSway)
{
    Grass::tick(0.0f);
    mCharacters.mPosition = V(5, 7, 3); // 2 away across, d^2 = 4: k = 0.2
    mCharacters.mVelocity = V(3, 0, 0); // s^2 = 9: fast enough to bend fully
    nextLookUp(true);
    ClMatrix sway = mpGrass->computeSwayMatrix();
    EXPECT_NEAR(mpGrass->mBendAmount.get(), 0.8f, 1e-6f);
    EXPECT_NEAR(sway._31, Grass::sSkewX * 0.2f + Grass::sFastSkewX * 0.8f, 1e-6f);
    // The distance and speed are cached in the instance matrix, and the
    // placement itself does not carry them.
    EXPECT_FLOAT_EQ(mpGrass->mInstanceMatrix.m[3].get(), 4.0f);
    EXPECT_FLOAT_EQ(mpGrass->mInstanceMatrix.m[7].get(), 9.0f);
    EXPECT_EQ(sway._14, 0.0f);
    EXPECT_EQ(sway._24, 0.0f);

    // Between look-ups the cache holds; a slower bend eases off no faster
    // than half a unit a second (no time passes here).
    nextLookUp(false);
    mCharacters.mVelocity = V(0.1f, 0, 0);
    mpGrass->computeSwayMatrix();
    EXPECT_NEAR(mpGrass->mBendAmount.get(), 0.8f, 1e-6f);
    nextLookUp(true);
    mpGrass->computeSwayMatrix();
    EXPECT_NEAR(mpGrass->mBendAmount.get(), 0.8f, 1e-6f);
    // Out of reach (k at or above 1) it stands straight at once.
    mCharacters.mPosition = V(5, 10, 0); // d^2 = 25
    nextLookUp(true);
    sway = mpGrass->computeSwayMatrix();
    EXPECT_EQ(mpGrass->mBendAmount.get(), 0.0f);
    EXPECT_FLOAT_EQ(sway._31, Grass::sSkewX);
}

TEST(ClWindNoise, ValuesGlideToNewTargetsWithinTheAmplitude)
{
    ClWindNoise noise;
    noise.setValues(0.25f, 0.5f, 1.0f);
    for (int step = 0; step < 50; ++step)
    {
        noise.tick(0.25f, 0.5f);
        for (int i = 0; i < ClWindNoise::scValues; ++i)
        {
            const ClVector2d& v = noise.getValue(i);
            EXPECT_TRUE(std::fabs(v.x) <= 0.5f && std::fabs(v.y) <= 0.5f) << step;
        }
    }
    // Halfway through a segment a value lies halfway between its start and target.
    ClWindNoise half;
    half.setValues(0.25f, 0.5f, 1.0f);
    half.tick(1.0f, 0.0f); // a new segment from 0
    const ClVector2d target(half.maStart[0].x + half.maDelta[0].x, half.maStart[0].y + half.maDelta[0].y);
    half.tick(0.5f, 0.0f);
    EXPECT_NEAR(half.getValue(0).x, 0.5f * target.x, 1e-6f);
    EXPECT_NEAR(half.getValue(0).y, 0.5f * target.y, 1e-6f);
    ClMatrix expected;
    expected.loadIdentity();
    expected.rotate(half.getValue(0).x, half.getValue(0).y, 0.0f);
    EXPECT_EQ(half.getMatrix(0), expected);
}
} // namespace

namespace
{
TEST(ClWorldHud, LaysOutOverTheLowerHalfAndTogglesItsFade)
{
    const int width = ClDisplay::smWidthInt;
    const int height = ClDisplay::smHeightInt;
    const int border = ClDisplay::smBorderSizeX;
    ClDisplay::smWidthInt = 640;
    ClDisplay::smHeightInt = 481;
    ClDisplay::smBorderSizeX = 8;
    ClWorldHud::initialize();
    const ClWorldHud::ClData& hud = ClWorldHud::getData();
    EXPECT_EQ(hud.mTop, 241);
    EXPECT_EQ(hud.mBottom, 244);
    EXPECT_EQ(hud.mHeight, 240);
    EXPECT_EQ(hud.mWidth, 640);
    EXPECT_EQ(hud.mBorder, 8);
    EXPECT_FALSE(hud.mbOn); // no "DRAW_WORLD_HUD" in a normal run
    ClWorldHud::toggleDraw();
    EXPECT_TRUE(hud.mbOn);
    EXPECT_EQ(hud.mFader.mState.load(), uint32_t(ClFader::eFadingIn));
    ClWorldHud::toggleDraw();
    EXPECT_FALSE(hud.mbOn);
    EXPECT_EQ(hud.mFader.mState.load(), uint32_t(ClFader::eFadingOut));
    ClDisplay::smWidthInt = width;
    ClDisplay::smHeightInt = height;
    ClDisplay::smBorderSizeX = border;
}
} // namespace
