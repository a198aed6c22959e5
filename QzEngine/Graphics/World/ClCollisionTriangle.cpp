#include "QzEngine/Graphics/World/ClCollisionTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <emmintrin.h>

#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "QzMath/ClMatrix.h"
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

ClVector3d scaled(const ClVector3d& a, const ClVector3d& b)
{
    return ClVector3d(a.x * b.x, a.y * b.y, a.z * b.z);
}

// The unit vector of v; the fallback when v has no length.
ClVector3d unitOr(const ClVector3d& v, const ClVector3d& fallback)
{
    const float length = v.magnitude3d();
    return length > 0.0f ? v * (1.0f / length) : fallback;
}

float clamp01(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// The vertices, placed by the matrix when given and then scaled.
void placedVertices(const ClCollisionTriangle& triangle, const ClMatrix* placement, const ClVector3d& scale,
                    ClVector3d v[3])
{
    v[0] = triangle.mXyz1.get();
    v[1] = triangle.mXyz2.get();
    v[2] = triangle.mXyz3.get();
    for (int i = 0; i < 3; ++i)
    {
        if (placement)
        {
            v[i] = placement->transform4x3(v[i]);
        }
        v[i] = scaled(v[i], scale);
    }
}

// The stored collision material (96 bytes).
struct ClCollisionMaterial
{
    QzBE<float> maOrigin[3];
    QzBE<int32_t> mProjectedTexture;
    QzBE<float> maAxisU[3];
    QzBE<float> mScaleU;
    QzBE<float> maAxisV[3];
    QzBE<float> mScaleV;
    QzBE<float> maFirstUv[4]; // u scale, v scale, u offset, v offset
    QzBE<float> maSecondUv[4];
    QzBE<int32_t> mFoliageTexture;
    QzBE<int32_t> mFlatTexture;
    uint8_t maUnused[8];
};
static_assert(sizeof(ClCollisionMaterial) == 96);

ClVector3d vectorOf(const QzBE<float> v[3])
{
    return ClVector3d(v[0].get(), v[1].get(), v[2].get());
}

// A registered texture's sample; white when the index names none.
ClVector3d sampleTexture(int index, float u, float v)
{
    const ClShaderTex* texture = ClShaderTextureManager::GetTexture(index);
    const ClImageWii* image = texture ? texture->tex0.get() : nullptr;
    if (!image)
    {
        return ClVector3d(1.0f, 1.0f, 1.0f);
    }
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    image->getLinearSample(u, v, rgba);
    return ClVector3d(rgba[0], rgba[1], rgba[2]);
}

// Into 0 to 1 for the foliage map, which repeats.
float wrap01(float v)
{
    if (!std::isfinite(v))
    {
        return 0.0f;
    }
    if (v < 0.0f)
    {
        return v - (std::trunc(v) - 1.0f);
    }
    return v > 1.0f ? std::fmod(v, 1.0f) : v;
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

void ClCollisionTriangle::minimumPoint(const ClVector3d& a, const ClVector3d& b, const ClVector3d& c,
                                       const ClVector3d& p, ClVector3d& q, float& s, float& t)
{
    const ClVector3d e0 = b - a;
    const ClVector3d e1 = c - a;
    const ClVector3d d = a - p;
    const float a00 = dot(e0, e0);
    const float a01 = dot(e0, e1);
    const float a11 = dot(e1, e1);
    const float b0 = dot(e0, d);
    const float b1 = dot(e1, d);
    const float det = std::fabs(a00 * a11 - a01 * a01);
    s = a01 * b1 - a11 * b0;
    t = a01 * b0 - a00 * b1;
    // The fraction -x / l along one edge, clamped; an edge of no length gives its start.
    const auto along = [](float x, float l) { return x >= 0.0f ? 0.0f : (-x >= l ? 1.0f : -x / l); };
    // The far edge from b to c: numerator and denominator of the fraction.
    const auto farEdge = [](float numer, float denom) { return numer >= denom ? 1.0f : numer / denom; };
    const float farLength = a00 - 2.0f * a01 + a11;
    if (s + t <= det)
    {
        if (s < 0.0f)
        {
            if (t < 0.0f && b0 < 0.0f)
            {
                t = 0.0f;
                s = along(b0, a00);
            }
            else
            {
                s = 0.0f;
                t = along(b1, a11);
            }
        }
        else if (t < 0.0f)
        {
            t = 0.0f;
            s = along(b0, a00);
        }
        else if (det != 0.0f)
        {
            s /= det;
            t /= det;
        }
    }
    else if (s < 0.0f)
    {
        const float tmp0 = a01 + b0;
        const float tmp1 = a11 + b1;
        if (tmp1 > tmp0)
        {
            s = farEdge(tmp1 - tmp0, farLength);
            t = 1.0f - s;
        }
        else
        {
            s = 0.0f;
            t = tmp1 <= 0.0f ? 1.0f : along(b1, a11);
        }
    }
    else if (t < 0.0f)
    {
        const float tmp0 = a01 + b1;
        const float tmp1 = a00 + b0;
        if (tmp1 > tmp0)
        {
            t = farEdge(tmp1 - tmp0, farLength);
            s = 1.0f - t;
        }
        else
        {
            t = 0.0f;
            s = tmp1 <= 0.0f ? 1.0f : along(b0, a00);
        }
    }
    else
    {
        const float numer = a11 + b1 - a01 - b0;
        s = numer <= 0.0f ? 0.0f : farEdge(numer, farLength);
        t = 1.0f - s;
    }
    q = a + e0 * s + e1 * t;
}

bool ClCollisionTriangle::isEllipsoidPenetrating(const ClVector3d& scale, ClVector3d position, ClVector3d delta,
                                                 ClVector3d& normal, bool& isEdge, float& s, float& t,
                                                 const ClMatrix* placement) const
{
    position = scaled(position, scale);
    delta = scaled(delta, scale);
    ClVector3d v[3];
    placedVertices(*this, placement, scale, v);
    const ClVector3d face = cross(v[1] - v[2], v[1] - v[0]);
    if (!(dot(face, delta) < 0.0f))
    {
        return false;
    }
    ClVector3d q;
    float qs = 0.0f;
    float qt = 0.0f;
    minimumPoint(v[0], v[1], v[2], position, q, qs, qt);
    const ClVector3d gap = position - q;
    if (!(dot(gap, gap) <= 1.0f))
    {
        return false;
    }
    // A contact on an edge that is not smooth, or at a vertex, pushes out
    // from the edge rather than along the face normal.
    const bool edge = (qt == 0.0f && !(maArgb1[0] & 1)) || (qs + qt == 1.0f && !(maArgb2[0] & 1)) ||
                      (qs == 0.0f && !(maArgb3[0] & 1));
    ClVector3d out = face;
    if (edge)
    {
        out = gap;
        if (!(dot(out, delta) < 0.0f))
        {
            return false;
        }
    }
    isEdge = edge;
    out = scaled(out, scale);
    normalize3d(out);
    normal = out;
    s = qs;
    t = qt;
    return true;
}

bool ClCollisionTriangle::isSweptEllipsoidCollision(const ClVector3d& scale, ClVector3d start, ClVector3d delta,
                                                    float& time, ClVector3d& normal, bool&, float&, float&,
                                                    const ClMatrix* placement) const
{
    start = scaled(start, scale);
    delta = scaled(delta, scale);
    ClVector3d v[3];
    placedVertices(*this, placement, scale, v);
    ClVector3d face = cross(v[1] - v[2], v[1] - v[0]);
    normalize3d(face);
    if (!(dot(face, delta) < 0.0f))
    {
        return false;
    }
    ClVector3d point;
    float planeTime = 0.0f;
    if (!PlaneCollision(start, delta, 1.0f, v[0], face, point, planeTime) || planeTime > time)
    {
        return false;
    }
    ClVector3d out = face;
    // A contact past the end of the move is no contact.
    float contact = std::fmin(time, 1.0f);
    bool hit = false;
    if (PointInTriangle(v[0], v[1], v[2], face, point))
    {
        contact = planeTime;
        hit = true;
    }
    else
    {
        for (int i = 0; i < 3; ++i)
        {
            hit = EdgeCollision(start, delta, 1.0f, v[i], v[(i + 1) % 3], out, contact) || hit;
        }
    }
    if (!hit)
    {
        return false;
    }
    out = scaled(out, scale);
    normalize3d(out);
    normal = out;
    time = contact;
    return true;
}

bool PlaneCollision(const ClVector3d& p, const ClVector3d& d, float r, const ClVector3d& v, const ClVector3d& n,
                    ClVector3d& point, float& t)
{
    const float gap = r - dot(p - v, n);
    const float dn = dot(d, n);
    if (gap <= 0.0f)
    {
        // A move too slow to reach the plane within its length finds nothing.
        if (!(dn <= -0.0000001f))
        {
            return false;
        }
        const float at = gap / dn;
        if (!(at >= 0.0f && at <= 1.0f))
        {
            return false;
        }
        t = at;
        point = p + d * at - n * r;
        return true;
    }
    if (!(gap > 0.0f) || dn > 0.0f || gap > r)
    {
        return false;
    }
    t = -gap;
    point = p + n * gap;
    return true;
}

bool PointInTriangle(const ClVector3d& a, const ClVector3d& b, const ClVector3d& c, const ClVector3d& n,
                     const ClVector3d& q)
{
    return dot(cross(b - a, q - a), n) >= 0.0f && dot(cross(c - b, q - b), n) >= 0.0f &&
           dot(cross(a - c, q - c), n) >= 0.0f;
}

bool VertexCollision(const ClVector3d& p, const ClVector3d& d, float r, const ClVector3d& v, ClVector3d& normal,
                     float& t)
{
    const ClVector3d w = p - v;
    const float c = dot(w, w) - r * r;
    if (c < 0.0f)
    {
        const float pen = w.magnitude3d() - r;
        if (t < pen)
        {
            return false;
        }
        normal = unitOr(w, normal);
        t = pen;
        return true;
    }
    float root = 0.0f;
    if (!(t >= 0.0f) || !FindRoot(dot(d, d), 2.0f * dot(d, w), c, root) || root > t)
    {
        return false;
    }
    normal = unitOr(p + d * root - v, normal);
    t = root;
    return true;
}

bool EdgeCollision(const ClVector3d& p, const ClVector3d& d, float r, const ClVector3d& a, const ClVector3d& b,
                   ClVector3d& normal, float& t)
{
    const float length = (b - a).magnitude3d();
    if (!(length > 0.0f))
    {
        return VertexCollision(p, d, r, a, normal, t);
    }
    const ClVector3d u = (b - a) * (1.0f / length);
    const ClVector3d w = p - a;
    const ClVector3d wu = cross(w, u);
    const ClVector3d du = cross(d, u);
    const float c = dot(wu, wu) - r * r;
    if (c < 0.0f)
    {
        const float s = dot(w, u);
        if (s < 0.0f)
        {
            return VertexCollision(p, d, r, a, normal, t);
        }
        if (s > length)
        {
            return VertexCollision(p, d, r, b, normal, t);
        }
        const ClVector3d closest = a + u * s;
        const float pen = (p - closest).magnitude3d() - r;
        if (t < pen)
        {
            return false;
        }
        normal = unitOr(p - closest, normal);
        t = pen;
        return true;
    }
    float root = 0.0f;
    if (!(t >= 0.0f) || !FindRoot(dot(du, du), 2.0f * dot(wu, du), c, root) || root > t)
    {
        return false;
    }
    const ClVector3d q = p + d * root;
    const float s = dot(q - a, u);
    if (s < 0.0f)
    {
        return VertexCollision(p, d, r, a, normal, t);
    }
    if (s > length)
    {
        return VertexCollision(p, d, r, b, normal, t);
    }
    normal = unitOr(q - (a + u * s), normal);
    t = root;
    return true;
}

bool FindRoot(float a, float b, float c, float& root)
{
    if (a == 0.0f)
    {
        // A motion with no part across the shape: the equation is linear.
        if (b == 0.0f)
        {
            return false;
        }
        const float linear = -c / b;
        if (!(linear >= 0.0f))
        {
            return false;
        }
        root = linear;
        return true;
    }
    const float discriminant = b * b - 4.0f * a * c;
    if (!(discriminant >= 0.0f))
    {
        return false;
    }
    const float square = std::sqrt(discriminant);
    float first = (-b - square) / (2.0f * a);
    float second = (-b + square) / (2.0f * a);
    if (first > second)
    {
        std::swap(first, second);
    }
    if (!(second >= 0.0f))
    {
        return false;
    }
    root = first >= 0.0f ? first : second;
    return true;
}

namespace
{
// The box's inverse: the box is rigid (unit axes), so the transpose inverts it.
ClMatrix boxInverse(const ClMatrix& box)
{
    ClMatrix m = box;
    m.fastInverse();
    return m;
}

// The three big-endian floats at `p` in the lanes, in host order.
__m128 bigEndianLanes(const void* p)
{
    __m128i v = _mm_loadu_si128(static_cast<const __m128i*>(p));
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
    // The fourth word (a colour) is cleared: as a float it may be a NaN or a
    // denormal, which the lane arithmetic would carry along (slowly).
    const __m128i xyz = _mm_set_epi32(0, -1, -1, -1);
    return _mm_castsi128_ps(_mm_and_si128(_mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)), xyz));
}

// transform4x3 for a point in lanes: each lane sums the same products in the
// same order as the scalar form, so the bits are the same.
__m128 placedLanes(const ClMatrix& m, __m128 p)
{
    const __m128 x = _mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 y = _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 z = _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 2, 2, 2));
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_loadu_ps(&m._11)), _mm_mul_ps(y, _mm_loadu_ps(&m._21))),
                                  _mm_mul_ps(z, _mm_loadu_ps(&m._31)));
    return _mm_add_ps(sum, _mm_loadu_ps(&m._41));
}

