// The AI frame of 64 characters walking objective chains over a navigation
// mesh of the sample world's first room (the objective behavior's tick and the
// navigation action's tick, with its re-plans), against the movement collision
// of the same 64 in the same frames: the ratio is what deciding costs over
// moving. "successes" counts the markers reached, so the chains are walked.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "../BenchDisc.h"
#include "../BenchMemory.h"
#include "../SampleWorldRoom.h"
#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/AI/Actions/ClActionNav.h"
#include "Tarvo/AI/Behaviors/ClBehaviorObjective.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClAiInputs.h"
#include "Tarvo/StateMachine/ClStateMachine.h"
#include "Tarvo/StateMachine/ClStateMachineData.h"
#include "support/NavMeshWriter.h"
#include "SampleGame/SampleDisc.h"

namespace
{
constexpr int scCharacters = 64;
constexpr int scFrames = 300;
constexpr float scDt = 1.0f / 30.0f;
// At 3 units a second and 1/30 s a frame a walker covers 0.1 units a frame, so the 300 frames
// allow at most 30 units, a little over one lap of the 28-unit square of markers.
constexpr float scWalkSpeed = 3.0f;

// Counts the successes its script would hear.
struct Marker final : ClObjectiveObj
{
    bool handleMessage(const ClMsg* msg) override
    {
        // mpName is tested before strcmp because a message may carry no name. Messages that are
        // not an "OnSuccess" object message are accepted without being counted.
        if (msg->mType == ClMsg::MSG_OBJECT && msg->mpName && std::strcmp(msg->mpName, "OnSuccess") == 0)
        {
            ++*mpSuccesses;
        }
        return true;
    }
    // Shared tally owned by Walkers. It is written through without a null test, so it must be set
    // before the marker can be reached.
    long* mpSuccesses = nullptr;
};

// One character's hand-wired state: two machines and the instance data their states work on. The
// machines hold pointers into this same object (the state bytes and the record arrays), so a
// Walker must stay at its address once it is wired.
struct Walker
{
    ClCharacterObj* mpCharacter = nullptr;
    // Zeroed, suitably aligned storage that stands in as the current state of both machines. No
    // ClStateData is constructed here.
    alignas(16) unsigned char mStateBytes[sizeof(ClStateData)] = {};
    ClStateInstanceData* mBehaviorRecords[1] = {};
    ClStateInstanceData* mActionRecords[1] = {};
    ClStateMachine mBehaviorMachine;
    ClStateMachine mActionMachine;
    ClBehaviorObjectiveInstanceData mObjective;
    ClActionNavInstanceData mNav;
};

struct Walkers
{
    std::unique_ptr<TestDisc> mpDisc;
    // Declared before mpNavAsset and so destroyed after it: the asset is constructed over this
    // buffer's data pointer.
    std::vector<uint8_t> mNavBytes;
    std::unique_ptr<ClNavMeshAsset> mpNavAsset;
    ClEnemyRecord mRecord{};
    // A deque keeps its elements in place while it grows at the end. The machines point into their
    // Walker and the markers point at each other, so a vector's reallocation would leave those
    // pointers dangling.
    std::deque<Walker> maWalkers;
    std::deque<Marker> maMarkers;
    long mSuccesses = 0;
    bool mbReady = false;
    // Reassigned as the constructor advances, and read only when mbReady is false. An early return
    // leaves mbReady false.
    const char* mpFailure = "the sample world did not load";

