#pragma once
#include <cstdint>

#include "QzMath/ClVector3d.h"
#include "QzMath/ClVector3dPacked.h"
#include "QzMath/QzBE.h"

// The records of a "NAVM" file, read in place: the file has no padding, so a
// record may start at any byte.

struct ClNavPointData
{
    QzBE<float> mMeshX;
    QzBE<float> mMeshY;
    QzBE<float> mMeshFloor;
    QzBE<float> mMeshCeiling;
};
static_assert(sizeof(ClNavPointData) == 16);

struct ClNavTri
{
    ClNavPointData maPointData[3];
    QzBE<float> maEdgeLength[3];

    ClVector3d getPoint(int k) const;
    ClVector3d getCenter() const;
    ClVector3d getNormal() const;
    void getZExtents(float* minZ, float* maxZ) const;
    float getFloor(int k) const { return maPointData[k].mMeshFloor; }
    float getCeiling(int k) const { return maPointData[k].mMeshCeiling; }
    // Squared x-y distance from (x, y) to the triangle; 0 inside or on an edge.
    float distSquaredToPoint(float x, float y) const;
};
static_assert(sizeof(ClNavTri) == 60);

// Squared x-y distance from (x, y), outside the edge from a to b (direction
// d, the record's length), to that edge: an end, or the foot of the
// perpendicular. The triangle's test and its host copy both end here.
float QzNavDistSquaredToEdge(float ax, float ay, float bx, float by, float dx, float dy, float length, float x,
                             float y);

struct ClAdjTri
{
    QzBE<int32_t> maAdjTris[3];
};
static_assert(sizeof(ClAdjTri) == 12);

struct ClNavEntry
{
    QzBE<int8_t> mExitNum;
};
static_assert(sizeof(ClNavEntry) == 1);

struct ClIntermeshEntry
{
    QzBE<int32_t> mFromID;
    QzBE<int32_t> mFromTriIndex;
    ClVector3dPackedBE mFromPos;
    QzBE<int32_t> mToID;
    QzBE<int32_t> mToTriIndex;
    ClVector3dPackedBE mToPos;
    QzBE<uint8_t> mEnabled;
    uint8_t mPad[3];
};
static_assert(sizeof(ClIntermeshEntry) == 44);

// Bounds as stored: minimum x, y, z then maximum.
struct ClNavMeshBounds
{
    ClVector3dPackedBE mMin;
    ClVector3dPackedBE mMax;
};
static_assert(sizeof(ClNavMeshBounds) == 24);
