#include "Tarvo/GameCamera/Components/ClCamComponent_Standard3rdPerson.h"

#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_CharacterOffsetCam.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "support/LogLines.h"
#include "support/ExpectVector.h"
#include "Tarvo/GameCamera/CameraPlacement.h"

namespace
{
const ClVector3d scLookAt(0.0f, 0.0f, 4.0f);

// A subject at the origin with the identity placement: its back is towards +Y.
class CameraComponentTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        mpSubject = QzMakeScriptObject<ClPlayerObj>();
        ASSERT_NE(mpSubject, nullptr);
        ClMatrix placement;
        placement.loadIdentity();
        mpSubject->setMatrix(placement);
        ClCamComponent_Standard3rdPerson::resetControls();
    }
    void TearDown() override
    {
        ClCamComponent_Standard3rdPerson::resetControls();
        DbFixture::TearDown();
    }

    // A follow camera past its first frame, without collision, with room to climb.
    void follow(ClCamComponent_Standard3rdPerson& camera)
    {
        camera.mCollisionRadius = 0.0f;
        camera.mMaxHeight = 10.0f;
        camera.setCameraSubject(mpSubject);
        ClCameraParams in, out;
        camera.onActivate(in, out);
        camera.onCameraTick(in, out);
    }

    ClPlayerObj* mpSubject = nullptr;
};

TEST_F(CameraComponentTest, TheFollowCameraStartsBehindTheSubjectAndKeepsToItsRing)
{
    ClCamComponent_Standard3rdPerson camera(QzMakeSymbol("Standard3rdPerson"), nullptr);
    EXPECT_EQ(camera.mDampenedSpeed, 0.5f) << "no row configured it";
    camera.mCollisionRadius = 0.0f;
    camera.mMaxHeight = 10.0f;
    camera.setCameraSubject(mpSubject);
    ClCameraParams in, out;
    camera.onActivate(in, out);
    camera.onCameraTick(in, out);
    // Behind, at the prime height, looking at the point 4 above the subject.
    expectVector(position(out), ClVector3d(0.0f, 13.0f, 5.0f), "first frame", 1e-4f);
    expectVector(out.lookAtPoint, scLookAt, "look-at", 1e-4f);
    EXPECT_TRUE(out.usingLookAtPoint);
    ClVector3d forward(0.0f, -13.0f, -1.0f);
    normalize3d(forward);
    expectVector(ClVector3d(out.worldMatrix._21, out.worldMatrix._22, out.worldMatrix._23), forward, "facing", 1e-4f);

    const struct
    {
        const char* mpName;
        ClVector3d mFrom;
        float mDt;
        ClVector3d mTo;
    } cases[] = {
        // Follows at 24 a second, rising towards the prime height on the way.
        {"far", {0.0f, 30.0f, 4.0f}, 0.5f, {0.0f, 18.0017f, 4.3000f}},
        // Backs away when too close.
        {"near", {0.0f, 5.0f, 6.0f}, 0.25f, {0.0f, 10.5709f, 8.2283f}},
        // Above the prime height nothing lowers it but the ring.
        {"above", {0.0f, 13.0f, 8.0f}, 0.5f, {0.0f, 12.4251f, 7.8231f}},
        // Never further than 30 from the look-at point.
        {"limit", {0.0f, 60.0f, 6.0f}, 0.1f, {0.0f, 29.9833f, 4.9994f}},
    };
    for (const auto& c : cases)
    {
        ClCameraParams from = cameraAt(c.mFrom, scLookAt, c.mDt);
        ClCameraParams to = from;
        camera.onCameraTick(from, to);
        expectVector(position(to), c.mTo, c.mpName, 1e-3f);
    }
}

