// Pose computation of a 60-bone skeleton with two body segments, each blending
// two keyframe inputs: the time per skeleton per frame, and how many such
// skeletons fit in a tenth of a 33.3 ms frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <new>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/AnimWriter.h"

namespace
{
constexpr uint32_t scBones = 60;

AnimWriter::Anim animation(float phase, uint32_t endTime)
{
    AnimWriter::Anim anim;
    anim.mEndTime = endTime;
    for (uint32_t b = 0; b < scBones; ++b)
    {
        AnimWriter::BoneKeys& keys = anim.mKeys[b];
        for (uint16_t k = 0; k < 12; ++k)
        {
            ClQuaternion q;
            q.set(0.4f * std::sin(phase + 0.3f * k + 0.1f * b), ClVector3d(0.6f, 0.0f, 0.8f));
            const uint16_t t = static_cast<uint16_t>(k * (endTime - 1) / 11);
            keys.mRotations.push_back({t, q});
            keys.mTranslations.push_back({t, ClVector3d(0.01f * k, 0.0f, 0.02f * b)});
        }
    }
    return anim;
}

const ClAnimBin* figure()
{
    AnimWriter w;
    std::vector<uint32_t> lower;
    std::vector<uint32_t> upper;
    std::vector<uint32_t> all;
    for (uint32_t b = 0; b < scBones; ++b)
    {
        w.bone(b == 0 ? -1 : static_cast<int>(b < 30 ? b - 1 : (b == 30 ? 0 : b - 1)), ClVector3d(0.0f, 0.1f, 0.2f));
        (b < 30 ? lower : upper).push_back(b);
        all.push_back(b);
    }
    w.segment(lower).segment(upper).lod(all, 0.0f);
    w.addAnim(animation(0.0f, 1200));
    w.addAnim(animation(1.0f, 900));
    const std::vector<uint8_t> image = w.write();
    void* block = ClMemory::allocate(static_cast<unsigned int>(image.size()), 32);
    std::memcpy(block, image.data(), image.size());
    ClAnimBin* bin = static_cast<ClAnimBin*>(block);
    return bin->prepare(static_cast<uint32_t>(image.size()), true) ? bin : nullptr;
}

void BM_SkeletonPose60BonesTwoBlendedInputs(benchmark::State& state)
{
    QzBenchOSInit();
    ClMemory::initialize();
    const ClAnimBin* bin = figure();
    if (!bin)
    {
        state.SkipWithError("the benchmark figure was refused");
        return;
    }
    ClRuvoSkeleton* skeleton = new (ClMemory::allocate(sizeof(ClRuvoSkeleton), 16)) ClRuvoSkeleton(bin, 60, 0);
    skeleton->StartAnimation(0, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    ClMatrix world;
    world.loadIdentity();
    unsigned int frame = 0;
    for (auto _ : state)
    {
        // A long blend that restarts, so both inputs of each segment stay in the mix.
        if (frame++ % 60 == 0)
        {
            skeleton->BlendAnimation(static_cast<int>((frame / 60) & 1), 0, 100000, 0, 1.0f, true, 0, 0xFFFFFFFFu);
        }
        skeleton->Update(33);
        skeleton->BeginSkeletonComputation();
        skeleton->ComputeSkeletalHierarchy(&world, ClRuvoSkeleton::eBoneToModelFromRest);
        skeleton->EndSkeletonComputation();
        benchmark::DoNotOptimize(skeleton->mpSkeletalHierarchyLOD0[59]);
    }
    // Skeletons per tenth of a 33.3 ms frame: 3.33 ms divided by the time of one.
    state.counters["skeletons_in_3.33ms"] =
        benchmark::Counter(3.33e-3 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkeletonPose60BonesTwoBlendedInputs)->Unit(benchmark::kMicrosecond);
} // namespace
