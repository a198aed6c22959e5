/*
 * Builds simulation records in memory with a writer, adds them through the simulation manager, and
 * checks the points, constraints, draw strings, pool counts and log lines that result. The fixture
 * keeps the record bytes alive and starts each test from freshly initialized pools, since the
 * manager, constraint, string and control point state is static and shared. Tests usually add a
 * record, look up points or segments by the ids written into it, then tick, teleport, cut or
 * remove the simulation and read that state back. Several loops remove a simulation or initialize
 * the manager between cases, because there is one generic slot and eight character slots.
 */
#include "QzEngine/Game/Physics/ClSimulationManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Physics/ClCharacterSimulation.h"
#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClForceManager.h"
#include "QzEngine/Game/Physics/ClGenericSimulation.h"
#include "QzEngine/Game/Physics/ClMeshSimulation.h"
#include "QzEngine/Game/Physics/ClSimulationRenderer.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/ExpectVector.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/SimulationWriter.h"

namespace
{
constexpr int scGeneric = ClSimulationManager::eGeneric;
constexpr int scCharacter = ClSimulationManager::eCharacter;

int id(int strip, int place)
{
    return SimulationWriter::id(strip, place);
}

bool finite(const ClVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The heap is set up before the manager is initialized. The manager is initialized again on the
// way out, so that a simulation left active by a test does not hold pool entries when the next one
// starts.
class SimulationTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        mSavedHalfFrame = ClDisplay::smHalfInverseRefreshRate;
        // 0.5 / 50 gives 0.01. The value is a static shared with everything else in the process,
        // so it is pinned here for repeatable steps and put back in TearDown().
        ClDisplay::smHalfInverseRefreshRate = 0.5f / 50.0f;
        ClSimulationManager::initialize();
    }
    void TearDown() override
    {
        ClSimulationManager::initialize();
        ClDisplay::smHalfInverseRefreshRate = mSavedHalfFrame;
    }

    // Adds a simulation over a record kept alive by the fixture.
    int add(int type, const SimulationWriter& writer, ClRuvoActor* actor = nullptr)
    {
        // The writer lays the record out differently for the two simulation types, so the flag has
        // to match the type. The bytes go into mRecords first, because the manager is handed a
        // pointer to them rather than a copy.
        mRecords.push_back(writer.write(type == scCharacter));
        return addRecord(type, mRecords.back(), actor);
    }
    int addRecord(int type, const std::vector<uint8_t>& record, ClRuvoActor* actor = nullptr)
    {
        return ClSimulationManager::addSimulation(type, reinterpret_cast<const ClSimulationHeader*>(record.data()),
                                                  static_cast<uint32_t>(record.size()), actor);
    }
    // A sphere at the origin in the actor's table, as its animation data would give.
    static void giveSphere(ClRuvoActor& actor, int group, float radius)
    {
        // The identity matrix keeps the sphere's world position at its local one, the origin. The
        // tests that call this also call clearAllCollisionSpheres() before the actor goes out of
        // scope, since the spheres come from ClConstraintSphere::add() and not from the actor
        // itself.
        ClConstraintSphere* sphere = ClConstraintSphere::add(group, ClVector3d(0, 0, 0), radius, 0, nullptr);
        ClMatrix identity;
        identity.loadIdentity();
        sphere->setMatrix(identity);
        actor.maConstraintSphereTable[actor.mNumConstraintSpheres++] = sphere;
    }
    // A removed id inside the pool still gives an object, whose isInitialized() is then false; an
    // id beyond the pool, such as 0x10008, gives null. Callers that dereference the result
    // therefore need an id that addSimulation() handed out.
    ClSimulationBase* sim(int simulationId) { return ClSimulationManager::getSimulationById(simulationId); }
    ClControlPoint* pointOf(int simulationId, int initializationId)
    {
        return sim(simulationId)->getControlPointByInitializationId(initializationId);
    }
    static float distance(const ClControlPoint* a, const ClControlPoint* b)
    {
        return (a->mCurrentPosition - b->mCurrentPosition).magnitude3d();
    }
    // A segment-length constraint of the simulation between the two points.
    static ClSegmentLengthConstraint* segmentBetween(int simulationId, const ClControlPoint* a, const ClControlPoint* b)
    {
        // The list is picked by constraint type as well as by simulation, which is what makes the
        // static_cast below valid. A null list counts as empty, and the two ends match in either
        // order, so callers need not know which point the segment stores first.
        const ClConstraintList* list =
            ClConstraintManager::getConstraintListByTypeAndSim(ClConstraintManager::eSegmentLength, simulationId);
        for (ClConstraintInstance* i = list != nullptr ? list->mpFirst : nullptr; i != nullptr; i = i->mpNext)
        {
            auto* s = static_cast<ClSegmentLengthConstraint*>(i);
            if ((s->mpPoint == a && s->mpOtherPoint == b) || (s->mpPoint == b && s->mpOtherPoint == a))
            {
                return s;
            }
        }
        return nullptr;
    }

    // A deque leaves its existing elements in place on push_back, so references and pointers to
    // earlier records hold while more simulations are added. The records go away only with the
    // fixture.
    std::deque<std::vector<uint8_t>> mRecords;
    float mSavedHalfFrame = 0.0f;
};

// Three points along x, 2 apart, joined by segments, drawn as one string.
SimulationWriter strand(float width = 0.1f)
{
    // Without gravity, and with rest lengths equal to the spacing, the strand starts at rest. At
    // 0.5 texture units per unit of length its string has the coordinates 0, 1 and 2, which the
    // cut tests build on.
    SimulationWriter w;
    w.gravity(0.0f)
        .point({id(0, 0), ClVector3d(0, 0, 0)})
        .point({id(0, 1), ClVector3d(2, 0, 0)})
        .point({id(0, 2), ClVector3d(4, 0, 0)})
        .segment(id(0, 0), id(0, 1), 2.0f)
        .segment(id(0, 1), id(0, 2), 2.0f)
        .drawString(3, 0.5f, width, {id(0, 0), id(0, 1), id(0, 2)});
    return w;
}