ClVector3d vectorOfLanes(__m128 v)
{
    alignas(16) float f[4];
    _mm_store_ps(f, v);
    return ClVector3d(f[0], f[1], f[2]);
}

// Each vertex is three big-endian floats and its colour's four bytes, so one
// 16-byte read takes a vertex (the colour lane is not used).
static_assert(offsetof(ClCollisionTriangle, mXyz2) == offsetof(ClCollisionTriangle, mXyz1) + 16 &&
              offsetof(ClCollisionTriangle, mXyz3) == offsetof(ClCollisionTriangle, mXyz1) + 32 &&
              offsetof(ClCollisionTriangle, mXyz1) + 48 <= sizeof(ClCollisionTriangle));

// The triangle's vertices moved by `m`, the box's inverse, in lanes.
void boxSpaceVertices(const ClCollisionTriangle& triangle, const ClMatrix& m, __m128 q[3])
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&triangle.mXyz1);
    for (int i = 0; i < 3; ++i)
    {
        q[i] = placedLanes(m, bigEndianLanes(bytes + 16 * i));
    }
}

__m128 lanes(const ClVector3d& v)
{
    return _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v.x)), _mm_load_ss(&v.z));
}

// Lanes (y, z, x) and (z, x, y) of a vector; lane 3 stays.
__m128 yzx(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 2, 1));
}

