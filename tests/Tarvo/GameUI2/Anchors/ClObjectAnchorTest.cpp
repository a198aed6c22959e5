#include "Tarvo/GameUI2/Anchors/ClObjectAnchor.h"

#include <gtest/gtest.h>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Widgets/ClReticleWidget.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/GameHudFixture.h"

namespace
{
class ClObjectAnchorTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        mCamera.init();
        mCamera.initViewport(640, 480, 0, 0, ClViewport::ViewportType(2));
        mCamera.projection(0.7853982f, 1.333333f, 1.0f, 0.1f, 100.0f);
        mCamera.moveTo(0.0f, 0.0f, 0.0f);
        mpPrevious = ClCamera::getActive();
        ClCamera::setActive(&mCamera);
    }
    void TearDown() override
    {
        ClCamera::setActive(mpPrevious);
        ClObjRepository::reset(); // the test's objects live on its stack
        GameHudTest::TearDown();
    }
    ClCamera mCamera;
    ClCamera* mpPrevious = nullptr;
};

TEST_F(ClObjectAnchorTest, TheChildPointFollowsTheObjectsProjectionAndStaysWhenTheObjectGoes)
{
    ClObjectAnchor* anchor = ClGameHudAnchorFactory::instance().createObjectAnchor(0.5f, 1.0f);
    ClImageWidget* marker = ClImageWidget::findInstance(ClGameHudElementFactory::instance().createImageWidget());
    ASSERT_TRUE(anchor && marker);
    marker->setWidth(0.1f);
    marker->setHeight(0.1f);
    const float halfWidth = 0.5f * marker->getResolvedWidth(), height = marker->getResolvedHeight();
    ClVector3d point;
    EXPECT_FALSE(anchor->get3dTargetPos(point)) << "no object followed yet";

    ClAttributeObj object;
    object.setPosition(ClVector3d(0.0f, 5.0f, 0.0f));
    ClObjRepository::addObject(&object);
    anchor->setObject(&object);
    anchor->tick(0.016f, 0.016f);
    ASSERT_TRUE(anchor->get3dTargetPos(point));
    EXPECT_FLOAT_EQ(point.y, 5.0f);
    // Straight ahead: the middle of the screen, the child's bottom centre on it.
    EXPECT_NEAR(anchor->getResolvedXPos(nullptr, marker), 320.0f - halfWidth, 0.5f);
    EXPECT_NEAR(anchor->getResolvedYPos(nullptr, marker), 240.0f - height, 0.5f);

    // To the right and above: it moves right and up on the screen.
    object.setPosition(ClVector3d(1.0f, 5.0f, 1.0f));
    anchor->tick(0.016f, 0.016f);
    const float x = anchor->getResolvedXPos(nullptr, marker), y = anchor->getResolvedYPos(nullptr, marker);
    EXPECT_GT(x, 320.0f - halfWidth + 20.0f);
    EXPECT_LT(y, 240.0f - height - 20.0f);

    // Without an object the marker keeps its last place.
    anchor->setObject(nullptr);
    anchor->tick(0.016f, 0.016f);
    EXPECT_FALSE(anchor->get3dTargetPos(point));
    EXPECT_FLOAT_EQ(anchor->getResolvedXPos(nullptr, marker), x);
    EXPECT_FLOAT_EQ(anchor->getResolvedYPos(nullptr, marker), y);

    // A character the character manager does not hold (let go, maybe freed)
    // is dropped before it is read: the marker stays where it was.
    ClCharacterObj released;
    released.setPosition(ClVector3d(-1.0f, 5.0f, -1.0f));
    ClObjRepository::addObject(&released);
    anchor->setObject(&released);
    anchor->tick(0.016f, 0.016f);
    EXPECT_FALSE(anchor->get3dTargetPos(point));
    EXPECT_FLOAT_EQ(anchor->getResolvedXPos(nullptr, marker), x);
    EXPECT_FLOAT_EQ(anchor->getResolvedYPos(nullptr, marker), y);
    // Dropped for good: a plain object is followed again once given.
    anchor->setObject(&object);
    anchor->tick(0.016f, 0.016f);
    EXPECT_TRUE(anchor->get3dTargetPos(point));

    // A prop the repository has let go is dropped the same way, never read.
    ClObjRepository::removeObject(&object);
    object.setPosition(ClVector3d(3.0f, 5.0f, 3.0f));
    anchor->tick(0.016f, 0.016f);
    EXPECT_FALSE(anchor->get3dTargetPos(point));
    EXPECT_EQ(anchor->getObject(), nullptr);
    EXPECT_FLOAT_EQ(anchor->getResolvedXPos(nullptr, marker), x);
    ClObjRepository::removeObject(&released);
}

TEST_F(ClObjectAnchorTest, TheReticleEasesOntoItsTargetAndKeepsTheLastPointWhenItGoes)
{
    ClReticleWidget reticle;
    reticle.activate();
    EXPECT_FLOAT_EQ(reticle.getCurrentSize(), reticle.getLargeSize());
    EXPECT_GT(reticle.getCurrentPos().y, 400.0f) << "parked straight ahead of the camera";
    reticle.tick(0.016f, 0.016f);
    EXPECT_FALSE(reticle.hasTarget()) << "nothing is drawn before a first target";

    ClAttributeObj target;
    target.setPosition(ClVector3d(1.0f, 8.0f, 0.0f));
    ClObjRepository::addObject(&target);
    reticle.setTargetedObject(&target);
    reticle.setSizeState(ClReticleWidget::SIZE_STATE_SMALL);
    reticle.tick(0.016f, 0.016f); // the anchor reads the object
    reticle.tick(0.016f, 0.016f);
    ASSERT_TRUE(reticle.hasTarget());
    EXPECT_FLOAT_EQ(reticle.getCurrentPos().x, 1.0f);
    EXPECT_LT(reticle.getCurrentSize(), reticle.getLargeSize());
    EXPECT_GT(reticle.getCurrentSize(), reticle.getSmallSize());
    for (int i = 0; i < 60; ++i)
    {
        reticle.tick(0.1f, 0.1f); // k is capped at 1: one step lands on the target
    }
    EXPECT_FLOAT_EQ(reticle.getCurrentSize(), reticle.getSmallSize());
    EXPECT_EQ(reticle.getCurrentColor().maRgba[0], 255);
    EXPECT_EQ(reticle.getCurrentColor().maRgba[3], 150);
    reticle.setChargeState(true);
    reticle.tick(0.1f, 0.1f);
    EXPECT_EQ(reticle.getCurrentColor().maRgba[1], 0) << "charged is red";

    // The target goes: the ring stays on its last point and eases to its state's size.
    ClObjRepository::removeObject(&target);
    target.setPosition(ClVector3d(-4.0f, 8.0f, 0.0f));
    reticle.setSizeState(ClReticleWidget::SIZE_STATE_LARGE);
    reticle.tick(0.1f, 0.1f);
    EXPECT_TRUE(reticle.hasTarget());
    EXPECT_FLOAT_EQ(reticle.getCurrentPos().x, 1.0f);
    EXPECT_FLOAT_EQ(reticle.getCurrentSize(), reticle.getLargeSize());

    // Activation re-arms it: no target again until one is seen.
    reticle.activate();
    reticle.tick(0.016f, 0.016f);
    EXPECT_FALSE(reticle.hasTarget());
}
} // namespace