// The texture coordinates of each string of the simulation, newest string first.
std::vector<std::vector<float>> strings(int simulationId)
{
    // A simulation without a string header gives an empty result. Each call also compares the
    // number of linked entries with the count stored in the string, so every test that reads
    // strings checks that the two agree after splits and frees.
    std::vector<std::vector<float>> out;
    const ClSimulationRenderer::ClDrawStringHeader* h = ClSimulationRenderer::findHeader(simulationId);
    for (const ClSimulationRenderer::ClString* s = h != nullptr ? h->mpFirstString : nullptr; s != nullptr;
         s = s->mpNext)
    {
        std::vector<float> coordinates;
        for (const ClSimulationRenderer::ClStringPointEntry* e = s->mpFirst; e != nullptr; e = e->mpNext)
        {
            coordinates.push_back(e->mTextureCoordinate);
        }
        EXPECT_EQ(static_cast<int>(coordinates.size()), s->mPointCount);
        out.push_back(coordinates);
    }
    return out;
}
} // namespace

TEST_F(SimulationTest, PoolsHandOutIdsAndRefuseWhenFull)
{
    SimulationWriter w;
    w.point({id(0, 0), ClVector3d(0, 0, 0)});
    std::vector<int> ids;
    // A character id is 0x10000 plus its slot, so eight adds give 0x10000 to 0x10007. Each record
    // has one point, which takes the shared pool of 128 down to 120.
    for (int i = 0; i < 8; ++i)
    {
        ids.push_back(add(scCharacter, w));
        EXPECT_EQ(ids.back(), 0x10000 + i);
        EXPECT_TRUE(sim(ids.back())->isInitialized());
    }
    EXPECT_EQ(add(scCharacter, w), -1);
    EXPECT_EQ(ClSimulationManager::getSimulationCount(scCharacter), 8);
    EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128 - 8);

    // Freeing a slot in the middle shows that ids are reused and not counted upwards: 0x10002
    // returns its point to the pool and is then the next id handed out.
    ClSimulationManager::removeSimulation(0x10002);
    EXPECT_FALSE(sim(0x10002)->isInitialized());
    EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128 - 7);
    EXPECT_EQ(add(scCharacter, w), 0x10002);

    // The generic pool has a single slot, with id 0, and it is unaffected by the character pool
    // being full. Type 2 has no pool, so -1 comes back even with a null record.
    EXPECT_EQ(add(scGeneric, w), 0);
    EXPECT_EQ(add(scGeneric, w), -1);
    EXPECT_EQ(ClSimulationManager::addSimulation(2, nullptr, 0, nullptr), -1);

    // Ids naming no active simulation change nothing.
    for (int unknown : {-1, 0x10008, 0x20000, 7})
    {
        ClSimulationManager::removeSimulation(unknown);
    }
    EXPECT_EQ(ClSimulationManager::getSimulationCount(scCharacter), 8);
    EXPECT_EQ(ClSimulationManager::getSimulationCount(scGeneric), 1);
    EXPECT_EQ(ClSimulationManager::getSimulationById(0x10008), nullptr);
    EXPECT_EQ(ClSimulationManager::getSimulationById(1), nullptr);
    // Id 0 names an active simulation here, but a generic one, so the character lookup must give
    // null instead of an object of the wrong class.
    EXPECT_EQ(ClSimulationManager::getCharacterSimulationById(0), nullptr);
    EXPECT_NE(ClSimulationManager::getCharacterSimulationById(0x10007), nullptr);
}

TEST_F(SimulationTest, AddAndRemoveInEitherOrderKeepListsConsistent)
{
    SimulationWriter w;
    w.point({id(0, 0), ClVector3d(0, 0, 0)});
    // The active list is linked, so unlinking its head and unlinking a later element take
    // different paths. Removing the first added and then the second, and the reverse, covers both.
    for (bool firstFirst : {true, false})
    {
        SCOPED_TRACE(firstFirst);
        const int a = add(scCharacter, w);
        const int b = add(scCharacter, w);
        ClSimulationManager::removeSimulation(firstFirst ? a : b);
        // The same id is removed a second time on purpose. The count must stay at 1 and the other
        // simulation must remain the head of the active list.
        ClSimulationManager::removeSimulation(firstFirst ? a : b);
        EXPECT_EQ(ClSimulationManager::getSimulationCount(scCharacter), 1);
        EXPECT_EQ(ClSimulationManager::getActiveSimulations(scCharacter), sim(firstFirst ? b : a));
        ClSimulationManager::removeSimulation(firstFirst ? b : a);
        EXPECT_EQ(ClSimulationManager::getActiveSimulations(scCharacter), nullptr);
        EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128);
        // The slot freed last is handed out first.
        EXPECT_EQ(add(scCharacter, w), firstFirst ? b : a);
        // One simulation is still active from the add above. Starting over frees it, so that the
        // second pass begins with the same empty pools as the first.
        ClSimulationManager::initialize();
    }
}

