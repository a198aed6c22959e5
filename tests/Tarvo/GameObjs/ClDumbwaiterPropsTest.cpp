// The dumbwaiter with its box and ropes: world props of a small world.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/World/ClWorldAnimController.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"
#include "support/ExpectVector.h"

namespace
{
// One sector: "Box" (one sub-object; its animation "Rise" lifts it 2 in 1 s)
// and the two ropes "RopeL" at x = -1 and "RopeR" at x = 1, one sub-object each.
class ClDumbwaiterPropsTest : public WorldTest
{
protected:
    // The managers keep static state across tests, so each is emptied and given a fresh pool
    // before the world loads. The rest depends on order: the sector has to be loaded before its
    // instances get props, and the props must exist before bound() can find them.
    void SetUp() override
    {
        WorldTest::SetUp();
        ClObjRepository::reset();
        ClTransformGraphManager::instance().reset();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(8);
        ClDrawManager::smManager.reset();
        ClDrawManager::smManager.initializePool(8);
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.initializePool(8);
        ClPhysicsManager::smManager.reset();
        ClPhysicsManager::smManager.initializePool(4);
        ClPropPieceManager::initialize();
        ClServiceManager::initialize(8, 0);
        ClMathUtil::resetGenerators();
        ClWorldPropManager::initialize();
        ClFog::initialize();
        ClCameraMgr::reset();

        WorldWriter writer = WorldWriter::chain(1);
        WorldInstanceDesc box{"Box", 0, 0, 0, 1};
        box.maMin = {-1, -1, 0};
        box.maMax = {1, 1, 1};
        // Both ropes name definition 1, which has one sub-object and no animation; only the
        // translation sets them apart.
        WorldInstanceDesc left{"RopeL", 1, 1, 0, 1};
        left.mMatrix = worldTranslation(-1.0f, 0.0f, 0.0f);
        WorldInstanceDesc right{"RopeR", 2, 1, 0, 1};
        right.mMatrix = worldTranslation(1.0f, 0.0f, 0.0f);
        writer.mInstances = {box, left, right};
        WorldDefinitionDesc boxDefinition{0, {"Rise"}, 1, {1000.0f}};
        writer.mDefinitions = {boxDefinition, {1, {}, 1}};
        WorldTrackDesc rise;
        // The first scale value turns stored translation units into world units: the last key's
        // 2000 * 0.001 gives the rise of 2. The single rotation key keeps the box from turning.
        rise.maScale = {0.001f, 1, 1};
        rise.maRotation = {{0, {0, 0, 0, 32767}}};
        rise.maTranslation = {{0, {0, 0, 0}}, {1000, {0, 0, 2000}}};
        WorldSubObjectDesc boxSub;
        boxSub.maMin = {-1, -1, 0};
        boxSub.maMax = {1, 1, 1};
        WorldSubObjectDesc ropeSub;
        ropeSub.maMin = {0, 0, 0};
        ropeSub.maMax = {0.1f, 0.1f, 3};
        WorldChunkDesc chunk;
        // The box's second set of bounds, at time 1000, is its resting box raised by the rise: z
        // from 0..1 becomes 2..3.
        chunk.mInstanceData = {{0, 1, {}, {{{1000, {-1, -1, 2}, {1, 1, 3}}}}}, {1, 1, {}, {}}, {2, 1, {}, {}}};
        chunk.mDefinitionData = {{0, 1, 0, 0, 0, {rise}, {boxSub}}, {1, 1, 0, 0, 0, {}, {ropeSub}}};
        writer.mChunks = {chunk};
        writer.mSectors[0].mChunks = {0};
        ASSERT_TRUE(load(writer));
        ASSERT_TRUE(ClWorldStreamingManager::setSectorActivityMask(0, 0b1, true));
        // Loading takes a number of ticks. The limit of 100 keeps a sector that fails to load from
        // hanging the test; the assertion after the loop reports it instead.
        for (int i = 0; i < 100 && !ClWorld::isSectorLoaded(0); ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_TRUE(ClWorld::isSectorLoaded(0));
        ClWorldPropManager::createInstanceProps();
        ClWorldPropManager::tick(0.0f);
        mpBox = bound("Box");
        mpLeft = bound("RopeL");
        mpRight = bound("RopeR");
        ASSERT_TRUE(mpBox && mpLeft && mpRight);
        mpLift = new (ClMemory::allocate(sizeof(ClDumbwaiterObj), 16)) ClDumbwaiterObj();
        // The props are put straight into the lift's fields, and this has to happen before
        // activate(), which takes over the ropes and reads the box's animation times.
        mpLift->mpDumbwaiterProp = mpBox;
        mpLift->mpLeftRopeProp = mpLeft;
        mpLift->mpRightRopeProp = mpRight;
        // These two heights span the hoist: at progress 0.5 the ropes are raised by 0 + 0.5 * (10
        // - 0) = 5.
        mpLift->mMinCamZ = 0.0f;
        mpLift->mMaxCamZ = 10.0f;
    }
    void TearDown() override
    {
        // The lift gives up its attributes and services while their managers still stand; the
        // resets below would otherwise empty the pools under it.
        mpLift->deactivate();
        mpLift->removeAllAttributesAndServices();
        ClCameraMgr::reset();
        ClWorldPropManager::reset();
        ClServiceManager::initialize(0, 0);
        ClCollisionManager::smManager.reset();
        ClPhysicsManager::smManager.reset();
        ClDrawManager::smManager.reset();
        ClTickManager::smManager.reset();
        WorldTest::TearDown();
    }

    // Compares names by content over the instances of the loaded world and returns the prop made
    // for the first match. An unknown name gives null, which SetUp's assertion catches.
    static ClWorldPropObj* bound(const char* name)
    {
        for (int i = 0; i < ClWorld::getInstanceCount(); ++i)
        {
            if (std::string(ClWorld::getInstance(unsigned(i))->maName) == name)
            {
                return ClWorldPropManager::findByInstance(ClWorld::getInstance(unsigned(i)), nullptr);
            }
        }
        return nullptr;
    }

    // Borrowed from ClWorldPropManager: the fixture looks these up and doesn't delete them.
    ClWorldPropObj* mpBox = nullptr;
    ClWorldPropObj* mpLeft = nullptr;
    ClWorldPropObj* mpRight = nullptr;
    ClDumbwaiterObj* mpLift = nullptr;
};

TEST_F(ClDumbwaiterPropsTest, TheBoxFollowsTheProgressAndTheRopesSwingAboutItWhileTheDumbwaiterDrawsThem)
{
    ASSERT_TRUE(mpLeft->isActive());
    // The box has a controller because its definition carries "Rise"; without one there would be
    // no animation for the progress to drive.
    ASSERT_NE(mpBox->mpAnimController, nullptr);
    mpLift->activate();
    EXPECT_FALSE(mpLeft->isActive()) << "the dumbwaiter draws the ropes";
    EXPECT_FALSE(mpRight->isActive());
    // The time range comes from the keys of "Rise", at 0 and 1000.
    EXPECT_EQ(mpLift->mTimePropAnimStart, 0);
    EXPECT_EQ(mpLift->mTimePropAnimEnd, 1000);

    // Half way up: the box's animation at its middle, the ropes lifted by half
    // the hoist's height, swung the same way either side of it.
    mpLift->mProgress = 0.5f;
    mpLift->mSinkTracker = 2.0f;
    mpLift->tick(0.1f);
    const float swing = 0.4f; // the rope offset starts at its target
    // x and y stay at the rope's own placement. The swing is added on the left and taken off on
    // the right, so the heights are 5.4 and 4.6.
    expectVector(mpLift->mLeftRopeMatrix.getRow3(), ClVector3d(-1.0f, 0.0f, 5.0f + swing), "left rope", 1e-4f);
    expectVector(mpLift->mRightRopeMatrix.getRow3(), ClVector3d(1.0f, 0.0f, 5.0f - swing), "right rope", 1e-4f);
    // A pull flips the ropes' target; they ease toward it.
    mpLift->incrementProgress();
    // Zero speed keeps the pull from moving the box in the next tick, which leaves the easing of
    // the ropes to be measured.
    mpLift->mSpeed = 0.0f;
    mpLift->tick(0.1f);
    // The offset covers 0.4 of the way from 0.4 to the flipped target -0.4: 0.4 + 0.4 * -0.8 =
    // 0.08.
    EXPECT_NEAR(mpLift->mRopeOffset, 0.4f + 0.4f * (-0.4f - 0.4f), 1e-5f);

    mpLift->deactivate();
    EXPECT_TRUE(mpLeft->isActive()) << "back to drawing themselves";
    EXPECT_TRUE(mpRight->isActive());
}
} // namespace