TEST_F(CameraComponentTest, TheCameraStickOrbitsAndTheBehindControlSwingsBack)
{
    ClCamComponent_Standard3rdPerson camera(QzMakeSymbol("Standard3rdPerson"), nullptr);
    follow(camera);
    const ClVector3d behind(0.0f, 13.0f, 5.0f);
    ClCameraParams in = cameraAt(behind, scLookAt, 0.1f);
    // Yaw slides the camera along its own X axis (here -X) at 1.8 × 6 a second.
    ClCamComponent_Standard3rdPerson::msfCameraRotate = 1.0f;
    ClCameraParams out = in;
    camera.onCameraTick(in, out);
    EXPECT_LT(position(out).x, -1.0f);
    EXPECT_NEAR((position(out) - scLookAt).magnitude3d(), 13.0f, 1e-3f) << "kept on its ring";
    // With the axis inverted it goes the other way.
    ClCamComponent_Standard3rdPerson::sbInvertCameraRotationX = true;
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_GT(position(out).x, 1.0f);
    ClCamComponent_Standard3rdPerson::sbInvertCameraRotationX = false;
    ClCamComponent_Standard3rdPerson::msfCameraRotate = 0.0f;

    // Off to the side, the behind control swings it back over |F - S| / (6 × 1.5) seconds.
    const ClVector3d side(13.0f, 0.0f, 5.0f);
    ClCamComponent_Standard3rdPerson::msbSnapCameraBehind = true;
    in = cameraAt(side, scLookAt, 0.1f);
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_FALSE(ClCamComponent_Standard3rdPerson::msbSnapCameraBehind) << "the request is taken";
    EXPECT_TRUE(camera.mSnapBehindCamSubject);
    const ClVector3d final(0.0f, 13.0f, 4.3f);
    EXPECT_NEAR(camera.mSnapTime, (final - side).magnitude3d() / 9.0f, 1e-4f);
    for (int i = 0; i < 40 && camera.mSnapBehindCamSubject; ++i)
    {
        in = out;
        in.dT = 0.1f;
        camera.onCameraTick(in, out);
    }
    EXPECT_FALSE(camera.mSnapBehindCamSubject);
    expectVector(position(out), ClVector3d(0.0f, 13.0f, 4.3f), "behind again", 1e-3f);

    // A swing that starts where it ends completes at once instead of dividing by 0.
    ClCamComponent_Standard3rdPerson::msbSnapCameraBehind = true;
    in = cameraAt(final, scLookAt, 0.1f);
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_EQ(camera.mSnapTime, 0.0f);
    EXPECT_FALSE(camera.mSnapBehindCamSubject);
    expectVector(position(out), final, "no swing", 1e-3f);

    // Without a rotation speed there is neither orbit nor swing; the request waits.
    camera.mMaxRotationSpeed = 0.0f;
    ClCamComponent_Standard3rdPerson::msbSnapCameraBehind = true;
    in = cameraAt(side, scLookAt, 0.1f);
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_FALSE(camera.mSnapBehindCamSubject);
    EXPECT_TRUE(ClCamComponent_Standard3rdPerson::msbSnapCameraBehind);
}

// A heading change an animation trigger has asked for turns the subject at
// its next animation: the swing and the set-up swing end behind the heading
// it will have; the first frame's jump takes the axis it has.
TEST_F(CameraComponentTest, TheSwingEndsBehindTheHeadingAnAnimationHasAskedFor)
{
    mpSubject->mpActor = ClActor::createActor(ACTOR_TYPE_RUVO, mpSubject);
    ClRuvoActor* actor = mpSubject->getRuvoActor();
    ASSERT_NE(actor, nullptr);
    actor->mHeadingAdjustment = 0.5f * 3.14159265f;
    ClCamComponent_Standard3rdPerson camera(QzMakeSymbol("Standard3rdPerson"), nullptr);
    camera.setCameraSubject(mpSubject);
    camera.onInitialize();
    expectVector(camera.mFinalSnapLocation, ClVector3d(-13.0f, 0.0f, 4.3f), "set-up swing", 1e-4f);
    // The first frame's jump behind takes the subject's own axis.
    camera.mCollisionRadius = 0.0f;
    camera.mMaxHeight = 10.0f;
    ClCameraParams in, out;
    camera.onActivate(in, out);
    camera.onCameraTick(in, out);
    expectVector(position(out), ClVector3d(0.0f, 13.0f, 5.0f), "first frame", 1e-4f);
    ClCamComponent_Standard3rdPerson::msbSnapCameraBehind = true;
    in = cameraAt(ClVector3d(0.0f, 13.0f, 5.0f), scLookAt, 0.1f);
    out = in;
    camera.onCameraTick(in, out);
    expectVector(camera.mFinalSnapLocation, ClVector3d(-13.0f, 0.0f, 4.3f), "swing", 1e-4f);
    // Once the animation has turned the subject, its own axis counts alone.
    actor->mHeadingAdjustment = 0.0f;
    camera.mSnapBehindCamSubject = false;
    ClCamComponent_Standard3rdPerson::msbSnapCameraBehind = true;
    camera.onCameraTick(in, out);
    expectVector(camera.mFinalSnapLocation, ClVector3d(0.0f, 13.0f, 4.3f), "no change asked", 1e-4f);
    mpSubject->mpActor->release();
    mpSubject->mpActor = nullptr;
}