TEST_F(SimulationTest, TickIntegratesThenRelaxesThenDropsFrameForces)
{
    SimulationWriter w;
    w.gravity(10.0f)
        .point({id(0, 0), ClVector3d(0, 0, 0)})
        .point({id(0, 1), ClVector3d(3, 0, 0)})
        .segment(id(0, 0), id(0, 1), 1.0f);
    const int s = add(scGeneric, w);
    ClControlPoint* a = pointOf(s, id(0, 0));
    ClControlPoint* b = pointOf(s, id(0, 1));

    // dt 0: nothing integrates or relaxes, one-frame forces still go.
    ClFrameForceApplier* frame = ClForceManager::smaFrameForcePool.take();
    ASSERT_NE(frame, nullptr);
    // The step takes the same path as any other tick but must leave the stretched segment at 3.
    // Only the applier taken from the pool above disappears, so clearing one-frame forces does not
    // depend on dt.
    ClSimulationManager::tick(0.0f);
    EXPECT_EQ(ClForceManager::smaFrameForcePool.mpActiveRoot, nullptr);
    EXPECT_FLOAT_EQ(distance(a, b), 3.0f);
    EXPECT_FLOAT_EQ(a->mCurrentPosition.z, 0.0f);

    // Paused: not integrated, but its segment is still relaxed (stiffness 0: whole).
    sim(s)->mbPaused = true;
    ClSimulationManager::tick(0.01f);
    EXPECT_FLOAT_EQ(a->mCurrentPosition.z, 0.0f);
    EXPECT_NEAR(distance(a, b), 1.0f, 1e-6f);

    sim(s)->mbPaused = false;
    // Gravity acts along z and the segment lies along x, so z shows the integration alone: 10 *
    // 0.01 * 0.01 = 0.001 downwards. Both points fall by the same amount, and the length stays 1.
    ClSimulationManager::tick(0.01f);
    // Gravity g with weight g/32.7 alone gives m g: one step of 0.01 s from rest.
    EXPECT_NEAR(a->mCurrentPosition.z, -10.0f * 0.0001f, 1e-7f);
    EXPECT_NEAR(distance(a, b), 1.0f, 1e-6f);
}

TEST_F(SimulationTest, PendulumGoldenPositions)
{
    // A point hanging sideways from a static anchor on a rigid segment of length 1.
    SimulationWriter w;
    // The bob's entry names mass 2 and a last value of 0.99 explicitly, while the anchored point
    // keeps the writer's defaults. The expected numbers below hold for exactly these values.
    w.gravity(9.8f)
        .point({id(0, 0), ClVector3d(0, 0, 0)})
        .point({id(0, 1), ClVector3d(1, 0, 0), 2.0f, 0.0f, 0.99f})
        .segment(id(0, 0), id(0, 1), 1.0f)
        .anchor(id(0, 0), ClVector3d(0, 0, 0));
    const int s = add(scGeneric, w);
    ClMatrix identity;
    identity.loadIdentity();
    ClMatrix placed = identity;
    placed.translate(5, 0, 2);
    // The record places the anchor at the origin and the teleport moves the whole simulation by
    // (5, 0, 2). The anchor must follow the matrix, or it would pull its end back to the origin
    // during the ticks.
    ClSimulationManager::teleportSimulation(s, identity, placed, false);
    for (int i = 0; i < 30; ++i)
    {
        ClSimulationManager::tick(1.0f / 60.0f);
    }
    const ClControlPoint* bob = pointOf(s, id(0, 1));
    expectVector(pointOf(s, id(0, 0))->mCurrentPosition, ClVector3d(5, 0, 2), "anchor");
    // The anchor pulls its end back after each pass: the length is near, not at, rest.
    EXPECT_NEAR(distance(pointOf(s, id(0, 0)), bob), 1.0f, 1e-3f);
    // Thirty steps of 1/60 s make half a second. Relative to the anchor the bob is at (0.917174,
    // -0.399205) in x and z, a length of about 1.0003, which fits the tolerance above. The exact
    // digits depend on the step size and on the order of integration and relaxation, so a change
    // to either moves them.
    expectVector(bob->mCurrentPosition, ClVector3d(5.917174f, 0.0f, 1.600795f), "bob after 30 ticks");
}

TEST_F(SimulationTest, CharacterStripsOrderAndAppliers)
{
    SimulationWriter w;
    // Strip 0 given out of order, strip 1 a single point, strip 2 with a slack root.
    w.point({id(0, 2), ClVector3d(0, 0, -2), 1.0f, 0.5f})
        .point({id(0, 0), ClVector3d(0, 0, 0), 1.0f, 0.5f, 1.0f, -1, true, ClVector3d(0, 0, -1)})
        .point({id(1, 0), ClVector3d(1, 0, 0), 1.0f, 0.5f})
        .point({id(0, 1), ClVector3d(0, 0, -1), 1.0f, 0.5f})
        .point({id(2, 0), ClVector3d(2, 0, 0), 1.0f, 0.0f})
        .point({id(2, 1), ClVector3d(2, 0, -1), 1.0f, 0.5f})
        .point({id(2, 2), ClVector3d(2, 0, -2), 1.0f, 0.5f});
    const int s = add(scCharacter, w);
    ClCharacterSimulation* c = ClSimulationManager::getCharacterSimulationById(s);
    ASSERT_TRUE(c->isInitialized());
    ASSERT_EQ(c->getStripCount(), 3);
    EXPECT_EQ(c->getStripRootByIndex(-1), nullptr);
    EXPECT_EQ(c->getStripRootByIndex(3), nullptr);
    std::vector<int> order;
    // The points of strip 0 were written in the order 2, 0, 1. The nodes must come out by place,
    // because the root and the neighbours that the appliers use follow from this chain.
    for (const auto* n = c->getStripRootByIndex(0); n != nullptr; n = n->mpNext)
    {
        order.push_back(n->mpPoint->mInitializationId);
    }
    EXPECT_EQ(order, (std::vector<int>{id(0, 0), id(0, 1), id(0, 2)}));
    // The direction comes from the root point's own entry. Strip 2 gives none for its root, and
    // the zero vector stands for that.
    EXPECT_EQ(c->getStripRootDirection(0), ClVector3d(0, 0, -1));
    EXPECT_EQ(c->getStripRootDirection(2), ClVector3d(0, 0, 0));
    // springConstant() was not called on the writer, so 0.5 is what a record holds without it.
    EXPECT_EQ(c->mSpringConstant, 0.5f);

    struct Case
    {
        int point;
        bool root;
        bool rigidity;
    };
    // The root applier belongs to the second point of a strip and the rigidity applier to the
    // third, so a strip of one point has neither. Strip 2 differs in its root, written with 0.0
    // where the others have 0.5 and without a direction: its second point gets no root force,
    // while its third still gets rigidity.
    const Case cases[] = {
        {id(0, 0), false, false}, {id(0, 1), true, false},  {id(0, 2), false, true}, {id(1, 0), false, false},
        {id(2, 0), false, false}, {id(2, 1), false, false}, {id(2, 2), false, true},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.point);
        EXPECT_EQ(pointOf(s, k.point)->mpRootForce != nullptr, k.root);
        EXPECT_EQ(pointOf(s, k.point)->mpRigidityForce != nullptr, k.rigidity);
    }
}