    Walkers()
    {
        if (!QzLoadSampleWorldRoom(mpDisc, scCharacters + 8))
        {
            return;
        }
        // The story level's AI tables, so that inputs have their own ids.
        QzBenchSampleDisc(mpDisc->root());
        mpFailure = "the sample disc's story level did not load";
        if (!QzBenchLoadWad("Common") || !QzBenchLoadWad(QzSampleStoryLevel))
        {
            return;
        }
        mpFailure = "no memory for the characters";
        ClAiConstants::staticInitialize();
        // The level's wad brings its own world: the first room is streamed in again.
        mpFailure = "the first room did not stream in again";
        if (!QzStreamSampleWorldRoom())
        {
            return;
        }
        NavMeshWriter nav;
        NavMeshWriter::Mesh room;
        room.mVariants.push_back(NavMeshWriter::grid(10, 10, -5.0f, -5.0f));
        room.mMin = {-5.0f, -5.0f, 0.0f};
        room.mMax = {5.0f, 5.0f, 5.0f};
        nav.mMeshes.push_back(room);
        nav.mDimension = 1;
        nav.mNextMesh = {1};
        mNavBytes = nav.write();
        mpNavAsset = std::make_unique<ClNavMeshAsset>(mNavBytes.data(), uint32_t(mNavBytes.size()));
        ClNavManager::initialize();
        ClNavManager::setup(mpNavAsset.get());
        mRecord.initialize();
        mRecord.mMovementCollisionRadiusXY = 0.4f;
        mRecord.mMovementCollisionRadiusZ = 1.5f;
        mRecord.mSeparationCollisionRadiusXY = 0.45f;
        mRecord.mMass = 1.0f;
        mRecord.mStandardTurnRate = 360.0f;
        mRecord.mCloseObjectiveRange = 0.6f;
        mRecord.mFarObjectiveRange = 3.0f;
        for (int i = 0; i < scCharacters; ++i)
        {
            ClCharacterObj* c = QzMakeRoomCharacter(&mRecord);
            // The allocation is tried only when the character exists, so the one null test below
            // covers both failures.
            void* aiMemory = c ? ClMemory::allocate(sizeof(ClAIObj), alignof(ClAIObj)) : nullptr;
            if (!aiMemory)
            {
                return;
            }
            c->mpAI = new (aiMemory) ClAIObj(c);
            Walker& w = maWalkers.emplace_back();
            w.mpCharacter = c;
            for (ClStateMachine* machine : {&w.mBehaviorMachine, &w.mActionMachine})
            {
                machine->mpCurState = reinterpret_cast<const ClStateData*>(w.mStateBytes);
                machine->mpCharacterObj = c;
            }
            w.mBehaviorRecords[0] = &w.mObjective;
            w.mActionRecords[0] = &w.mNav;
            w.mBehaviorMachine.mappStateInstanceData = w.mBehaviorRecords;
            w.mActionMachine.mappStateInstanceData = w.mActionRecords;
            w.mNav.initialize(nullptr);
            w.mNav.mNavTypeSymbol = QzMakeSymbol("NAV_OBJECTIVE");
            // Four corners of the room, walked round for ever; each walker starts at its own.
            Marker* first = nullptr;
            Marker* last = nullptr;
            for (int k = 0; k < 4; ++k)
            {
                // Rotates the starting corner by walker index. Walker 5 gets corners 1, 2, 3, 0.
                // Consecutive corners share a side of the square, so each leg between markers is 7
                // units long.
                const int corner = (k + i) % 4;
                Marker& marker = maMarkers.emplace_back();
                marker.mpSuccesses = &mSuccesses;
                marker.mType = ClObjectiveObj::OBJECTIVE_WALK_TO;
                marker.setPosition(
                    ClVector3d(corner == 0 || corner == 3 ? -3.5f : 3.5f, corner < 2 ? -3.5f : 3.5f, 0.0f));
                if (last)
                {
                    last->mpNextObjective = &marker;
                }
                else
                {
                    first = &marker;
                }
                last = &marker;
            }
            // Closes the ring, so the chain has no last objective and a walker cannot run out of
            // work during the frames. Each walker has its own four markers, which makes 256 in
            // all.
            last->mpNextObjective = first;
            w.mpCharacter->mpAI->setObjective(first);
        }
        // The message is assigned even on success, where nobody reads it. The sector is checked
        // again here, after the characters were made, because both it and the mesh must be present
        // for the walk.
        mpFailure = !ClWorld::isSectorLoaded(0) ? "the first room went" : "the navigation mesh did not load";
        mbReady = ClWorld::isSectorLoaded(0) && ClNavManager::isLoaded();
    }

