/*
 * Checks a camera component that moves the camera towards a goal over several frames. The helper
 * run chains the frames: in holds the place the last one reached, out arrives holding the goal and
 * leaves holding the new place. The tests set the limits by hand or from a camera row, then
 * compare places, speeds, facing and the frame of completion. The lerp keeps its velocity from one
 * run to the next, and some tests rely on that.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Lerp.h"

#include <gtest/gtest.h>

#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "support/ExpectVector.h"

namespace
{
class CountCalls final : public ClVoidCallback
{
public:
    void operator()() override { ++mCount; }
    int mCount = 0;
};

struct Settings
{
    float mMaxVelocity;
    float mAcceleration;
    float mEaseIn;
    // When false, the first tick after activation hands out the goal unchanged.
    bool mLerpFirstFrame;
};

// Ticks the lerp from `from` towards a goal that stands still at `goal`;
// each frame starts from where the last one ended.
ClVector3d run(ClCamComponent_Lerp& lerp, const ClVector3d& from, const ClVector3d& goal, int frames, float dT,
               int* completedAt = nullptr)
{
    ClVector3d at = from;
    CountCalls calls;
    lerp.onLerpCompleteCallback.set(&calls);
    for (int frame = 1; frame <= frames; ++frame)
    {
        const ClCameraParams in = cameraAt(at, at + ClVector3d(0.0f, 1.0f, 0.0f), dT);
        ClCameraParams out = cameraAt(goal, goal + ClVector3d(0.0f, 1.0f, 0.0f), dT);
        lerp.onCameraTick(in, out);
        lerp.onTickComplete();
        at = position(out);
        // Frames count from 1, so 0 stands for never completed. The caller has to pass it in as 0,
        // and only the first frame seen is recorded.
        if (completedAt && calls.mCount == 1 && *completedAt == 0)
        {
            *completedAt = frame;
        }
    }
    EXPECT_LE(calls.mCount, 1) << "completion is told once";
    // The counter is a local and the lerp outlives this function, so a pointer left in the
    // callback would dangle.
    lerp.onLerpCompleteCallback.set(nullptr);
    return at;
}

TEST(ClCamComponent_LerpTest, TheCameraAcceleratesIsCappedAndEasesIn)
{
    const ClVector3d from(0.0f, 0.0f, 0.0f);
    const ClVector3d goal(100.0f, 0.0f, 0.0f);
    // Each frame adds acceleration × dT to the speed, caps it, then moves by speed × dT. From rest
    // at 60/s² the steps are 0.6, 1.2, 1.8, 2.4 and 3.0, 9 in all. Capped at 20, each step is 2.
    // At 1500 the first step would be 150, past a goal 100 away, so the camera lands on the goal
    // and completion is told. A cap of 0 holds the camera still.
    const struct
    {
        const char* mWhat;
        Settings mSettings;
        int mFrames;
        float mX; // < 0: not checked
        int mCompletedAt;
    } cases[] = {
        // First tick leaves the goal as it is; then 0.6 s at up to 6/s² gains 6 * (1+..+5) * 0.01.
        {"first frame takes the goal", {120.0f, 6.0f, 0.0f, false}, 1, 100.0f, 0},
        {"accelerating from rest", {120.0f, 60.0f, 0.0f, true}, 5, 60.0f * 0.1f * 0.1f * 15.0f, 0},
        {"capped speed", {20.0f, 1000.0f, 0.0f, true}, 5, 20.0f * 0.1f * 5.0f, 0},
        {"passing the goal completes", {1500.0f, 100000.0f, 0.0f, true}, 3, 100.0f, 1},
        {"no speed limit: held", {0.0f, 6.0f, 0.0f, true}, 5, 0.0f, 0},
        // Inside the radius the eased speed falls below 0.05: stops short, never completes.
        {"eased in, stops short", {1000.0f, 10000.0f, 200.0f, true}, 400, -1.0f, 0},
    };
    for (const auto& c : cases)
    {
        // Each row needs a new lerp, since the speed survives onInitialize and onActivate and
        // would carry into the next row.
        ClCamComponent_Lerp lerp(QzMakeSymbol("Lerp"), nullptr);
        lerp.setLerpVelocity(c.mSettings.mMaxVelocity);
        lerp.setAcceleration(c.mSettings.mAcceleration);
        lerp.setEaseInDistance(c.mSettings.mEaseIn);
        lerp.mbLerpFirstFrame = c.mSettings.mLerpFirstFrame;
        ClCameraParams none;
        lerp.onInitialize();
        lerp.onActivate(none, none);
        int completedAt = 0;
        const ClVector3d at = run(lerp, from, goal, c.mFrames, 0.1f, &completedAt);
        if (c.mX >= 0.0f)
        {
            EXPECT_NEAR(at.x, c.mX, 1e-3f) << c.mWhat;
        }
        else
        {
            // The ease-in radius of 200 already covers the start, 100 away, so easing applies from
            // the first frame; just the range of the stopping place is checked.
            EXPECT_GT(at.x, 50.0f) << c.mWhat;
            EXPECT_LT(at.x, 100.0f) << c.mWhat;
        }
        EXPECT_EQ(completedAt, c.mCompletedAt) << c.mWhat;
    }
}

TEST(ClCamComponent_LerpTest, SpeedCarriesIntoTheNextUseAndAStepOntoTheGoalIsNotCompletion)
{
    ClCamComponent_Lerp lerp(QzMakeSymbol("Lerp"), nullptr);
    lerp.setEaseInDistance(0.0f);
    lerp.mbLerpFirstFrame = true;
    lerp.setAcceleration(100.0f);
    ClCameraParams none;
    lerp.onActivate(none, none);
    run(lerp, ClVector3d(0, 0, 0), ClVector3d(1000, 0, 0), 3, 0.1f);
    EXPECT_FLOAT_EQ(lerp.velocity, 30.0f);
    lerp.onInitialize();
    lerp.onActivate(none, none);
    EXPECT_FLOAT_EQ(lerp.velocity, 30.0f) << "not reset by a new use";
    // 40/s for 0.1 s lands exactly on a goal 4 away: not past it.
    int completedAt = 0;
    // The kept 30 plus 10 makes 40/s. Had the speed been reset, this frame would run at 10/s, move
    // 1 unit and miss the goal.
    expectVector(run(lerp, ClVector3d(0, 0, 0), ClVector3d(4, 0, 0), 1, 0.1f, &completedAt), ClVector3d(4, 0, 0),
                 "on the goal", 1e-4f);
    EXPECT_EQ(completedAt, 0);
    // A camera already at the goal stays and reports nothing.
    expectVector(run(lerp, ClVector3d(4, 0, 0), ClVector3d(4, 0, 0), 2, 0.1f, &completedAt), ClVector3d(4, 0, 0),
                 "at the goal");
    EXPECT_EQ(completedAt, 0);
}

TEST(ClCamComponent_LerpTest, TheOrientationTurnsTowardsTheGoalsAtItsRate)
{
    ClCamComponent_Lerp lerp(QzMakeSymbol("Lerp"), nullptr);
    // Without this the first tick would return the goal's facing untouched and the half-way check
    // would fail.
    lerp.mbLerpFirstFrame = true;
    lerp.mbLerpOrientation = true;
    lerp.rotationVelocity = 5.0f;
    const ClVector3d at(0.0f, 0.0f, 0.0f);
    const ClCameraParams in = cameraAt(at, ClVector3d(0.0f, 1.0f, 0.0f), 0.1f);
    ClCameraParams out = cameraAt(at, ClVector3d(1.0f, 0.0f, 0.0f), 0.1f);
    lerp.onCameraTick(in, out);
    // Half way (0.1 × 5) between facing +Y and facing +X.
    ClVector3d forward(out.worldMatrix._21, out.worldMatrix._22, out.worldMatrix._23);
    expectVector(forward, ClVector3d(0.70710678f, 0.70710678f, 0.0f), "forward", 2e-2f);
    lerp.mbLerpOrientation = false;
    out = cameraAt(at, ClVector3d(1.0f, 0.0f, 0.0f), 0.1f);
    lerp.onCameraTick(in, out);
    expectVector(ClVector3d(out.worldMatrix._21, out.worldMatrix._22, out.worldMatrix._23), ClVector3d(1, 0, 0),
                 "the goal's orientation", 1e-4f);
}
// A camera row gives the lerp its group, its velocity as the cap; the row's
// maximum velocity is not read.
TEST(ClCamComponent_LerpTest, ARowGivesItsLerpGroupWithItsVelocityAsTheCap)
{
    ClCameraRecord row;
    row.initialize();
    // The numbers all differ, so one copied into the wrong member shows. An ease-in distance of 0
    // keeps easing out of the speed check below.
    row.mLerpData = {.mVelocity = 7.0f,
                     .mMaxVelocity = 99.0f,
                     .mRotationVelocity = 2.5f,
                     .mAcceleration = 30.0f,
                     .mEaseInDistance = 0.0f,
                     .mEaseInCurveExponent = 3,
                     .mbLerpOrientation = true,
                     .mbLerpFirstFrame = true,
                     .mbLerpLookAtPoint = true};
    ClCamComponent_Lerp lerp(QzMakeSymbol("Lerp"), nullptr);
    lerp.buildFromRecord(&row);
    EXPECT_EQ(lerp.maxVelocity, 7.0f);
    EXPECT_EQ(lerp.acceleration, 30.0f);
    EXPECT_EQ(lerp.mEaseInDistance, 0.0f);
    EXPECT_EQ(lerp.rotationVelocity, 2.5f);
    EXPECT_EQ(lerp.mEaseInCurveExponent, 3);
    EXPECT_TRUE(lerp.mbLerpOrientation);
    EXPECT_TRUE(lerp.mbLerpFirstFrame);
    EXPECT_TRUE(lerp.mDoLerpLookAtPoint);
    ClCameraParams none;
    lerp.onInitialize();
    lerp.onActivate(none, none);
    // Far from the goal it soon runs at the row's 7 a second, never 99.
    const ClVector3d before = run(lerp, ClVector3d(0, 0, 0), ClVector3d(1000, 0, 0), 20, 0.1f);
    // At 30/s² the speed goes 3, 6, then stays at 7, and carries over from the run before. Under a
    // cap of 99 it would have reached 63/s by this 21st frame, a step of 6.3 instead of 0.7.
    const ClVector3d after = run(lerp, before, ClVector3d(1000, 0, 0), 1, 0.1f);
    EXPECT_NEAR((after - before).magnitude3d(), 0.7f, 1e-3f);
}
} // namespace