TEST_F(SimulationTest, CharacterStrandGoldenPositions)
{
    // A pinned strand of three that its appliers hold out sideways against
    // gravity; segments stiff enough to be restored whole.
    SimulationWriter w;
    w.gravity(32.7f)
        .springConstant(3000.0f)
        .point({id(0, 0), ClVector3d(0, 0, 0), 1.0f, 1.0f, 0.9f, -1, true, ClVector3d(1, 0, 0)})
        .point({id(0, 1), ClVector3d(0.5f, 0, 0), 1.0f, 0.5f, 0.9f})
        .point({id(0, 2), ClVector3d(1.0f, 0, 0), 1.0f, 0.5f, 0.9f})
        .segment(id(0, 0), id(0, 1), 0.5f)
        .segment(id(0, 1), id(0, 2), 0.5f)
        .anchor(id(0, 0), ClVector3d(0, 0, 0));
    const int s = add(scCharacter, w);
    // Twenty steps of 1/60 s make a third of a second. Undamped free fall at 32.7 would cover
    // about 1.8 in that time, so a tip only 0.122 below its start shows the appliers carrying the
    // strand. Both segments end at about 0.506 against a rest length of 0.5.
    for (int i = 0; i < 20; ++i)
    {
        ClSimulationManager::tick(1.0f / 60.0f);
    }
    expectVector(pointOf(s, id(0, 1))->mCurrentPosition, ClVector3d(0.5039408f, 0, -0.0495295f),
                 "middle after 20 ticks");
    expectVector(pointOf(s, id(0, 2))->mCurrentPosition, ClVector3d(1.0050895f, 0, -0.1220049f), "tip after 20 ticks");
}

TEST_F(SimulationTest, CharacterLimitsAreCheckedAgainstTheData)
{
    struct Case
    {
        const char* name;
        int strips;
        int pointsPerStrip;
        int expectedPoints;
    };
    // Both cases exceed one limit by exactly one point. 17 strips of one point keep 16 points, and
    // 49 points in one strip keep 48, so a single skipped point gives a single log line in each.
    const Case cases[] = {
        {"17 strips", 17, 1, 16},
        {"49 points in one strip", 1, 49, 48},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        ClDevConsole::reset();
        SimulationWriter w;
        for (int strip = 0; strip < k.strips; ++strip)
        {
            for (int place = 0; place < k.pointsPerStrip; ++place)
            {
                w.point({id(strip, place), ClVector3d(float(strip), 0, -float(place))});
            }
        }
        const int s = add(scCharacter, w);
        // Going past a limit drops the excess but does not refuse the record, unlike damaged data.
        // The simulation runs with the points that fit.
        EXPECT_TRUE(sim(s)->isInitialized());
        EXPECT_EQ(sim(s)->mControlPointCount, k.expectedPoints);
        EXPECT_EQ(logCount("past 16 strips or 48 points, skipped"), 1) << lastLogLine();
        ClSimulationManager::removeSimulation(s);
        // All 128 points are free again, so the skipped one did not take a pool entry that removal
        // would miss.
        EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128);
    }
}

