/*
 * Tests trigger volumes of four shapes, from the geometry of a single move up to the per-frame
 * pass over active characters. A move is given by its current and previous position, and the
 * volume answers with an enter, exit or remain event, or none. Events go to the volume's owner as
 * messages and to the moving object's own script queue, and the tests record both as strings. Bit
 * masks decide which movers a volume detects.
 */
#include "Tarvo/GameAttribs/ClTriggerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClTriggerAttrib.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "support/MachineFixtures.h"

namespace
{
using Face = ClTriggerAttrib::ClFace;

// Notes the trigger messages it hears, as "event" strings.
class Owner : public ClAttributeObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        // Other message types are accepted but not recorded.
        if (msg->mType == ClMsg::MSG_OBJECT_POSITION)
        {
            const auto* m = static_cast<const ClMsgObjectPosition*>(msg);
            mHeard.push_back(m->getName());
            mpLastInstigator = m->mpInstigator;
        }
        return true;
    }
    std::vector<std::string> mHeard;
    const ClAttributeObj* mpLastInstigator = nullptr;
};

// Notes the trigger events queued on its own script.
template <typename Base> class Mover : public Base
{
public:
    // Overrides the script queue of whichever base is chosen, so plain objects, characters and
    // players can all be observed in the same way.
    void queueTriggerEvent(ClTriggerAttrib*, const char* name) override { mQueued.push_back(name); }
    std::vector<std::string> mQueued;
};

class ClTriggerManagerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClTriggerManager::smManager.removeAll();
    }
    void TearDown() override
    {
        ClTriggerManager::smManager.removeAll();
        // Also drops characters that a test left registered, since that list is shared between
        // tests.
        ClCharacterManager::reset();
        HeapTest::TearDown();
    }

    ClTriggerAttrib& add(ClTriggerAttrib& t, uint32_t detect)
    {
        t.addDetect(detect);
        // Each volume is registered for mOwner at once, which is why that object hears the events.
        ClTriggerManager::smManager.addAttribute(&t, &mOwner, false);
        return t;
    }

    // A box from -1 to 1 on every axis.
    ClTriggerAttrib& box(uint32_t detect)
    {
        // Each face is given by a point and an outward normal. For this box the two are equal: (1,
        // 0, 0) lies on the face x = 1 and also points out of it.
        const Face faces[6] = {{ClVector3d(1, 0, 0), ClVector3d(1, 0, 0)},   {ClVector3d(-1, 0, 0), ClVector3d(-1, 0, 0)},
                               {ClVector3d(0, 1, 0), ClVector3d(0, 1, 0)},   {ClVector3d(0, -1, 0), ClVector3d(0, -1, 0)},
                               {ClVector3d(0, 0, 1), ClVector3d(0, 0, 1)},   {ClVector3d(0, 0, -1), ClVector3d(0, 0, -1)}};
        // A fresh value drops the detect bits of an earlier use, since addDetect only adds to
        // them.
        mVolumes[0] = ClTriggerAttrib();
        EXPECT_TRUE(mVolumes[0].initBox(faces));
        return add(mVolumes[0], detect);
    }

    Owner mOwner;
    // box() uses slot 0 and the other shapes slot 1. As fixture members they stay alive until
    // TearDown has unregistered them.
    ClTriggerAttrib mVolumes[2];
};

