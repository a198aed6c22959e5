/*
 * Turns and blends angles, measures headings and distances, and draws pseudo-random floats. The
 * geometry helpers keep no state. The two generators keep theirs in this file's globals without
 * locking, so every caller shares one sequence per generator and threads must be kept apart by the
 * caller.
 */
#include "QzMath/ClMathUtil.h"

#include <cmath>

namespace
{

const float scPi = 3.1415927410125732f;
const float scTwoPi = 6.2831854820251465f;

uint32_t gRandfSeed = 0;

// MT19937.
const int scMtN = 624;
const int scMtM = 397;
uint32_t gMtState[scMtN];
int gMtIndex = scMtN + 1;
bool gMtSeeded = false;

void mtSeed(uint32_t seed)
{
    gMtState[0] = seed;
    for (int i = 1; i < scMtN; ++i)
    {
        gMtState[i] = 1812433253u * (gMtState[i - 1] ^ (gMtState[i - 1] >> 30)) + static_cast<uint32_t>(i);
    }
    gMtIndex = scMtN;
}

uint32_t mtNext()
{
    if (!gMtSeeded)
    {
        mtSeed(1234u);
        gMtSeeded = true;
    }
    if (gMtIndex >= scMtN)
    {
        if (gMtIndex == scMtN + 1)
        {
            mtSeed(5489u);
        }
        const uint32_t upper = 0x80000000u;
        const uint32_t lower = 0x7FFFFFFFu;
        const uint32_t matrix = 0x9908B0DFu;
        // The block is renewed in place and in ascending order: from k = 227 on, the word 397
        // places ahead wraps round to one already renewed in this loop.
        for (int k = 0; k < scMtN; ++k)
        {
            const uint32_t y = (gMtState[k] & upper) | (gMtState[(k + 1) % scMtN] & lower);
            gMtState[k] = gMtState[(k + scMtM) % scMtN] ^ (y >> 1) ^ ((y & 1u) ? matrix : 0u);
        }
        gMtIndex = 0;
    }
    uint32_t y = gMtState[gMtIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

// One step into [-pi, pi].
float wrap(float a)
{
    // Takes off one turn at most: 7 becomes about 0.717, but 10 becomes about 3.717, still above
    // pi.
    if (a > scPi)
    {
        return a - scTwoPi;
    }
    if (a < -scPi)
    {
        return a + scTwoPi;
    }
    return a;
}

} // namespace

float ClMathUtil::interpolateTowards(float current, float target, float rate, float seconds)
{
    // From 3 towards -3 the wrapped difference is about 0.283, not -6, so the turn crosses pi
    // instead of going back through 0.
    const float from = wrap(current);
    const float d = wrap(wrap(target) - from);
    return from + d * (rate * seconds);
}

ClVector3d ClMathUtil::interpolateTowards(const ClVector3d& from, const ClVector3d& to, float speed, float seconds)
{
    const float step = speed * seconds;
    const ClVector3d d = to - from;
    const float length = d.magnitude3d();
    if (length <= step)
    {
        return to;
    }
    return from + d * (step / length);
}

// The inputs are not wrapped and the result may leave [-pi, pi]: from 3 to -3 at t = 1 gives about
// 3.283, which is -3 plus a full turn.
float ClMathUtil::lerpAngle(float a, float b, float t)
{
    float d = b - a;
    if (d > scPi)
    {
        d -= scTwoPi;
    }
    else if (d < -scPi)
    {
        d += scTwoPi;
    }
    return a + d * t;
}

float ClMathUtil::computeHeading(const ClVector3d& from, const ClVector3d& to)
{
    float h = static_cast<float>(std::atan2(static_cast<double>(to.x - from.x), static_cast<double>(from.y - to.y)));
    if (h < 0.0f)
    {
        h += scTwoPi;
    }
    if (h > scTwoPi)
    {
        h -= scTwoPi;
    }
    return h;
}

bool ClMathUtil::youInFrontOfMe(const ClVector3d& you, const ClVector3d& me, float heading, float halfAngle)
{
    const double h = static_cast<double>(heading);
    const ClVector3d facing(static_cast<float>(std::sin(h)), -static_cast<float>(std::cos(h)), 0.0f);
    ClVector3d d = you - me;
    normalize3d(d);
    // Rounding can take the cosine of a point dead ahead just past 1.
    float c = dotProduct3d(facing, d);
    if (c > 1.0f)
    {
        c = 1.0f;
    }
    else if (c < -1.0f)
    {
        c = -1.0f;
    }
    return static_cast<float>(std::acos(static_cast<double>(c))) < halfAngle;
}

float ClMathUtil::distanceSquaredPointToLineSegment(const ClVector3d& p, const ClVector3d& a, const ClVector3d& b)
{
    // The projection is measured from the midpoint, so one half-length clamps both ends. For a
    // segment from (0, 0, 0) to (4, 0, 0) and p = (5, 1, 0), t is 3, held at 2, and the result is
    // 2.
    const ClVector3d centre = (a + b) * 0.5f;
    const float half = (b - a).magnitude3d() * 0.5f;
    ClVector3d dir = b - a;
    normalize3d(dir);
    const ClVector3d v = p - centre;
    float t = dotProduct3d(dir, v);
    if (t < -half)
    {
        t = -half;
    }
    if (t > half)
    {
        t = half;
    }
    const ClVector3d r = v - dir * t;
    return r.x * r.x + r.y * r.y + r.z * r.z;
}

float ClMathUtil::randf()
{
    gRandfSeed = gRandfSeed * 1664525u + 1013904223u;
    // Values close to 2^31 round up when converted to float, so exactly 1 can come out.
    return static_cast<float>(gRandfSeed & 0x7FFFFFFFu) * (1.0f / 2147483648.0f);
}

float ClMathUtil::mtGetFloat()
{
    return static_cast<float>(mtNext()) * (1.0f / 4294967296.0f);
}

void ClMathUtil::resetGenerators()
{
    gRandfSeed = 0;
    gMtSeeded = false;
    gMtIndex = scMtN + 1;
}