TEST_F(SimulationTest, BadRecordsAreRefused)
{
    SimulationWriter w = strand();
    // One valid image serves as the base for all damaged ones. The writer notes the offsets of its
    // sections in mOffsets while writing, so they can be read only after this call.
    const std::vector<uint8_t> good = w.write(false);
    const uint32_t points = w.mOffsets.at("points");
    const uint32_t constraints = w.mOffsets.at("constraints");
    const uint32_t stringsAt = w.mOffsets.at("strings");
    struct Case
    {
        const char* name;
        uint32_t size;
        uint32_t field;
        uint32_t value;
        const char* log;
    };
    // The first three cases pass a smaller size while the buffer stays whole; the last four pass
    // the full size and overwrite one word. In a draw string entry, the word at 12 is the number
    // of points and the word at 16 locates their ids, as the log texts show. Cutting at
    // constraints + 40 leaves the first constraint record inside and puts record 1 outside.
    const Case cases[] = {
        {"header cut off", 40, 0, 1, "header lies outside"},
        {"points cut off", points + 100, 0, 1, "3 control points do not fit"},
        {"constraint cut off", constraints + 40, 0, 1, "constraint record 1 of type 0 lies outside"},
        {"negative count", uint32_t(good.size()), 12, 0xFFFFFFFFu, "negative count"},
        {"cuts past the end", uint32_t(good.size()), 28, 1000, "1000 cuts do not fit"},
        {"string ids outside", uint32_t(good.size()), stringsAt + 16, 0x1000, "draw string 0: 3 point ids"},
        {"string of -1 points", uint32_t(good.size()), stringsAt + 12, 0xFFFFFFFFu, "draw string 0: -1 point ids"},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        ClDevConsole::reset();
        std::vector<uint8_t> bad = good;
        // The record is big-endian, so the damage has to be written in that order whatever the
        // host uses.
        QzWriteBE32(bad.data() + k.field, k.value);
        const int s = ClSimulationManager::addSimulation(
            scGeneric, reinterpret_cast<const ClSimulationHeader*>(bad.data()), k.size, nullptr);
        // A bad record still takes the slot and returns its id; -1 is for a missing pool or a full
        // one. A caller has to ask isInitialized() and remove the simulation itself.
        EXPECT_EQ(s, 0);
        EXPECT_FALSE(sim(s)->isInitialized());
        // Nothing may be left from a refused record, not even from the sections before the damaged
        // one. The case with the bad second constraint therefore also ends with no points and no
        // first segment.
        EXPECT_EQ(sim(s)->mControlPointCount, 0);
        EXPECT_EQ(ClConstraintManager::getInUseCount(ClConstraintManager::eSegmentLength), 0);
        EXPECT_EQ(logCount(k.log), 1) << lastLogLine();
        // The single generic slot has to be freed here, or the next case would get -1 instead of
        // 0. It also happens before the local buffer is destroyed.
        ClSimulationManager::removeSimulation(s);
    }

    // A constraint of a type the simulation does not know ends the
    // initialization; what was made stays until removal.
    SimulationWriter unknown;
    unknown.point({id(0, 0), ClVector3d(0, 0, 0)}).point({id(0, 1), ClVector3d(1, 0, 0)});
    // The unknown type 7 stands between two equal segments. One segment in use afterwards shows
    // that the first was made and that reading stopped before the second.
    unknown.segment(id(0, 0), id(0, 1), 1.0f).rawConstraint(7).segment(id(0, 0), id(0, 1), 1.0f);
    const int s = add(scCharacter, unknown);
    EXPECT_EQ(s, 0x10000);
    EXPECT_FALSE(sim(s)->isInitialized());
    EXPECT_EQ(sim(s)->mControlPointCount, 2);
    EXPECT_EQ(ClConstraintManager::getInUseCount(ClConstraintManager::eSegmentLength), 1);
    ClSimulationManager::removeSimulation(s);
    EXPECT_EQ(ClConstraintManager::getInUseCount(ClConstraintManager::eSegmentLength), 0);
    EXPECT_EQ(ClControlPointPool::getFreePointsCount(), 128);

    // The generic simulation takes no bone attachments.
    SimulationWriter bone;
    bone.point({id(0, 0), ClVector3d(0, 0, 0)}).boneAttachment(id(0, 0), 1);
    const int g = add(scGeneric, bone);
    EXPECT_FALSE(sim(g)->isInitialized());
}

TEST_F(SimulationTest, ConstraintsNamingMissingPointsAreSkipped)
{
    SimulationWriter w;
    // The four constraints cover a missing second end, a segment from a point to itself, an anchor
    // and a bone attachment with unknown points. Each is skipped with its own log line and the
    // simulation still initializes, whereas an unknown constraint type ends initialization.
    w.point({id(0, 0), ClVector3d(0, 0, 0)})
        .segment(id(0, 0), id(0, 9), 1.0f)
        .segment(id(0, 0), id(0, 0), 1.0f)
        .anchor(id(3, 3), ClVector3d(0, 0, 0))
        .boneAttachment(id(4, 4), 1);
    const int s = add(scCharacter, w);
    EXPECT_TRUE(sim(s)->isInitialized());
    for (int type = 0; type < ClConstraintManager::eTypeCount; ++type)
    {
        EXPECT_EQ(ClConstraintManager::getInUseCount(type), 0) << type;
    }
    EXPECT_EQ(logCount("names no"), 4);
}

TEST_F(SimulationTest, BoneAttachedRootHoldsItsStripThroughTeleports)
{
    SimulationWriter w;
    w.point({id(0, 1), ClVector3d(0, 0, -1)})
        .point({id(0, 0), ClVector3d(0, 0, 0)})
        .point({id(1, 0), ClVector3d(1, 0, 0)})
        .point({id(1, 1), ClVector3d(1, 0, -1)})
        .boneAttachment(id(0, 0), 2)
        .boneAttachment(id(1, 1), 2);
    // Attaching the first point of strip 0 holds (0, 1) as well, even though that point was
    // written before its root. The attachment on (1, 1) does not reach its neighbour, since (1, 1)
    // is not a root.
    const int s = add(scCharacter, w);
    for (int p : {id(0, 0), id(0, 1), id(1, 1)})
    {
        EXPECT_NE(pointOf(s, p)->mpBoneAttachmentConstraint, nullptr) << p;
    }
    // Not the root: only the point itself is held.
    EXPECT_EQ(pointOf(s, id(1, 0))->mpBoneAttachmentConstraint, nullptr);

    // Every point is shifted off its data pose, so the teleport below can be seen to reset the
    // held points and to keep the shift of the loose one.
    for (ClControlPoint* p = sim(s)->mpControlPoints; p != nullptr; p = p->mpNext)
    {
        p->mCurrentPosition = p->mCurrentPosition + ClVector3d(0.3f, 0.2f, 0.1f);
    }
    ClMatrix identity;
    identity.loadIdentity();
    ClMatrix moved;
    moved.loadIdentity();
    moved.rotateZ(static_cast<float>(M_PI) / 2);
    moved.translate(10, 0, 0);
    ClSimulationManager::teleportSimulation(s, identity, moved, true);
    expectVector(pointOf(s, id(0, 1))->mCurrentPosition, ClVector3d(10, 0, -1), "strip 0 back in its data pose");
    expectVector(pointOf(s, id(0, 0))->mCurrentPosition, ClVector3d(10, 0, 0), "strip 0 root");
    // The quarter turn maps x to y and y to -x, and the translation follows: (1.3, 0.2, 0.1)
    // becomes (-0.2, 1.3, 0.1) and then (9.8, 1.3, 0.1). The shift from the loop survives, while
    // strip 0 has lost it.
    expectVector(pointOf(s, id(1, 0))->mCurrentPosition, moved.transform4x3(ClVector3d(1.3f, 0.2f, 0.1f)),
                 "loose point carried along");
    // Held and loose points alike must end with equal positions, so that the jump leaves no
    // difference that could be taken for motion in the next tick.
    for (ClControlPoint* p = sim(s)->mpControlPoints; p != nullptr; p = p->mpNext)
    {
        EXPECT_EQ(p->mPreviousPosition, p->mCurrentPosition);
    }
    EXPECT_EQ(sim(s)->mMatrix, moved);
    // Unknown ids are ignored.
    ClSimulationManager::teleportSimulation(0x10009, identity, identity, true);
}

