/*
 * Plays the streamed animations of one door through ClWorldAnimController and checks bones,
 * bounds, clock and end messages. The fixture writes a world with the door's tracks, loadDoor()
 * ticks the world until they are streamed in, and controller() ties a controller to the fixture's
 * node and listener. From then on tick() moves the time, poses maBone and reports an ending to the
 * listener. Ticks are in seconds, while keys and the static key searches use milliseconds.
 */
#include <cmath>
#include <string>
#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/World/ClWorldAnimController.h"
#include "WorldFixture.h"
#include "support/ExpectVector.h"

namespace
{
using V = ClVector3d;

// Counts the messages it is handed, by name.
class Listener : public ClAttributeObj
{
public:
    bool handleMessage(const ClMsg* message) override
    {
        // A std::string can't be built from a null pointer, so a message without a name is logged
        // as an empty one.
        maName.push_back(message->getName() ? message->getName() : "");
        mKind = message->mType;
        return true;
    }
    std::vector<std::string> maName;
    int mKind = -1;
};

// A door (instance 0 of definition 0) with streamed data for two sub-objects and two
// animations: "Open" (2,000 ms: a quarter turn about z over 2 s, a slide of 4
// along x over the first second) and "Spin" (1,000 ms, one rotation key).
class WorldAnimTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        WorldWriter writer = WorldWriter::chain(1);
        writer.mInstances = {{"Door", 0, 0, 0, 1}};
        writer.mDefinitions = {{0, {"Open", "Spin"}, 1, {2000.0f, 1000.0f}}};
        WorldTrackDesc open;
        // Raw translation keys are scaled down by this: 4,000 * 0.001 gives the slide of 4.
        open.maScale = {0.001f, 1, 1};
        // Rotation keys are 16-bit x, y, z, w with 32,767 for 1. 23,170 is 0.7071, the sine and
        // cosine of 45 degrees, and that half angle makes the quarter turn.
        open.maRotation = {{0, {0, 0, 0, 32767}}, {2000, {0, 0, 23170, 23170}}};
        open.maTranslation = {{0, {0, 0, 0}}, {1000, {4000, 0, 0}}};
        WorldTrackDesc spin;
        spin.maRotation = {{500, {0, 0, 32767, 0}}};
        WorldChunkDesc chunk;
        WorldInstanceDataDesc boxes{0, 2, {}, {{{0, {0, 0, 0}, {1, 1, 1}}, {1000, {0, 0, 0}, {3, 1, 1}}}, {}}};
        chunk.mInstanceData = {boxes};
        WorldDefinitionDataDesc tracks{0, 2, 0, 0, 0, {open, spin}};
        chunk.mDefinitionData = {tracks};
        writer.mChunks = {chunk};
        writer.mSectors[0].mChunks = {0};
        ASSERT_TRUE(load(writer));
        // A bone that is never posed must read as no translation, which the check on maBone[1]
        // needs.
        for (ClMatrix& m : maBone)
        {
            m.loadIdentity();
        }
        mNode.setBoneArray(2, maBone);
    }
    void loadDoor()
    {
        ClWorld::setInitialSectorIndex(0);
        for (int i = 0; i < 4; ++i)
        {
            ClWorld::tick(0.0f);
        }
        ASSERT_NE(ClWorld::getInstance(0)->getStreamedData(), nullptr);
    }
    ClWorldAnimController controller()
    {
        ClWorldAnimController c(0);
        c.setTransformNode(&mNode);
        c.setMessageHandler(&mListener);
        return c;
    }

    ClMatrix maBone[2];
    ClTransformNode mNode;
    Listener mListener;
};

TEST_F(WorldAnimTest, PlayOnceStopsAtItsLastTickAndReportsTheEndOnce)
{
    loadDoor();
    ClWorldAnimController door = controller();
    door.startAnimation("Open", ClWorldAnimController::ePlayOnce);
    ASSERT_EQ(door.getAnimationState(), ClWorldAnimController::ePlaying);
    door.tick(0.5f);
    expectVector(maBone[0].getTranslation(), V(2, 0, 0), "half the slide", 1e-3f);
    // The streamed data has two sub-objects, the definition counts one: only
    // what both have is posed.
    expectVector(maBone[1].getTranslation(), V(0, 0, 0), "sub-object the definition lacks");
    door.tick(2.0f);
    EXPECT_EQ(mListener.maName, std::vector<std::string>{"EndOfAnimation"});
    EXPECT_EQ(mListener.mKind, int(ClMsg::MSG_WORLD_ANIM));
    EXPECT_EQ(door.getAnimationState(), ClWorldAnimController::eStopped);
    // Posed at 1,999 ms: the slide done, the turn all but done.
    expectVector(maBone[0].getTranslation(), V(4, 0, 0), "slid", 1e-3f);
    // q and -q stand for the same turn, hence the fabs. A quarter turn has z = sin 45 degrees =
    // 0.7071.
    ClQuaternion q;
    q.set(maBone[0]);
    EXPECT_NEAR(std::fabs(q.maQuaternion[2]), std::sqrt(0.5f), 1e-3f);
    door.tick(1.0f);
    EXPECT_EQ(mListener.maName.size(), 1u);
}