__m128 zxy(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 0, 2));
}

// Per lane: the projections' range lies wholly beyond +-radius (a bit a
// lane). std::min(a, b) is _mm_min_ps(b, a) (and the same for max), NaNs
// included, so the ranges are the scalar ones.
int separatedLanes(__m128 d0, __m128 d1, __m128 d2, __m128 radius)
{
    const __m128 low = _mm_min_ps(_mm_min_ps(d2, d1), d0);
    const __m128 high = _mm_max_ps(_mm_max_ps(d2, d1), d0);
    const __m128 negative = _mm_sub_ps(_mm_setzero_ps(), radius);
    return _mm_movemask_ps(_mm_or_ps(_mm_cmpgt_ps(low, radius), _mm_cmplt_ps(high, negative)));
}

// Separating axes in the box's own frame: its axes are the unit axes, so each
// projection of the box is a sum of extents. The three box axes, and the three
// box axes crossed with each edge, go side by side in the lanes (lane 3 is
// not looked at); every lane takes the same products and sums, in the same
// order, as the scalar cross and dot products.
bool overlapsInBoxSpace(const __m128 q[3], const ClVector3d& extents)
{
    const __m128 e = lanes(extents);
    if (separatedLanes(q[0], q[1], q[2], e) & 7)
    {
        return false;
    }
    const __m128 edges[3] = {_mm_sub_ps(q[1], q[0]), _mm_sub_ps(q[2], q[0]), _mm_sub_ps(q[2], q[1])};
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    // The face normal: each vertex's projection is a lane of (x + y) + z.
    const __m128 n =
        _mm_sub_ps(_mm_mul_ps(yzx(edges[0]), zxy(edges[1])), _mm_mul_ps(zxy(edges[0]), yzx(edges[1])));
    __m128 px = _mm_mul_ps(q[0], n);
    __m128 py = _mm_mul_ps(q[1], n);
    __m128 pz = _mm_mul_ps(q[2], n);
    __m128 pw = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(px, py, pz, pw);
    const __m128 d = _mm_add_ps(_mm_add_ps(px, py), pz);
    const __m128 r = _mm_mul_ps(e, _mm_and_ps(n, magnitude));
    const __m128 rx = _mm_add_ss(_mm_add_ss(r, _mm_shuffle_ps(r, r, _MM_SHUFFLE(1, 1, 1, 1))),
                                 _mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 2, 2, 2)));
    if (separatedLanes(d, _mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1)), _mm_shuffle_ps(d, d, _MM_SHUFFLE(2, 2, 2, 2)),
                       rx) &
        1)
    {
        return false;
    }
    const __m128 eyzx = yzx(e);
    const __m128 ezxy = zxy(e);
    const __m128 q0zxy = zxy(q[0]), q1zxy = zxy(q[1]), q2zxy = zxy(q[2]);
    const __m128 q0yzx = yzx(q[0]), q1yzx = yzx(q[1]), q2yzx = yzx(q[2]);
    for (const __m128 v : edges)
    {
        // Lane 0 is x cross edge = (0, -e.z, e.y), lane 1 y cross edge =
        // (e.z, 0, -e.x), lane 2 z cross edge = (-e.y, e.x, 0).
        const __m128 b = yzx(v);
        const __m128 c = zxy(v);
        const __m128 radius =
            _mm_add_ps(_mm_mul_ps(eyzx, _mm_and_ps(c, magnitude)), _mm_mul_ps(ezxy, _mm_and_ps(b, magnitude)));
        if (separatedLanes(_mm_sub_ps(_mm_mul_ps(q0zxy, b), _mm_mul_ps(q0yzx, c)),
                           _mm_sub_ps(_mm_mul_ps(q1zxy, b), _mm_mul_ps(q1yzx, c)),
                           _mm_sub_ps(_mm_mul_ps(q2zxy, b), _mm_mul_ps(q2yzx, c)), radius) &
            7)
        {
            return false;
        }
    }
    return true;
}

