#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

// A plane with unit normal (mI, mJ, mK); the signed distance of p is n . p + mD.
struct ClPlane
{
    float mI, mJ, mK, mD;

    float distance(const ClVector3d& p) const { return mI * p.x + mJ * p.y + mK * p.z + mD; }
};

// For one plane, the corners (canonical box indices) of an axis-aligned box
// that lie farthest inside (N) and farthest outside (P).
struct ClPlaneVerts
{
    uint16_t mNVertexIndex;
    uint16_t mPVertexIndex;
};

// The frustum's silhouette seen along one coordinate axis: up to six 2D lines
// (a, b, c), a*u + b*v + c negative inside.
struct ClOrthoView
{
    ClVector3d maEdgeLine[6];
    int maEdgeNVertexIndex[6];
    int mEdgeCount;
};

// The camera's view volume. View space has x right, y forward and z up.
// Corners 0 to 3 lie on the near face, 4 to 7 on the far face, each face
// top-left, top-right, bottom-right, bottom-left. Plane normals point outwards.
class ClFrustum
{
public:
    ClFrustum();

    void initialize(float fov, float aspectX, float aspectY, float zNear, float zFar);
    // A frustum narrowed to a screen region: min and max bound the region and
    // corners are the full view's eight corner directions, all scaled to y = 1.
    void initialize(float zNear, float zFar, const ClVector3d& min, const ClVector3d& max, ClVector3d* corners);
    // With the view-to-world matrix, once per frame.
    void tick(const ClMatrix& viewToWorld);

    bool isSphereVisible(const ClVector3d& centre, float radius) const;
    // 0: outside; 1: crosses the boundary, bit k of flags set for each plane k
    // crossed; 2: wholly inside. The box is in world space; the matrix is unused.
    int isBoundingBoxVisible(const ClVector3d& minimum, const ClVector3d& maximum, int& flags,
                             const ClMatrix& matrix) const;
    void createBoundingBoxVertex(int index, const ClVector3d& minimum, const ClVector3d& maximum,
                                 ClVector3d& out) const;

    // Clips a convex polygon; the array must hold count + 6 vertices and the
    // result is left in it. Returns the new count (0 when fewer than 3 remain).
    int clip(int count, ClVector3d* vertices, bool& nearPlaneCut);
    void clipEdge(const ClPlane& plane, ClVector3d* from, ClVector3d* to);
    void intersection(const ClPlane& plane, ClVector3d* from, ClVector3d* to);

    void calculatePlanes(const ClMatrix& viewToWorld);
    void calculateOrthoViews();

    ClVector3d maLocalVertex[8];
    ClVector3d mLocalReferenceVertex;
    ClVector3d mMinimum;
    ClVector3d mMaximum;
    ClVector3d maWorldVertex[8];
    ClVector3d mWorldReferenceVertex;
    ClPlane maPlane[6];
    ClPlaneVerts maPlaneVerts[6];
    float mVerticalFOV;
    float mAspectX;
    float mAspectY;
    ClOrthoView maOrthoView[3];
    uint16_t mPolyIntersected;
    uint16_t mPolyIntersectedNearPlane;
    int mOutputVertexCount;
    ClVector3d* mpOutputVertex;
    // How many vertices the current output array holds; appends beyond it are dropped.
    int mOutputVertexCapacity;
    ClVector3d maVertex[10];

private:
    void append(const ClVector3d& v);
};