TEST_F(ClTriggerManagerTest, EachShapeReportsEnteringLeavingAndStaying)
{
    struct Case
    {
        const char* mName;
        int mShape; // 0 plane, 1 box, 2 wedge, 3 cylinder
        ClVector3d mBefore, mNow;
        const char* mEvent; // "" for none
    };
    // The plane is the square x, z in 0..2 at y = 0, facing -y; the wedge bends
    // up from the square's top edge; the cylinder stands at the origin, radius 1, height 2.
    const Case cases[] = {
        {"plane crossed against its normal", 0, ClVector3d(1, -1, 1), ClVector3d(1, 1, 1), "ObjectEnter"},
        {"plane crossed along its normal", 0, ClVector3d(1, 1, 1), ClVector3d(1, -1, 1), "ObjectExit"},
        {"plane passed beside", 0, ClVector3d(3, -1, 1), ClVector3d(3, 1, 1), ""},
        {"plane moved along", 0, ClVector3d(0.5f, -0.5f, 1), ClVector3d(1.5f, -0.5f, 1), ""},
        {"plane reached but not crossed", 0, ClVector3d(1, -1, 1), ClVector3d(1, 0, 1), ""},
        {"plane crossed on its edge", 0, ClVector3d(2, -1, 1), ClVector3d(2, 1, 1), "ObjectEnter"},
        {"box entered", 1, ClVector3d(0, -3, 0), ClVector3d(0, 0.5f, 0), "ObjectEnter"},
        {"box left", 1, ClVector3d(0, 0.5f, 0), ClVector3d(0, -3, 0), "ObjectExit"},
        {"box stayed in", 1, ClVector3d(0, 0.5f, 0), ClVector3d(0.5f, 0, 0), "ObjectRemained"},
        {"box passed through in one frame", 1, ClVector3d(0, -3, 0), ClVector3d(0, 3, 0), ""},
        {"wedge first quad", 2, ClVector3d(1, -1, 1), ClVector3d(1, 1, 1), "ObjectEnter"},
        {"wedge second quad", 2, ClVector3d(1, 1, 4), ClVector3d(1, 1, 2), "ObjectEnter"},
        {"wedge left by the second", 2, ClVector3d(1, 1, 2), ClVector3d(1, 1, 4), "ObjectExit"},
        {"cylinder entered", 3, ClVector3d(3, 0, 1), ClVector3d(0.5f, 0, 1), "ObjectEnter"},
        {"cylinder stayed in", 3, ClVector3d(0.5f, 0, 1), ClVector3d(0, 0.5f, 1), "ObjectRemained"},
        {"cylinder left sideways", 3, ClVector3d(0, 0, 1), ClVector3d(0, 1.5f, 1), "ObjectExit"},
        // The test reaches one height below the base.
        {"cylinder below the base", 3, ClVector3d(3, 0, -1), ClVector3d(0, 0, -1), "ObjectEnter"},
        {"cylinder two heights below", 3, ClVector3d(3, 0, -2.5f), ClVector3d(0, 0, -2.5f), ""},
    };
    // The order of the corners sets the facing: the first edge (2, 0, 0) crossed with the second
    // (0, 0, 2) gives (0, -4, 0), towards -y. Listed the other way round, enter and exit would
    // trade places.
    const ClVector3d square[4] = {ClVector3d(0, 0, 0), ClVector3d(2, 0, 0), ClVector3d(2, 0, 2), ClVector3d(0, 0, 2)};
    // c0, c1, c2, c5 make the square; c2, c3, c4, c5 rise from its top edge towards +y.
    const ClVector3d wedge[6] = {ClVector3d(0, 0, 0), ClVector3d(2, 0, 0), ClVector3d(2, 0, 2),
                                 ClVector3d(2, 2, 4), ClVector3d(0, 2, 4), ClVector3d(0, 0, 2)};
    for (const Case& c : cases)
    {
        // Forgets the volume of the previous row before its slot is overwritten below.
        ClTriggerManager::smManager.reset();
        ClTriggerAttrib& volume = mVolumes[1] = ClTriggerAttrib();
        switch (c.mShape)
        {
        case 0: ASSERT_TRUE(volume.initPlane(square)); break;
        case 1: box(0x4); break;
        case 2: ASSERT_TRUE(volume.initWedge(wedge)); break;
        default: ASSERT_TRUE(volume.initCylinder(ClVector3d(0, 0, 0), 1.0f, 2.0f)); break;
        }
        // box() has registered its own volume already, and slot 1 holds no shape in that case.
        if (c.mShape != 1)
        {
            add(volume, 0x4);
        }
        Mover<ClAttributeObj> mover;
        mover.setPosition(c.mNow);
        mOwner.mHeard.clear();
        // The current position comes first and the previous one second. Swapped, every enter would
        // read as an exit.
        ClTriggerManager::smManager.checkTriggers(c.mNow, c.mBefore, &mover, 0x4);
        const std::vector<std::string> expected =
            c.mEvent[0] ? std::vector<std::string>{c.mEvent} : std::vector<std::string>{};
        EXPECT_EQ(mOwner.mHeard, expected) << c.mName;
        // The mask matches the volume's detect bits, so owner and mover hear the same event.
        EXPECT_EQ(mover.mQueued, expected) << c.mName;
        if (c.mEvent[0])
        {
            EXPECT_EQ(mOwner.mpLastInstigator, &mover) << c.mName;
        }
    }
}

TEST_F(ClTriggerManagerTest, OnlyDetectingVolumesTellTheirOwnerButPlayersHearOfAll)
{
    box(0x2);
    // This move ends at the centre of the box, so whoever is tested gets an enter event, and an
    // empty list means the volume was skipped.
    const ClVector3d before(0, -3, 0), now(0, 0, 0);
    // A playable character the volume does not detect: its own script hears, the owner does not.
    Mover<ClPlayerObj> player;
    // Neither bit overlaps the volume's 0x2.
    ClTriggerManager::smManager.checkTriggers(now, before, &player, 0x1 | 0x8);
    EXPECT_EQ(player.mQueued, std::vector<std::string>{"ObjectEnter"});
    EXPECT_TRUE(mOwner.mHeard.empty());
    // Anyone else undetected is not tested at all.
    Mover<ClCharacterObj> other;
    ClTriggerManager::smManager.checkTriggers(now, before, &other, 0x4);
    EXPECT_TRUE(other.mQueued.empty());
    EXPECT_TRUE(mOwner.mHeard.empty());
    // Detected: both.
    ClTriggerManager::smManager.checkTriggers(now, before, &other, 0x2);
    EXPECT_EQ(other.mQueued, std::vector<std::string>{"ObjectEnter"});
    EXPECT_EQ(mOwner.mHeard, std::vector<std::string>{"ObjectEnter"});
}