// Three vertices clipped by six planes: at most nine.
constexpr int scMaxClipVertices = 12;

// A clipped polygon's vertex in lanes (lane 3 unused), aligned so that the
// crossings and the centroid load and store whole vertices.
struct alignas(16) ClipVertex
{
    float v[4];
};

__m128 load(const ClipVertex& p)
{
    return _mm_load_ps(p.v);
}

// One face of the unit box: inside is v[Axis] >= -1 (or <= 1 when Upper).
// The kept polygon goes to `next`; false when every vertex is inside and
// nothing was written. The axis is fixed at compile time so the distances and
// crossings come without a lookup or a sign multiply per vertex. The lanes
// take the same differences, products and sums as the scalar vector forms.
template <int Axis, bool Upper> bool clipToFace(const ClipVertex* polygon, int& count, ClipVertex* next)
{
    float d[scMaxClipVertices];
    bool allInside = true;
    for (int i = 0; i < count; ++i)
    {
        d[i] = (Upper ? -polygon[i].v[Axis] : polygon[i].v[Axis]) + 1.0f;
        allInside &= d[i] >= 0.0f;
    }
    if (allInside)
    {
        return false;
    }
    int kept = 0;
    const ClipVertex* from = &polygon[count - 1];
    float df = d[count - 1];
    for (int i = 0; i < count; ++i)
    {
        const ClipVertex& to = polygon[i];
        const float dt = d[i];
        // The edge crosses the face when its ends lie strictly on either side.
        // The product is exact in double (no underflow to a zero), so its sign
        // is that test, zeros and NaNs included.
        if (double(df) * double(dt) < 0.0 && kept < scMaxClipVertices)
        {
            const __m128 start = load(*from);
            _mm_store_ps(next[kept++].v,
                         _mm_add_ps(start, _mm_mul_ps(_mm_sub_ps(load(to), start), _mm_set1_ps(df / (df - dt)))));
        }
        if (dt >= 0.0f && kept < scMaxClipVertices)
        {
            next[kept++] = to;
        }
        from = &to;
        df = dt;
    }
    count = kept;
    return true;
}

