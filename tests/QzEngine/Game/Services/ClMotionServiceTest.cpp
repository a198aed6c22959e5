/*
 * Runs the services that move or turn a script object: linear and spline paths, rotation paths,
 * the rotator, the pendulum, attachment to a carrier and the rotate-to. Path data lives in a
 * ClMotionPathRecord laid over the variables of a script object; a helper fills it, points a
 * service at it and hands that service to the manager. Ticking the manager then updates the
 * mover's location, which the tests compare with hand-worked values. Script handlers leave numbers
 * in sNotes, showing when a service reports back or wakes a waiting script.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClAttachService.h"
#include "QzEngine/Game/Services/ClPendulumService.h"
#include "QzEngine/Game/Services/ClPositionService.h"
#include "QzEngine/Game/Services/ClRotateToService.h"
#include "QzEngine/Game/Services/ClRotationService.h"
#include "QzEngine/Game/Services/ClRotatorService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzMath/ClQuaternion.h"
#include "support/ExpectVector.h"

namespace
{
using R = ScriptCode::Reg;

// Describes a path in plain values, with defaults so that a test sets only what matters to it.
// Nothing reaches a service until fill copies it into the record.
struct PathKeys
{
    std::vector<ClVector3d> mPositions;
    std::vector<ClQuaternion> mRotations;
    uint32_t mPositionMode = 1;
    uint32_t mRotationMode = 1;
    float mDuration = 2.0f;
    bool mBackAndForth = false;
    uint32_t mPassCount = 1;
    int mStartSector = 3;
    // Lets the record claim a count that disagrees with the keys written, such as 17 with three
    // positions.
    std::optional<int> mKeyCount; // default: the number of positions
};

// A level script object whose variables hold a path record, a mover and the
// script thread that waits on a rotate-to.
class ClMotionServiceTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClServiceManager::initialize(8, 0);
        mB.addNative("Note");
        mB.addNative("Turn");
        const int cls = mB.addClass("Mover");
        // Note 4 stands behind the suspend, so a 4 in sNotes proves that the script was resumed.
        mB.addHandler(cls, 0, "Turn", ScriptCode().latent("Turn", 0).suspend(1).pushInt(4).native("Note", 1).ret(1, 0));
        // Takes the event's float argument from the stack frame, converts it to an integer and
        // notes it.
        mB.addHandler(cls, 0, "DoneRotate", ScriptCode().load(R::FRAME, -4).ftoi().native("Note", 1).ret(2, 0));
        // Reserves one four-byte variable for each word of the record, so the record fits exactly
        // in the object's variables.
        mPath = mB.addObject(cls, "path", "", sizeof(ClMotionPathRecord) / 4);
        mMover = mB.addObject(cls, "mover");
        loadWithNote(mB);
        mpMover = QzMakeScriptObject();
        // Ties the script object to the engine object, so that events sent to the mover reach the
        // handlers above.
        ClScript::initializeObject(header(mMover), mpMover);
    }

    ClMotionPathRecord* record() const
    {
        // The variables follow directly after the object header, so the record begins there. This
        // holds only once the image is loaded.
        return reinterpret_cast<ClMotionPathRecord*>(reinterpret_cast<uint8_t*>(header(mPath)) + sizeof(ClObjHeader));
    }

    void fill(const PathKeys& k) const
    {
        ClMotionPathRecord* r = record();
        r->mKeyCount = k.mKeyCount.value_or(static_cast<int>(k.mPositions.size()));
        // The loops run over the keys given and not over mKeyCount, so a false count does not make
        // this function read or write further.
        for (size_t i = 0; i < k.mPositions.size(); ++i)
        {
            for (int c = 0; c < 3; ++c)
            {
                r->maPositions[i][c] = k.mPositions[i].v[c];
            }
        }
        for (size_t i = 0; i < k.mRotations.size(); ++i)
        {
            for (int c = 0; c < 4; ++c)
            {
                r->maRotations[i][c] = k.mRotations[i].maQuaternion[c];
            }
        }
        r->mPositionMode = k.mPositionMode;
        r->mRotationMode = k.mRotationMode;
        r->mDuration = k.mDuration;
        r->mBackAndForth = k.mBackAndForth ? 1 : 0;
        r->mPassCount = k.mPassCount;
        r->mStartSector = k.mStartSector;
    }

    // Writes the one shared record and starts a service of the given type on it. A second call
    // overwrites the data of a path that is still running, so end the earlier service first.
    // Returns null if initialize refused the record.
    template <typename T> T* startPath(const PathKeys& k, uint32_t mode)
    {
        fill(k);
        T* s = QzConstructService<T>();
        s->mpData = record();
        s->mMode = mode;
        const bool accepted = s->initialize();
        // Added even when refused, so that the manager can end it and take the slot back; the null
        // result only informs the test.
        ClServiceManager::addService(s, mpMover);
        return accepted ? s : nullptr;
    }

    // Ticks until the service is done or the limit is reached; the number of ticks.
    static int runUntilDone(ClService* s, float dt, int limit)
    {
        int n = 0;
        // Done is tested before each tick, so the count includes the tick that finished the
        // service, and a service already done gives 0.
        while (!s->isDone() && n < limit)
        {
            ClServiceManager::tick(dt);
            ++n;
        }
        return n;
    }

    ClVector3d position() const { return mpMover->mLocation.mPosition; }

    ScriptImageBuilder mB;
    int mPath = 0, mMover = 0;
    ClScriptObj* mpMover = nullptr;
};

// The second leg is twice as long as the first, which shows that linear segments share the time
// equally whatever their length.
const ClVector3d k0(0, 0, 0), k1(10, 0, 0), k2(10, 20, 0), k3(0, 20, 4);
} // namespace

TEST_F(ClMotionServiceTest, LinearPathVisitsItsKeysAndEndsOnTheLast)
{
    PathKeys k;
    k.mPositions = {k0, k1, k2};
    ClPositionService* s = startPath<ClPositionService>(k, 1);
    ASSERT_NE(s, nullptr);
    // Three keys make two segments, and 2 s over two segments is 1 s each.
    EXPECT_EQ(s->mNumSegments, 2u);
    EXPECT_FLOAT_EQ(s->mSegmentDuration, 1.0f);

    ClServiceManager::tick(0.5f);
    expectVector(position(), ClVector3d(5, 0, 0), "halfway along the first segment", 1e-4f);
    EXPECT_EQ(mpMover->mSectorIndex, 3); // the start sector on the first update
    // Now at 1.5 s, half a second into the second segment: y is half of 20.
    ClServiceManager::tick(1.0f);
    expectVector(position(), ClVector3d(10, 10, 0), "halfway along the second segment", 1e-4f);
    // At 1.9 s the path must still be running.
    ClServiceManager::tick(0.4f);
    EXPECT_FALSE(s->isDone());
    ClServiceManager::tick(0.2f); // past 2 s
    expectVector(position(), k2, "placed exactly on the last key", 1e-4f);
    EXPECT_FALSE(s->isUsed()); // done and given back
}

TEST_F(ClMotionServiceTest, PassesDirectionsAndSplines)
{
    struct Case
    {
        const char* mpName;
        PathKeys mKeys;
        uint32_t mMode;
        float mDt;
        int mTicks;       // ticks until done (0: still running after 200)
        ClVector3d mLast; // where the mover ends (or stands after 200 ticks)
    };
    PathKeys backAndForth;
    backAndForth.mPositions = {k0, k1, k2};
    backAndForth.mBackAndForth = true;
    PathKeys twoPasses;
    twoPasses.mPositions = {k0, k1};
    twoPasses.mPassCount = 2;
    twoPasses.mDuration = 1.0f;
    // Copied after twoPasses is complete, so it has the same two keys and 1 s duration.
    PathKeys endless = twoPasses;
    endless.mPassCount = 0;
    PathKeys shortSpline;
    shortSpline.mPositions = {k1, k2, k3};
    PathKeys spline;
    spline.mPositions = {k0, k1, k2, k3};
    spline.mDuration = 1.0f;
    // Each tick count is one more than duration over step, because the end must be passed and not
    // just reached. Back and forth takes 4 s / 0.25 s = 16 ticks and ends on the 17th; two passes
    // of 1 s take 8 and end on the 9th.
    const Case cases[] = {
        // There and back counts one pass: 2 s out, 2 s back.
        {"back and forth", backAndForth, 1, 0.25f, 17, k0},
        {"two passes", twoPasses, 1, 0.25f, 9, k1},
        {"no pass count runs on", endless, 1, 0.25f, 0, k0},
        // A spline of fewer than four keys rests on key 0.
        {"three-key spline", shortSpline, 2, 0.25f, 9, k1},
        // One segment of a four-key spline ends on key mNumSegments = 1.
        {"four-key spline", spline, 2, 0.25f, 5, k1},
    };
    for (const Case& c : cases)
    {
        // Starts far from the path, so a position left over from the case before cannot pass as
        // the result.
        mpMover->setPosition(ClVector3d(99, 99, 99));
        ClPositionService* s = startPath<ClPositionService>(c.mKeys, c.mMode);
        ASSERT_NE(s, nullptr) << c.mpName;
        const int ticks = runUntilDone(s, c.mDt, 200);
        // Turns still running into 0, matching the table; the endless case then skips the position
        // check.
        EXPECT_EQ(s->isDone() ? ticks : 0, c.mTicks) << c.mpName;
        if (c.mTicks)
        {
            expectVector(position(), c.mLast, c.mpName, 1e-4f);
        }
        // The endless service would otherwise go on moving the same mover during the next case.
        ClServiceManager::removeMyServices(mpMover);
        ClServiceManager::tick(0.0f);
    }
}

TEST_F(ClMotionServiceTest, SplineFollowsTheBSplineWeightsBothWays)
{
    PathKeys k;
    k.mPositions = {k0, k1, k2, k3};
    k.mDuration = 1.0f;
    k.mBackAndForth = true;
    ClPositionService* s = startPath<ClPositionService>(k, 2);
    ASSERT_NE(s, nullptr);
    // t = 0.5: weights 1/48, 23/48, 23/48, 1/48.
    const ClVector3d mid = (1.0f / 48) * k0 + (23.0f / 48) * k1 + (23.0f / 48) * k2 + (1.0f / 48) * k3;
    // The weights add up to 1 and give about (9.58, 10, 0.083). The curve runs near the middle
    // keys, not through them.
    ClServiceManager::tick(0.5f);
    expectVector(position(), mid, "forward", 1e-4f);
    ClServiceManager::tick(0.75f); // the pass turns: 0.25 s into the way back
    // Backward at local 0.25 is the forward curve at 0.75.
    const float t = 0.75f, u = 0.25f;
    // The four weights at t = 0.75 are about 0.003, 0.315, 0.612 and 0.070, again adding up to 1.
    const ClVector3d back = (u * u * u / 6) * k0 + ((3 * t * t * t - 6 * t * t + 4) / 6) * k1 +
                            ((-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6) * k2 + (t * t * t / 6) * k3;
    expectVector(position(), back, "backward", 1e-4f);
}

TEST_F(ClMotionServiceTest, RecordsThePathCannotFollowAreRefused)
{
    struct Case
    {
        const char* mpName;
        int mKeyCount;
        uint32_t mMode;
        float mDuration;
    };
    // NaN has a case of its own because each ordered comparison with it is false, so a test for a
    // negative duration alone would let it through.
    const Case cases[] = {
        {"no keys", 0, 1, 1.0f},         {"seventeen keys", 17, 1, 1.0f},
        {"negative count", -3, 2, 1.0f}, {"one linear key", 1, 1, 1.0f},
        {"mode 0", 3, 0, 1.0f},          {"mode 3", 3, 3, 1.0f},
        {"NaN duration", 3, 1, NAN},     {"negative duration", 3, 1, -1.0f},
    };
    for (const Case& c : cases)
    {
        PathKeys k;
        k.mPositions = {k0, k1, k2};
        k.mKeyCount = c.mKeyCount;
        k.mDuration = c.mDuration;
        // Clears the log so that the count below covers this case alone.
        ClDevConsole::reset();
        EXPECT_EQ(startPath<ClPositionService>(k, c.mMode), nullptr) << c.mpName;
        EXPECT_EQ(logCount("path refused"), 1) << c.mpName;
        ClServiceManager::tick(0.1f); // ends at once, the mover untouched
        // k0 is the origin, where the new mover stands, and no refused path may shift it.
        expectVector(position(), k0, c.mpName, 1e-4f);
    }
    // A one-key spline is a path that rests on its key.
    PathKeys one;
    one.mPositions = {k2};
    // The same single key is refused in linear mode, which needs a segment to travel along.
    EXPECT_NE(startPath<ClPositionService>(one, 2), nullptr);
}

TEST_F(ClMotionServiceTest, KeysComeFromTheCountCheckedAtStart)
{
    PathKeys k;
    k.mPositions = {k0, k1, k2};
    k.mBackAndForth = true;
    // A pass count of 0 keeps the path running for all the ticks below.
    k.mPassCount = 0;
    ClPositionService* s = startPath<ClPositionService>(k, 1);
    ASSERT_NE(s, nullptr);
    record()->mKeyCount = 100000; // a script rewrites the count
    // Forty ticks of 0.3 s make 12 s, three full round trips of 4 s, so both directions pick their
    // keys after the count was changed.
    for (int i = 0; i < 40; ++i)
    {
        ClServiceManager::tick(0.3f);
    }
    // The real keys have x between 0 and 10. A key read from beyond them could put the mover
    // outside that range or make it non-finite.
    EXPECT_TRUE(std::isfinite(position().x) && position().x >= 0.0f && position().x <= 10.0f);
}

TEST_F(ClMotionServiceTest, RotationPathEndsOnTheFinalKeyRotation)
{
    PathKeys k;
    ClQuaternion q0, q1;
    q0.set(ClVector3d(0, 0, 0));
    q1.set(ClVector3d(0, 0, 1.0f));
    k.mPositions = {k0, k1};
    k.mRotations = {q0, q1};
    k.mDuration = 1.0f;
    ClRotationService* s = startPath<ClRotationService>(k, 1);
    ASSERT_NE(s, nullptr);
    ClServiceManager::tick(0.5f);
    // The wide band only asks that the turn is partway; the exact angle is checked at the end.
    EXPECT_GT(mpMover->mLocation.getRotation().z, 0.3f);
    EXPECT_LT(mpMover->mLocation.getRotation().z, 0.7f);
    runUntilDone(s, 0.25f, 20);
    EXPECT_NEAR(mpMover->mLocation.getRotation().z, 1.0f, 1e-4f);
}

TEST_F(ClMotionServiceTest, RotatorTurnsAtItsSpeedAndReportsItsLoops)
{
    ClRotatorService* r = QzConstructService<ClRotatorService>();
    r->mRotateSpeed = 90.0f;
    r->mNumLoops = 2;
    r->mpScriptOwner = mpMover;
    // Called once speed, loop count and script owner are set, and before the service is added.
    r->initializeAfterDataSetup();
    ClServiceManager::addService(r, mpMover);
    ClServiceManager::tick(1.0f);
    EXPECT_FLOAT_EQ(r->mCurDegrees, 90.0f);
    EXPECT_NEAR(mpMover->mLocation.getRotation().z, 1.5707963f, 1e-4f); // about +z by 90 degrees
    // Starts at 1 for the tick already made.
    int ticks = 1;
    while (!r->isDone() && ticks < 100)
    {
        ClServiceManager::tick(1.0f);
        ++ticks;
    }
    // Past 360 at the 5th second, and again at the 9th.
    EXPECT_EQ(ticks, 9);
    // Four ticks reach exactly 360 and do not wrap; the fifth reaches 450 and leaves 90. The same
    // happens on the ninth, yet there is a single note, so the event comes with the last loop
    // only.
    EXPECT_EQ(sNotes, std::vector<int>({90})); // "DoneRotate" carries the angle left after the wrap
}

TEST_F(ClMotionServiceTest, RotatorEasesInAndOut)
{
    ClRotatorService* r = QzConstructService<ClRotatorService>();
    r->mRotateSpeed = 100.0f;
    r->mDoEaseInOut = true;
    r->initializeAfterDataSetup();
    ClServiceManager::addService(r, mpMover);
    EXPECT_EQ(r->mStatus, ClRotatorService::EASE_IN);
    ClServiceManager::tick(0.25f);
    // The ramp takes half a second, so 0.25 s brings it to 0.5.
    EXPECT_FLOAT_EQ(r->mTMult, 0.5f);
    // Smooth step gives 3 * 0.25 - 2 * 0.125 = 0.5, so the turn is 12.5 degrees instead of 25.
    EXPECT_FLOAT_EQ(r->mCurDegrees, 100.0f * 0.25f * 0.5f); // smooth step of 0.5
    // 0.55 s in all is past the ramp, and full speed begins.
    ClServiceManager::tick(0.3f);
    EXPECT_EQ(r->mStatus, ClRotatorService::RUNNING);
    // Sets the state by hand so that the slowing down can be tested without finishing any loops.
    r->mStatus = ClRotatorService::EASE_OUT;
    ClServiceManager::tick(0.25f);
    EXPECT_FALSE(r->isDone());
    ClServiceManager::tick(0.3f);
    EXPECT_EQ(r->mStatus, ClRotatorService::STOPPED);
    EXPECT_FALSE(r->isUsed());
}

TEST_F(ClMotionServiceTest, PendulumSwingsEndToEndInItsHalfSwingTime)
{
    ClPendulumService* p = QzConstructService<ClPendulumService>();
    p->mRotateSpeed = 1.0f;
    p->mSwingAngle = 60.0f;
    p->mLinearMovement = true;
    p->initializeAfterDataSetup();
    ClServiceManager::addService(p, mpMover);
    // From the middle up to +1 and over: the phase must pass 1 to turn.
    for (int i = 0; i < 9; ++i)
    {
        // The phase climbs 0.125 a tick and stands at exactly 1 after eight; the ninth passes it,
        // is held at 1 and turns the swing. A step of 0.125 is exact in binary, so rounding cannot
        // shift these counts.
        ClServiceManager::tick(0.125f);
    }
    EXPECT_FLOAT_EQ(p->mPendMult, 1.0f);
    EXPECT_EQ(p->mPendStatus, ClPendulumService::SWING_NEGATIVE);
    // Phase +1 maps to the full 60 degrees and phase -1 to 0.
    EXPECT_FLOAT_EQ(p->mCurDegrees, 60.0f);
    int down = 0;
    // The limit keeps the test from hanging if the swing does not turn.
    while (p->mPendStatus == ClPendulumService::SWING_NEGATIVE && down < 100)
    {
        ClServiceManager::tick(0.125f);
        ++down;
    }
    EXPECT_FLOAT_EQ(p->mPendMult, -1.0f);
    EXPECT_FLOAT_EQ(p->mCurDegrees, 0.0f);
    EXPECT_EQ(down, 17); // two seconds, and the step that passes -1

    // No half-swing time and no step: no NaN.
    ClPendulumService* still = QzConstructService<ClPendulumService>();
    still->initializeAfterDataSetup();
    ClServiceManager::addService(still, mpMover);
    // Zero time over a zero half swing would be 0 / 0, which is NaN in floating point.
    ClServiceManager::tick(0.0f);
    EXPECT_TRUE(std::isfinite(still->mPendMult));
}

TEST_F(ClMotionServiceTest, AttachRidesOnTheCarrier)
{
    ClScriptObj* carrier = QzMakeScriptObject();
    carrier->setPosition(ClVector3d(1, 2, 3));
    carrier->setRotation(ClVector3d(0, 0, 1.5707963f));
    carrier->setSectorIndex(5);
    ClAttachService* a = QzConstructService<ClAttachService>();
    a->mpAttachToObj = carrier;
    a->mOffset = ClVector3d(1, 0, 0);
    ClServiceManager::addService(a, mpMover);
    ClServiceManager::tick(0.1f);
    // Works on a copy of the matrix, so the carrier itself stays put. Since the carrier is turned,
    // an offset along the world axes, which would give (2, 2, 3), fails the check.
    ClMatrix expected = carrier->mLocation.mMatrix;
    expected.translateLocal(ClVector3d(1, 0, 0));
    expectVector(position(), expected.getTranslation(), "offset in the carrier's frame", 1e-4f);
    // The sector comes from the carrier along with the position.
    EXPECT_EQ(mpMover->mSectorIndex, 5);
    EXPECT_FALSE(a->isDone());
}

// These sit outside the test because the latent function is a lambda without captures and cannot
// reach the test's locals.
int sTurnCalls = 0;
ClRotateToService* sTurn = nullptr;

TEST_F(ClMotionServiceTest, RotateToReachesItsTargetAndResumesTheWaitingScript)
{
    ClScript::regLatentFunc("Turn",
                            [](ClScriptObj* caller)
                            {
                                ++sTurnCalls;
                                sTurn = QzConstructService<ClRotateToService>();
                                sTurn->mLifeSpan = 2.0f;
                                sTurn->mMode = ClRotateToService::scModeEased;
                                // Starts from the rotation the mover has at the moment of the
                                // call.
                                sTurn->mStartRotation = caller->mLocation.getRotation();
                                sTurn->mTargetRotation = ClVector3d(0, 0, 2.0f);
                                // Names the object whose script waits for the turn to finish.
                                sTurn->mpScriptOwner = caller;
                                ClServiceManager::addService(sTurn, caller);
                            });
    // Static, so it is cleared here in case the test runs more than once in a process.
    sTurnCalls = 0;
    // Runs the handler up to its suspend: the latent function has been called and the service
    // added, but the note is still to come.
    ASSERT_TRUE(ClScript::handleEvent(header(mMover), "Turn"));
    ASSERT_EQ(sTurnCalls, 1);
    EXPECT_TRUE(header(mMover)->isWaiting());
    ClServiceManager::tick(1.0f);
    // Halfway through the time the easing is also halfway through the angle: half of 2 radians.
    EXPECT_NEAR(mpMover->mLocation.getRotation().z, 1.0f, 1e-4f); // eased midpoint
    EXPECT_TRUE(sNotes.empty());
    ClServiceManager::tick(1.0f);
    EXPECT_NEAR(mpMover->mLocation.getRotation().z, 2.0f, 1e-4f);
    EXPECT_EQ(sNotes, std::vector<int>({4})); // the script went on after the latent call
    EXPECT_FALSE(header(mMover)->isWaiting());
}
