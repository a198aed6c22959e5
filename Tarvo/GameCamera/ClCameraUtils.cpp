#include "Tarvo/GameCamera/ClCameraUtils.h"

#include <algorithm>

namespace
{
float dot(const ClVector3d& a, const ClVector3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

ClVector3d along(const ClVector3d& origin, const ClVector3d& axis, float t)
{
    return ClVector3d(origin.x + axis.x * t, origin.y + axis.y * t, origin.z + axis.z * t);
}

// The share of the axis that the offset covers, kept within 0..1; 0 for a
// degenerate axis.
float share(const ClVector3d& offset, const ClVector3d& axis)
{
    const float length2 = dot(axis, axis);
    return length2 > 0.0f ? std::clamp(dot(offset, axis) / length2, 0.0f, 1.0f) : 0.0f;
}
} // namespace

void ClCameraUtils::constrainPointToQuad(const ClVector3d& point, const ClVector3d& c1, const ClVector3d& c2,
                                         const ClVector3d&, const ClVector3d& c4, ClVector3d& result)
{
    const ClVector3d u(c2.x - c1.x, c2.y - c1.y, c2.z - c1.z);
    const ClVector3d v(c4.x - c1.x, c4.y - c1.y, c4.z - c1.z);
    const ClVector3d offset(point.x - c1.x, point.y - c1.y, point.z - c1.z);
    result = along(along(c1, u, share(offset, u)), v, share(offset, v));
}
