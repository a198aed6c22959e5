/*
 * Tests spheres, circles and boxes for contact, with a time t in the tests along a path. Sphere
 * and circle tests reduce to a quadratic solved by QzCalculateRoots; the cylinder test clips the
 * path with QzClipLine and then uses the circle test. The moving sphere-against-box tests share
 * slabs, either in the box's frame or directly on six planes. Output references can be written on
 * the way to a false result, so they count only after true.
 */
#include "QzEngine/Game/Objects/QzIntersection.h"

#include <cmath>

#include "QzEngine/Game/Physics/BoundingInfo.h"

namespace
{
float squareRoot(float x)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}

ClVector3d normalised(const ClVector3d& v)
{
    const float length = v.magnitude3d();
    return length > 0.0f ? v * (1.0f / length) : v;
}

ClVector3d scaled(const ClVector3d& a, const ClVector3d& b)
{
    return ClVector3d(a.x * b.x, a.y * b.y, a.z * b.z);
}

// Slab clipping of a moving sphere against six planes; face i has outward
// normal normals[i] and the sphere's centre is outside it when
// distance(i) - radius > 0. Shared by the box-frame and plane-set forms.
template <typename Distance>
bool slabs(const ClVector3d& motion, const ClVector3d* normals, Distance distance, bool limitEntry, ClVector3d& normal,
           float& t)
{
    // Without motion there is no direction to clip along, so a resting sphere gives false even if
    // it overlaps.
    const float length = motion.magnitude3d();
    if (!(length > 0.0f))
    {
        return false;
    }
    const ClVector3d u = motion * (1.0f / length);
    // Both limits are lengths along the unit direction u. tExit starts at the full motion, so a
    // face entered later than that fails the tEnter > tExit test.
    float tEnter = -100000.0f;
    float tExit = length;
    for (int face = 0; face < 6; ++face)
    {
        const ClVector3d& n = normals[face];
        const float dist = distance(face);
        const float den = dotProduct3d(u, n);
        if (std::fabs(den) > 0.005f)
        {
            // The distance changes by den per unit travelled: dist 3 and den -0.5 reach the face
            // after 6.
            const float tFace = -dist / den;
            if (den < 0.0f)
            {
                // The last face entered is the one hit, so it supplies the normal.
                if (tFace > tEnter)
                {
                    tEnter = tFace;
                    normal = n;
                }
            }
            else
            {
                if (tFace < 0.0f)
                {
                    return false;
                }
                tExit = std::fmin(tExit, tFace);
            }
        }
        else if (dist > 0.0f)
        {
            return false;
        }
        if (tEnter > tExit)
        {
            return false;
        }
    }
    // A negative tEnter means the entry lies behind the start. With the limit it counts when it is
    // no further back than the exit is ahead: -0.5 against 1 passes, -2 against 1 does not.
    if (limitEntry && std::fabs(tEnter) > std::fabs(tExit))
    {
        return false;
    }
    t = tEnter / length;
    return true;
}

bool boxSlabs(ClVector3d start, ClVector3d motion, float radius, const ClMatrix& box, const ClVector3d& extents,
              bool limitEntry, ClVector3d& normal, float& t)
{
    ClMatrix inverse = box;
    inverse.fastInverse();
    const ClVector3d s = inverse.transform4x3(start);
    const ClVector3d m = inverse.transform3x3(motion);
    static const ClVector3d scaNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Taking the radius off the face distance grows the box by it, with square corners rather than
    // rounded ones. The normal comes from the table above and so stays in the box's frame.
    return slabs(
        m, scaNormals, [&](int face) { return dotProduct3d(s, scaNormals[face]) - extents.v[face / 2] - radius; },
        limitEntry, normal, t);
}
} // namespace

bool QzCalculateRoots(float a, float b, float c, float& first, float& second)
{
    if (a != 0.0f)
    {
        const float discriminant = b * b - 4.0f * a * c;
        if (discriminant < 0.0f)
        {
            return false;
        }
        const float root = squareRoot(discriminant);
        // For a > 0 first is the larger root: a 1, b -3, c 2 give 2 and 1.
        const float inv = 1.0f / (2.0f * a);
        first = (-b + root) * inv;
        second = (-b - root) * inv;
        return true;
    }
    if (b != 0.0f)
    {
        first = second = -c / b;
        return true;
    }
    return false;
}

