/*
 * Geometry on the triangles of the navigation file, read in place through their stored fields.
 * Points, centre, normal and height extents use the floor heights, while the distance functions
 * work in x and y only. distSquaredToPoint finds an edge the point lies outside of and hands it to
 * QzNavDistSquaredToEdge.
 */
#include "Tarvo/AI/Nav/ClNavData.h"

#include <cmath>

ClVector3d ClNavTri::getPoint(int k) const
{
    // The unsigned cast turns a negative index into a huge one, so a single test sends every index
    // outside 0..2 to corner 0.
    const unsigned int index = static_cast<unsigned int>(k) < 3 ? static_cast<unsigned int>(k) : 0;
    const ClNavPointData& p = maPointData[index];
    return ClVector3d(p.mMeshX, p.mMeshY, p.mMeshFloor);
}

ClVector3d ClNavTri::getCenter() const
{
    const ClVector3d a = getPoint(0);
    const ClVector3d b = getPoint(1);
    const ClVector3d c = getPoint(2);
    return ClVector3d((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f);
}

ClVector3d ClNavTri::getNormal() const
{
    const ClVector3d a = getPoint(0);
    const ClVector3d b = getPoint(1);
    const ClVector3d c = getPoint(2);
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    ClVector3d n(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area keeps the zero vector instead of dividing by zero.
    if (length > 0.0f)
    {
        n.set(n.x / length, n.y / length, n.z / length);
    }
    // Flips the normal to point up, so the result does not depend on the winding.
    if (n.z < 0.0f)
    {
        n.set(-n.x, -n.y, -n.z);
    }
    return n;
}

void ClNavTri::getZExtents(float* minZ, float* maxZ) const
{
    float low = maPointData[0].mMeshFloor;
    float high = low;
    for (int k = 1; k < 3; ++k)
    {
        const float z = maPointData[k].mMeshFloor;
        low = z < low ? z : low;
        high = z > high ? z : high;
    }
    *minZ = low;
    *maxZ = high;
}

float ClNavTri::distSquaredToPoint(float x, float y) const
{
    int outside = -1;
    for (int k = 0; k < 3 && outside < 0; ++k)
    {
        const ClNavPointData& a = maPointData[k];
        const ClNavPointData& b = maPointData[(k + 1) % 3];
        const float dx = b.mMeshX - a.mMeshX;
        const float dy = b.mMeshY - a.mMeshY;
        // Negative means right of the edge, so the inside needs counter-clockwise corners. For the
        // edge (0,0) to (4,0), the point (1,-2) gives 4 * -2 = -8 and is outside; its foot is
        // (1,0) and the result 4.
        if (-dy * (x - a.mMeshX) + dx * (y - a.mMeshY) < 0.0f)
        {
            outside = k;
        }
    }
    if (outside < 0)
    {
        return 0.0f;
    }
    const ClNavPointData& a = maPointData[outside];
    const ClNavPointData& b = maPointData[(outside + 1) % 3];
    const float ax = a.mMeshX, ay = a.mMeshY, bx = b.mMeshX, by = b.mMeshY;
    return QzNavDistSquaredToEdge(ax, ay, bx, by, bx - ax, by - ay, maEdgeLength[outside], x, y);
}

float QzNavDistSquaredToEdge(float ax, float ay, float bx, float by, float dx, float dy, float length, float x,
                             float y)
{
    if (dx * (x - ax) + dy * (y - ay) <= 0.0f)
    {
        return (ax - x) * (ax - x) + (ay - y) * (ay - y);
    }
    if (-dx * (x - bx) - dy * (y - by) <= 0.0f)
    {
        return (bx - x) * (bx - x) + (by - y) * (by - y);
    }
    // Coinciding ends have already returned at the first test, whose product is then 0. This
    // guards the division when the record stores no positive length for distinct ends.
    if (length <= 0.0f)
    {
        length = 0.0001f;
    }
    const float ux = dx / length, uy = dy / length;
    const float along = (x - ax) * ux + (y - ay) * uy;
    const float qx = ax + ux * along, qy = ay + uy * along;
    return (qx - x) * (qx - x) + (qy - y) * (qy - y);
}
