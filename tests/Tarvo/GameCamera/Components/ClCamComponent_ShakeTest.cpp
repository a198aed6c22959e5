/*
 * Checks the shake component first alone, then inside a running camera stack. Alone, the tests
 * tick it by hand and replay the random generator from the same seed to predict each jolt, then
 * fill, stop and reuse its slots. On the game camera, a fixture pushes a stack with a fixed view
 * at its bottom, and the tests watch the shake leave that stack, either because its last slot was
 * stopped or because its lifetime ran out. A component's lifetime is the duration of the shake set
 * last plus 0.25 s.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Shake.h"

#include <gtest/gtest.h>

#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "support/ExpectVector.h"

namespace
{
constexpr uint32_t scSeed = 1234;

// The jolt the next three draws give, drawn z, then y, then x.
ClVector3d nextJolt(const ClVector3d& amplitude, float falloff)
{
    // The draws are separate statements because C++ leaves the order of evaluating constructor
    // arguments in parentheses open, and the order must match the component's. A draw of 0.75
    // moves an axis by a quarter of its amplitude times the falloff.
    const float rz = QzRandf() - 0.5f;
    const float ry = QzRandf() - 0.5f;
    const float rx = QzRandf() - 0.5f;
    return ClVector3d(falloff * amplitude.x * rx, falloff * amplitude.y * ry, falloff * amplitude.z * rz);
}

TEST(ClCamComponent_ShakeTest, JoltsFadeWithTimeAndDistanceAtTheShakesFrequency)
{
    // Each axis has its own amplitude, so a jolt with swapped axes would not match.
    const ClVector3d amplitude(1.0f, 2.0f, 3.0f);
    const ClVector3d camera(10.0f, 0.0f, 0.0f);
    const struct
    {
        // Distance fades the jolt by 1 - distance / radius: from x = 10 to x = 6 is 4 of 8, so
        // 0.5. A radius of 0 means no limit, so even 490 away the jolt is full.
        const char* mWhat;
        ClVector3d mEpicenter;
        float mRadius;
        float mDistanceFalloff; // < 0: out of range, no jolt
    } cases[] = {
        {"everywhere", ClVector3d(500.0f, 0.0f, 0.0f), 0.0f, 1.0f},
        {"half the radius", ClVector3d(6.0f, 0.0f, 0.0f), 8.0f, 0.5f},
        {"beyond the radius", ClVector3d(0.0f, 0.0f, 0.0f), 10.0f, -1.0f},
    };
    for (const auto& c : cases)
    {
        ClCamComponent_Shake shake(QzMakeSymbol("Shake"), nullptr);
        ASSERT_EQ(shake.setCameraShake(c.mEpicenter, amplitude, 1.0f, 4.0f, c.mRadius, true), 0) << c.mWhat;
        EXPECT_TRUE(shake.isTicking());
        EXPECT_FLOAT_EQ(shake.mDuration, 1.25f);
        QzSetRandomSeed(scSeed);
        const ClCameraParams in = cameraAt(camera, ClVector3d(10.0f, 10.0f, 0.0f), 0.1f);
        // The interval at frequency 4 is 0.25 s, first passed at 0.3 s. Jolts at ticks 3, 6 and 9
        // mean that the wait starts again from 0 after each one; carrying the spare 0.05 s over
        // would bring the second forward to tick 5. Nine ticks stay within the 1 s duration.
        for (int tick = 1; tick <= 9; ++tick)
        {
            ClCameraParams out = in;
            shake.onCameraTick(in, out);
            const ClVector3d moved = position(out) - camera;
            // At frequency 4 and 0.1 s a frame: a jolt on every third frame.
            if (tick % 3 != 0 || c.mDistanceFalloff < 0.0f)
            {
                expectVector(moved, ClVector3d(0, 0, 0), c.mWhat);
                continue;
            }
            // At tick 3 this is 0.7, so at half the radius the jolt has 0.35 of its amplitude.
            const float timeFade = 1.0f - 0.1f * float(tick);
            // The same draws again give the expected jolt.
            QzSetRandomSeed(scSeed);
            // Earlier jolts are drawn and dropped: two at tick 9, before the third is compared.
            // Afterwards the generator has made as many draws since the seed as the component had,
            // so the component's next jolt continues the same sequence.
            for (int skipped = 0; skipped < tick / 3 - 1; ++skipped)
            {
                nextJolt(amplitude, 0.0f);
            }
            expectVector(moved, nextJolt(amplitude, c.mDistanceFalloff * timeFade), c.mWhat, 1e-4f);
        }
        // Past its duration the slot is free again.
        ClCameraParams out = in;
        // The tenth tick of 0.1 s brings the shake to its full second.
        shake.onCameraTick(in, out);
        EXPECT_EQ(shake.mfDuration[0], 0.0f) << c.mWhat;
    }
}

TEST(ClCamComponent_ShakeTest, FiveSlotsAndTheLatestShakeSetsTheLifetime)
{
    ClCamComponent_Shake shake(QzMakeSymbol("Shake"), nullptr);
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(shake.setCameraShake(zero, zero, 5.0f, 1.0f, 0.0f, false), 0);
    // Slot 0 holds the 5 s shake; the loop takes the rest, and each call returns the lowest free
    // slot.
    for (int slot = 1; slot < ClCamComponent_Shake::scMaxShakes; ++slot)
    {
        EXPECT_EQ(shake.setCameraShake(zero, zero, 1.0f, 1.0f, 0.0f, false), slot);
    }
    EXPECT_EQ(shake.setCameraShake(zero, zero, 1.0f, 1.0f, 0.0f, false), -1) << "a sixth is refused";
    // The short shake shortened the long one's component.
    EXPECT_FLOAT_EQ(shake.mDuration, 1.25f);
    shake.stop(2);
    EXPECT_EQ(shake.setCameraShake(zero, zero, 0.5f, 1.0f, 0.0f, false), 2) << "a stopped slot is free";
    EXPECT_FLOAT_EQ(shake.mDuration, 0.75f);
    // Valid slots are 0 to 4. The indices -1, 5 and 7 lie outside the arrays and have to be
    // ignored by both methods.
    shake.stop(-1);
    shake.stop(5);
    shake.followCamera(7);
    shake.followCamera(1);
    EXPECT_TRUE(shake.mbTrackCameraForEpicenter[1]);
    ClCameraParams in = cameraAt(ClVector3d(3.0f, 4.0f, 5.0f), ClVector3d(3.0f, 5.0f, 5.0f));
    ClCameraParams out = in;
    shake.onCameraTick(in, out);
    expectVector(shake.mvEpicenter[1], ClVector3d(3.0f, 4.0f, 5.0f), "the epicentre follows the camera");
}

class ShakeOnCameraTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ClFog::initialize();
        // The game camera is fetched after the reset, so the pointer belongs to the manager's new
        // state. TearDown resets again while mStack, a member of the fixture, still exists.
        ClCameraMgr::reset();
        mpGame = ClCameraMgr::getGameCamera();
        mStack.mComponenetExplicit.setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
        mStack.mComponenetExplicit.setForward(ClVector3d(0.0f, 1.0f, 0.0f));
        mStack.addComponentToStackBottom(&mStack.mComponenetExplicit);
        mpGame->pushComponentStack(&mStack);
    }
    void TearDown() override
    {
        ClCameraMgr::reset();
        DbFixture::TearDown();
    }

    ClGameCamera* mpGame = nullptr;
    ClCamComponentStack mStack;
};

TEST_F(ShakeOnCameraTest, StoppingTheLastShakeRemovesItEvenFromTheTwoPlayerCamera)
{
    ClCamComponent_Shake shake(QzMakeSymbol("Shake"), nullptr);
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    const int a = shake.setCameraShake(zero, ClVector3d(1, 1, 1), 2.0f, 10.0f, 0.0f, false);
    const int b = shake.setCameraShake(zero, ClVector3d(1, 1, 1), 2.0f, 10.0f, 0.0f, false);
    mpGame->addComponentToActiveStack(&shake, true);
    // The added component is looked for only after a tick, since the stack takes in additions
    // during its own update.
    ClCameraMgr::tick(0.1f);
    ASSERT_TRUE(mStack.mActiveComponentStack.contains(&shake));
    // The shake has to find the stack that holds it even while the two-player camera is in use.
    mpGame->useCoopCam(true);
    shake.stop(a);
    EXPECT_TRUE(mStack.mActiveComponentStack.contains(&shake)) << "one shake still runs";
    shake.stop(b);
    EXPECT_FALSE(mStack.mActiveComponentStack.contains(&shake));
    mpGame->useCoopCam(false);
}

TEST_F(ShakeOnCameraTest, TheStackExpiresTheShakeAQuarterSecondAfterItsDuration)
{
    ClCamComponent_Shake shake(QzMakeSymbol("Shake"), nullptr);
    shake.setCameraShake(ClVector3d(0, 0, 0), ClVector3d(1, 1, 1), 0.5f, 10.0f, 0.0f, false);
    mpGame->addComponentToActiveStack(&shake, true);
    int frames = 0;
    // The first pass runs unconditionally because the shake is not yet in the stack. Seven ticks
    // use 0.7 s, the eighth passes 0.75 s and the ninth removes the shake. The limit of 20 turns a
    // shake that never expires into a failed check instead of an endless loop.
    for (; frames < 20 && (frames == 0 || mStack.mActiveComponentStack.contains(&shake)); ++frames)
    {
        ClCameraMgr::tick(0.1f);
    }
    // 0.75 s of life: gone in the add phase of the first frame after it ran out.
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(shake.mfDuration[0], 0.0f) << "leaving resets every slot";
}
} // namespace
