/*
 * Checks how world props bind to the instances of a streamed world, follow its sectors, collide,
 * animate, offer ledges, break and take a record name from a script. loadWorld() loads the built
 * world and looks up the loader's props; stream() then changes the loaded sectors and ticks the
 * prop manager, which is when props react. scriptProp() binds a second prop to an instance, which
 * takes it away from the loader's prop, so mpDoor and the script's prop must not be confused. The
 * managers and pools are static, so SetUp and TearDown clear them around each test. The final test
 * needs a script image on top of this.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "support/LogLines.h"
#include "support/ScriptImageBuilder.h"

namespace
{
using V = ClVector3d;

// Two sectors in a row. "Door" (sector 0, at x = 5) has two sub-objects: the
// left half with a floor triangle and a hanging edge along its top, the right
// half with neither; its one animation "Open" slides both 4 along x in 1 s.
// "Lift" (sector 1) has one sub-object carrying 65 hanging edges and no
// animation; "Rock" has no sector and "Stray" one the world lacks.
class ClWorldPropObjTest : public WorldTest
{
protected:
    // The managers outlive a single test, so each one is reset before its pool is sized again;
    // otherwise attributes of an earlier test's props could still be linked. The prop manager
    // comes last, after the pools its props draw on.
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
    }
    void TearDown() override
    {
        // The prop manager goes first, while the pools that its props use still exist. Service
        // slots drop to zero, and the base fixture takes the world down last.
        ClWorldPropManager::reset();
        ClServiceManager::initialize(0, 0);
        ClTargetableManager::smManager.removeAll();
        ClExplodeAttribManager::smManager.removeAll();
        ClCollisionManager::smManager.reset();
        ClPhysicsManager::smManager.reset();
        ClDrawManager::smManager.reset();
        ClTickManager::smManager.reset();
        WorldTest::TearDown();
    }

    // The sector name is a parameter because the manager looks for a sector called "Default" when
    // it picks the home of props without one. With the standard name it finds none and uses 31.
    static WorldWriter world(const std::string& secondSectorName = "Sector1")
    {
        WorldWriter writer = WorldWriter::chain(2);
        writer.mSectors[1].mName = secondSectorName;
        // The second value matches the instance's place in mInstances, the third picks the
        // definition and the fourth is the sector. Rock and Stray therefore share Lift's
        // definition and differ from it in their sector, -1 and 40.
        WorldInstanceDesc door{"Door", 0, 0, 0, 1};
        door.mMatrix = worldTranslation(5.0f, 0.0f, 0.0f);
        door.maMin = {-1, -1, 0};
        door.maMax = {1, 1, 2};
        door.mSubObjects = 2;
        WorldInstanceDesc lift{"Lift", 1, 1, 1, 1};
        lift.mMatrix = worldTranslation(15.0f, 0.0f, 0.0f);
        WorldInstanceDesc rock{"Rock", 2, 1, -1, 1};
        WorldInstanceDesc stray{"Stray", 3, 1, 40, 1};
        writer.mInstances = {door, lift, rock, stray};
        // The animation's length is in milliseconds, so 1000 is the 1 s that the tests tick past.
        WorldDefinitionDesc doorDefinition{0, {"Open"}, 1, {1000.0f}};
        doorDefinition.mSubObjects = 2;
        writer.mDefinitions = {doorDefinition, {1, {}, 1}};

        WorldTrackDesc open;
        // Translation keys are whole numbers multiplied by this scale: the key of 4000 at 1000 ms
        // gives 4000 * 0.001 = 4 units along x. The single rotation key leaves the sub-objects
        // unturned.
        open.maScale = {0.001f, 1, 1};
        open.maRotation = {{0, {0, 0, 0, 32767}}};
        open.maTranslation = {{0, {0, 0, 0}}, {1000, {4000, 0, 0}}};
        WorldSubObjectDesc left;
        left.maMin = {-1, -1, 0};
        left.maMax = {0, 1, 2};
        left.maTriangles = {{{{{-1, -1, 2}, {0, -1, 2}, {0, 1, 2}}}, 1, -1}};
        // With the door at x = 5 this edge runs from (4, 0, 2) to (5, 0, 2) in the world, which is
        // where the ledge test puts its hand.
        left.maEdges = {{{-1, 0, 2}, {0, 0, 2}, 0}};
        WorldSubObjectDesc right;
        right.maMin = {0, -1, 0};
        right.maMax = {1, 1, 2};
        WorldDefinitionDataDesc doorData{0, 2, 0, 0, 0, {open}, {left, right}};
        WorldChunkDesc chunk0;
        // The box frame at 1000 ms deliberately differs from the box of the slid sub-objects. This
        // one spans x 2 to 6, centre 4 and half size 2; the sub-objects slid by 4 span 3 to 5,
        // centre 4 and half size 1. The half size thus tells which source a prop used.
        chunk0.mInstanceData = {{0, 2, {}, {{{1000, {2, -1, 0}, {6, 1, 2}}}}}};
        chunk0.mDefinitionData = {doorData};

        WorldSubObjectDesc edges;
        // One edge more than the ledge pool holds, so that activating Lift alone overfills it.
        for (int e = 0; e < 65; ++e)
        {
            edges.maEdges.push_back({{0, float(e), 0}, {1, float(e), 0}, 0});
        }
        WorldDefinitionDataDesc liftData{1, 1, 0, 0, 0, {}, {edges}};
        WorldChunkDesc chunk1;
        chunk1.mInstanceData = {{1, 1, {}, {}}, {2, 1, {}, {}}};
        chunk1.mDefinitionData = {liftData};
        writer.mChunks = {chunk0, chunk1};
        writer.mSectors[0].mChunks = {0};
        writer.mSectors[1].mChunks = {1};
        return writer;
    }

    // Streams exactly the sectors of `mask` in and lets the manager see it.
    void stream(uint32_t mask)
    {
        // Loading is spread over ticks, so the loop runs until both sectors are in the wanted
        // state, giving up after 100 ticks. The asserts then report a sector that never got there,
        // instead of letting a test go on with the wrong world.
        ClWorldStreamingManager::setSectorActivityMask((mask & 1u) ? 0 : 1, mask, true);
        for (int i = 0; i < 100 && (ClWorld::isSectorLoaded(0) != bool(mask & 1u) ||
                                    ClWorld::isSectorLoaded(1) != bool(mask & 2u));
             ++i)
        {
            ClWorldStreamingManager::tick(0.1f);
        }
        ASSERT_EQ(ClWorld::isSectorLoaded(0), bool(mask & 1u));
        ASSERT_EQ(ClWorld::isSectorLoaded(1), bool(mask & 2u));
        // Props do not react to a loaded or unloaded sector by themselves; this tick makes the
        // manager compare and switch them. Zero seconds keeps time from passing for them.
        ClWorldPropManager::tick(0.0f);
    }

    // Props are created from the instances, so the world has to be loaded first. No sector is
    // streamed in yet when this returns: Door and Lift are bound but inactive until a test calls
    // stream().
    void loadWorld(const WorldWriter& writer = world())
    {
        ASSERT_TRUE(load(writer));
        ClWorldPropManager::createInstanceProps();
        mpDoor = bound("Door");
        mpLift = bound("Lift");
        mpRock = bound("Rock");
        ASSERT_TRUE(mpDoor && mpLift && mpRock);
    }

    // Asks the manager which prop holds the instance now. After a script's binding that is the
    // script's prop, while mpDoor still points to the loader's one. Null means no such instance or
    // no prop on it.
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

    // Props are chained through a pointer inside the prop itself, so one can sit in a single
    // sector's list at a time, and linking it twice would spoil the chain. The count exposes both
    // a missed unlink and a double link.
    static int listLength(int sector)
    {
        int n = 0;
        for (ClWorldPropObj* p = ClWorldPropManager::getSectorList(sector); p; p = p->mpNextManagedWorldPropObj)
        {
            ++n;
        }
        return n;
    }

    // A script's own binding of an instance.
    static ClWorldPropObj* scriptProp(const char* name, int collisionType, bool useSubObjects, bool ignoreArrows)
    {
        // The object is built in place in 16-byte aligned engine memory, and the test does not
        // delete it. Binding happens in initialize(), but the prop stays inactive until a test
        // calls activate().
        auto* prop = new (ClMemory::allocate(sizeof(ClWorldPropObj), 16)) ClWorldPropObj();
        prop->initialize(name, collisionType, 0, useSubObjects, ignoreArrows);
        return prop;
    }

    // Whether a hand at `at` reaching 0.3 finds a ledge of a world prop.
    static bool hangsAt(const V& at)
    {
        // The query goes through the manager and so covers the ledges of all active props, not
        // those of one prop. The result comes back in the argument itself.
        ClCollisionArg arg;
        arg.mEndPosition = at;
        arg.mRadius = 0.3f;
        arg.mRadiusZ = 1.0f;
        ClWorldPropManager::isHangableCollision(arg);
        return arg.mIsCollision != 0;
    }

    // The loader's props, set by loadWorld() and null before it. Stray has no member here because
    // one test alone needs it, through bound().
    ClWorldPropObj* mpDoor = nullptr;
    ClWorldPropObj* mpLift = nullptr;
    ClWorldPropObj* mpRock = nullptr;
};

// Covers the two conditions for a prop to be on: its sector is loaded and it is wanted active.
// Before any streaming Door has the wish without the sector, which shows as inactive but pending.
TEST_F(ClWorldPropObjTest, LoaderPropsFollowTheirSectorsAndStayOffWhenDeactivated)
{
    loadWorld();
    EXPECT_EQ(ClWorldPropManager::getDefaultSector(), 31);
    EXPECT_EQ(mpRock->mSectorIndex, 31) << "no sector: the default one";
    EXPECT_TRUE(mpRock->isActive()) << "sector 31 counts as loaded";
    EXPECT_FALSE(mpDoor->isActive());
    EXPECT_TRUE(mpDoor->mbActivePending);

    // Loaded sectors, then what each prop is.
    const struct
    {
        uint32_t mMask;
        bool mDoor;
        bool mLift;
    } steps[] = {{0b01, true, false}, {0b10, false, true}, {0b11, true, true}, {0b00, false, false}};
    // The states run in sequence and each starts from the one before, so the table also tests the
    // changes: 01 to 10 swaps both props at once, 10 to 11 adds Door while Lift stays, and 11 to
    // 00 turns both off together.
    for (const auto& s : steps)
    {
        stream(s.mMask);
        EXPECT_EQ(mpDoor->isActive(), s.mDoor) << s.mMask;
        EXPECT_EQ(mpLift->isActive(), s.mLift) << s.mMask;
        EXPECT_TRUE(mpRock->isActive()) << "sector 31 is never unloaded";
    }

    // Deactivated by script: off across a reload; activated while unloaded:
    // on once its sector loads.
    stream(0b01);
    // The two calls leave opposite wishes behind. Door is switched off while its sector is loaded,
    // so the coming unload and reload must not bring it back. Lift is switched on while its sector
    // is missing, so nothing shows until mask 10 loads it.
    mpDoor->deactivate();
    mpLift->activate();
    EXPECT_FALSE(mpLift->isActive());
    stream(0b10);
    stream(0b11);
    EXPECT_FALSE(mpDoor->isActive());
    EXPECT_TRUE(mpLift->isActive());
}

// The same Rock as in the test before, but now sector 1 carries the name the manager looks for.
// Rock is then no longer permanently on: it starts inactive and goes on and off with sector 1.
TEST_F(ClWorldPropObjTest, ASectorNamedDefaultTakesPropsWithoutASectorAndFollowsItsLoading)
{
    loadWorld(world("Default"));
    EXPECT_EQ(ClWorldPropManager::getDefaultSector(), 1);
    EXPECT_EQ(mpRock->mSectorIndex, 1);
    EXPECT_FALSE(mpRock->isActive());
    stream(0b10);
    EXPECT_TRUE(mpRock->isActive());
    stream(0b01);
    EXPECT_FALSE(mpRock->isActive());
}

TEST_F(ClWorldPropObjTest, MovingBetweenSectorsKeepsThePropActiveAndRefusesSectorsOutsideTheLimit)
{
    loadWorld();
    stream(0b01);
    ASSERT_TRUE(mpDoor->isActive());
    // The move itself does not switch the prop off, though sector 1 is not loaded. Door leaves
    // list 0 and joins Lift in list 1, hence lengths 0 and 2. It goes off at the next real change,
    // when sector 1 is loaded and then unloaded.
    mpDoor->setSectorIndex(1);
    EXPECT_TRUE(mpDoor->isActive()) << "into an unloaded sector: active until that sector changes";
    EXPECT_EQ(listLength(0), 0);
    EXPECT_EQ(listLength(1), 2);
    stream(0b11);
    stream(0b01);
    EXPECT_FALSE(mpDoor->isActive());

    mpDoor->setSectorIndex(0);
    EXPECT_TRUE(mpDoor->isActive()) << "into a loaded sector: activated";
    // 32 is the first value past the upper limit and -1 the first below the lower one; 40 and -7
    // lie further out. A refused move must leave both the index and the list as they were and
    // write one log line.
    for (int bad : {32, 40, -1, -7})
    {
        const int before = logCount("outside 0 to 31");
        mpDoor->setSectorIndex(bad);
        EXPECT_EQ(mpDoor->mSectorIndex, 0) << bad;
        EXPECT_EQ(logCount("outside 0 to 31"), before + 1) << bad;
    }
    EXPECT_EQ(listLength(0), 1);
}

TEST_F(ClWorldPropObjTest, CollisionVolumesPerSubObjectOrOneForTheWhole)
{
    loadWorld();
    stream(0b01);
    const struct
    {
        int mType;
        bool mUseSubObjects;
        bool mIgnoreArrows;
        int mVolumes[2]; // per sub-object, -1: no proxies
        uint32_t mMask;
    } cases[] = {
        {1, true, false, {1, 1}, 0x8u},             // an empty sub-object still gets its box
        {2, true, false, {1, 0}, 0x18u},            // meshes only where there are triangles
        {2, false, true, {1, 0}, 0x100018u},        // meshes per sub-object whatever was asked
        {1, false, true, {-1, -1}, 0x100008u},      // one box of the whole
        {0, true, false, {-1, -1}, 0u},
    };
    // Every round binds a new prop to the same Door instance, so it takes over from the prop of
    // the round before. Comparing the rows shows how the mask is built: type 2 adds 0x10 to type
    // 1's 0x8, and ignoring arrows adds 0x100000.
    for (const auto& c : cases)
    {
        ClWorldPropObj* prop = scriptProp("Door", c.mType, c.mUseSubObjects, c.mIgnoreArrows);
        prop->activate();
        ASSERT_TRUE(prop->isActive()) << c.mType;
        // No sub-object data means one volume held by the prop itself, or none at all for type 0.
        // In the other branch the array exists for both sub-objects, even where an entry has no
        // volume.
        if (c.mVolumes[0] < 0)
        {
            EXPECT_EQ(prop->mpSubobjCollisionData, nullptr) << c.mType;
            EXPECT_EQ(prop->mpCollisionAttrib != nullptr, c.mType != 0) << c.mType;
            if (prop->mpCollisionAttrib)
            {
                EXPECT_EQ(prop->mpCollisionAttrib->mMask, c.mMask);
                EXPECT_EQ(prop->mpCollisionAttrib->mpOwner, prop);
            }
        }
        else
        {
            ASSERT_NE(prop->mpSubobjCollisionData, nullptr) << c.mType;
            for (int n = 0; n < 2; ++n)
            {
                const ClCollisionAttrib* attrib = prop->mpSubobjCollisionData[n].mpCollisionAttrib;
                EXPECT_EQ(attrib != nullptr, c.mVolumes[n] == 1) << c.mType << " sub-object " << n;
                if (attrib)
                {
                    EXPECT_EQ(attrib->mMask, c.mMask) << c.mType;
                    // The owner is the array entry, not the prop. Whatever hits the volume talks
                    // to that entry, which has to carry a location and pass messages on.
                    EXPECT_EQ(attrib->mpOwner, &prop->mpSubobjCollisionData[n]);
                }
            }
        }
        prop->deactivate();
    }

    // A strike on a sub-object's volume reaches the prop; disabled collision
    // stays off across deactivation.
    ClWorldPropObj* prop = scriptProp("Door", 1, true, false);
    prop->activate();
    EXPECT_EQ(prop->mpSubobjCollisionData[1].mpCollisionAttrib->mpOwner->mLocation.mPosition.x, 5.0f);
    // The flag is set by hand so that the message has something to end. Sent to the sub-object's
    // entry, it clears the flag on the prop, which proves that the entry forwards it.
    prop->mIsPlayingAnim = true;
    ClMsgWorldAnim end;
    end.setName("EndOfAnimation");
    EXPECT_TRUE(prop->mpSubobjCollisionData[0].handleMessage(&end));
    EXPECT_FALSE(prop->mIsPlayingAnim);
    // Activation normally builds the volumes anew, so the disabled state has to be remembered by
    // the prop. After off and on again the entries are there but both volumes are null.
    prop->sauDisableCollision();
    prop->deactivate();
    prop->activate();
    EXPECT_EQ(prop->mpSubobjCollisionData[0].mpCollisionAttrib, nullptr);
    EXPECT_EQ(prop->mpSubobjCollisionData[1].mpCollisionAttrib, nullptr);
}

TEST_F(ClWorldPropObjTest, TheAnimationMovesBoxAndVolumesAndAStoredPoseWaitsForActivation)
{
    loadWorld();
    stream(0b01);
    ClWorldPropObj* prop = scriptProp("Door", 1, true, false);
    // Door has one animation, so 0 is the sole valid index, and -1 and 1 are the nearest wrong
    // ones on either side.
    prop->setAnim(-1, 0, 0, 1.0f, false, ~0u);
    prop->setAnim(1, 0, 0, 1.0f, false, ~0u);
    EXPECT_FALSE(prop->mIsPlayingAnim) << "indices outside the definition's animations";
    prop->activate();
    prop->setAnim(0, 0, 0, 1.0f, false, ~0u);
    EXPECT_TRUE(prop->mIsPlayingAnim);
    // Three ticks of 0.5 s make 1.5 s, past the 1 s animation, so it has stopped at its last key.
    // The box comes from the slid sub-objects: x 3 to 5, centre 4, half size 1. The left volume's
    // location is the door's 5 plus the slide of 4, which gives 9.
    for (int f = 0; f < 3; ++f)
    {
        prop->tickAction(0.5f);
    }
    EXPECT_FALSE(prop->mIsPlayingAnim);
    EXPECT_NEAR(prop->mLocalOffset.x, 4.0f, 0.01f) << "the slid sub-objects' box";
    EXPECT_NEAR(prop->mExtents.x, 1.0f, 0.01f);
    EXPECT_NEAR(prop->mpSubobjCollisionData[0].mLocation.mPosition.x, 9.0f, 0.01f);

    // Inactive: the end pose is stored and applied, with its box, at activation.
    prop->deactivate();
    // An inactive prop cannot be posed yet, so the end time waits in mAnimationTime. Activation
    // applies it and puts back -1, meaning no pose is waiting. The box now comes from the
    // instance's frame, (6 - 2) / 2 = 2, rather than the 1 found after playing.
    prop->setAnimationEnd(0);
    EXPECT_EQ(prop->mAnimationTime, 1000);
    prop->activate();
    EXPECT_EQ(prop->mAnimationTime, -1);
    EXPECT_NEAR(prop->mLocalOffset.x, 4.0f, 1e-3f);
    EXPECT_NEAR(prop->mExtents.x, 2.0f, 1e-3f) << "the instance's box frame at 1 s";
}

TEST_F(ClWorldPropObjTest, LedgesMoveWithTheirSubObjectAndThePoolHoldsSixtyFour)
{
    loadWorld();
    stream(0b01);
    EXPECT_EQ(ClWorldPropManager::getNumDynamicLedges(), 1);
    EXPECT_TRUE(hangsAt(V(4.5f, 0.1f, 2.0f)));
    // Moving the matrix alone is enough: the ledge is looked up through its sub-object's matrix at
    // the time of the query. The edge now lies at y = 3, so the hand at y = 0.1 is 2.9 away and
    // misses with its reach of 0.3, while 3.1 is within it.
    mpDoor->mpSubobjMatrices[0].translate(0.0f, 3.0f, 0.0f);
    EXPECT_FALSE(hangsAt(V(4.5f, 0.1f, 2.0f)));
    EXPECT_TRUE(hangsAt(V(4.5f, 3.1f, 2.0f)));
    mpDoor->sauDisableLedges();
    EXPECT_FALSE(hangsAt(V(4.5f, 3.1f, 2.0f)));

    // Deactivation returns the door's ledge, so used and free add up to the full 64 again. Lift
    // then takes all of them, and activating Door with the pool empty must leave the count alone.
    mpDoor->deactivate();
    EXPECT_EQ(ClWorldPropManager::getNumDynamicLedges(), 0);
    EXPECT_EQ(ClWorldPropManager::getNumFreeDynamicLedges(), 64);
    stream(0b11);
    EXPECT_EQ(ClWorldPropManager::getNumDynamicLedges(), 64) << "the 65th edge is dropped";
    EXPECT_EQ(ClWorldPropManager::getNumFreeDynamicLedges(), 0);
    mpDoor->activate();
    EXPECT_EQ(ClWorldPropManager::getNumDynamicLedges(), 64);
}

TEST_F(ClWorldPropObjTest, DestroyedPropsPlayTheirOneAnimationOrBreakAndStayOffUntilResurrected)
{
    loadWorld();
    stream(0b11);
    ClWorldPropObj* door = scriptProp("Door", 1, false, false);
    ClWorldPropObj* lift = scriptProp("Lift", 1, false, false);
    // Both props get the same treatment and a single box, so what differs afterwards comes from
    // their definitions: Door has one animation, Lift has none. The collision volume is expected
    // to be gone once the collision manager has processed.
    for (ClWorldPropObj* prop : {door, lift})
    {
        prop->setPropStats(1.0f, 0.0f, 0.0f, false);
        prop->activate();
        ASSERT_NE(prop->mpCollisionAttrib, nullptr);
        prop->handleStruckAndDestroyedProp(V(0, 0, 0), 0.0f);
        ClCollisionManager::smManager.process();
        EXPECT_EQ(prop->mpCollisionAttrib, nullptr);
    }
    EXPECT_TRUE(door->mIsPlayingAnim) << "one animation: played once";
    EXPECT_EQ(door->mExplodeState, ClWorldPropObj::E_INITIAL_STATE);
    EXPECT_EQ(lift->mExplodeState, ClWorldPropObj::E_EXPLODING);
    // Lift alone breaks, so exactly one piece is taken from the pool.
    EXPECT_EQ(ClPropPieceManager::getNumFree(), ClPropPieceManager::scNumPieces - 1);

    // Ten ticks of 0.25 s make 2.5 s, enough for the door's 1 s animation and for the break to
    // finish. By then the piece is back in the pool, and Lift is off with no pending wish, which
    // is why the reload below does not revive it.
    for (int f = 0; f < 10; ++f)
    {
        ClServiceManager::tick(0.25f);
    }
    EXPECT_TRUE(door->isActive()) << "the broken door stays in its final pose";
    EXPECT_FALSE(lift->isActive());
    EXPECT_FALSE(lift->mbActivePending);
    EXPECT_EQ(ClPropPieceManager::getNumFree(), ClPropPieceManager::scNumPieces);
    stream(0b01);
    stream(0b11);
    EXPECT_FALSE(lift->isActive()) << "off across a reload";
    lift->resurrect();
    EXPECT_TRUE(lift->isActive());
    EXPECT_EQ(lift->mExplodeState, ClWorldPropObj::E_INITIAL_STATE);
    EXPECT_NE(lift->mpCollisionAttrib, nullptr);
}

TEST_F(ClWorldPropObjTest, BindingsTakeTheInstanceOverAndBadBindingsAreRefused)
{
    loadWorld();
    stream(0b01);
    ASSERT_TRUE(mpDoor->isActive());
    // One instance has one prop. The loader's prop loses its instance, goes inactive and leaves
    // the sector list, so the list still has length 1 after the new prop joins.
    ClWorldPropObj* script = scriptProp("Door", 1, true, false);
    EXPECT_FALSE(mpDoor->isActive()) << "the loader's prop gives way";
    EXPECT_EQ(mpDoor->mpWorldPropInstance, nullptr);
    EXPECT_EQ(bound("Door"), script);
    EXPECT_EQ(listLength(0), 1);
    script->initialize("Door", 1, 0, true, false);
    EXPECT_EQ(listLength(0), 1) << "a second initialisation links once";

    EXPECT_EQ(bound("Stray")->mSectorIndex, 31) << "the loader: the default sector";
    // The count is taken first because earlier steps may have logged the same text. The bad sector
    // 40 is treated differently by the two ways of binding: the loader falls back to the default
    // sector, the script's binding to sector 0 with a log line.
    const int strays = logCount("instance sector 40 of");
    ClWorldPropObj* stray = scriptProp("Stray", 0, false, false);
    EXPECT_EQ(stray->mSectorIndex, 0);
    EXPECT_EQ(logCount("instance sector 40 of"), strays + 1);

    ClWorldPropObj* nothing = scriptProp("Nothing", 1, true, false);
    nothing->activate();
    EXPECT_FALSE(nothing->isActive());
    EXPECT_EQ(logCount("has no world instance"), 1);
    // The door's old prop lost its instance above, so asking it to activate has nothing to show
    // and it must stay off.
    mpDoor->activate();
    EXPECT_FALSE(mpDoor->isActive());
}
} // namespace

namespace
{
// A script names the record before binding: the name is kept as a bounded copy.
TEST_F(ClWorldPropObjTest, TheScriptsRecordNameIsCopiedAndBounded)
{
    loadWorld();
    ClScript::clearSavedState();
    ClScript::setObjectFactoryCB(nullptr);
    ClScript::setObjectRepositoryCB(nullptr);
    ClScript::initialize();
    // The image gives one script class two handlers that differ in the name they pass. Names are
    // pushed as symbols, not as text, so both strings are added to the image as well.
    ScriptImageBuilder b;
    const int cls = b.addClass("Gate", "ClWorldPropObj");
    b.addMethod(cls, "sauSetDBRecord");
    const std::string longName(100, 'g');
    b.addString(longName);
    b.addString("GateRecord");
    const int object = b.addObject(cls, "gate");
    // The object goes on the stack before the name, and the count of 2 covers both.
    for (const auto& [event, name] : {std::pair{"Long", longName.c_str()}, std::pair{"Short", "GateRecord"}})
    {
        b.addHandler(cls, 0, event,
                     ScriptCode()
                         .pushInt(object)
                         .pushInt(int32_t(QzMakeSymbol(name)))
                         .method("Gate", "sauSetDBRecord", 2)
                         .ret(1, 0));
    }
    const std::vector<uint8_t> bytes = b.build();
    ClScriptHeader* image = QzPlaceScriptImage(bytes);
    ASSERT_TRUE(image && ClScript::loadData(image, unsigned(bytes.size())));
    ClWorldPropObj::registerScriptMethods();
    auto* gate = new (ClMemory::allocate(sizeof(ClWorldPropObj), 16)) ClWorldPropObj();
    ClScript::initializeObject(ClScript::refToHeader(object), gate);

    // The long name runs first. It has to be cut to the buffer's size less one, leaving room for
    // the terminator, and the short name written over it must not show any of the leftover
    // letters.
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(object), "Long"));
    EXPECT_EQ(std::string(gate->mstrRecordName), longName.substr(0, ClWorldPropObj::scRecordNameSize - 1));
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(object), "Short"));
    // The script system is reset before the comparison on purpose: a name kept as a pointer into
    // the image would no longer be valid here.
    ClScript::reset();
    EXPECT_STREQ(gate->mstrRecordName, "GateRecord") << "kept after the script image is gone";
}
} // namespace
