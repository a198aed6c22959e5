// The follow stack of the sample disc (third person, world collision, lens)
// ticked in the first room of the sample world while the camera orbits,
// against the swept-sphere queries each tick makes (the third person's and the
// collision member's), made alone with the same ends in the same run: the
// ratio is what the follow, the placement and the phases cost with the sweeps
// over the sweeps alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "../SampleWorldRoom.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

namespace
{
constexpr int scTicks = 2000;

struct Room
{
    std::unique_ptr<TestDisc> mpDisc;
    ClPlayerObj* mpSubject = nullptr;
    bool mbReady = false;

    Room()
    {
        if (!QzLoadSampleWorldRoom(mpDisc, 8))
        {
            return;
        }
        void* memory = ClMemory::allocate(sizeof(ClPlayerObj), 16);
        mpSubject = memory ? new (memory) ClPlayerObj() : nullptr;
        if (!mpSubject)
        {
            return;
        }
        ClMatrix placement;
        placement.loadIdentity();
        mpSubject->setMatrix(placement);
        mpSubject->setPosition(ClVector3d(1.5f, 1.0f, 0.0f));
        mpSubject->mSectorIndex = 0;
        mbReady = ClWorld::isSectorLoaded(0);
    }
};

// The sample's follow row, as the camera table gives it.
void configure(ClCamComponentStack& stack, ClPlayerObj* subject)
{
    ClCamComponent_Standard3rdPerson& follow = stack.mComponentStandard3rdPerson;
    follow.mPrimeHeight = 5.0f;
    follow.mMinHeight = 2.0f;
    follow.mMaxHeight = 6.0f;
    follow.mOuterRadius = 7.0f;
    follow.mInnerRadius = 6.0f;
    follow.mCollisionRadius = 0.5f;
    stack.mComponentWorldCollision.setSweptSphereRadius(0.5f);
    stack.mComponentCameraSettings.mFOV = 60.0f;
    stack.addComponentToStackBottom(&follow);
    stack.addComponentToStackBottom(&stack.mComponentWorldCollision);
    stack.addComponentToStackBottom(&stack.mComponentCameraSettings);
    stack.setCameraSubjectOnComponents(subject);
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_FollowStackTickVsItsSweeps(benchmark::State& state)
{
    static Room room;
    if (!room.mbReady)
    {
        state.SkipWithError("the sample world did not load");
        return;
    }
    ClCamComponentStack stack;
    configure(stack, room.mpSubject);
    ClCameraParams params;
    stack.onActivate(params, params);
    ClCollisionManager& m = ClCollisionManager::smManager;
    double ticked = 0.0, swept = 0.0;
    long hits = 0;
    std::vector<ClVector3d> wanted(scTicks);
    const ClVector3d look(1.5f, 1.0f, 4.0f);
    const ClVector3d feet(1.5f, 1.0f, 0.0f);
    for (auto _ : state)
    {
        // The stick held: the camera orbits, meeting the walls as it goes.
        ClCamComponent_Standard3rdPerson::msfCameraRotate = 1.0f;
        auto t0 = std::chrono::steady_clock::now();
        for (int t = 0; t < scTicks; ++t)
        {
            stack.tickPhase_AddComponents(1.0f / 60.0f, &params);
            stack.tickPhase_ComponentStack(1.0f / 60.0f, &params, nullptr);
            const ClMatrix& m = stack.mComponentStandard3rdPerson.mMyLastFrameWorldMatrix;
            wanted[size_t(t)] = ClVector3d(m._41, m._42, m._43);
        }
        auto t1 = std::chrono::steady_clock::now();
        // The same two sweeps a tick: the third person's from the look-at point
        // to where it wants the camera, the collision member's from the feet
        // to where the first left it.
        for (int t = 0; t < scTicks; ++t)
        {
            const ClVector3d& to = wanted[size_t(t)];
            ClVector3d from = to - look;
            normalize3d(from);
            from = look + from * 0.5f;
            ClCollisionArg follow;
            follow.setSegment(from, to);
            follow.mRadius = follow.mRadiusXY = follow.mRadiusZ = 0.5f;
            follow.mObjectInclusionMask = 0x10u;
            follow.mExclusionFlagMask = 2;
            follow.mSectorIndex = 0;
            const bool hit = m.isSweptEllipsoidCollisionAll(follow);
            const float ratio = std::clamp(follow.mDeltaRatio, 0.0f, 1.0f);
            ClCollisionArg guard;
            guard.setSegment(feet, hit ? from + (to - from) * ratio : to);
            guard.mRadius = guard.mRadiusXY = guard.mRadiusZ = 2.0f;
            guard.mObjectExclusionMask = 7u;
            guard.mExclusionFlagMask = 2;
            guard.mSectorIndex = 0;
            hits += hit + m.isSweptEllipsoidCollisionAll(guard);
        }
        auto t2 = std::chrono::steady_clock::now();
        ticked += seconds(t1 - t0);
        swept += seconds(t2 - t1);
    }
    ClCamComponent_Standard3rdPerson::msfCameraRotate = 0.0f;
    benchmark::DoNotOptimize(hits);
    state.counters["tick_us"] = ticked / double(state.iterations() * scTicks) * 1e6;
    state.counters["sweeps_us"] = swept / double(state.iterations() * scTicks) * 1e6;
    state.counters["ratio"] = swept > 0.0 ? ticked / swept : 0.0;
}
BENCHMARK(BM_FollowStackTickVsItsSweeps)->Unit(benchmark::kMillisecond);
} // namespace
