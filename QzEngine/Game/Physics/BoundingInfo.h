#pragma once

#include "QzMath/ClVector3d.h"
#include "QzMath/ClVector3dPacked.h"

// An object-aligned box as six face planes (unit outward normals, signed
// distance n . p + offset) with its corners, centre and extents.
struct BoundingInfo
{
    // Per axis, its two faces.
    ClVector3d maNormals[6];
    ClVector3d maCorners[8];
    ClVector3d mCenter;
    ClVector3d mMinimum;
    ClVector3d mMaximum;
    float maPlaneDistances[6];
    float mRadius;
    float mHorizontalRadius;

    void setObjectAligned(const ClVector3dPacked* corners, const ClVector3dPacked* faceNormals);
    void calculateExtents();
};

// For each axis, the corners of its two faces.
extern const int gcObbFaceIndices[3][2][4];
