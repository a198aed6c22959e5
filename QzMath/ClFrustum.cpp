/*
 * Builds a view volume in view space, carries it into world space and answers visibility and
 * clipping queries against it. Either initialize sets the local corners and an inner reference
 * point, and tick then derives the world corners, bounds, outward planes and axis silhouettes from
 * them. Sphere, box and polygon queries read those derived values, so they need a tick after
 * initialize and after every camera move. Clipping also writes the shared output cursor, count and
 * work array, so two clips on one frustum must not overlap.
 */
#include "QzMath/ClFrustum.h"

#include <cmath>

namespace
{

// The three corners each plane is built from: near, far, left, right, top, bottom.
const int caComponentIndex[6][3] = {{0, 2, 1}, {6, 4, 5}, {0, 7, 3}, {1, 6, 5}, {0, 5, 4}, {6, 3, 7}};

// The twelve edges as corner pairs and the two planes that meet there.
const int caEdgeVertexIndex[12][2] = {{2, 3}, {2, 6}, {7, 6}, {3, 7}, {1, 0}, {1, 5},
                                      {4, 5}, {0, 4}, {3, 0}, {2, 1}, {7, 4}, {5, 6}};
// Row e belongs to row e of the table above: edge 0 joins corners 2 and 3, where the near plane 0
// meets the bottom plane 5. Reordering one table means reordering the other.
const int caEdgePlaneIndex[12][2] = {{0, 5}, {3, 5}, {1, 5}, {2, 5}, {0, 4}, {3, 4},
                                     {1, 4}, {2, 4}, {2, 0}, {3, 0}, {2, 1}, {3, 1}};

// The coordinates each silhouette keeps; view v looks along axis v.
const int scaComponentIndex2d[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// Unit box corners: bit 0 of the index selects x, bit 1 y, bit 2 z.
constexpr float scaCanonicalBoundingBoxVertex[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                                       {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};

const float scLargestFloat = 3.4028235e38f;

// Value of the plane equation at a unit box corner. The lowest and highest corners depend on the
// signs of the normal alone, so an index picked here holds for an axis-aligned box of any size and
// place.
float canonicalDistance(const ClPlane& plane, int corner)
{
    const float* c = scaCanonicalBoundingBoxVertex[corner];
    return plane.mI * c[0] + plane.mJ * c[1] + plane.mK * c[2] + plane.mD;
}

float normalComponent(const ClPlane& plane, int axis)
{
    return axis == 0 ? plane.mI : axis == 1 ? plane.mJ : plane.mK;
}

// Here line.z is the constant term, not a coordinate.
float lineValue(const ClVector3d& line, float u, float w)
{
    return line.x * u + line.y * w + line.z;
}

// Cosine of the angle between two directions.
float cosine(ClVector3d a, ClVector3d b)
{
    normalize3d(a);
    normalize3d(b);
    return dotProduct3d(a, b);
}

} // namespace

ClFrustum::ClFrustum()
{
    for (ClPlaneVerts& v : maPlaneVerts)
    {
        v.mNVertexIndex = 0;
        v.mPVertexIndex = 0;
    }
    // With no edges stored, the silhouette loops in the box test do nothing until the first tick.
    for (ClOrthoView& view : maOrthoView)
    {
        view.mEdgeCount = 0;
    }
    mPolyIntersected = 0;
    mPolyIntersectedNearPlane = 0;
    mOutputVertexCount = 0;
    mpOutputVertex = maVertex;
    mOutputVertexCapacity = 10;
}

void ClFrustum::initialize(float fov, float aspectX, float aspectY, float zNear, float zFar)
{
    // The angle is the full opening in radians, halved for the tangent. With fov pi/2, aspects 1.6
    // and 1 and zNear 1, t is 1 and the near face spans 1.6 to either side and 1 up and down.
    const float t = static_cast<float>(std::tan(static_cast<double>(fov * 0.5f)));
    const float xn = zNear * t * aspectX;
    const float zn = zNear * t * aspectY;
    const float xf = zFar * t * aspectX;
    const float zf = zFar * t * aspectY;
    maLocalVertex[0] = ClVector3d(-xn, zNear, zn);
    maLocalVertex[1] = ClVector3d(xn, zNear, zn);
    maLocalVertex[2] = ClVector3d(xn, zNear, -zn);
    maLocalVertex[3] = ClVector3d(-xn, zNear, -zn);
    maLocalVertex[4] = ClVector3d(-xf, zFar, zf);
    maLocalVertex[5] = ClVector3d(xf, zFar, zf);
    maLocalVertex[6] = ClVector3d(xf, zFar, -zf);
    maLocalVertex[7] = ClVector3d(-xf, zFar, -zf);
    // A point strictly inside the volume, halfway along its axis: near 1 and far 101 give y = 51.
    // The silhouette code uses it to tell inside from outside.
    mLocalReferenceVertex = ClVector3d(0.0f, zNear + (zFar - zNear) / 2.0f, 0.0f);
    mVerticalFOV = fov;
    mAspectX = aspectX;
    mAspectY = aspectY;
}

void ClFrustum::initialize(float zNear, float zFar, const ClVector3d& min, const ClVector3d& max, ClVector3d* corners)
{
    for (int i = 0; i < 4; ++i)
    {
        // The directions have y = 1, so scaling by zNear puts the corner exactly on the near
        // plane.
        maLocalVertex[i] = corners[i] * zNear;
    }

    // Dividing by y projects the region's bounds onto y = 1, so min.y and max.y must not be zero.
    // The order matches the far corners 4 to 7.
    ClVector3d far[4] = {ClVector3d(min.x / min.y, 1.0f, max.z / max.y), ClVector3d(max.x / max.y, 1.0f, max.z / max.y),
                         ClVector3d(max.x / max.y, 1.0f, min.z / min.y),
                         ClVector3d(min.x / min.y, 1.0f, min.z / min.y)};
    for (int i = 0; i < 4; ++i)
    {
        const ClVector3d& limit = corners[4 + i];
        if (far[i].x > std::fabs(limit.x))
        {
            far[i].x = limit.x;
        }
        if (far[i].z > std::fabs(limit.z))
        {
            far[i].z = limit.z;
        }
        maLocalVertex[4 + i] = far[i] * zFar;
    }

    // The average of the eight corners lies inside their convex hull, which is what the silhouette
    // code needs of a reference point.
    ClVector3d sum(0, 0, 0);
    for (const ClVector3d& v : maLocalVertex)
    {
        sum += v;
    }
    mLocalReferenceVertex = sum * 0.125f;

    mAspectX = (max.x - min.x) / (max.z - min.z);
    mAspectY = 1.0f;
    const ClVector3d* l = maLocalVertex;
    const float left = cosine(l[7] - l[3], l[4] - l[0]);
    const float right = cosine(l[6] - l[2], l[5] - l[1]);
    mVerticalFOV = left > right ? left : right;
}

void ClFrustum::tick(const ClMatrix& viewToWorld)
{
    // Planes come first: the silhouettes read their normals, the world corners and the world
    // reference point.
    calculatePlanes(viewToWorld);
    calculateOrthoViews();
}

void ClFrustum::calculatePlanes(const ClMatrix& viewToWorld)
{
    // Starting the bounds inside out lets the first corner replace both.
    mMinimum = ClVector3d(scLargestFloat, scLargestFloat, scLargestFloat);
    mMaximum = ClVector3d(-scLargestFloat, -scLargestFloat, -scLargestFloat);
    for (int i = 0; i < 8; ++i)
    {
        maWorldVertex[i] = viewToWorld.transformCoord(maLocalVertex[i]);
        maWorldVertex[i].minMax(mMinimum, mMaximum);
    }
    mWorldReferenceVertex = viewToWorld.transformCoord(mLocalReferenceVertex);

    for (int k = 0; k < 6; ++k)
    {
        const ClVector3d& a = maWorldVertex[caComponentIndex[k][0]];
        const ClVector3d& b = maWorldVertex[caComponentIndex[k][1]];
        const ClVector3d& c = maWorldVertex[caComponentIndex[k][2]];
        // The corner order makes the normal point outwards. For an untransformed near face of
        // half-size 1, b - c is (0, 0, -2) and b - a is (2, 0, -2), whose cross product (0, -4, 0)
        // points back towards the eye. A mirroring matrix would turn all six normals inwards and
        // break the tests.
        ClVector3d n = crossProduct3d(b - c, b - a);
        normalize3d(n);
        ClPlane& plane = maPlane[k];
        plane.mI = n.x;
        plane.mJ = n.y;
        plane.mK = n.z;
        plane.mD = -dotProduct3d(n, a);

        // Ties keep the lower index, which is harmless because tied corners differ only along axes
        // the normal ignores. A normal of (0, -1, 0) gives nearest 2 and farthest 0.
        int nearest = 0;
        int farthest = 0;
        float nearestDistance = canonicalDistance(plane, 0);
        float farthestDistance = nearestDistance;
        for (int corner = 1; corner < 8; ++corner)
        {
            const float d = canonicalDistance(plane, corner);
            if (d < nearestDistance)
            {
                nearestDistance = d;
                nearest = corner;
            }
            if (d > farthestDistance)
            {
                farthestDistance = d;
                farthest = corner;
            }
        }
        maPlaneVerts[k].mNVertexIndex = static_cast<uint16_t>(nearest);
        maPlaneVerts[k].mPVertexIndex = static_cast<uint16_t>(farthest);
    }
}

// An edge belongs to the silhouette along axis v when one of its two planes faces along the axis
// and the other against it. Each such edge becomes a 2D line, oriented so the inside is negative,
// with the box corner that lies deepest inside it.
void ClFrustum::calculateOrthoViews()
{
    for (int v = 0; v < 3; ++v)
    {
        ClOrthoView& view = maOrthoView[v];
        const int u = scaComponentIndex2d[v][0];
        const int w = scaComponentIndex2d[v][1];
        view.mEdgeCount = 0;
        // The bound of six matches the arrays in the view.
        for (int e = 0; e < 12 && view.mEdgeCount < 6; ++e)
        {
            const ClPlane& p = maPlane[caEdgePlaneIndex[e][0]];
            const ClPlane& q = maPlane[caEdgePlaneIndex[e][1]];
            const float a = normalComponent(p, v);
            float b = normalComponent(q, v);
            // Planes nearly edge-on to the view count as facing the same way.
            if (std::fabs(a - b) < 0.0001f)
            {
                // Components 0.00005 and -0.00003 would otherwise differ in sign and yield an edge
                // from rounding noise. This also drops an edge running along the axis, which would
                // project to a point and have no line direction.
                b = a;
            }
            const bool frontA = a >= 0.0f;
            const bool frontB = b >= 0.0f;
            if (frontA == frontB)
            {
                continue;
            }

            const ClVector3d& A = maWorldVertex[caEdgeVertexIndex[e][0]];
            const ClVector3d& B = maWorldVertex[caEdgeVertexIndex[e][1]];
            // The edge direction turned by a quarter gives the 2D normal. The third component
            // stays zero until after normalizing, so that only the normal is scaled; the constant
            // is then chosen to make the line pass through A.
            ClVector3d line(-(B.v[w] - A.v[w]), B.v[u] - A.v[u], 0.0f);
            normalize3d(line);
            line.z = -(line.x * A.v[u] + line.y * A.v[w]);
            if (lineValue(line, mWorldReferenceVertex.v[u], mWorldReferenceVertex.v[w]) > 0.0f)
            {
                // The reference point must come out negative. Negating all three terms keeps the
                // same line and swaps its sides.
                line.set(-line.x, -line.y, -line.z);
            }

            int nearest = 0;
            float nearestValue =
                lineValue(line, scaCanonicalBoundingBoxVertex[0][u], scaCanonicalBoundingBoxVertex[0][w]);
            for (int corner = 1; corner < 8; ++corner)
            {
                const float value =
                    lineValue(line, scaCanonicalBoundingBoxVertex[corner][u], scaCanonicalBoundingBoxVertex[corner][w]);
                if (value < nearestValue)
                {
                    nearestValue = value;
                    nearest = corner;
                }
            }
            view.maEdgeLine[view.mEdgeCount] = line;
            view.maEdgeNVertexIndex[view.mEdgeCount] = nearest;
            ++view.mEdgeCount;
        }
    }
}

// Rejects only when the centre is more than a radius outside some plane. A sphere near an edge or
// corner can pass although it misses the volume, and one that just touches a plane passes.
bool ClFrustum::isSphereVisible(const ClVector3d& centre, float radius) const
{
    for (const ClPlane& plane : maPlane)
    {
        if (plane.distance(centre) > radius)
        {
            return false;
        }
    }
    return true;
}

// Runs from cheap to costly: world bounds, then planes, then silhouettes. On a result of 0, flags
// is not a plane mask: it may hold the bounds bits set first below or a partly shifted value, so
// read it as planes only when the result is 1.
int ClFrustum::isBoundingBoxVisible(const ClVector3d& minimum, const ClVector3d& maximum, int& flags,
                                    const ClMatrix& /*matrix*/) const
{
    flags = 0;
    if (minimum.x > mMaximum.x)
    {
        flags |= 8;
    }
    if (mMinimum.x > maximum.x)
    {
        flags |= 32;
    }
    if (minimum.y > mMaximum.y)
    {
        flags |= 2;
    }
    if (mMinimum.y > maximum.y)
    {
        flags |= 1;
    }
    if (minimum.z > mMaximum.z)
    {
        flags |= 4;
    }
    if (mMinimum.z > maximum.z)
    {
        flags |= 16;
    }
    if (flags != 0)
    {
        return 0;
    }

    int inside = 0;
    ClVector3d corner;
    for (int k = 0; k < 6; ++k)
    {
        // If even the deepest corner is outside this plane, the whole box is.
        createBoundingBoxVertex(maPlaneVerts[k].mNVertexIndex, minimum, maximum, corner);
        if (maPlane[k].distance(corner) > 0.0f)
        {
            return 0;
        }
        createBoundingBoxVertex(maPlaneVerts[k].mPVertexIndex, minimum, maximum, corner);
        if (maPlane[k].distance(corner) < 0.0f)
        {
            ++inside;
        }
        else
        {
            // Each plane enters at bit 6 and is shifted once per remaining round, its own
            // included: plane 0 moves six places to bit 0, plane 5 one place to bit 5. A farthest
            // corner exactly on the plane counts as crossing.
            flags |= 64;
        }
        flags >>= 1;
    }
    if (inside == 6)
    {
        flags = 0;
        return 2;
    }

    // Boxes that pass every plane may still lie outside near the frustum's edges.
    for (int v = 0; v < 3; ++v)
    {
        const ClOrthoView& view = maOrthoView[v];
        const int u = scaComponentIndex2d[v][0];
        const int w = scaComponentIndex2d[v][1];
        for (int i = 0; i < view.mEdgeCount; ++i)
        {
            createBoundingBoxVertex(view.maEdgeNVertexIndex[i], minimum, maximum, corner);
            if (lineValue(view.maEdgeLine[i], corner.v[u], corner.v[w]) > 0.0f)
            {
                return 0;
            }
        }
    }
    return 1;
}

// Bits 0, 1 and 2 of the index choose the maximum of x, y and z: index 5 gives maximum x, minimum
// y, maximum z. An index outside 0 to 7 leaves out unchanged.
void ClFrustum::createBoundingBoxVertex(int index, const ClVector3d& minimum, const ClVector3d& maximum,
                                        ClVector3d& out) const
{
    if (index < 0 || index > 7)
    {
        return;
    }
    out.set((index & 1) ? maximum.x : minimum.x, (index & 2) ? maximum.y : minimum.y,
            (index & 4) ? maximum.z : minimum.z);
}

// Clips against one plane at a time, reading one array and writing the other. Pass 0 writes
// maVertex and pass 5 the caller's array, so the result ends up with the caller because the number
// of planes is even. When the polygon vanishes early, the caller's array may hold leftovers of a
// pass.
int ClFrustum::clip(int count, ClVector3d* vertices, bool& nearPlaneCut)
{
    mOutputVertexCount = count;
    mPolyIntersected = 0;
    nearPlaneCut = false;
    mpOutputVertex = maVertex;
    if (count <= 0)
    {
        return 0;
    }

    // A convex polygon gains at most one corner per plane, hence six spare places.
    const int callerCapacity = count + 6;
    ClVector3d* input = vertices;
    ClVector3d* output = maVertex;
    int outputCapacity = 10;
    for (int k = 0; k < 6; ++k)
    {
        // Inside is the positive side of the negated plane.
        const ClPlane& p = maPlane[k];
        const ClPlane plane = {-p.mI, -p.mJ, -p.mK, -p.mD};
        const int inputCount = mOutputVertexCount;
        mOutputVertexCount = 0;
        mpOutputVertex = output;
        mOutputVertexCapacity = outputCapacity;
        for (int i = 0; i + 1 < inputCount; ++i)
        {
            clipEdge(plane, &input[i], &input[i + 1]);
        }
        // The closing edge from the last vertex back to the first.
        clipEdge(plane, &input[inputCount - 1], &input[0]);
        if (mOutputVertexCount == 0)
        {
            break;
        }
        // Only plane 0 is the near plane, and mPolyIntersected is not reset between planes, so it
        // must be read here before later passes can set it.
        if (k == 0 && mPolyIntersected)
        {
            mPolyIntersectedNearPlane = 1;
            nearPlaneCut = true;
        }
        ClVector3d* const swap = input;
        input = output;
        output = swap;
        // The limit must follow the array that the next pass writes.
        outputCapacity = output == maVertex ? 10 : callerCapacity;
    }
    if (mOutputVertexCount < 3)
    {
        mOutputVertexCount = 0;
    }
    return mOutputVertexCount;
}

// Emits the crossing point first and then the end vertex if it is inside, which keeps the winding.
// The start vertex was handled as the end of the previous edge. Distances are positive inside
// here, the opposite of maPlane, and the small tolerance keeps vertices that rounding put just
// outside.
void ClFrustum::clipEdge(const ClPlane& plane, ClVector3d* from, ClVector3d* to)
{
    intersection(plane, from, to);
    if (plane.distance(*to) >= -0.001f)
    {
        append(*to);
    }
}

void ClFrustum::intersection(const ClPlane& plane, ClVector3d* from, ClVector3d* to)
{
    const ClVector3d d = *to - *from;
    const float den = plane.mI * d.x + plane.mJ * d.y + plane.mK * d.z;
    if (den == 0.0f)
    {
        return;
    }
    // The start's distance over the change in distance: from -1 to 3 gives t = 0.25. The strict
    // range below leaves out the end points, so a vertex exactly on the plane is not added twice.
    const float t = -(plane.mD + (plane.mI * from->x + plane.mJ * from->y + plane.mK * from->z)) / den;
    if (t > 0.0f && t < 1.0f)
    {
        mPolyIntersected = 1;
        append(*from + d * t);
    }
}

void ClFrustum::append(const ClVector3d& v)
{
    // A vertex within the inside tolerance of a plane also yields its crossing
    // point, so a pass can add two vertices; never write past the array.
    if (mOutputVertexCount >= mOutputVertexCapacity)
    {
        return;
    }
    *mpOutputVertex = v;
    ++mpOutputVertex;
    ++mOutputVertexCount;
}