// The centroid, in box space, of the triangle's part inside the box (lanes
// of the box-space vertices); false when less than a polygon of it is inside.
bool clippedCentroid(const __m128 q[3], const ClVector3d& extents, __m128& centroid)
{
    // A flat or inverted box has no inside to clip to.
    if (!(extents.x > 0.0f && extents.y > 0.0f && extents.z > 0.0f))
    {
        return false;
    }
    const __m128 e = lanes(extents);
    const __m128 inverseExtents = _mm_div_ps(_mm_set1_ps(1.0f), _mm_setr_ps(extents.x, extents.y, extents.z, 1.0f));
    ClipVertex buffers[2][scMaxClipVertices];
    ClipVertex* polygon = buffers[0];
    ClipVertex* next = buffers[1];
    int count = 3;
    for (int i = 0; i < 3; ++i)
    {
        _mm_store_ps(polygon[i].v, _mm_mul_ps(q[i], inverseExtents));
    }
    // Each face in turn while anything is left; a face that clipped swaps the buffers.
    const auto face = [&](bool clipped)
    {
        if (clipped)
        {
            std::swap(polygon, next);
        }
        return count > 0;
    };
    (void)(face(clipToFace<0, false>(polygon, count, next)) && face(clipToFace<0, true>(polygon, count, next)) &&
           face(clipToFace<1, false>(polygon, count, next)) && face(clipToFace<1, true>(polygon, count, next)) &&
           face(clipToFace<2, false>(polygon, count, next)) && face(clipToFace<2, true>(polygon, count, next)));
    if (count < 3)
    {
        return false;
    }
    // The fan's areas: the cross product's length is sqrt((x x + y y) + z z)
    // in single precision, as the scalar form (a float's square root taken in
    // double and rounded is the float square root).
    const __m128 p0 = load(polygon[0]);
    __m128 sum = _mm_setzero_ps();
    float weight = 0.0f;
    for (int k = 1; k + 1 < count; ++k)
    {
        const __m128 pk = load(polygon[k]);
        const __m128 pl = load(polygon[k + 1]);
        const __m128 a = _mm_sub_ps(pk, p0);
        const __m128 b = _mm_sub_ps(pl, p0);
        const __m128 c = _mm_sub_ps(_mm_mul_ps(yzx(a), zxy(b)), _mm_mul_ps(zxy(a), yzx(b)));
        const __m128 squares = _mm_mul_ps(c, c);
        const float w = _mm_cvtss_f32(
            _mm_sqrt_ss(_mm_add_ss(_mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1))),
                                   _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(2, 2, 2, 2)))));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_add_ps(_mm_add_ps(p0, pk), pl), _mm_set1_ps(w / 3.0f)));
        weight += w;
    }
    if (weight > 0.0f)
    {
        centroid = _mm_mul_ps(_mm_mul_ps(sum, _mm_set1_ps(1.0f / weight)), e);
        return true;
    }
    // A polygon of no area (a sliver along an edge) takes its vertices' mean.
    __m128 mean = _mm_setzero_ps();
    const __m128 share = _mm_set1_ps(1.0f / float(count));
    for (int k = 0; k < count; ++k)
    {
        mean = _mm_add_ps(mean, _mm_mul_ps(load(polygon[k]), share));
    }
    centroid = _mm_mul_ps(mean, e);
    return true;
}

