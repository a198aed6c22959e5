/*
 * Provides two separate random generators and three easing curves. Each generator keeps its state
 * in its own file variable and advances it on a draw without a lock; the overload that takes a
 * seed touches just the caller's state.
 */
#include "QzMath/QzMathFunc.h"

namespace
{

uint32_t gRandomNextSeed = 1489853723u;

} // namespace

float QzRandf(uint32_t& seed)
{
    seed = seed * 435898247u + 938284287u;
    // The cast rounds, so masked values from 0x7FFFFFC0 up become 2^31 and give exactly 1.
    return static_cast<float>(seed & 0x7FFFFFFFu) * (1.0f / 2147483648.0f);
}

float QzRandf()
{
    return QzRandf(gRandomNextSeed);
}

void QzSetRandomSeed(uint32_t seed)
{
    gRandomNextSeed = seed;
}

namespace
{
uint32_t gRandNext = 1;
} // namespace

int QzRand()
{
    gRandNext = gRandNext * 1103515245u + 12345u;
    // From state 1 the first draw is 16838.
    return static_cast<int>((gRandNext / 65536u) % 32768u);
}

void QzSRand(uint32_t seed)
{
    gRandNext = seed;
}

float QzSmoothStep(float x)
{
    if (x < 0.0f)
    {
        return 0.0f;
    }
    if (x > 1.0f)
    {
        return 1.0f;
    }
    return (3.0f - 2.0f * x) * x * x;
}

float QzEaseIn(float x)
{
    if (x < 0.0f)
    {
        return 0.0f;
    }
    if (x > 1.0f)
    {
        return 1.0f;
    }
    // At 0.5 this gives 0.5 + 0.5 * 0.25 = 0.625, where QzEaseOut gives 0.375.
    return x + (1.0f - x) * x * x;
}

float QzEaseOut(float x)
{
    if (x < 0.0f)
    {
        return 0.0f;
    }
    if (x > 1.0f)
    {
        return 1.0f;
    }
    return (2.0f - x) * x * x;
}
