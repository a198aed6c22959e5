// The aimed weapon's ray, its choice of target and the smoothed marker.
#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "Tarvo/AI/Actions/ActionFixture.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerRanged.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"

namespace
{
using V = ClVector3d;
using Code = ClBehaviorPlayerRanged;

class AimTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        mMe.mRecord.mSlingshotAcquireTargetAngle = 10.0f;
        mMe.mRecord.mTargetingVerticalOffset = 0;
        mData.initialize(nullptr);
        use(&mData);
        // A camera at the origin looking along +y: the reticle's centre casts
        // the ray from (0, 1, 0) straight ahead.
        ClCamera& camera = ClCameraMgr::getGameCamera()->mCamera;
        camera.mNearPlane = 1.0f;
        camera.mFarPlane = 1000.0f;
        camera.mProjectionMatrix.loadIdentity();
        camera.mViewToWorldMatrix.loadIdentity();
        ClCamera::smpActive = &camera;
    }
    ActionCharacter& foe(const V& at)
    {
        ActionCharacter& c = other(at, 2);
        c.mRecord.mTargetingVerticalOffset = 0;
        c.mbIsTargetable = true;
        return c;
    }

    ClBehaviorPlayerRangedInstanceData mData;
};

TEST_F(AimTest, TheTargetNearestTheRayInAngleWinsWithinTheAcquireAngle)
{
    // The wedge opens 10 degrees in all, 5 each side.
    ActionCharacter& wide = foe(V(1.5f, 20, 0)); // 4.3 degrees off
    ActionCharacter& near = foe(V(0.5f, 20, 0)); // 1.4
    ActionCharacter& outside = foe(V(8, 20, 0)); // 21.8: beyond the acquire angle
    const V from(0, 0, 0), to(0, 100, 0);
    EXPECT_EQ(&near, Code::findTargetObject(&mMachine, from, to));
    near.mbIsTargetable = false;
    EXPECT_EQ(&wide, Code::findTargetObject(&mMachine, from, to)) << "an untargetable one is passed over";
    wide.mbIsTargetable = false;
    EXPECT_EQ(nullptr, Code::findTargetObject(&mMachine, from, to));
    (void)outside;

    // Equal angles: the first the wedge query returns (the newest registered).
    ActionCharacter& left = foe(V(-1, 20, 0));
    ActionCharacter& right = foe(V(1, 20, 0));
    EXPECT_EQ(&right, Code::findTargetObject(&mMachine, from, to));
    (void)left;
    EXPECT_TRUE(Code::isTargetable(&mMachine, &right));
    ClAttributeObj plain;
    EXPECT_FALSE(Code::isTargetable(&mMachine, &plain));
}

TEST_F(AimTest, TheRayIsAHundredUnitsAndTheMarkerEasesTowardTheAimPoint)
{
    V vNear, vFar;
    Code::calculateTargetRay(&mMachine, vNear, vFar);
    EXPECT_NEAR(1.0f, vNear.y, 1e-4f);
    EXPECT_NEAR(101.0f, vFar.y, 1e-3f);
    EXPECT_NEAR(0.0f, vFar.x, 1e-4f);

    ClBehaviorPlayerRanged code;
    code.tick(&mMachine, 1.0f / 60.0f);
    ASSERT_NE(nullptr, mData.mpTargetObj);
    EXPECT_TRUE(mData.mTargetRayValid);
    EXPECT_NEAR(101.0f, mData.mpTargetObj->mLocation.mPosition.y, 1e-3f) << "no target: the ray's end, at once";
    EXPECT_EQ(mData.mpTargetObj, mMe.mpOverridenTargetObj);

    ActionCharacter& target = foe(V(0, 21, 0));
    code.tick(&mMachine, 1.0f / 60.0f); // a quarter of the way: 101 - 0.25 x 80
    EXPECT_NEAR(81.0f, mData.mpTargetObj->mLocation.mPosition.y, 1e-3f);
    EXPECT_EQ(&target, mMe.mpOverridenTargetObj);
    code.tick(&mMachine, 1.0f / 15.0f);
    EXPECT_NEAR(21.0f, mData.mpTargetObj->mLocation.mPosition.y, 1e-3f) << "all the way";
    // The character turns to face the marker (+y is heading pi).
    EXPECT_NEAR(3.1415927f, std::fabs(mMe.mLocation.getRotation().z), 1e-4f);
}
} // namespace