TEST_F(ClTriggerManagerTest, TypeMasksFollowFactionAndPlayability)
{
    ClEnemyRecord hostile{};
    // Faction 2 counts as hostile and gives 0x2. With faction 0 the result depends on whether the
    // character is playable: 0x4 for the plain one, 0x1 for the player.
    hostile.mFactionID = 2;
    ClEnemyRecord friendly{};
    friendly.mFactionID = 0;
    ClCharacterObj npc;
    npc.mpEnemyRecord = &friendly;
    EXPECT_EQ(ClTriggerManager::generateTypeMask(&npc), 0x4u);
    npc.mpEnemyRecord = &hostile;
    EXPECT_EQ(ClTriggerManager::generateTypeMask(&npc), 0x2u);
    // Hostile even when playable.
    ClPlayerObj player;
    player.mpEnemyRecord = &hostile;
    EXPECT_EQ(ClTriggerManager::generateTypeMask(&player), 0x2u);
    player.mpEnemyRecord = &friendly;
    // Just the low three bits are compared, because a player's mask may carry others besides.
    EXPECT_EQ(ClTriggerManager::generateTypeMask(&player) & 0x7u, 0x1u);
    // The records are borrowed locals, so they are detached before the characters are destroyed.
    npc.mpEnemyRecord = nullptr;
    player.mpEnemyRecord = nullptr;
}

TEST_F(ClTriggerManagerTest, ProcessMovesEachActiveCharacterFromItsLastPlace)
{
    box(0x4);
    ClEnemyRecord record{};
    // Lifts both ends of the move by 0.5, still well within the box's z range of -1 to 1.
    record.mMovementCollisionRadiusZ = 0.5f;
    ClRuvoActor actor;
    Mover<ClCharacterObj> walker;
    walker.mpEnemyRecord = &record;
    walker.mpActor = &actor;
    walker.mActive = true;
    // The collision centre rises by the record's height: from (0, -3, 0.5) to (0, 0, 0.5).
    actor.setLastPosition(ClVector3d(0, -3, 0));
    walker.setPosition(ClVector3d(0, 0, 0));
    // Without a record a character is not tested.
    Mover<ClCharacterObj> ghost;
    // Stands at the centre of the box as well, so its empty queue shows that it was skipped and
    // not that it was out of reach.
    ghost.setPosition(ClVector3d(0, 0, 0));
    ghost.mActive = true;
    ClCharacterManager::addToActiveList(&walker);
    ClCharacterManager::addToActiveList(&ghost);
    ClTriggerManager::process();
    EXPECT_EQ(walker.mQueued, std::vector<std::string>{"ObjectEnter"});
    EXPECT_TRUE(ghost.mQueued.empty());
    EXPECT_EQ(mOwner.mHeard, std::vector<std::string>{"ObjectEnter"});
    // Standing still inside.
    actor.setLastPosition(ClVector3d(0, 0, 0));
    // Previous and current position are now both (0, 0, 0.5) after the lift, inside the box, hence
    // a remain event.
    ClTriggerManager::process();
    EXPECT_EQ(mOwner.mHeard, (std::vector<std::string>{"ObjectEnter", "ObjectRemained"}));
    // The active list holds pointers to these locals, and TearDown runs only after they are gone,
    // so they are taken off here.
    ClCharacterManager::removeFromActiveList(&walker);
    ClCharacterManager::removeFromActiveList(&ghost);
    walker.mpActor = nullptr;
    walker.mpEnemyRecord = nullptr;
}

TEST_F(ClTriggerManagerTest, AiLookAheadSeesOnlyMarkedCylinders)
{
    // The box carries the 0x40 mark and touches the start of the path, yet it is never reported
    // because only cylinders are considered.
    box(0x4 | 0x40);
    ASSERT_TRUE(mVolumes[1].initCylinder(ClVector3d(5, 0, 0), 1.0f, 2.0f));
    add(mVolumes[1], 0x4);
    // Starts at 0, so the 1 expected after a miss must have been written by the call.
    float ratio = 0.0f;
    const ClVector3d from(0, 0, 1), to(10, 0, 1);
    EXPECT_FALSE(ClTriggerManager::smManager.findAiVisibleTrigger(from, to, 0x4, ratio));
    EXPECT_FLOAT_EQ(ratio, 1.0f);
    // Adds the mark to a volume that is already registered. It takes effect without adding the
    // volume again.
    mVolumes[1].addDetect(0x40);
    EXPECT_TRUE(ClTriggerManager::smManager.findAiVisibleTrigger(from, to, 0x4, ratio));
    // The path runs from x = 0 to 10 and meets the cylinder, centred at 5 with radius 1, at x = 4,
    // so the ratio is 4 / 10.
    EXPECT_NEAR(ratio, 0.4f, 1e-4f);
    // A mask the cylinder does not detect.
    EXPECT_FALSE(ClTriggerManager::smManager.findAiVisibleTrigger(from, to, 0x2, ratio));
}
} // namespace
