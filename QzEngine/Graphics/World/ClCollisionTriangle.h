#pragma once
#include <cstdint>

#include "QzMath/QzBEMath.h"

// A world triangle as the world file stores it.
struct ClCollisionTriangle
{
    QzBEVector3dPacked mXyz1;
    uint8_t maArgb1[4];
    QzBEVector3dPacked mXyz2;
    uint8_t maArgb2[4];
    QzBEVector3dPacked mXyz3;
    uint8_t maArgb3[4];
    QzBE<float> mInverseFaceNormalMagnitude;
    uint8_t maUv1[2];
    uint8_t maUv2[2];
    uint8_t maUv3[2];
    QzBE<uint16_t> mCollisionFlags;
    uint8_t mTraverseType;
    uint8_t mSurfaceType;
    QzBE<int16_t> mCollisionMaterialIndex;

    // The unit face normal; the front side is the one it points to.
    ClVector3d getNormal() const;
    // A point moving from `start` by `delta` through the front face: the
    // fraction of the delta at the hit and the normal. Edges and vertices hit.
    bool isPointCollision(const ClVector3d& start, const ClVector3d& delta, float& fraction, ClVector3d& normal) const;

    // The level's multiplier of the ground colour under a point.
    static float smfColorModulationMultiplier[3];
};
static_assert(sizeof(ClCollisionTriangle) == 64);
