#include "QzEngine/Graphics/World/ClCollisionTriangle.h"

#include "QzMath/ClVector3d.h"

float ClCollisionTriangle::smfColorModulationMultiplier[3] = {1.0f, 1.0f, 1.0f};

namespace
{
ClVector3d cross(const ClVector3d& a, const ClVector3d& b)
{
    return ClVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float dot(const ClVector3d& a, const ClVector3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

ClVector3d ClCollisionTriangle::getNormal() const
{
    const ClVector3d v1 = mXyz1.get();
    const ClVector3d v2 = mXyz2.get();
    const ClVector3d v3 = mXyz3.get();
    return cross(v2 - v1, v3 - v2) * mInverseFaceNormalMagnitude.get();
}

bool ClCollisionTriangle::isPointCollision(const ClVector3d& start, const ClVector3d& delta, float& fraction,
                                           ClVector3d& normal) const
{
    const ClVector3d n = getNormal();
    const float approach = -dot(n, delta);
    if (!(approach > 0.0f))
    {
        return false;
    }
    const ClVector3d v[3] = {mXyz1.get(), mXyz2.get(), mXyz3.get()};
    const float height = dot(start - v[0], n);
    if (!(height >= 0.0f) || !(height < approach))
    {
        return false;
    }
    const float t = height / approach;
    const ClVector3d hit = start + delta * t;
    for (int i = 0; i < 3; ++i)
    {
        if (dot(cross(n, v[(i + 1) % 3] - v[i]), hit - v[i]) < 0.0f)
        {
            return false;
        }
    }
    fraction = t;
    normal = n;
    return true;
}