TEST_F(SimulationTest, CharacterStrandsCollideWithTheActorsSpheres)
{
    SimulationWriter w;
    w.gravity(0.0f)
        .sphereGroup(4)
        .point({id(0, 0), ClVector3d(-2, 0, 0.5f)})
        .point({id(0, 1), ClVector3d(2, 0, 0.5f)})
        .segment(id(0, 0), id(0, 1), 4.0f);
    ClRuvoActor actor;
    // The segment passes 0.5 above the centre of this unit sphere, while its ends are about 2.06
    // away from it. Only a test of the whole segment finds the contact. The second sphere, with
    // radius 3, would contain both ends, so using the wrong group would change the result.
    giveSphere(actor, 4, 1.0f);
    giveSphere(actor, 5, 3.0f);

    const int s = add(scCharacter, w, &actor);
    const ClCharacterSimulation* c = ClSimulationManager::getCharacterSimulationById(s);
    ASSERT_EQ(c->mCollisionConstraintCount, 1);
    const auto* collision =
        static_cast<ClCollisionConstraint*>(ClConstraintManager::getConstraintById(c->maCollisionConstraintIds[0]));
    EXPECT_EQ(collision->mSphereCount, 1); // only the sphere of the record's group
    // The segment is 0.5 deep in the sphere, so both ends rise from z 0.5 to 1.0. Equal shifts
    // keep the length at 4, and the segment constraint has nothing to correct afterwards.
    ClSimulationManager::tick(0.01f);
    // Pushed out as a whole: both ends by the same vector, onto the sphere.
    EXPECT_NEAR(pointOf(s, id(0, 0))->mCurrentPosition.z, 1.0f, 1e-5f);
    EXPECT_NEAR(pointOf(s, id(0, 1))->mCurrentPosition.z, 1.0f, 1e-5f);

    ClSimulationManager::removeSimulation(s);
    EXPECT_EQ(ClConstraintManager::getInUseCount(ClConstraintManager::eCollision), 0);

    // No sphere of the group, or no actor: no collision constraint.
    w.sphereGroup(6);
    EXPECT_EQ(ClSimulationManager::getCharacterSimulationById(add(scCharacter, w, &actor))->mCollisionConstraintCount,
              0);
    EXPECT_EQ(ClSimulationManager::getCharacterSimulationById(add(scCharacter, w))->mCollisionConstraintCount, 0);
    // The spheres must go while the actor and its table still exist; removing the simulations does
    // not do it.
    actor.clearAllCollisionSpheres();
}

TEST_F(SimulationTest, DrawStringsCarryTextureCoordinates)
{
    SimulationWriter w;
    w.point({id(0, 0), ClVector3d(0, 0, 0)})
        .point({id(0, 1), ClVector3d(0, 1, 0)})
        .point({id(0, 2), ClVector3d(0, 2, 0)})
        .drawString(2, 0.5f, 0.1f, {id(0, 0), id(0, 1), id(0, 2)})
        .drawString(2, 0.5f, 0.1f, {id(0, 2), id(7, 7), id(0, 0)});
    const int s = add(scGeneric, w);
    // The unknown id is left out.
    EXPECT_EQ(strings(s), (std::vector<std::vector<float>>{{0.0f, 1.0f}, {0.0f, 0.5f, 1.0f}}));
    const auto* h = ClSimulationRenderer::findHeader(s);
    EXPECT_EQ(h->mTextureIndex, 2u);
    EXPECT_EQ(h->mWidth, 0.1f);

    ClControlPoint* a = pointOf(s, id(0, 1));
    ClControlPoint* b = pointOf(s, id(0, 2));
    ClControlPoint n1;
    ClControlPoint n2;
    // The two points must follow each other in the order the string holds them. Here b comes
    // before a, which matches neither string, so nothing is split; the next call fails because its
    // simulation has no strings.
    EXPECT_FALSE(ClSimulationRenderer::splitDrawString(s, 1, b, false, a, false, &n1, &n2, 0.25f));
    EXPECT_FALSE(ClSimulationRenderer::splitDrawString(0x10003, 1, a, false, b, false, &n1, &n2, 0.25f));
    EXPECT_EQ(ClSimulationRenderer::getStringsInUse(), 2);
    // The cut lies a quarter of the way from a (0.5) to b (1.0), at 0.5 + 0.25 * 0.5 = 0.625. The
    // old string now ends in n1 at that coordinate and a new one starts with n2 at the same
    // coordinate, so the texture continues across the cut.
    ASSERT_TRUE(ClSimulationRenderer::splitDrawString(s, 1, a, false, b, false, &n1, &n2, 0.25f));
    EXPECT_EQ(strings(s), (std::vector<std::vector<float>>{{0.625f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f, 0.625f}}));

    // Freeing a sub-object frees only its strings; the simulation frees its header too.
    ClSimulationRenderer::splitDrawString(s, 1, pointOf(s, id(0, 0)), true, a, false, nullptr, nullptr, 0.5f);
    const_cast<ClSimulationRenderer::ClString*>(h->mpFirstString)->mSubObjectId = 3;
    ClSimulationRenderer::freeSimulationSubObject(s, 3);
    EXPECT_EQ(strings(s), (std::vector<std::vector<float>>{{0.625f, 1.0f}, {0.0f, 1.0f}}));
    ClSimulationManager::removeSimulation(s);
    EXPECT_EQ(ClSimulationRenderer::findHeader(s), nullptr);
    EXPECT_EQ(ClSimulationRenderer::getHeadersInUse(), 0);
    EXPECT_EQ(ClSimulationRenderer::getStringsInUse(), 0);
    EXPECT_EQ(ClSimulationRenderer::getPointsInUse(), 0);
}