    // An 8 x 8 grid over the room, standing, each on its way to its first marker.
    void place()
    {
        for (int i = 0; i < scCharacters; ++i)
        {
            Walker& w = maWalkers[size_t(i)];
            ClCharacterObj* c = w.mpCharacter;
            // Index 10 is column 2, row 1, at (-1.65, -2.75); index 63 ends at (3.85, 3.85). The
            // 1.1 spacing exceeds twice the 0.45 separation radius, so nobody starts overlapping.
            // Heading and objective are not set in this loop.
            c->setPosition(ClVector3d(-3.85f + 1.1f * float(i % 8), -3.85f + 1.1f * float(i / 8), 0.0f));
            c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
            c->mAirborne = false;
            // A temporary is enough because what the action must remember is kept in the machine's
            // instance data, not in the action object. The benchmark later ticks the same machine
            // through a different ClActionNav.
            ClActionNav().enter(&w.mActionMachine);
        }
    }
};

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_ObjectiveWalkAiVsMovementCollision(benchmark::State& state)
{
    // Built on the first call only, before the timed loop, and kept until the process ends. That
    // is why the tally is zeroed below on every call.
    static Walkers walkers;
    if (!walkers.mbReady)
    {
        state.SkipWithError(walkers.mpFailure);
        return;
    }
    ClBehaviorObjective objective;
    ClActionNav nav;
    double decided = 0.0, moved = 0.0;
    walkers.mSuccesses = 0;
    for (auto _ : state)
    {
        // Placing falls inside the benchmark's own reported time but outside both the decided and
        // moved sums, so it does not affect the ratio.
        walkers.place();
        for (int f = 0; f < scFrames; ++f)
        {
            // The walk animation's root motion, along the heading.
            for (Walker& w : walkers.maWalkers)
            {
                ClCharacterObj* c = w.mpCharacter;
                // Heading 0 walks along -y, giving (0, -3), and a quarter turn gives (3, 0). The
                // speed is always 3 in the plane, and z is left as it was. The velocity comes from
                // the heading before this frame's ticks.
                const float h = c->mLocation.getRotation().z;
                c->mCurVelocity.x = scWalkSpeed * std::sin(h);
                c->mCurVelocity.y = -scWalkSpeed * std::cos(h);
                c->mpAI->mpInputs->ClInputs::clearInputs(nullptr);
            }
            auto t0 = std::chrono::steady_clock::now();
            // All the deciding is done in one pass and all the moving in the next, so two clock
            // readings bracket each and the clock's own cost is not paid per walker.
            for (Walker& w : walkers.maWalkers)
            {
                objective.tick(&w.mBehaviorMachine, scDt);
                nav.tick(&w.mActionMachine, scDt);
            }
            auto t1 = std::chrono::steady_clock::now();
            for (Walker& w : walkers.maWalkers)
            {
                ClCharacterObj* c = w.mpCharacter;
                // The actor's last position must be recorded before the collision step, while the
                // location still holds where this frame began.
                c->mpActor->setLastPosition(c->mLocation.mPosition);
                ClActionUtils::collideCharacter(c, c->mCurVelocity, scDt);
            }
            auto t2 = std::chrono::steady_clock::now();
            decided += seconds(t1 - t0);
            moved += seconds(t2 - t1);
        }
    }
    state.counters["successes"] = double(walkers.mSuccesses);
    state.counters["ratio"] = moved > 0.0 ? decided / moved : 0.0;
    const double frames = double(state.iterations()) * scFrames;
    // Both figures are for a frame of all 64 characters, not for one. With 5 iterations there are
    // 1500 frames, so 0.03 s of deciding gives 20 microseconds a frame.
    state.counters["ai_us_per_frame"] = frames > 0.0 ? 1e6 * decided / frames : 0.0;
    state.counters["move_us_per_frame"] = frames > 0.0 ? 1e6 * moved / frames : 0.0;
}
BENCHMARK(BM_ObjectiveWalkAiVsMovementCollision)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
