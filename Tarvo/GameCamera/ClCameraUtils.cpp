#include "Tarvo/GameCamera/ClCameraUtils.h"

namespace
{
ClVector3d unit(ClVector3d v)
{
    normalize3d(v);
    return v;
}

// An edge from `from` to `to` with the point's offset from `from`: true when the
// point lies past `from` along the edge but not past the next corner's edge;
// out is then the point's foot on the edge, at most the far end.
bool onEdge(const ClVector3d& from, const ClVector3d& to, const ClVector3d& offset, const ClVector3d& nextEdge,
            const ClVector3d& nextOffset, ClVector3d& out)
{
    const ClVector3d edge = unit(to - from);
    const float along = dotProduct3d(edge, unit(offset));
    if (along < 0.0f || dotProduct3d(nextEdge, unit(nextOffset)) >= 0.0f)
    {
        return false;
    }
    const float s = along * offset.magnitude3d();
    const ClVector3d span = to - from;
    out = dotProduct3d(span, span) < s * s ? to : from + edge * s;
    return true;
}
} // namespace

void ClCameraUtils::vectorLerp(const ClVector3d& a, const ClVector3d& b, float t, ClVector3d& out)
{
    if (t > 1.0f)
    {
        t = 1.0f;
    }
    out = a * (1.0f - t) + b * t;
}

void ClCameraUtils::constrainPointToQuad(const ClVector3d& p, const ClVector3d& a, const ClVector3d& b,
                                         const ClVector3d& c, const ClVector3d& d, ClVector3d& out)
{
    const ClVector3d pa = p - a;
    const ClVector3d pb = p - b;
    const ClVector3d pc = p - c;
    const ClVector3d pd = p - d;
    const ClVector3d e0 = unit(b - a);
    const ClVector3d e1 = unit(c - b);
    const ClVector3d e2 = unit(d - c);
    const ClVector3d e3 = unit(a - d);
    if (onEdge(a, b, pa, e1, pb, out) || onEdge(b, c, pb, e2, pc, out) || onEdge(c, d, pc, e3, pd, out) ||
        onEdge(d, a, pd, e0, pa, out))
    {
        return;
    }
    const ClVector3d n = unit(crossProduct3d(b - a, c - a));
    out = p - n * dotProduct3d(n, pa);
}
