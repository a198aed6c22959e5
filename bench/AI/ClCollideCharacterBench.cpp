// The frame's move of 64 characters walking about the first room of the sample
// world (gravity, separation from each other, the wall and ground passes),
// against 64 pairs of one ellipsoid and one point query made directly on the
// collision manager from the same places in the same run: the ratio is what
// the move costs over its two main queries. The counter "frame_share" is the
// share of a 33.3 ms frame the 64 moves take; "in_room" counts those the
// walls and floor kept in the room.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "../SampleWorldRoom.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr int scCharacters = 64;
constexpr int scFrames = 300;
constexpr float scDt = 1.0f / 30.0f;

struct Crowd
{
    std::unique_ptr<TestDisc> mpDisc;
    ClEnemyRecord mRecord{};
    ClCharacterObj* mapCharacters[scCharacters] = {};
    bool mbReady = false;

    Crowd()
    {
        if (!QzLoadSampleWorldRoom(mpDisc, scCharacters + 8))
        {
            return;
        }
        mRecord.initialize();
        mRecord.mMovementCollisionRadiusXY = 0.4f;
        mRecord.mMovementCollisionRadiusZ = 1.5f;
        mRecord.mSeparationCollisionRadiusXY = 0.45f;
        mRecord.mMass = 1.0f;
        for (ClCharacterObj*& c : mapCharacters)
        {
            c = QzMakeRoomCharacter(&mRecord);
            if (!c)
            {
                return;
            }
        }
        mbReady = ClWorld::isSectorLoaded(0);
    }

    // An 8 x 8 grid over the room, standing.
    void place()
    {
        for (int i = 0; i < scCharacters; ++i)
        {
            ClCharacterObj* c = mapCharacters[i];
            c->setPosition(ClVector3d(-3.85f + 1.1f * float(i % 8), -3.85f + 1.1f * float(i / 8), 0.0f));
            c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
            c->mAirborne = false;
        }
    }
    // Walking at 3 a second, each its own way, turning every second.
    static ClVector3d walk(int character, int frame)
    {
        const float angle = 0.7f * float(character) + 1.3f * float(frame / 30);
        return ClVector3d(3.0f * std::cos(angle), 3.0f * std::sin(angle), 0.0f);
    }
};

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_CollideCharacterVsItsQueries(benchmark::State& state)
{
    static Crowd crowd;
    if (!crowd.mbReady)
    {
        state.SkipWithError("the sample world did not load");
        return;
    }
    ClCollisionManager& m = ClCollisionManager::smManager;
    double moved = 0.0, queried = 0.0;
    long hits = 0;
    std::vector<ClVector3d> from(size_t(scCharacters) * scFrames);
    for (auto _ : state)
    {
        crowd.place();
        auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < scFrames; ++f)
        {
            for (int i = 0; i < scCharacters; ++i)
            {
                ClCharacterObj* c = crowd.mapCharacters[i];
                from[size_t(f * scCharacters + i)] = c->mLocation.mPosition;
                const ClVector3d v = Crowd::walk(i, f);
                c->mCurVelocity.x = v.x;
                c->mCurVelocity.y = v.y;
                c->mpActor->setLastPosition(c->mLocation.mPosition);
                ClActionUtils::collideCharacter(c, c->mCurVelocity, scDt);
            }
        }
        auto t1 = std::chrono::steady_clock::now();
        // The same places: one ellipsoid along the step, one point down to the ground.
        for (int f = 0; f < scFrames; ++f)
        {
            for (int i = 0; i < scCharacters; ++i)
            {
                const ClVector3d at = from[size_t(f * scCharacters + i)];
                const ClVector3d step = Crowd::walk(i, f) * scDt;
                ClCollisionArg wall;
                wall.mPosition = at + ClVector3d(0.0f, 0.0f, 2.0f);
                wall.mDelta = step;
                wall.mEndPosition = wall.mPosition + step;
                wall.mRadiusXY = crowd.mRecord.mMovementCollisionRadiusXY;
                wall.mRadiusZ = crowd.mRecord.mMovementCollisionRadiusZ - 0.5f;
                wall.mInclusionFlagMask = 0x1;
                wall.mObjectInclusionMask = 0x8;
                m.isEllipsoidPenetratingAll(wall);
                ClCollisionArg ground;
                ground.mPosition = at + step;
                ground.mDelta = ClVector3d(0.0f, 0.0f, -3.0f);
                ground.mEndPosition = ground.mPosition + ground.mDelta;
                ground.mInclusionFlagMask = 0x1;
                ground.mObjectInclusionMask = 0x8;
                hits += (m.isPointCollisionAll(ground) ? 1 : 0) + (wall.mIsCollision ? 1 : 0);
            }
        }
        auto t2 = std::chrono::steady_clock::now();
        moved += seconds(t1 - t0);
        queried += seconds(t2 - t1);
    }
    benchmark::DoNotOptimize(hits);
    // The walls and the floor held them: every one ends standing in the room.
    int inRoom = 0;
    for (const ClCharacterObj* c : crowd.mapCharacters)
    {
        const ClVector3d& p = c->mLocation.mPosition;
        inRoom += std::fabs(p.x) < 5.0f && std::fabs(p.y) < 5.0f && std::fabs(p.z) < 0.1f ? 1 : 0;
    }
    state.counters["in_room"] = inRoom;
    const double frames = double(state.iterations()) * scFrames;
    state.counters["ratio"] = queried > 0.0 ? moved / queried : 0.0;
    state.counters["frame_share"] = frames > 0.0 ? (moved / frames) / (1.0 / 30.0) : 0.0;
    state.counters["move_us_per_frame"] = frames > 0.0 ? 1e6 * moved / frames : 0.0;
}
BENCHMARK(BM_CollideCharacterVsItsQueries)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
