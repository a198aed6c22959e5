#pragma once
#include "QzMath/ClVector3d.h"

// A clamped uniform cubic B-spline over a caller-owned array of control
// points, evaluated for a parameter in [0, 1].
class ClBSpline
{
public:
    static constexpr int scMaxPoints = 32;
    static constexpr int scKnotCount = scMaxPoints + 4;

    void initialize() { clear(); }
    void clear();
    // The points must stay valid while the spline is used. A count above 32
    // is held at 32 (the knot vector has room for no more).
    void setSpline(unsigned int count, ClVector3d* points);
    // t is clamped to [0, 1]. A spline of fewer than 4 points answers its
    // first point (the origin when it has none).
    ClVector3d getPointAlongPath(float t) const;
    // The curve point nearest to `position` and its parameter.
    void getNearestSplinePos(const ClVector3d& position, ClVector3d& point, float& t) const;

    int getPointCount() const { return mNumPoints; }
    float getKnot(int index) const { return maKnotVector[index]; }

private:
    int mNumPoints = 0;
    ClVector3d* mpPointList = nullptr;
    float maKnotVector[scKnotCount] = {};
};

// Writes n + k + 2 knots: k + 1 zeros, the interior knots, k + 1 ones.
void computeKnotVector(float* knots, int n, int k);
// de Boor's evaluation of the cubic spline at t (in [0, 1]).
void QzComputeBlossom(const float* knots, int count, float t, const ClVector3d* points, ClVector3d& result);
