/*
 * Times a matrix product and the frustum's sphere and box visibility tests, each in a benchmark
 * that builds its own inputs before its loop and shares no state with the others.
 */
#include <benchmark/benchmark.h>

#include "QzMath/ClFrustum.h"
#include "QzMath/ClMatrix.h"

namespace
{

void BM_MatrixMultiply(benchmark::State& state)
{
    ClMatrix a;
    a.fastCreateRotationMatrix(0.3f, -0.2f, 1.1f);
    a.translate(1, 2, 3);
    ClMatrix b;
    b.fastCreateRotationMatrix(-0.7f, 0.4f, 0.05f);
    for (auto _ : state)
    {
        // The matrix a is not set up again between iterations, so the loop works on one object
        // throughout.
        a.multMatrix(b);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_MatrixMultiply);

void BM_FrustumSphereTest(benchmark::State& state)
{
    ClFrustum frustum;
    frustum.initialize(1.0f, 4.0f / 3.0f, 1.0f, 1.0f, 100.0f);
    ClMatrix view;
    view.fastCreateRotationMatrix(0.2f, 0.0f, 0.9f);
    frustum.tick(view);
    ClVector3d centres[64];
    for (int i = 0; i < 64; ++i)
    {
        // The centres form an 8 by 8 grid, x from -48 to 36 and y from 0 to 98, so the test sees
        // varied positions.
        centres[i] = ClVector3d(static_cast<float>(i % 8) * 12 - 48, static_cast<float>(i / 8) * 14, 3.0f);
    }
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(frustum.isSphereVisible(centres[i], 2.0f));
        // The mask wraps 63 back to 0, which works because 64 is a power of two.
        i = (i + 1) & 63;
    }
}
BENCHMARK(BM_FrustumSphereTest);

void BM_FrustumBoxTest(benchmark::State& state)
{
    ClFrustum frustum;
    frustum.initialize(1.0f, 4.0f / 3.0f, 1.0f, 1.0f, 100.0f);
    ClMatrix view;
    view.fastCreateRotationMatrix(0.2f, 0.0f, 0.9f);
    frustum.tick(view);
    int i = 0;
    for (auto _ : state)
    {
        // The box is built inside the loop, so its construction is part of the measured time.
        const ClVector3d minimum(static_cast<float>(i % 8) * 12 - 48, static_cast<float>(i / 8) * 14, -2.0f);
        const ClVector3d maximum = minimum + ClVector3d(4, 4, 4);
        int flags;
        benchmark::DoNotOptimize(frustum.isBoundingBoxVisible(minimum, maximum, flags, view));
        i = (i + 1) & 63;
    }
}
BENCHMARK(BM_FrustumBoxTest);

} // namespace
