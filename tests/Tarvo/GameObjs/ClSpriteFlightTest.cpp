/*
 * Checks how a sprite flies. It has two positions: the AI position, which an objective or a beckon
 * draws along, and the visible body, which circles about it. A motion record holds turn rates,
 * speeds and heights; selectMotionConviction() chooses the record, setConviction() copies its
 * values into the sprite, and the motion steps read those copies. Many tests write the sprite's
 * fields and call a single step, so they must first fill in what the earlier steps would have
 * left. Swarm targets are drawn at random, which is why the seed is fixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/DB/ClSpriteMotionDB.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "support/ExpectVector.h"

namespace
{
// `turns` is in whole turns a second, and the largest turn rate is twice the smallest. The four
// records made from this differ in turn rate and speed alone, so a sprite's mVisSpeed tells which
// one was copied into it.
ClSpriteMotionRecord motion(float turns, float speed)
{
    ClSpriteMotionRecord r;
    r.mFMinDeltaTheta = turns;
    r.mFMaxDeltaTheta = 2.0f * turns;
    r.mFMaxSpeed = speed;
    r.mFSwarmTargetRadius = 3.0f;
    r.mFSwarmTargetMinTime = 1.0f;
    r.mFSwarmTargetMaxTime = 2.0f;
    r.mFObjectiveApproachSpeed = 2.0f;
    r.mFMinZOffset = 1.0f;
    r.mFMaxZOffset = 3.0f;
    r.mFMinBeckonedZOffset = 0.0f;
    r.mFMaxBeckonedZOffset = 0.5f;
    r.mFStartClimbThreshhold = 2.0f;
    r.mFStartGlideThreshhold = 2.0f;
    r.mFTerminalSpeed = -1.0f;
    r.mFClimbingSpeed = 3.0f;
    r.mFFlapAccel = 8.0f;
    r.mFGravAccel = 2.0f;
    return r;
}

class ClSpriteFlightTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mpSprite = QzMakeScriptObject<ClSpriteObj>();
        // The sprite holds pointers to the fixture's own records, which live as long as the test
        // does.
        mpSprite->mpLeisurelyConvictionRecord = &mCalm;
        mpSprite->mpAggressiveConvictionRecord = &mAngry;
        mpSprite->mpFlyAwayConvictionRecord = &mFlee;
        mpSprite->mpConfinedConvictionRecord = &mCage;
        QzSetRandomSeed(3);
    }

    ClSpriteMotionRecord mCalm = motion(0.5f, 4.0f);
    ClSpriteMotionRecord mAngry = motion(1.0f, 8.0f);
    ClSpriteMotionRecord mFlee = motion(1.5f, 12.0f);
    ClSpriteMotionRecord mCage = motion(0.25f, 1.0f);
    ClSpriteObj* mpSprite = nullptr;
};

TEST(ClSpriteAngularLerpTest, AnglesBlendAcrossTheSeamAfterLosingWholeTurns)
{
    // mT is the weight of the first angle, not of the second: 0.4 * 3.0 + 0.6 * 3.2831853 =
    // 3.1699112. At 1.0 the result is the first angle and at 0.0 the second, each less its whole
    // turns.
    struct Case
    {
        float mT, mA, mB, mResult;
    } const cases[] = {
        {0.4f, 3.0f, -3.0f, 3.1699112f},  // -3.0 becomes 3.2831853
        {0.5f, 1.0f, 2.0f, 1.5f},         // no seam
        {1.0f, 7.2831855f, 0.0f, 1.0f},   // a turn more is the same angle
        {0.0f, 0.0f, -7.2831855f, -1.0f}, // a negative one keeps its sign
        {0.5f, -3.0f, 3.0f, 3.1415927f},  // the first angle moves on a turn
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(angularLerp(c.mT, c.mA, c.mB), c.mResult, 1e-5f) << c.mA << " " << c.mB;
    }
}

TEST_F(ClSpriteFlightTest, ConvictionsFollowConfinementFlyAwayAndTheObjectivesMotionType)
{
    mpSprite->setConviction(&mCalm);
    EXPECT_FLOAT_EQ(mpSprite->mMinDeltaTheta, 0.5f * 6.2831855f) << "turns a second become radians";
    EXPECT_FLOAT_EQ(mpSprite->mVisSpeed, 4.0f);
    mpSprite->setConviction(nullptr);
    EXPECT_FLOAT_EQ(mpSprite->mVisSpeed, 4.0f) << "a null record changes nothing";

    // Without an objective nothing changes.
    mpSprite->mpCurrentConvictionRecord = &mCalm;
    mpSprite->selectMotionConviction(0.1f);
    EXPECT_EQ(mpSprite->mpCurrentConvictionRecord, &mCalm);

    ClAIObj ai(mpSprite);
    ClObjectiveObj objective;
    mpSprite->mpAI = &ai;
    ai.mpObjective = &objective;
    // The steps run on one sprite, so each starts from the record the step before chose. The last
    // one shows that a sprite let out of confinement goes back to the calm record.
    struct Step
    {
        int mMotionType;
        bool mConfined;
        const ClSpriteMotionRecord* mpExpected;
    } const steps[] = {
        {1, false, &mAngry}, {2, false, &mFlee}, {7, false, &mFlee}, {0, true, &mCage}, {0, false, &mCalm},
    };
    for (const Step& s : steps)
    {
        objective.mMotionType = s.mMotionType;
        mpSprite->mbConfined = s.mConfined;
        mpSprite->selectMotionConviction(0.1f);
        EXPECT_EQ(mpSprite->mpCurrentConvictionRecord, s.mpExpected) << s.mMotionType;
    }
    // A confined sprite takes its record again every frame.
    mpSprite->mbConfined = true;
    mpSprite->selectMotionConviction(0.1f);
    // The chosen record is the same as a frame ago, so a copy made only on a change would leave
    // the 99. Getting 1.0, the cage speed, shows that the values are copied again.
    mpSprite->mVisSpeed = 99.0f;
    mpSprite->selectMotionConviction(0.1f);
    EXPECT_FLOAT_EQ(mpSprite->mVisSpeed, 1.0f);
    mpSprite->mbConfined = false;

    // A fly-away ends calm even while the objective flees; the next frame flees again.
    objective.mMotionType = 2;
    // A boost of 5 for 0.15 seconds: the greatest height offset goes from 3 to 8. The first frame
    // of 0.1 leaves 0.05 seconds, so the sprite still flees; the second uses up the rest, clears
    // the boost and falls back to the calm record.
    mpSprite->flyAway(5.0f, 0.15f);
    EXPECT_EQ(mpSprite->mpCurrentConvictionRecord, &mFlee);
    EXPECT_FLOAT_EQ(mpSprite->mMaxZOffset, 8.0f);
    mpSprite->selectMotionConviction(0.1f);
    EXPECT_EQ(mpSprite->mpCurrentConvictionRecord, &mFlee);
    mpSprite->selectMotionConviction(0.1f);
    EXPECT_EQ(mpSprite->mpCurrentConvictionRecord, &mCalm);
    EXPECT_EQ(mpSprite->mFlyAwayAltitudeBoost, 0.0f);
    mpSprite->selectMotionConviction(0.1f);
    EXPECT_EQ(mpSprite->mpCurrentConvictionRecord, &mFlee);
    // The AI object is local to the test, so the sprite must let go of it before it goes out of
    // scope.
    mpSprite->mpAI = nullptr;
}

TEST_F(ClSpriteFlightTest, WithoutAnObjectiveTheSpriteHoldsStillAndItsBodyCirclesSwarmTargetsAboutIt)
{
    const ClVector3d home(10.0f, -4.0f, 2.0f);
    mpSprite->setPosition(home);
    // A selection without an objective changes nothing, so the test puts both the record and its
    // copied values in place itself.
    mpSprite->mpCurrentConvictionRecord = &mCalm;
    mpSprite->setConviction(&mCalm);
    mpSprite->mVisPosition = home;
    // The first target: timer, then y, then x.
    QzSetRandomSeed(3);
    const float timer = 1.0f + QzRandf();
    const float y = 6.0f * QzRandf() - 3.0f;
    const float x = 6.0f * QzRandf() - 3.0f;
    // Seeding again lets the sprite draw the same three numbers.
    QzSetRandomSeed(3);
    mpSprite->setVisDestination(0.1f);
    EXPECT_FLOAT_EQ(mpSprite->mSwarmTargetTimer, timer);
    // The drawn pair is compared only from a distance of about 0.77 from the centre upwards; a
    // closer draw is left unchecked.
    if (x * x + y * y >= 0.6f)
    {
        EXPECT_FLOAT_EQ(mpSprite->mSwarmTarget.x, x);
        EXPECT_FLOAT_EQ(mpSprite->mSwarmTarget.y, y);
    }

    float farthest = 0.0f;
    // Ten seconds of flight, long enough for several targets of one to two seconds each.
    for (int frame = 0; frame < 300; ++frame)
    {
        mpSprite->doMotion(1.0f / 30.0f);
        ASSERT_EQ(mpSprite->mLocation.mPosition, home) << frame;
        const float dx = mpSprite->mVisPosition.x - home.x;
        const float dy = mpSprite->mVisPosition.y - home.y;
        farthest = std::fmax(farthest, std::sqrt(dx * dx + dy * dy));
        // The bank may reach an eighth of a turn to either side, 45 degrees.
        ASSERT_LE(std::fabs(mpSprite->mBankAngle), 0.7853982f);
        ASSERT_LE(std::fabs(mpSprite->mSwarmTarget.x), 3.0f);
        ASSERT_LE(std::fabs(mpSprite->mSwarmTarget.y), 3.0f);
    }
    EXPECT_GT(farthest, 0.5f) << "the body flies";
    // Turning at 2 pi a second at 4 units a second it stays near its square.
    EXPECT_LT(farthest, 3.0f * 1.5f + 4.0f);
    // The calm record asks for a height of 1 to 3. The bounds are wider because the body climbs
    // and glides about that height instead of holding it.
    const float h = mpSprite->mVisPosition.z - home.z;
    EXPECT_GT(h, 0.0f);
    EXPECT_LT(h, 5.0f);
}

TEST_F(ClSpriteFlightTest, AnObjectiveDrawsTheAiPositionAndAConfinedBodySitsOnItWithoutBank)
{
    ClAIObj ai(mpSprite);
    ClObjectiveObj objective;
    objective.setPosition(ClVector3d(10.0f, 0.0f, 0.0f));
    mpSprite->mpAI = &ai;
    ai.mpObjective = &objective;
    mpSprite->mAiSpeed = 2.0f;
    mpSprite->setAiDestination(0.5f);
    // Half a second at speed 2 covers one unit of the ten to the objective. mCurVelocity carries
    // the speed in its y component although the step went along x.
    mpSprite->doAiXYMotion(0.5f);
    EXPECT_EQ(mpSprite->mAiPosition, ClVector3d(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(mpSprite->mCurVelocity, ClVector3d(0.0f, 2.0f, 0.0f));
    // A beckon wins for one frame.
    mpSprite->beckon(ClVector3d(0.0f, -5.0f, 0.0f));
    // A full motion step uses the beckoned place instead of the objective and then clears the
    // flag, so the next step would turn to the objective again.
    mpSprite->doMotion(0.5f);
    EXPECT_EQ(mpSprite->mLastAiDestination, ClVector3d(0.0f, -5.0f, 0.0f));
    EXPECT_FALSE(mpSprite->mbBeckoned);

    mpSprite->mbConfined = true;
    // A bank left over from free flight, so that the zero expected below must come from the
    // confined step.
    mpSprite->mBankAngle = 0.5f;
    mpSprite->doMotion(0.5f);
    EXPECT_EQ(mpSprite->mVisPosition.x, mpSprite->mAiPosition.x);
    EXPECT_EQ(mpSprite->mVisPosition.y, mpSprite->mAiPosition.y);
    EXPECT_EQ(mpSprite->mBankAngle, 0.0f);
    mpSprite->mpAI = nullptr;
}

TEST_F(ClSpriteFlightTest, WithoutATurnRateOrASpeedTheBankAndPitchTermsAreZero)
{
    // setVisSystemState() writes the matrix of the sub-object, so one has to exist first.
    mpSprite->initSubObj("Actor", "Sprite");
    mpSprite->mMaxDeltaTheta = 0.0f;
    mpSprite->mCurrentDeltaTheta = 6.0f;
    // The pitch is taken from the climb divided by the speed, here 2.0 / 0.0. Without a special
    // case for zero an infinite or undefined number would spread through the rotation part of the
    // matrix, the nine elements read below.
    mpSprite->mVisSpeed = 0.0f;
    mpSprite->mVisVelocityZ = 2.0f;
    mpSprite->mVisDestination = ClVector3d(-5.0f, 1.0f, 0.0f);
    mpSprite->doVisXYMotion(0.1f);
    EXPECT_EQ(mpSprite->mBankAngle, 0.0f);
    mpSprite->setVisSystemState();
    const ClMatrix& m = mpSprite->mpSubObj->mLocation.mMatrix;
    for (float v : {m._11, m._12, m._13, m._21, m._22, m._23, m._31, m._32, m._33})
    {
        EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_FLOAT_EQ(mpSprite->getHeightAboveTerrain(ClVector3d(0.0f, 0.0f, 0.0f), 6.0f), 0.0f) << "no world";
}
// The body's matrix is the tilt, the bank, the tangent pitch and the heading
// of its velocity, turned in that order about x, y, x and z.
TEST_F(ClSpriteFlightTest, TheBodysMatrixIsTheTiltBankPitchAndHeadingOfItsFlight)
{
    mpSprite->initSubObj("Actor", "Sprite");
    struct Case
    {
        float mBank, mVelocityZ, mSpeed, mNormX, mNormY;
    };
    // The cases include a speed of zero, a direction that is not of unit length (3, 4) and a
    // direction of zero.
    for (const Case& c : {Case{0.0f, 0.0f, 4.0f, 0.0f, 1.0f}, Case{0.5f, 1.0f, 4.0f, 0.6f, -0.8f},
                          Case{-0.7f, -2.0f, 3.0f, -1.0f, 0.0f}, Case{0.2f, 1.0f, 0.0f, 0.0f, -1.0f},
                          Case{0.3f, 0.5f, 2.0f, 3.0f, 4.0f}, Case{0.1f, 0.0f, 1.0f, 0.0f, 0.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.mBank << " " << c.mNormX << "," << c.mNormY);
        mpSprite->mBankAngle = c.mBank;
        mpSprite->mVisVelocityZ = c.mVelocityZ;
        mpSprite->mVisSpeed = c.mSpeed;
        mpSprite->mVisVelocityNormX = c.mNormX;
        mpSprite->mVisVelocityNormY = c.mNormY;
        mpSprite->mVisPosition = ClVector3d(1.0f, 2.0f, 3.0f);
        mpSprite->setVisSystemState();
        ClMatrix want;
        want.loadIdentity();
        // 1.1780972 is 3 pi / 8, or 67.5 degrees, and is the same in every case.
        want.rotateX(1.1780972f);
        want.rotateY(c.mBank);
        // The pitch is the tangent of the ratio, not its arctangent: a climb of 1 at a speed of 4
        // gives -tan(0.25), about -0.2553 radians.
        want.rotateX(c.mSpeed != 0.0f ? -std::tan(c.mVelocityZ / c.mSpeed) : 0.0f);
        // The heading counts from -y: flight along (0, -1) gives 0 and flight along (0, 1) gives
        // pi. A zero direction becomes atan2(0, -0), which is also pi, so it has a definite
        // result. The length of the direction does not matter here.
        want.rotateZ(std::atan2(c.mNormX, -c.mNormY));
        const ClMatrix& m = mpSprite->mpSubObj->mLocation.mMatrix;
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
            {
                EXPECT_NEAR(m.m4x4[i][j], want.m4x4[i][j], 1e-5f) << i << "," << j;
            }
        }
        expectVector(m.getTranslation(), ClVector3d(1.0f, 2.0f, 3.0f), "its place");
        expectVector(mpSprite->mUpVector, m.getRow1(), "its up vector");
    }
}

// The bank and pitch sines are kept between frames: a body that comes back
// to an earlier bank or climb, or crosses zero of either sign, gets the
// matrix a body with nothing kept gets, bit for bit.
TEST_F(ClSpriteFlightTest, KeptTurnsGiveTheMatrixOfAFreshBody)
{
    mpSprite->initSubObj("Actor", "Sprite");
    struct Case
    {
        float mBank, mVelocityZ, mSpeed;
    } const cases[] = {
        {0.5f, 1.0f, 4.0f}, {0.5f, 1.0f, 4.0f}, {-0.0f, -0.0f, 4.0f}, {0.0f, 0.0f, 4.0f},
        {0.5f, 1.0f, 2.0f}, {0.5f, 1.0f, 0.0f}, {0.7853982f, 3.0f, 4.0f}, {0.5f, 1.0f, 4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mBank << " " << c.mVelocityZ << " " << c.mSpeed);
        // A new sprite for each case, so nothing can have been kept in it.
        ClSpriteObj* fresh = QzMakeScriptObject<ClSpriteObj>();
        fresh->initSubObj("Actor", "Sprite");
        for (ClSpriteObj* s : {mpSprite, fresh})
        {
            s->mBankAngle = c.mBank;
            s->mVisVelocityZ = c.mVelocityZ;
            s->mVisSpeed = c.mSpeed;
            s->mVisVelocityNormX = 0.6f;
            s->mVisVelocityNormY = -0.8f;
            s->mVisPosition = ClVector3d(1.0f, 2.0f, 3.0f);
            s->setVisSystemState();
        }
        // A comparison of bytes tells -0.0 from 0.0, which a comparison of floats would call
        // equal.
        EXPECT_EQ(0, std::memcmp(&mpSprite->mpSubObj->mLocation.mMatrix, &fresh->mpSubObj->mLocation.mMatrix,
                                 sizeof(ClMatrix)));
    }
}

// A turn starts from the velocity's own heading, also when something else
// set the velocity after the last turn.
TEST_F(ClSpriteFlightTest, ATurnStartsFromTheHeadingOfTheVelocityAsItStands)
{
    mpSprite->mMaxDeltaTheta = 1.0f;
    // A current turn rate of zero allows no turn, and a speed of zero keeps the body in place, so
    // only the starting heading can show in the result.
    mpSprite->mCurrentDeltaTheta = 0.0f;
    mpSprite->mVisSpeed = 0.0f;
    mpSprite->mVisDestination = ClVector3d(0.0f, 10.0f, 0.0f);
    // One step before the loop, so that a heading from an earlier turn exists when the test
    // overwrites the velocity.
    mpSprite->doVisXYMotion(0.1f);
    // Going from 2.5 to -3.0 crosses the seam at pi, where a heading remembered from before would
    // be most clearly wrong.
    for (float heading : {2.5f, -3.0f, 0.25f})
    {
        SCOPED_TRACE(heading);
        mpSprite->mVisVelocityNormX = std::cos(heading);
        mpSprite->mVisVelocityNormY = std::sin(heading);
        // No turn allowed: the blend keeps the heading it started from.
        mpSprite->doVisXYMotion(0.1f);
        EXPECT_NEAR(mpSprite->mVisVelocityNormX, std::cos(heading), 1e-5f);
        EXPECT_NEAR(mpSprite->mVisVelocityNormY, std::sin(heading), 1e-5f);
        // This time the starting velocity is the one the step above wrote, not one set by the
        // test.
        mpSprite->doVisXYMotion(0.1f);
        EXPECT_NEAR(mpSprite->mVisVelocityNormX, std::cos(heading), 1e-5f) << "and again from the turn it made";
        EXPECT_NEAR(mpSprite->mVisVelocityNormY, std::sin(heading), 1e-5f);
    }
}
} // namespace