bool QzIsSphereCollision(const ClVector3d& positionA, const ClVector3d& motionA, float radiusA,
                         const ClVector3d& positionB, const ClVector3d& motionB, float radiusB, float& t)
{
    // Solves |d0 + t * d1| = r. With d0 (10, 0, 0), d1 (-4, 0, 0) and r 2 the roots are 3 and 2,
    // so t is 2. t has no upper limit here and can lie beyond the end of the motion.
    const ClVector3d d0 = positionB - positionA;
    const ClVector3d d1 = motionB - motionA;
    const float r = radiusA + radiusB;
    float first, second;
    if (!QzCalculateRoots(dotProduct3d(d1, d1), 2.0f * dotProduct3d(d0, d1), dotProduct3d(d0, d0) - r * r, first,
                          second))
    {
        return false;
    }
    // Roots below 0.01 are dropped, so spheres that touch at the start and move apart give no hit.
    const bool firstOk = first >= 0.01f;
    const bool secondOk = second >= 0.01f;
    if (!firstOk && !secondOk)
    {
        return false;
    }
    t = firstOk && secondOk ? std::fmin(first, second) : (firstOk ? first : second);
    return true;
}

bool QzIsCircleIntersection(const ClVector3d& positionA, const ClVector3d& motionA, float radiusA,
                            const ClVector3d& positionB, const ClVector3d& motionB, float radiusB, float& t)
{
    const ClVector3d d0 = positionB - positionA;
    const ClVector3d d1 = motionB - motionA;
    const float r = radiusA + radiusB;
    float first, second;
    if (!QzCalculateRoots(d1.x * d1.x + d1.y * d1.y, 2.0f * (d0.x * d1.x + d0.y * d1.y),
                          d0.x * d0.x + d0.y * d0.y - r * r, first, second))
    {
        return false;
    }
    // One negative root means the circles overlap at the start, and t is then that negative root.
    if (first < 0.0f && second < 0.0f)
    {
        return false;
    }
    t = std::fmin(first, second);
    return true;
}

int QzClipLine(const ClVector3d& normal, float offset, const ClVector3d* segment, ClVector3d* output)
{
    int count = 0;
    // The side where this sum is zero or more is kept. With normal (0, 0, -1) and offset 5, a
    // segment from z 3 to z 9 has s0 = 2 and nd = -6, so it is cut at t = 1/3, z 5.
    const float s0 = dotProduct3d(normal, segment[0]) + offset;
    if (s0 >= 0.0f)
    {
        output[count++] = segment[0];
    }
    const ClVector3d d = segment[1] - segment[0];
    const float nd = dotProduct3d(normal, d);
    if (nd != 0.0f)
    {
        const float t = -s0 / nd;
        if (t >= 0.0f && t <= 1.0f)
        {
            output[count++] = segment[0] + d * t;
            if (count == 2)
            {
                return count;
            }
        }
    }
    if (dotProduct3d(normal, segment[1]) + offset >= 0.0f)
    {
        output[count++] = segment[1];
    }
    return count;
}

bool QzIsCylinderIntersection(const ClVector3d& start, const ClVector3d& motion, float radius, ClVector3d& axisPoint,
                              ClVector3d& range, ClVector3d&, float& t)
{
    const ClVector3d segment[2] = {start, start + motion};
    ClVector3d below[2];
    // range.x and range.y are the lower and upper ends and range.z the radius. This clip keeps z
    // up to range.y + radius, the next one z from range.x - radius.
    const int n1 = QzClipLine(ClVector3d(0, 0, -1), range.y + radius, segment, below);
    if (n1 == 0)
    {
        return false;
    }
    if (n1 == 1)
    {
        below[1] = below[0];
    }
    ClVector3d q[2];
    const int n2 = QzClipLine(ClVector3d(0, 0, 1), -(range.x - radius), below, q);
    if (n2 == 0)
    {
        return false;
    }
    if (n2 == 1)
    {
        q[1] = q[0];
    }
    const ClVector3d d = q[1] - q[0];
    // A vertical or single-point path has no horizontal motion for the quadratic, so its position
    // is tested instead.
    if (n2 == 2 && (d.x != 0.0f || d.y != 0.0f))
    {
        float hit;
        if (!QzIsCircleIntersection(q[0], d, radius, axisPoint, ClVector3d(0, 0, 0), range.z, hit))
        {
            return false;
        }
        // t counts along the clipped piece from q[0] to q[1], not along the whole motion.
        t = hit;
        return hit <= 1.0f;
    }
    const float dx = q[0].x - axisPoint.x;
    const float dy = q[0].y - axisPoint.y;
    if (dx * dx + dy * dy <= range.z * range.z)
    {
        t = 0.0f;
        return true;
    }
    return false;
}

ClVector3d QzClosestPointOnSegment(const ClVector3d& start, const ClVector3d& motion, const ClVector3d& point)
{
    const float length = motion.magnitude3d();
    if (!(length > 0.0f))
    {
        return start;
    }
    // s is a length: from the origin, motion (4, 0, 0) and point (3, 5, 0) give 3, so the result
    // lies 3/4 along.
    const float s = dotProduct3d(point - start, motion) / length;
    if (s <= 0.0f)
    {
        return start;
    }
    if (s >= length)
    {
        return start + motion;
    }
    return start + motion * (s / length);
}

