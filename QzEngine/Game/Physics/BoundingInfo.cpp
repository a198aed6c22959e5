/*
 * Turns eight corners and six face normals into a box's centre, face planes, extents and radii,
 * the values a collision test needs.
 */
#include "QzEngine/Game/Physics/BoundingInfo.h"

#include <cmath>

const int gcObbFaceIndices[3][2][4] = {
    {{0, 1, 2, 3}, {4, 5, 6, 7}},
    {{1, 4, 7, 2}, {5, 0, 3, 6}},
    {{5, 4, 1, 0}, {3, 2, 7, 6}},
};

void BoundingInfo::setObjectAligned(const ClVector3dPacked* corners, const ClVector3dPacked* faceNormals)
{
    ClVector3d sum(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 8; ++i)
    {
        maCorners[i] = ClVector3d(corners[i]);
        sum += maCorners[i];
    }
    mCenter = sum * 0.125f;
    // Normals must follow the order of gcObbFaceIndices: face 3 is axis 1, side 1, and takes
    // corner 5.
    for (int face = 0; face < 6; ++face)
    {
        maNormals[face] = ClVector3d(faceNormals[face]);
        const int first = gcObbFaceIndices[face / 2][face % 2][0];
        // Normal (1, 0, 0) and a corner at x = 2 give -2, so a point at x = 3 measures 1, outside.
        maPlaneDistances[face] = -dotProduct3d(maNormals[face], maCorners[first]);
    }
    calculateExtents();
}

void BoundingInfo::calculateExtents()
{
    mMinimum = maCorners[0];
    mMaximum = maCorners[0];
    for (int i = 1; i < 8; ++i)
    {
        for (int c = 0; c < 3; ++c)
        {
            mMinimum.v[c] = std::fmin(mMinimum.v[c], maCorners[i].v[c]);
            mMaximum.v[c] = std::fmax(mMaximum.v[c], maCorners[i].v[c]);
        }
    }
    // Half the axis-aligned span, so both radii change as the box turns.
    const ClVector3d h = (mMaximum - mMinimum) * 0.5f;
    mHorizontalRadius = static_cast<float>(std::sqrt(static_cast<double>(h.x * h.x + h.y * h.y)));
    mRadius = h.magnitude3d();
}