TEST_F(WorldAnimTest, LoopsWrapByWholeLengthsAndReportEachWrappingTick)
{
    loadDoor();
    ClWorldAnimController door = controller();
    door.startAnimation("Spin", ClWorldAnimController::eLoop);
    door.tick(0.9f);
    EXPECT_TRUE(mListener.maName.empty());
    // 0.9 + 0.35 = 1.25 s, which wraps to 0.25 s in the 1 s loop.
    door.tick(0.35f);
    EXPECT_NEAR(door.getCurrentAnimTime(), 0.25f, 1e-5f);
    EXPECT_EQ(mListener.maName.size(), 1u);
    door.tick(3.3f); // three lengths at once: still one report
    EXPECT_NEAR(door.getCurrentAnimTime(), 0.55f, 1e-4f);
    EXPECT_EQ(mListener.maName.size(), 2u);
    EXPECT_EQ(door.getAnimationState(), ClWorldAnimController::ePlaying);
    // A single rotation key holds at any time: half a turn about z.
    ClQuaternion q;
    q.set(maBone[0]);
    EXPECT_NEAR(std::fabs(q.maQuaternion[2]), 1.0f, 1e-4f);
    door.stopAnimation();
    door.tick(1.0f);
    EXPECT_EQ(mListener.maName.size(), 2u);
}

TEST_F(WorldAnimTest, KeySearchMovesOnlyForwardFromTheCursor)
{
    loadDoor();
    const ClWorld::ClCompressedAnimationTrack& open =
        ClWorld::getInstanceDefinition(0)->getStreamedData()->mpSubObjects.get()->mpTracks.get()[0];
    // The caller owns the cursor: it holds the key the last search stopped at, and the next search
    // starts there.
    int32_t cursor = 0;
    expectVector(ClWorldAnimController::findTranslation(open, 250, cursor), V(1, 0, 0), "a quarter");
    EXPECT_EQ(cursor, 0);
    expectVector(ClWorldAnimController::findTranslation(open, 5000, cursor), V(4, 0, 0), "past the end");
    EXPECT_EQ(cursor, 1);
    // Behind the cursor: the last key until the cursors are reset.
    expectVector(ClWorldAnimController::findTranslation(open, 250, cursor), V(4, 0, 0), "behind the cursor");
    cursor = 0;
    expectVector(ClWorldAnimController::findTranslation(open, 250, cursor), V(1, 0, 0), "after a reset");
    cursor = 0;
    // At 1,000 of 2,000 ms the turn is 45 degrees, so z is the sine of 22.5 degrees, 0.383.
    // Averaging the raw z values, 0 and 0.7071, would give 0.354 and miss the tolerance.
    const ClQuaternion half = ClWorldAnimController::findQuaternion(open, 1000, cursor);
    EXPECT_NEAR(half.maQuaternion[2], std::sin(0.3926991f), 1e-2f);
}

TEST_F(WorldAnimTest, BoundsAndPosesAtTheEndsOfAnAnimation)
{
    // Made before the door is streamed in and used again after loadDoor(), so the controller has
    // to find the streamed data when it is used, not when it is built.
    ClWorldAnimController door = controller();
    V lo(9, 9, 9);
    V hi(9, 9, 9);
    EXPECT_EQ(door.getBoundsAtTime(0, 500, lo, hi), 0); // nothing loaded yet
    door.startAnimation("Open", ClWorldAnimController::ePlayOnce);
    EXPECT_EQ(door.getAnimationState(), ClWorldAnimController::eStopped);

    loadDoor();
    // Between keys the box is interpolated: at 500 ms max x is 1 + 2 * 0.5 = 2. Past the last key,
    // and for a negative time too, the last box is given.
    struct Case
    {
        int time;
        float maxX;
    } cases[] = {{0, 1}, {500, 2}, {999, 2.998f}, {1000, 3}, {5000, 3}, {-5, 3}};
    for (const Case& k : cases)
    {
        ASSERT_EQ(door.getBoundsAtTime(0, k.time, lo, hi), 1);
        EXPECT_NEAR(hi.x, k.maxX, 1e-4f) << k.time;
    }
    // The start of animation 1 equals the length of animation 0, 2,000 ms, while its end equals
    // its own length, 1,000 ms. End minus start is therefore not a duration.
    EXPECT_EQ(door.getAnimationStartTime(1), 2000);
    EXPECT_EQ(door.getAnimationEndTime(1), 1000);
    door.setAnimationToEnd(0, lo, hi);
    expectVector(maBone[0].getTranslation(), V(4, 0, 0), "posed at the end");
    expectVector(hi, V(3, 1, 1), "box at the end");
    door.setAnimationToStart(0, lo, hi);
    expectVector(maBone[0].getTranslation(), V(0, 0, 0), "posed at the start");
    EXPECT_TRUE(mListener.maName.empty());
    // An instance the world does not have gives a controller that does nothing.
    ClWorldAnimController none(7);
    // It has no transform node and no message handler either, so these calls must get by without
    // both.
    none.startAnimation("Open", ClWorldAnimController::eLoop);
    none.tick(1.0f);
    EXPECT_EQ(none.getBoundsAtTime(0, 0, lo, hi), 0);
}
} // namespace
