/*
 * Runs four camera components by hand and compares what they write to the outgoing parameters, or
 * to the global blur amount, with values worked out from their settings. No camera stack takes
 * part: a test builds a component, activates it where it keeps a starting value, then gives
 * onCameraTick the incoming frame as `in` and a second set of parameters to change as `out`. The
 * zoom also needs its timer run down before each tick. The lerp and the blur are left through
 * onDeactivate as well, to check what they restore or clear.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_LerpedFovZoomEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_FovLerp.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_FreezeEffect.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_MotionBlur.h"

namespace
{
// The field of view of each frame, the lifetime counted down as the stack does.
std::vector<float> zoomFrames(float blend, float lifetime, int frames, float dT, float start = 45.0f)
{
    ClCamComponent_LerpedFovZoomEffect zoom(QzMakeSymbol("FoV Zoom"), nullptr);
    zoom.mfTargetFoV = 25.0f;
    zoom.mfInterpolationDuration = blend;
    zoom.setTickDuration(lifetime);
    ClCameraParams in;
    in.fov = start;
    // Activation takes the field of view the zoom leaves from and later returns to, so it has to
    // come before the first tick.
    zoom.onActivate(in, in);
    std::vector<float> shown;
    for (int i = 0; i < frames; ++i)
    {
        in.dT = dT;
        ClCameraParams out = in;
        // The timer moves first, so frame i shows the zoom at (i + 1) × dT. Frame 3 at 0.1 s is
        // 0.4 s in, which is 0.8 of a 0.5 s blend and gives 45 - 16 = 29.
        zoom.tickTimers(dT);
        zoom.onCameraTick(in, out);
        shown.push_back(out.fov);
    }
    return shown;
}

TEST(ClCamComponent_LerpedFovZoomEffectTest, BlendsInHoldsAndBlendsBackWithinItsLifetime)
{
    // The blend back fills the last mBlend seconds of the lifetime. Frame 27 stands at 2.8 s; with
    // 3 s of life and a 0.5 s blend the return began at 2.5 s, so it is 0.3 / 0.5 = 0.6 of the way
    // back, at 37.
    const struct
    {
        const char* mWhat;
        float mBlend, mLifetime;
        int mFrame;
        float mFov;
    } cases[] = {
        {"blend in", 0.5f, 3.0f, 0, 45.0f - 20.0f * 0.2f},
        {"blend in, later", 0.5f, 3.0f, 3, 45.0f - 20.0f * 0.8f},
        {"hold", 0.5f, 3.0f, 10, 25.0f},
        {"blend back", 0.5f, 3.0f, 27, 25.0f + 20.0f * 0.6f},
        {"no blend: target at once", 0.0f, 1.0f, 0, 25.0f},
        {"no blend: start at the end", 0.0f, 1.0f, 10, 45.0f},
    };
    for (const auto& c : cases)
    {
        const std::vector<float> shown = zoomFrames(c.mBlend, c.mLifetime, c.mFrame + 1, 0.1f);
        EXPECT_NEAR(shown.back(), c.mFov, 1e-3f) << c.mWhat;
    }
}

TEST(ClCamComponent_LerpedFovZoomEffectTest, PastItsLifetimeTheZoomEndsAtItsStart)
{
    // An untimed zoom runs with a lifetime below 0 at once.
    for (const float lifetime : {0.0f, 0.3f})
    {
        // Both lifetimes are shorter than the 0.5 s blend, so a full blend in never fits. The 60
        // frames last 6 s, far past the end, and the value may neither leave the range 25 to 45
        // nor settle away from the start.
        for (const float shown : zoomFrames(0.5f, lifetime, 60, 0.1f))
        {
            EXPECT_GE(shown, 25.0f - 1e-3f) << lifetime;
            EXPECT_LE(shown, 45.0f + 1e-3f) << lifetime;
        }
        EXPECT_NEAR(zoomFrames(0.5f, lifetime, 60, 0.1f).back(), 45.0f, 1e-3f) << lifetime;
    }
    ClCamComponent_LerpedFovZoomEffect zoom(QzMakeSymbol("FoV Zoom"), nullptr);
    zoom.setTickDuration(2.0f);
    zoom.inherit();
    EXPECT_FLOAT_EQ(zoom.mDuration, -1.0f) << "a pushed stack runs it one more frame";
}

TEST(ClCamComponent_FovLerpTest, StepsTowardsItsTargetAndGivesBackTheStartOnLeaving)
{
    // At 0.1 s a frame, a speed of 10 allows a step of 1: 45 becomes 46, or 44 towards a lower
    // target. With less than a step left, as from 59.5 to 60, the value stops on the target
    // instead of passing it.
    const struct
    {
        float mSpeed, mTarget, mInFov, mFov;
    } cases[] = {
        {10.0f, 60.0f, 45.0f, 46.0f},
        {10.0f, 60.0f, 59.5f, 60.0f},
        {10.0f, 30.0f, 45.0f, 44.0f},
        {10.0f, 30.0f, 30.5f, 30.0f},
        // The construction values hold last frame's field of view.
        {0.0f, 0.0f, 52.0f, 52.0f},
    };
    for (const auto& c : cases)
    {
        ClCamComponent_FovLerp fov(QzMakeSymbol("FovLerp"), nullptr);
        fov.mSpeed = c.mSpeed;
        fov.mTargetFov = c.mTarget;
        ClCameraParams in;
        in.fov = 45.0f;
        fov.onActivate(in, in);
        in.fov = c.mInFov;
        in.dT = 0.1f;
        ClCameraParams out = in;
        // The 90 is a decoy: the step must start from in.fov and not from what `out` already
        // holds.
        out.fov = 90.0f;
        fov.onCameraTick(in, out);
        EXPECT_NEAR(out.fov, c.mFov, 1e-4f) << c.mSpeed << " " << c.mTarget << " " << c.mInFov;
        fov.onDeactivate(in, out);
        EXPECT_EQ(out.fov, 45.0f);
    }
}

TEST(ClCamComponent_MotionBlurTest, BlurFollowsTheCamerasSpeedUpToTheAssumedTop)
{
    const struct
    {
        // The blur is mMaxBlur × speed / mMaxSpeed, capped at mMaxBlur. One unit in 0.1 s is 10 a
        // second, half of 20, so 0.4; five units make 50 a second and stay at 0.8. A top speed or
        // a frame time of 0 leaves nothing to divide by and must give no blur.
        float mMaxBlur, mMaxSpeed, mStep, mDT, mBlur;
    } cases[] = {
        {0.8f, 20.0f, 1.0f, 0.1f, 0.4f}, {0.8f, 20.0f, 5.0f, 0.1f, 0.8f}, {0.8f, 0.0f, 5.0f, 0.1f, 0.0f},
        {0.8f, 20.0f, 5.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        ClCamComponent_MotionBlur blur(QzMakeSymbol("Blur"), nullptr);
        blur.setMaxMotionBlur(c.mMaxBlur);
        blur.setAssumedMaxCamVelocity(c.mMaxSpeed);
        const ClCameraParams in = cameraAt(ClVector3d(0, 0, 0), ClVector3d(0, 1, 0), c.mDT);
        ClCameraParams out = cameraAt(ClVector3d(c.mStep, 0, 0), ClVector3d(c.mStep, 1, 0), c.mDT);
        const ClCameraParams ticked = out;
        blur.onCameraTick(in, out);
        EXPECT_NEAR(ClMotionBlur::getBlur(), c.mBlur, 1e-5f) << c.mStep << " in " << c.mDT;
        EXPECT_EQ(position(out).x, position(ticked).x) << "the camera is not moved";
        // The blur amount is global, so it would outlast the component if leaving did not set it
        // back to 0.
        blur.onDeactivate(out, out);
        EXPECT_EQ(ClMotionBlur::getBlur(), 0.0f);
    }
}

TEST(ClCamComponent_FreezeEffectTest, HoldsEveryFieldOfTheActivationFrame)
{
    ClCamComponent_FreezeEffect freeze(QzMakeSymbol("Freeze"), nullptr);
    ClCameraParams saved = cameraAt(ClVector3d(1, 2, 3), ClVector3d(4, 5, 6), 0.05f);
    saved.fov = 33.0f;
    saved.nearPlane = 3.0f;
    saved.hasCollided = true;
    saved.mCameraLocalMatrix._41 = 0.5f;
    freeze.onActivate(saved, saved);
    EXPECT_FALSE(freeze.isActive());
    // This frame differs from the saved one in place and frame time, so the 1 and the 0.05
    // expected below can only come from the copy made on activation.
    const ClCameraParams in = cameraAt(ClVector3d(9, 9, 9), ClVector3d(0, 0, 0), 0.1f);
    ClCameraParams out = in;
    freeze.onCameraTick(in, out);
    EXPECT_EQ(position(out).x, 1.0f);
    EXPECT_EQ(out.dT, 0.05f) << "the saved frame time too";
    EXPECT_EQ(out.fov, 33.0f);
    EXPECT_EQ(out.nearPlane, 3.0f);
    EXPECT_TRUE(out.hasCollided);
    EXPECT_EQ(out.mCameraLocalMatrix._41, 0.5f);
}
} // namespace
