#pragma once
#include <cstdint>

#include "QzMath/QzBEMath.h"

struct ClMatrix;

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

    // An ellipsoid (radii 1 / scale) at `position` moving by `delta` that
    // overlaps the front face: the contact normal, whether it lies on a sharp
    // edge or vertex, and the closest point's s and t. `placement`, when
    // given, moves the triangle first.
    bool isEllipsoidPenetrating(const ClVector3d& scale, ClVector3d position, ClVector3d delta, ClVector3d& normal,
                                bool& isEdge, float& s, float& t, const ClMatrix* placement) const;
    // The ellipsoid swept from `start` by `delta`: a contact earlier than
    // `time` (a fraction of the delta, negative when already overlapping)
    // replaces it and the normal. The edge flag, s and t are left as given.
    bool isSweptEllipsoidCollision(const ClVector3d& scale, ClVector3d start, ClVector3d delta, float& time,
                                   ClVector3d& normal, bool& isEdge, float& s, float& t,
                                   const ClMatrix* placement) const;
    // The closest point q of the triangle a, b, c to p, with
    // q = a + s (b - a) + t (c - a).
    static void minimumPoint(const ClVector3d& a, const ClVector3d& b, const ClVector3d& c, const ClVector3d& p,
                             ClVector3d& q, float& s, float& t);

    // The box (unit axes and centre in `box`, half sizes `extents`) overlaps
    // the triangle; touching counts.
    bool isOBBPenetrating(const ClMatrix& box, const ClVector3d& extents) const;
    // The centroid of the triangle's part inside the box and the face normal;
    // false when less than a polygon of it is inside.
    bool calcOBBCollision(const ClMatrix& box, const ClVector3d& extents, ClVector3d& point, ClVector3d& normal) const;
    // Both at once, moving the triangle into the box's frame only once: the
    // overlap, and when it holds and `point` and `normal` are given, the
    // contact (`contact` tells whether there was one). `toBox` is the box
    // inverted by fastInverse, worked out once for many triangles.
    bool penetrateOBB(const ClMatrix& box, const ClMatrix& toBox, const ClVector3d& extents, ClVector3d* point,
                      ClVector3d* normal, bool& contact) const;

    // The ground colour under `point` (each channel 0.2 to 1.0), from the
    // triangle's material in `sector` or else its vertex colours.
    void modulationColor(const ClVector3d& point, ClVector3d& color, int sector) const;
    // Factors a and b of `point` across the triangle for the colour blend.
    void getInterpolationFactors(const ClVector3d& point, float& a, float& b) const;

    // The level's multiplier of the ground colour under a point.
    static float smfColorModulationMultiplier[3];
};
static_assert(sizeof(ClCollisionTriangle) == 64);

// Parts of the swept test, on a sphere of radius r at p moving by d. Each
// replaces `t` (and the normal or point) only with an earlier contact.
bool PlaneCollision(const ClVector3d& p, const ClVector3d& d, float r, const ClVector3d& v, const ClVector3d& n,
                    ClVector3d& point, float& t);
bool PointInTriangle(const ClVector3d& a, const ClVector3d& b, const ClVector3d& c, const ClVector3d& n,
                     const ClVector3d& q);
bool VertexCollision(const ClVector3d& p, const ClVector3d& d, float r, const ClVector3d& v, ClVector3d& normal,
                     float& t);
bool EdgeCollision(const ClVector3d& p, const ClVector3d& d, float r, const ClVector3d& a, const ClVector3d& b,
                   ClVector3d& normal, float& t);
// The smallest root of a x^2 + b x + c that is 0 or more.
bool FindRoot(float a, float b, float c, float& root);