TEST_F(SimulationTest, FullStringPoolsDropWithALogLine)
{
    SimulationWriter w;
    w.point({id(0, 0), ClVector3d(0, 0, 0)}).point({id(0, 1), ClVector3d(0, 1, 0)});
    // 65 strings of two points use up the 64 strings while only 128 of the 256 point entries are
    // taken, so the log line comes from the string limit and not from the point limit.
    for (int i = 0; i < 65; ++i)
    {
        w.drawString(0, 1.0f, 0.1f, {id(0, 0), id(0, 1)});
    }
    const int s = add(scGeneric, w);
    EXPECT_EQ(ClSimulationRenderer::getStringsInUse(), 64);
    EXPECT_EQ(ClSimulationRenderer::getPointsInUse(), 128);
    EXPECT_EQ(logCount("all 64 strings in use"), 1);
    // The removal frees the only generic slot and all string entries. The next part counts on an
    // empty point pool to reach exactly 256.
    ClSimulationManager::removeSimulation(s);

    SimulationWriter longString;
    longString.point({id(0, 0), ClVector3d(0, 0, 0)}).point({id(0, 1), ClVector3d(0, 1, 0)});
    std::vector<int> ids;
    for (int i = 0; i < 300; ++i)
    {
        // The ids alternate between two points, so a string may name the same point many times.
        // 300 ids need 300 entries, which exhausts that pool without needing more control points.
        ids.push_back(id(0, i & 1));
    }
    longString.drawString(0, 1.0f, 0.1f, ids);
    const int t = add(scGeneric, longString);
    EXPECT_EQ(ClSimulationRenderer::findHeader(t)->mpFirstString->mPointCount, 256);
    EXPECT_EQ(logCount("all 256 string points in use, string cut short"), 1);
    EXPECT_EQ(ClSimulationRenderer::getStringPointEntry(), nullptr);
}

TEST_F(SimulationTest, GenericCuts)
{
    struct Case
    {
        const char* name;
        float t;
        int newPoints;
        float restA; // of the segment left on A's side, 0 when released
        float restB; // of the new segment on B's side, 0 when none
        bool aKept;
        std::vector<std::vector<float>> strings;
    };
    // The segment is 2 long, so t splits it into 2t and 2 - 2t. At 0.5 both halves of 1.0 stay. At
    // 0.05 the piece at A would be 0.1 long, so A is released and one new point carries the other
    // 1.9; 0.95 mirrors this at B, whose string then starts at B itself. The texture coordinate at
    // the cut equals t, because the first segment spans 0 to 1.
    const Case cases[] = {
        {"middle", 0.5f, 2, 1.0f, 1.0f, true, {{0.5f, 1.0f, 2.0f}, {0.0f, 0.5f}}},
        {"near A", 0.05f, 1, 0.0f, 1.9f, false, {{0.05f, 1.0f, 2.0f}}},
        {"near B", 0.95f, 1, 1.9f, 0.0f, true, {{1.0f, 2.0f}, {0.0f, 0.95f}}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        // Each case needs the single generic slot and sub-object ids that start again at 1, which
        // the check on cut() relies on.
        ClSimulationManager::initialize();
        const int s = add(scGeneric, strand());
        ClControlPoint* a = pointOf(s, id(0, 0));
        ClControlPoint* b = pointOf(s, id(0, 1));
        const ClSegmentLengthConstraint* c = segmentBetween(s, a, b);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->mStiffness, 0.0f);
        // The id is copied before the cut, since the cut changes or releases the constraint behind
        // c. When A stays, its shortened segment is the same constraint and keeps this id.
        const int segmentId = c->mId;
        EXPECT_EQ(sim(s)->cut(segmentId, k.t), 1);
        // The counts are 3 + 2 = 5 for the middle cut, 3 + 1 - 1 = 3 near A and 3 + 1 = 4 near B.
        EXPECT_EQ(sim(s)->mControlPointCount, 3 + k.newPoints - (k.aKept ? 0 : 1));

        // New points go to the front of the list. With two of them the one on B's side is at 0 and
        // the one on A's side at 1; when B's side gets none, the one on A's side is at 0.
        ClControlPoint* n1 = k.aKept && k.restA > 0.0f ? sim(s)->getNthControlPoint(k.restB > 0.0f ? 1 : 0) : nullptr;
        if (k.aKept)
        {
            ASSERT_NE(n1, nullptr);
            const ClSegmentLengthConstraint* left = segmentBetween(s, a, n1);
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->mId, segmentId);
            EXPECT_FLOAT_EQ(left->mRestLength, k.restA);
            expectVector(n1->mCurrentPosition, ClVector3d(2 * k.t, 0, 0), "N1 at the cut");
            EXPECT_EQ(segmentBetween(s, a, b), nullptr);
        }
        else
        {
            EXPECT_EQ(sim(s)->getControlPointByInitializationId(id(0, 0)), nullptr);
        }
        if (k.restB > 0.0f)
        {
            ClControlPoint* n2 = sim(s)->getNthControlPoint(0);
            const ClSegmentLengthConstraint* right = segmentBetween(s, n2, b);
            ASSERT_NE(right, nullptr);
            EXPECT_FLOAT_EQ(right->mRestLength, k.restB);
            EXPECT_EQ(right->mParameterId, -1);
        }
        EXPECT_EQ(strings(s), k.strings);
        // The next cut gives the next sub-object id.
        EXPECT_EQ(sim(s)->cut(segmentBetween(s, b, pointOf(s, id(0, 2)))->mId, 0.5f), 2);
        for (ClControlPoint* p = sim(s)->mpControlPoints; p != nullptr; p = p->mpNext)
        {
            EXPECT_TRUE(finite(p->mCurrentPosition));
        }
    }
}

