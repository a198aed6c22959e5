/*
 * Measures ten figures that share one model and one skeleton, first skinned and drawn, then only
 * skinned. Both benchmarks get their data from scene(), which starts memory, display and GX on its
 * first call, so it has to run before anything else here. The drawing one renders whole frames
 * through the camera and then has the same frame function measured against plain GL. The other
 * calls skinPiece directly and leaves the results in plain buffers.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OS.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/AnimWriter.h"
#include "support/GXScreen.h"
#include "support/ModelWriter.h"

#include "../PlainGLFloor.h"

// Ten figures of 3,000 vertices each (three pieces of 1,000, two influences a
// vertex over four bones), skinned on the CPU and drawn through their display
// lists every frame. The counter is the CPU time of one figure per frame.

namespace
{
constexpr int scFigures = 10;
constexpr int scPieces = 3;
constexpr int scSide = 40; // 40 x 25 grid vertices a piece

// Builds one mesh of separate grids laid end to end along z. Each piece has its own vertices, so
// its indices start at 0 again and fit 16 bits.
ModelWriter benchModel()
{
    ModelWriter model;
    model.mBonesLOD0 = 4;
    model.mBoneRanges = {{0, 4}};
    ModelWriter::Mesh mesh;
    for (int p = 0; p < scPieces; ++p)
    {
        ModelWriter::Piece piece;
        piece.mBones = {0, 1, 2, 3};
        // 1000 / 40 gives 25 full rows. The side must divide 1000, or the vertices of the last
        // partial row would belong to no triangle.
        const int rows = 1000 / scSide;
        for (int i = 0; i < 1000; ++i)
        {
            ModelWriter::Vertex v;
            // The integer remainder and quotient give column and row. Vertex 41 of piece 0 is
            // column 1, row 1: x = 1/40 - 0.5 = -0.475 and z = 1/25 - 0.5 = -0.46.
            const float x = float(i % scSide) / scSide - 0.5f;
            const float z = float(i / scSide) / rows - 0.5f + float(p);
            v.mPosition = ClVector3d(x, 0, z);
            v.mNormal = ClVector3d(0, -1, 0);
            // The two bones always differ, wrapping at the end (i = 3 takes bones 3 and 0), and
            // the weights add up to 1.
            v.maBone[0] = uint8_t(i % 4);
            v.maBone[1] = uint8_t((i + 1) % 4);
            v.maWeight[0] = 0.7f;
            v.maWeight[1] = 0.3f;
            v.mU = x + 0.5f;
            v.mV = z;
            piece.mVertices.push_back(v);
        }
        // A cell needs the next row and column too, so both loops stop one short: 24 x 39 = 936
        // cells, or 1,872 triangles a piece.
        for (int r = 0; r + 1 < rows; ++r)
        {
            for (int c = 0; c + 1 < scSide; ++c)
            {
                // For a = 0 the cell becomes triangles 0, 1, 40 and 40, 1, 41, which share an edge
                // and wind the same way.
                const uint16_t a = uint16_t(r * scSide + c);
                piece.mTriangles.insert(piece.mTriangles.end(),
                                        {a, uint16_t(a + 1), uint16_t(a + scSide), uint16_t(a + scSide),
                                         uint16_t(a + 1), uint16_t(a + scSide + 1)});
            }
        }
        mesh.mPieces.push_back(piece);
    }
    model.mMeshes.push_back(mesh);
    return model;
}

// The model and skeleton lie in ClMemory blocks that are never freed, since every figure of both
// benchmarks points at them.
struct Scene
{
    ClModelBin* mpModel = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClCamera mCamera;
};

Scene* scene()
{
    static Scene* sScene = nullptr;
    if (sScene)
    {
        return sScene;
    }
    QzBenchOSInit();
    ClMemory::initialize();
    ClMemoryArena1::initialize();
    ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    // GX goes on using this buffer after GXInit, so it must outlive the call.
    static uint8_t sFifo[4096];
    GXInit(sFifo, sizeof(sFifo));
    ClDynamicLightManager::initialize();
    sScene = new Scene;
    const std::vector<uint8_t> bytes = benchModel().write();
    void* block = ClMemory::allocate(uint32_t(bytes.size()), 32);
    std::memcpy(block, bytes.data(), bytes.size());
    // The model is loaded in place: the same block is cast to ClModelBin below and has to stay
    // allocated.
    if (!ClModelBin::load(ClImageView(static_cast<uint8_t*>(block), uint32_t(bytes.size()), "bench")))
    {
        return nullptr;
    }
    sScene->mpModel = static_cast<ClModelBin*>(block);
    AnimWriter anim;
    // The bones form a chain: bone 0 is the root, with parent -1, and each later one hangs 0.1
    // along z from the one before.
    anim.bone(-1, ClVector3d(0, 0, 0));
    for (int b = 1; b < 4; ++b)
    {
        anim.bone(b - 1, ClVector3d(0, 0, 0.1f));
    }
    anim.segment({0, 1, 2, 3}).lod({0, 1, 2, 3}, 0);
    const std::vector<uint8_t> animBytes = anim.write();
    ClAnimBin* bin = static_cast<ClAnimBin*>(ClMemory::allocate(uint32_t(animBytes.size()), 32));
    std::memcpy(bin, animBytes.data(), animBytes.size());
    if (!bin->prepare(uint32_t(animBytes.size()), true))
    {
        return nullptr;
    }
    sScene->mpSkeleton = new (ClMemory::allocate(sizeof(ClRuvoSkeleton), 16)) ClRuvoSkeleton(bin, 4, 0);
    // No animation is played. The pose is written straight into the bone matrices, with z
    // rotations of 0, 0.1, 0.2 and 0.3, so the two influences of a vertex really blend different
    // transforms.
    for (int b = 0; b < 4; ++b)
    {
        sScene->mpSkeleton->mpSkeletalHierarchyLOD0[b].loadIdentity();
        sScene->mpSkeleton->mpSkeletalHierarchyLOD0[b].rotateZ(0.1f * float(b));
    }
    sScene->mCamera.init();
    sScene->mCamera.projection(0.7853982f, 4.0f, 3.0f, 1.0f, 500.0f);
    sScene->mCamera.tick();
    return sScene;
}

void BM_FigureSkinAndDraw3000Vertices(benchmark::State& state)
{
    Scene* s = scene();
    if (!s)
    {
        state.SkipWithError("the benchmark figure was refused");
        return;
    }
    GXTestScreenState();
    ClRuvoFigureWii figures[scFigures];
    for (ClRuvoFigureWii& f : figures)
    {
        f.mpModelData = s->mpModel;
        f.mpSkeleton = s->mpSkeleton;
    }
    // The timed loop and the floor measurement both call this, so they compare the same work.
    const auto frame = [&]
    {
        ClMemoryArena1::scratchTick();
        for (int i = 0; i < scFigures; ++i)
        {
            ClMatrix toWorld;
            toWorld.loadIdentity();
            // Spreads the figures evenly from x = -4.5 to 4.5, centred on the origin.
            toWorld.translate(float(i) - 4.5f, 12.0f, -1.5f);
            figures[i].renderDirect(&s->mCamera, toWorld, nullptr, 0);
        }
        // Waits for the drawing to finish, so a frame's work is not left over for the next.
        GXDrawDone();
    };
    for (auto _ : state)
    {
        frame();
    }
    // An inverted rate is time divided by value. 100 iterations make 1,000 figures, a value of
    // 0.001; in 0.5 s that gives 500 microseconds a figure.
    state.counters["us_per_figure"] = benchmark::Counter(double(state.iterations()) * scFigures * 1e-6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The floor: the same draws' GL work (the skinned vertices as packed,
    // their programs, uniforms and state) issued again without the library.
    const PlainGLFloor measured = measurePlainGLFloor(frame, 20);
    // The floor is measured per frame of all ten figures, hence the division.
    state.counters["plain_gl_us_per_figure"] = measured.mPlainUs / scFigures;
    state.counters["over_plain_gl"] = measured.ratio();
    state.counters["draws_per_figure"] = double(measured.mDraws) / scFigures;
}
BENCHMARK(BM_FigureSkinAndDraw3000Vertices)->Unit(benchmark::kMillisecond);

void BM_FigureSkinOnly3000Vertices(benchmark::State& state)
{
    Scene* s = scene();
    if (!s)
    {
        state.SkipWithError("the benchmark figure was refused");
        return;
    }
    // Room for one piece: 1,000 vertices at 12 bytes each. Every piece overwrites the last one's
    // output, so a larger piece needs larger buffers.
    std::vector<uint8_t> positions(1000 * 12);
    std::vector<uint8_t> normals(1000 * 12);
    const ClMatrix* bones = s->mpSkeleton->GetSkeletalHierarchyLOD0();
    for (auto _ : state)
    {
        for (int i = 0; i < scFigures; ++i)
        {
            for (int p = 0; p < scPieces; ++p)
            {
                ClRuvoFigureWii::skinPiece(s->mpModel->mesh(0).mpPieces.get()[p], bones, nullptr, positions.data(),
                                           normals.data());
            }
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["us_per_figure"] = benchmark::Counter(double(state.iterations()) * scFigures * 1e-6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FigureSkinOnly3000Vertices)->Unit(benchmark::kMillisecond);
} // namespace