// unitOr(triangle.getNormal(), up) in lanes: the same products, sums and
// square root, so the same bits.
ClVector3d unitFaceNormal(const ClCollisionTriangle& triangle)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&triangle.mXyz1);
    const __m128 v1 = bigEndianLanes(bytes);
    const __m128 v2 = bigEndianLanes(bytes + 16);
    const __m128 v3 = bigEndianLanes(bytes + 32);
    const __m128 a = _mm_sub_ps(v2, v1);
    const __m128 b = _mm_sub_ps(v3, v2);
    const __m128 n = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(yzx(a), zxy(b)), _mm_mul_ps(zxy(a), yzx(b))),
                                _mm_set1_ps(triangle.mInverseFaceNormalMagnitude.get()));
    const __m128 squares = _mm_mul_ps(n, n);
    const __m128 length =
        _mm_sqrt_ss(_mm_add_ss(_mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1))),
                               _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(2, 2, 2, 2))));
    if (!(_mm_cvtss_f32(length) > 0.0f))
    {
        return ClVector3d(0.0f, 0.0f, 1.0f);
    }
    const __m128 inverse = _mm_div_ss(_mm_set_ss(1.0f), length);
    return vectorOfLanes(_mm_mul_ps(n, _mm_shuffle_ps(inverse, inverse, _MM_SHUFFLE(0, 0, 0, 0))));
}