bool QzIsOBBCollision(ClVector3d start, ClVector3d motion, float radius, const ClMatrix& box, const ClVector3d& extents,
                      ClVector3d& normal, float& t)
{
    return boxSlabs(start, motion, radius, box, extents, true, normal, t);
}

bool QzIsOBBIntersection(ClVector3d start, ClVector3d motion, float radius, const ClMatrix& box,
                         const ClVector3d& extents, ClVector3d& normal, float& t)
{
    // Without the entry limit a start deep inside the box still counts, and t is then negative.
    return boxSlabs(start, motion, radius, box, extents, false, normal, t);
}

bool QzIsOBBCollision(ClVector3d& start, ClVector3d& motion, float radius, BoundingInfo& box, ClVector3d& normal,
                      float& t)
{
    return slabs(
        motion, box.maNormals,
        [&](int face) { return dotProduct3d(box.maNormals[face], start) + box.maPlaneDistances[face] - radius; }, true,
        normal, t);
}

bool QzIsOBBPenetrating(ClVector3d centre, ClVector3d motion, const ClVector3d& radii, const ClMatrix& box,
                        const ClVector3d& extents, ClVector3d& normal)
{
    // Dividing by the radii turns the ellipsoid into a unit sphere, so the radii must not be zero.
    // centre is the position after the motion.
    const ClVector3d inv(1.0f / radii.x, 1.0f / radii.y, 1.0f / radii.z);
    const ClVector3d p = scaled(centre, inv);
    const ClVector3d previous = scaled(centre - motion, inv);
    const ClVector3d boxCentre = box.getRow3();
    const ClVector3d axes[3] = {box.getRow0(), box.getRow1(), box.getRow2()};
    ClVector3d sumNormal(0.0f, 0.0f, 0.0f);
    float sum = 0.0f;
    bool previousInside = true;
    for (int face = 0; face < 6; ++face)
    {
        const ClVector3d n = face % 2 == 0 ? axes[face / 2] : axes[face / 2] * -1.0f;
        const ClVector3d facePoint = boxCentre + n * extents.v[face / 2];
        // Points are divided by the radii, so normals are multiplied by them to stay perpendicular
        // to the face.
        const ClVector3d nUnit = normalised(scaled(n, radii));
        const float offset = -dotProduct3d(nUnit, scaled(facePoint, inv));
        const float dist = dotProduct3d(nUnit, p) + offset;
        if (dist > 1.0f)
        {
            return false;
        }
        if (dist > 0.0f)
        {
            // Squared distances add up over the faces the centre is outside of: 0.8 beyond two
            // faces gives 1.28 and is rejected below, though each alone is within 1.
            sumNormal += nUnit * dist;
            sum += dist * dist;
        }
        if (previousInside && dotProduct3d(nUnit, previous) + offset > 0.0f)
        {
            previousInside = false;
        }
    }
    if (sum == 0.0f)
    {
        // The centre is outside no face. If that held before the motion too, there is no entry to
        // take a normal from; this also covers zero motion.
        if (previousInside)
        {
            return false;
        }
        normal = normalised(motion * -1.0f);
        return true;
    }
    if (sum >= 1.0f)
    {
        return false;
    }
    normal = normalised(scaled(sumNormal, inv));
    return true;
}

bool QzIsOBBOBBIntersection(const ClMatrix& boxA, const ClVector3d& extentsA, const ClMatrix& boxB,
                            const ClVector3d& extentsB)
{
    const ClVector3d a[3] = {boxA.getRow0(), boxA.getRow1(), boxA.getRow2()};
    const ClVector3d b[3] = {boxB.getRow0(), boxB.getRow1(), boxB.getRow2()};
    const ClVector3d t = boxB.getRow3() - boxA.getRow3();
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            absR[i][j] = std::fabs(dotProduct3d(a[i], b[j]));
        }
    }
    // The separation along an axis, given both boxes' projected radii.
    auto separates = [&](const ClVector3d& axis)
    {
        float ra = 0.0f, rb = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            ra += extentsA.v[k] * std::fabs(dotProduct3d(a[k], axis));
            rb += extentsB.v[k] * std::fabs(dotProduct3d(b[k], axis));
        }
        // Both sides grow with the axis length, so the cross products need no normalising. Boxes
        // that just touch are not separated.
        return std::fabs(dotProduct3d(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
    {
        if (separates(a[i]))
        {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j)
    {
        if (separates(b[j]))
        {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            // Has to follow the six face tests. With a pair of parallel axes the cross products
            // add no new direction and some come close to zero, so the face axes decide.
            if (absR[i][j] > 0.999999f)
            {
                return true;
            }
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            if (separates(crossProduct3d(a[i], b[j])))
            {
                return false;
            }
        }
    }
    return true;
}
