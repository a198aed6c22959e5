/*
 * Evaluates a cubic B-spline over control points and searches it for the place nearest to a
 * position. setSpline keeps the caller's pointer and builds the knots, which depend on the number
 * of points alone; the array must stay alive while the spline is used. getPointAlongPath clamps t
 * and passes it to QzComputeBlossom, and the nearest search samples the curve through
 * getPointAlongPath.
 */
#include "QzMath/ClBSpline.h"

namespace
{
ClVector3d mix(const ClVector3d& a, const ClVector3d& b, float t)
{
    return ClVector3d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// Repeated knots make a span of zero length; 0 then stands in for the division.
float ratio(float t, float from, float to)
{
    const float span = to - from;
    return span != 0.0f ? (t - from) / span : 0.0f;
}

float squaredDistance(const ClVector3d& a, const ClVector3d& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

// n is the index of the last point and k the degree. Five points (n 4, k 3) give 0 0 0 0 0.5 1 1 1
// 1; the repeated ends make the curve start and end on its outer points. With n below k the
// dividing branch is not reached.
void computeKnotVector(float* knots, int n, int k)
{
    for (int i = 0; i < n + k + 2; ++i)
    {
        if (i <= k)
        {
            knots[i] = 0.0f;
        }
        else if (i < n + 2)
        {
            knots[i] = float(i - k) / float(n - k + 1);
        }
        else
        {
            knots[i] = 1.0f;
        }
    }
}

void QzComputeBlossom(const float* knots, int count, float t, const ClVector3d* points, ClVector3d& result)
{
    // No span starts at 1, so the end is answered directly. Needs at least 4 points, as the code
    // below reads points j - 3 to j.
    if (t == 1.0f)
    {
        result = points[count - 1];
        return;
    }
    int j = 3;
    // The last span starts at knot count - 1; the ones beyond it are all 1.
    while (j < count - 1 && knots[j + 1] <= t)
    {
        ++j;
    }
    ClVector3d q[3];
    // Four points are blended to three, then two, then one. With 4 points and t 0.5 every ratio is
    // 0.5, giving (p0 + 3 p1 + 3 p2 + p3) / 8.
    for (int r = j - 2; r <= j; ++r)
    {
        q[r - (j - 2)] = mix(points[r - 1], points[r], ratio(t, knots[r], knots[r + 3]));
    }
    ClVector3d s[2];
    for (int r = j - 1; r <= j; ++r)
    {
        s[r - (j - 1)] = mix(q[r - (j - 2) - 1], q[r - (j - 2)], ratio(t, knots[r], knots[r + 2]));
    }
    result = mix(s[0], s[1], ratio(t, knots[j], knots[j + 1]));
}

void ClBSpline::clear()
{
    mNumPoints = 0;
    mpPointList = nullptr;
    for (float& knot : maKnotVector)
    {
        knot = 0.0f;
    }
}

void ClBSpline::setSpline(unsigned int count, ClVector3d* points)
{
    // Points beyond scMaxPoints are ignored, and a null list counts as empty whatever the count.
    mNumPoints = points ? int(count > unsigned(scMaxPoints) ? unsigned(scMaxPoints) : count) : 0;
    mpPointList = points;
    if (mNumPoints > 0)
    {
        computeKnotVector(maKnotVector, mNumPoints - 1, 3);
    }
}

ClVector3d ClBSpline::getPointAlongPath(float t) const
{
    // Too few points for a cubic: the path stays on the first point, or at the origin when there
    // is none.
    if (mNumPoints < 4)
    {
        return mNumPoints > 0 ? mpPointList[0] : ClVector3d(0.0f, 0.0f, 0.0f);
    }
    const float clamped = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    ClVector3d result;
    QzComputeBlossom(maKnotVector, mNumPoints, clamped, mpPointList, result);
    return result;
}

void ClBSpline::getNearestSplinePos(const ClVector3d& position, ClVector3d& point, float& t) const
{
    if (mNumPoints < 4)
    {
        point = getPointAlongPath(0.0f);
        t = 0.0f;
        return;
    }
    // Four samples per control point: 5 points give steps of 0.05. This coarse pass finds the
    // region that the halving loop then refines.
    float step = 1.0f / (4.0f * float(mNumPoints));
    float best = 999999.0f;
    float bestT = 0.0f;
    for (float s = 0.0f; s < 1.0f; s += step)
    {
        const float distance = squaredDistance(getPointAlongPath(s), position);
        if (distance < best)
        {
            best = distance;
            bestT = s;
        }
    }
    ClVector3d bestPoint = getPointAlongPath(bestT);
    // Measured again because best still holds its starting limit when all samples were farther
    // away than that.
    best = squaredDistance(bestPoint, position);
    // Each round tries one step either way, moves only if that is nearer, and halves the step. The
    // clamped upper try can reach t 1, which the coarse pass leaves out.
    for (int i = 0; i < 10; ++i)
    {
        const float up = bestT + step > 1.0f ? 1.0f : bestT + step;
        const float down = bestT - step < 0.0f ? 0.0f : bestT - step;
        const ClVector3d upPoint = getPointAlongPath(up);
        const ClVector3d downPoint = getPointAlongPath(down);
        const float dUp = squaredDistance(upPoint, position);
        const float dDown = squaredDistance(downPoint, position);
        if (dUp < best || dDown < best)
        {
            const bool takeUp = dUp < dDown;
            bestT = takeUp ? up : down;
            bestPoint = takeUp ? upPoint : downPoint;
            best = takeUp ? dUp : dDown;
        }
        step *= 0.5f;
    }
    point = bestPoint;
    t = bestT;
}