bool obbContact(const ClCollisionTriangle& triangle, const ClMatrix& box, const ClVector3d& extents,
                const __m128 q[3], ClVector3d& point, ClVector3d& normal)
{
    __m128 centroid;
    if (!clippedCentroid(q, extents, centroid))
    {
        return false;
    }
    point = vectorOfLanes(placedLanes(box, centroid));
    normal = unitFaceNormal(triangle);
    return true;
}
} // namespace

bool ClCollisionTriangle::isOBBPenetrating(const ClMatrix& box, const ClVector3d& extents) const
{
    __m128 q[3];
    boxSpaceVertices(*this, boxInverse(box), q);
    return overlapsInBoxSpace(q, extents);
}

bool ClCollisionTriangle::calcOBBCollision(const ClMatrix& box, const ClVector3d& extents, ClVector3d& point,
                                           ClVector3d& normal) const
{
    __m128 lanes[3];
    boxSpaceVertices(*this, boxInverse(box), lanes);
    return obbContact(*this, box, extents, lanes, point, normal);
}

bool ClCollisionTriangle::penetrateOBB(const ClMatrix& box, const ClMatrix& toBox, const ClVector3d& extents,
                                       ClVector3d* point, ClVector3d* normal, bool& contact) const
{
    __m128 lanes[3];
    boxSpaceVertices(*this, toBox, lanes);
    contact = false;
    if (!overlapsInBoxSpace(lanes, extents))
    {
        return false;
    }
    if (point && normal)
    {
        contact = obbContact(*this, box, extents, lanes, *point, *normal);
    }
    return true;
}