TEST_F(SimulationTest, CutsThatFindNoStringOrNoSegment)
{
    SimulationWriter w = strand();
    const int s = add(scGeneric, w);
    // Not a segment, a free segment, and one of another simulation.
    EXPECT_EQ(sim(s)->cut(1 << 16, 0.5f), -1);
    EXPECT_EQ(sim(s)->cut(400, 0.5f), -1);
    SimulationWriter other;
    other.point({id(0, 0), ClVector3d(0, 0, 0)}).point({id(0, 1), ClVector3d(1, 0, 0)});
    other.segment(id(0, 0), id(0, 1), 1.0f);
    // A character simulation owns this segment. The generic one must not cut it, and the owner
    // itself also answers -1, as character simulations do not support cutting.
    const int c = add(scCharacter, other);
    const int foreign = segmentBetween(c, pointOf(c, id(0, 0)), pointOf(c, id(0, 1)))->mId;
    EXPECT_EQ(sim(s)->cut(foreign, 0.5f), -1);
    EXPECT_EQ(sim(c)->cut(foreign, 0.5f), -1);
    EXPECT_EQ(sim(s)->mControlPointCount, 3);

    // A simulation without strings cuts its points yet reports -1.
    ClSimulationManager::removeSimulation(s);
    SimulationWriter bare;
    bare.point({id(0, 0), ClVector3d(0, 0, 0)}).point({id(0, 1), ClVector3d(2, 0, 0)});
    bare.segment(id(0, 0), id(0, 1), 2.0f);
    const int g = add(scGeneric, bare);
    EXPECT_EQ(sim(g)->cut(segmentBetween(g, pointOf(g, id(0, 0)), pointOf(g, id(0, 1)))->mId, 0.5f), -1);
    EXPECT_EQ(sim(g)->mControlPointCount, 4);
}

TEST_F(SimulationTest, DegenerateRecordsGiveNoNaN)
{
    SimulationWriter w;
    // All points coincide, so no segment has a direction to normalize, and two of them have a rest
    // length of 1 they cannot reach. Masses of 0 and -1, a negative spring constant and a string
    // width of 0 add further values that could lead to a division by zero.
    w.gravity(9.8f)
        .springConstant(-3.0f)
        .point({id(0, 0), ClVector3d(0, 0, 0), 0.0f, 1.0f})
        .point({id(0, 1), ClVector3d(0, 0, 0), 0.0f, 1.0f})
        .point({id(0, 2), ClVector3d(0, 0, 0), 1.0f, 1.0f})
        .point({id(0, 3), ClVector3d(0, 0, 0), -1.0f, 1.0f})
        .segment(id(0, 0), id(0, 1), 0.0f)
        .segment(id(0, 1), id(0, 2), 1.0f)
        .segment(id(0, 2), id(0, 3), 1.0f)
        .sphere(0, 0.5f, 1, ClVector3d(0, 0, 0))
        .drawString(0, 1.0f, 0.0f, {id(0, 0), id(0, 1), id(0, 2)});
    mRecords.push_back(w.write());
    ClRuvoActor actor;
    giveSphere(actor, 1, 0.5f);
    const int s = addRecord(scCharacter, mRecords.back(), &actor);
    // The same content is written again in the generic layout, since one byte image cannot serve
    // both types.
    mRecords.push_back(w.write(false));
    const int g = addRecord(scGeneric, mRecords.back());
    // Every third tick, starting with the first, has dt 0: seven of the twenty. This mixes steps
    // without any time into steps of 0.02.
    for (int i = 0; i < 20; ++i)
    {
        ClSimulationManager::tick(i % 3 == 0 ? 0.0f : 0.02f);
    }
    // A cut at 0 lies exactly on the first end of a segment that may have no length at all. It
    // still counts as a cut and gives sub-object 1.
    EXPECT_EQ(sim(g)->cut(segmentBetween(g, pointOf(g, id(0, 1)), pointOf(g, id(0, 2)))->mId, 0.0f), 1);
    ClSimulationManager::tick(0.02f);
    for (int simulation : {s, g})
    {
        for (const ClControlPoint* p = sim(simulation)->mpControlPoints; p != nullptr; p = p->mpNext)
        {
            EXPECT_TRUE(finite(p->mCurrentPosition)) << simulation << " " << p->mInitializationId;
        }
    }
    actor.clearAllCollisionSpheres();
}

TEST_F(SimulationTest, MeshSimulationRippleAxis)
{
    ClMeshSimulation mesh;
    mesh.mMatrix.rotateZ(static_cast<float>(M_PI) / 2);
    // The axis is turned by the mesh's matrix and then scaled to length 1: (3, 0, 0) becomes (0,
    // 3, 0) and then (0, 1, 0). A zero axis has no length to divide by and must still leave finite
    // numbers.
    mesh.setRippleAxis(ClVector3d(3, 0, 0));
    expectVector(mesh.mRippleAxis, ClVector3d(0, 1, 0), "turned and normalized");
    mesh.setRippleAxis(ClVector3d(0, 0, 0));
    EXPECT_TRUE(finite(mesh.mRippleAxis));
    EXPECT_FALSE(mesh.initialize(nullptr, 0));
    EXPECT_EQ(ClMeshSimulation::renderBaseCB(nullptr), 1);
}