TEST_F(CameraComponentTest, TheOffsetCameraRefusesASubjectThatIsNoCharacter)
{
    ClCamComponent_CharacterOffsetCam camera(QzMakeSymbol("CharacterOffsetCam"), nullptr);
    camera.setCameraSubject(mpSubject);
    ClDevConsole::reset();
    camera.setCameraSubject(QzMakeScriptObject<ClStaticPropObj>());
    EXPECT_EQ(camera.mpCameraSubject, mpSubject);
    EXPECT_EQ(logCount("is not a character"), 1);
}

TEST_F(CameraComponentTest, TheOffsetCameraOrbitsAtItsRadiusAndDriftsBehindAMovingSubject)
{
    ClCamComponent_CharacterOffsetCam camera(QzMakeSymbol("CharacterOffsetCam"), nullptr);
    camera.mRadius = 10.0f;
    camera.mHeight = 8.0f;
    camera.mLookAtOffset = ClVector3d(0.0f, 0.0f, 5.0f);
    camera.mCameraBehindSubjectBias = 0.5f;
    camera.mDisableCameraSwingSafetyZone = 0.7f;
    camera.setCameraSubject(mpSubject);
    camera.onInitialize();
    EXPECT_NEAR(camera.mAngle, 1.5707964f, 1e-6f) << "behind a subject of heading 0";
    ClCameraParams in, out;
    camera.onActivate(in, out);
    // A standing subject: no swing whatever the time.
    in = cameraAt(ClVector3d(0.0f, 10.0f, 8.0f), ClVector3d(0.0f, 0.0f, 5.0f), 0.1f);
    camera.mAngle = 2.0f;
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_FLOAT_EQ(camera.mAngle, 2.0f);
    expectVector(position(out), ClVector3d(10.0f * std::cos(2.0f), 10.0f * std::sin(2.0f), 8.0f), "on the circle",
                 1e-4f);
    expectVector(out.lookAtPoint, ClVector3d(0.0f, 0.0f, 5.0f), "look-at", 1e-5f);

    // A subject moving at 10 a second, seen from behind: the angle drifts
    // towards behind by dT × speed × bias.
    in.lookAtPoint = ClVector3d(0.0f, -1.0f, 5.0f); // 1 unit in 0.1 s: 10 a second
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_NEAR(camera.mAngle, 2.0f + (1.5707964f - 2.0f) * 0.5f, 1e-4f);
    // Running towards the camera (facing it within the safety zone): no drift.
    in = cameraAt(ClVector3d(0.0f, -10.0f, 8.0f), ClVector3d(0.0f, 0.0f, 5.0f), 0.1f);
    in.lookAtPoint = ClVector3d(0.0f, -1.0f, 5.0f);
    const float before = camera.mAngle;
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_FLOAT_EQ(camera.mAngle, before);
    // A zero frame time computes no drift.
    in = cameraAt(ClVector3d(0.0f, 10.0f, 8.0f), ClVector3d(0.0f, 0.0f, 5.0f), 0.0f);
    in.lookAtPoint = ClVector3d(0.0f, -1.0f, 5.0f);
    out = in;
    camera.onCameraTick(in, out);
    EXPECT_FLOAT_EQ(camera.mAngle, before);
}
} // namespace
