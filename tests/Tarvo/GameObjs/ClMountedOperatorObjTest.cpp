/*
 * Checks how mounted riders, and a sprite's body, take and return tick and draw attributes and
 * what their ticks do. SetUp loads a one-bone figure under the name "Rider" and gives both
 * managers pools of two. The tests activate objects built on the stack, call their tick methods
 * directly, and compare attribute pointers to follow the pools. Because those objects go out of
 * scope before TearDown resets the managers, the tests detach them first.
 */
#include <gtest/gtest.h>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/FigureWads.h"
#include "support/LogLines.h"

namespace
{
// A rider figure of one bone; tick and draw pools of two each.
class ClMountedOperatorObjTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors);
        ClTransformGraphManager::instance().reset();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(2);
        // The figure file has to be on the test disc before loadWad() looks it up by name.
        mDisc.addFile("ww/Wads/Rider.wad", oneBoneFigureWad("Rider", ClVector3d(0, 0, 0.5f), 300, {}));
        ASSERT_TRUE(QzAssetRepository::loadWad("Rider"));
    }
    void TearDown() override
    {
        QzAssetRepository::unloadWad("Rider");
        ClDrawManager::smManager.reset();
        ClTickManager::smManager.reset();
        ClTransformGraphManager::instance().reset();
        AiTest::TearDown();
    }
};

TEST_F(ClMountedOperatorObjTest, AnActiveRiderTicksAndDrawsItsOwnFigureWithPooledAttributes)
{
    ClMountedOperatorObj rider;
    // The symbol matches the wad loaded in SetUp, which is where the actor gets its figure.
    rider.initialize(QzMakeSymbol("Rider"));
    ASSERT_NE(rider.mpRuvoActor, nullptr);
    EXPECT_TRUE(rider.mpRuvoActor->hasFigure());
    EXPECT_NE(rider.mpTransformNode, nullptr);

    rider.activate();
    ASSERT_NE(rider.mpTickAttrib, nullptr);
    ASSERT_NE(rider.mpDrawAttrib, nullptr);
    // Kept for two later checks: that a second activation does not replace it, and that it can be
    // taken again after release.
    ClTickAttrib* const tick = rider.mpTickAttrib;
    rider.activate();
    EXPECT_EQ(rider.mpTickAttrib, tick) << "a second activation takes nothing more";
    EXPECT_FALSE(rider.mbActionTicked);

    // Without root motion to follow, the rider keeps its mounting.
    rider.setPosition(ClVector3d(1.0f, 2.0f, 3.0f));
    // Set after activation, so the index has to reach the draw attribute already held; this is
    // checked below.
    rider.setSectorIndex(0);
    rider.tickAction(0.1f);
    rider.tickBuild(0.1f);
    EXPECT_TRUE(rider.mbActionTicked);
    EXPECT_EQ(rider.mLocation.mPosition, ClVector3d(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rider.mpDrawAttrib->mSectorIndex, 0);

    rider.deactivate();
    EXPECT_EQ(rider.mpTickAttrib, nullptr);
    EXPECT_EQ(rider.mpDrawAttrib, nullptr);
    EXPECT_EQ(rider.mpAttributes, nullptr) << "both left their managers";
    // Given back: a fresh rider takes the same ones.
    ClMountedOperatorObj other;
    other.activate();
    // The pool holds two, so getting the same address shows that the released attribute is the
    // next one handed out.
    EXPECT_EQ(other.mpTickAttrib, tick);
    // Another way out besides deactivate(): it must clear the rider's own pointer too, not just
    // leave the manager.
    other.removeAllAttributesAndServices();
    EXPECT_EQ(other.mpTickAttrib, nullptr);
    // The rider has a figure from the loaded wad, so it is destroyed here, before TearDown unloads
    // that wad.
    rider.destroy();
}

// Three riders share pools of two, and they activate in array order, so the third finds both pools
// empty. It logs one warning about the tick attribute and stays usable.
TEST_F(ClMountedOperatorObjTest, RidersPastThePoolsAreToldAndTakePartWithoutThem)
{
    ClMountedOperatorObj riders[3];
    for (ClMountedOperatorObj& r : riders)
    {
        r.activate();
    }
    EXPECT_EQ(riders[2].mpTickAttrib, nullptr);
    EXPECT_EQ(riders[2].mpDrawAttrib, nullptr);
    EXPECT_EQ(logCount("ClMountedOperatorObj: {yWARNING}: no free tick attribute"), 1);
    riders[2].tickAction(0.1f); // no figure, no attributes: only the flag
    EXPECT_TRUE(riders[2].mbActionTicked);
    for (ClMountedOperatorObj& r : riders)
    {
        // The third rider has nothing to give back, and deactivating it must cope with that.
        r.deactivate();
    }
}
} // namespace

namespace
{
TEST_F(ClMountedOperatorObjTest, ASpritesBodyFadesBySightModeOnlyWhenItsSpriteHasAnEnemyRecord)
{
    ClSightManager::hostReset(); // unseen: the target alpha is 0
    ClSpriteObj sprite;
    ClSpriteSubObj body(&sprite);
    // The body knows its sprite from the constructor; the link back is set by hand so that the
    // sprite's build tick can reach the body.
    sprite.mpSubObj = &body;
    body.activate();
    ASSERT_NE(body.mpDrawAttrib, nullptr);
    // Starting from full alpha makes a fade toward 0 visible.
    body.mpDrawAttrib->mState.setAlpha(1.0f);
    body.tickBuild(0.1f);
    EXPECT_EQ(body.mpDrawAttrib->mState.mAlpha, 1.0f) << "no enemy record, no fade";
    ClEnemyRecord record;
    sprite.mpEnemyRecord = &record;
    sprite.tickBuild(0.1f); // the sprite's build tick forwards to its body
    // With a record present, a single tick of 0.1 s takes the alpha from 1 to 0.
    EXPECT_EQ(body.mpDrawAttrib->mState.mAlpha, 0.0f);
    // The record and the body are declared after the sprite and so are destroyed before it;
    // clearing the links keeps the sprite from pointing at dead objects.
    sprite.mpEnemyRecord = nullptr;
    sprite.mpSubObj = nullptr;
    body.deactivate();
    ClSightManager::hostReset();
}
} // namespace