void ClCollisionTriangle::getInterpolationFactors(const ClVector3d& point, float& a, float& b) const
{
    const ClVector3d v1 = mXyz1.get();
    const ClVector3d v2 = mXyz2.get();
    const ClVector3d v3 = mXyz3.get();
    const ClVector3d side = v3 - v1;
    const float sideLength = dot(side, side);
    b = sideLength > 0.0f ? clamp01(dot(side, point - v1) / sideLength) : 0.0f;
    const ClVector3d m = v1 + side * b;
    const ClVector3d across = v2 - m;
    const float acrossLength = dot(across, across);
    a = acrossLength > 0.0f ? clamp01(dot(across, point - m) / acrossLength) : 0.0f;
}

void ClCollisionTriangle::modulationColor(const ClVector3d& point, ClVector3d& color, int sector) const
{
    const ClCollisionMaterial* material =
        reinterpret_cast<const ClCollisionMaterial*>(ClWorld::getCollisionMaterial(sector, mCollisionMaterialIndex));
    if (material && material->mProjectedTexture > 0)
    {
        const ClVector3d w = point - vectorOf(material->maOrigin);
        const float su = material->mScaleU;
        const float sv = material->mScaleV;
        const float u = clamp01(dot(w, vectorOf(material->maAxisU)) * su * su);
        const float v = clamp01(dot(w, vectorOf(material->maAxisV)) * sv * sv);
        const float uu =
            (u * material->maFirstUv[0] + material->maFirstUv[2]) * material->maSecondUv[0] + material->maSecondUv[2];
        const float vv =
            (v * material->maFirstUv[1] + material->maFirstUv[3]) * material->maSecondUv[1] + material->maSecondUv[3];
        color = sampleTexture(material->mProjectedTexture, uu, vv);
    }
    else if (material && material->mFoliageTexture > 0)
    {
        const ClMatrix& m = ClWorld::getFrameFoliageMapMatrix();
        const float u = wrap01(point.x * m._11 + point.y * m._21 + m._31);
        const float v = wrap01(point.x * m._12 + point.y * m._22 + m._32);
        color = sampleTexture(material->mFoliageTexture, u, v);
    }
    else if (material && material->mFlatTexture > 0)
    {
        const ClVector3d w = point - vectorOf(material->maOrigin);
        const float u = clamp01(dot(w, vectorOf(material->maAxisU)) + material->maFirstUv[2]);
        const float v = clamp01(dot(w, vectorOf(material->maAxisV)) + material->maFirstUv[3]);
        color = sampleTexture(material->mFlatTexture, u, v);
    }
    else
    {
        float a = 0.0f;
        float b = 0.0f;
        getInterpolationFactors(point, a, b);
        for (int c = 0; c < 3; ++c)
        {
            color.v[c] =
                ((1.0f - a) * ((1.0f - b) * maArgb1[c + 1] + b * maArgb3[c + 1]) + a * maArgb2[c + 1]) / 255.0f;
        }
    }
    for (int c = 0; c < 3; ++c)
    {
        const float v = color.v[c] * smfColorModulationMultiplier[c];
        color.v[c] = v >= 0.2f ? (v <= 1.0f ? v : 1.0f) : 0.2f;
    }
}
