// The five queries of one collision attribute. Each first measures how the
// attribute itself moved over the frame and works relative to it, so a moving
// platform hits a standing character as a standing platform hits a moving one.
#include <cmath>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/QzIntersection.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Memory/ClMemoryArena1.h"

namespace
{
// A zero vector comes back as it is rather than being divided by zero, so a normal made here can
// have zero length.
ClVector3d normalised(const ClVector3d& v)
{
    const float length = v.magnitude3d();
    return length > 0.0f ? v * (1.0f / length) : v;
}

// Multiplies component by component. With inverse radii it leads into a space where an ellipsoid
// is a unit sphere, with the radii back out of it.
ClVector3d scaled(const ClVector3d& a, const ClVector3d& b)
{
    return ClVector3d(a.x * b.x, a.y * b.y, a.z * b.z);
}
} // namespace

void ClCollisionAttrib::recordHit(ClCollisionArg& arg, float ratio, const ClVector3d& normal,
                                  const ClVector3d& velocity)
{
    // One arg passes through many attributes and keeps the earliest hit. After a hit at 0.4 one at
    // 0.6 is dropped and one at 0.25 replaces it; on a tie the first stays.
    if (arg.mIsCollision && !(ratio < arg.mDeltaRatio))
        return;
    arg.mIsCollision = 1;
    arg.mDeltaRatio = ratio;
    arg.mNormal = normal;
    arg.mSectorIndex = mpOwner ? mpOwner->mSectorIndex : 0;
    arg.mpCollAttrib = this;
    arg.mPointVelocity = velocity;
}

// Unlike recordHit this compares nothing: the overlap exists already, so the ratio is zero and the
// latest attribute recorded wins.
void ClCollisionAttrib::recordPenetration(ClCollisionArg& arg, const ClVector3d& normal, const ClVector3d& velocity)
{
    arg.mIsCollision = 1;
    arg.mDeltaRatio = 0.0f;
    arg.mNormal = normal;
    arg.mSectorIndex = mpOwner ? mpOwner->mSectorIndex : 0;
    arg.mpCollAttrib = this;
    arg.mPointVelocity = velocity;
}

// Runs one of the mesh data's tests through a member pointer. The ratio and normal are left to
// that test; only the fields naming this attribute are filled here. mpMeshCollisionData must not
// be null, which both callers check first.
bool ClCollisionAttrib::meshTest(ClCollisionArg& arg, const ClVector3d& relativeDelta, const ClVector3d& velocity,
                                 MeshTest test)
{
    // The mesh sees the relative motion; the caller's delta is put back after.
    const ClVector3d delta = arg.mDelta;
    arg.mDelta = relativeDelta;
    const bool hit = (mpMeshCollisionData->*test)(arg, &mMatrix);
    arg.mDelta = delta;
    if (hit)
    {
        arg.mSectorIndex = mpOwner ? mpOwner->mSectorIndex : 0;
        arg.mpCollAttrib = this;
        arg.mPointVelocity = velocity;
    }
    return hit;
}

bool ClCollisionAttrib::rectPassedFromBehind(const ClVector3d& motion) const
{
    // The front faces along the matrix's third row. With that row at (0, 0, 1) a falling motion is
    // tested and a rising one passes; motion parallel to the surface, or none at all, passes too.
    return mbRectOneSided && dotProduct3d(motion, mMatrix.getRow2()) >= 0.0f;
}

void ClCollisionAttrib::isPointCollision(ClCollisionArg& arg)
{
    // The shape is tested where it stands now, so its own motion is moved over to the point: the
    // start shifts by v and the delta loses v, which leaves the end where it was. For a point
    // resting at z = 1 and a platform that rose by 2, the path runs from z = 3 down to 1 and can
    // cross the surface.
    const ClVector3d v = pointVelocity(arg.mEndPosition);
    const ClVector3d s = arg.mPosition + v;
    const ClVector3d d = arg.mDelta - v;
    if (triviallyReject(s, d, 0.0f))
        return;
    float t = 0.0f;
    ClVector3d normal(0, 0, 0);
    switch (mType)
    {
    case CT_SPHERE:
        // A t above one lies beyond this frame's motion and is no hit.
        if (QzIsSphereCollision(s, d, 0.0f, mBoundingCenter, ClVector3d(0, 0, 0), mSphereRadius, t) && t <= 1.0f)
            recordHit(arg, t, normalised(s + d * t - mBoundingCenter), v);
        break;
    case CT_ELLIPSOID:
    {
        const ClVector3d inv = mEllipsoidRadiusVectorInv;
        // Start and delta are scaled alike, so t means the same fraction in both spaces. The
        // ellipsoid's axes stay along the world's, so no rotation is involved.
        const ClVector3d ss = scaled(s, inv), sd = scaled(d, inv), sc = scaled(mBoundingCenter, inv);
        if (QzIsSphereCollision(ss, sd, 0.0f, sc, ClVector3d(0, 0, 0), 1.0f, t) && t <= 1.0f)
            recordHit(arg, t, normalised(scaled(ss + sd * t - sc, inv)), v);
        break;
    }
    case CT_CYLINDER:
    {
        ClVector3d axis = mCylinderWorldBottom;
        // Packed as the intersection call takes it: bottom, top, radius.
        ClVector3d range(mCylinderWorldBottom.z, mCylinderWorldBottom.z + mCylinderHeight, mCylinderRadius);
        ClVector3d unused;
        if (QzIsCylinderIntersection(s, d, 0.0f, axis, range, unused, t) && t <= 1.0f)
        {
            // The intersection gives no normal: on the side it points out from
            // the axis, on a cap up or down.
            const ClVector3d p = s + d * t;
            const ClVector3d out(p.x - axis.x, p.y - axis.y, 0.0f);
            const float top = range.y, bottom = range.x;
            // The small margin lets a side hit that rounding put just inside the radius still
            // count as the side. For radius 10 the limit is about 9.995; points nearer the axis
            // are on a cap, and the half of the cylinder they lie in tells which one.
            if (out.x * out.x + out.y * out.y < mCylinderRadius * mCylinderRadius * 0.999f)
                normal = ClVector3d(0, 0, p.z >= (top + bottom) * 0.5f ? 1.0f : -1.0f);
            else
                normal = normalised(out);
            recordHit(arg, t, normal, v);
        }
        break;
    }
    case CT_RECT:
        if (rectPassedFromBehind(d))
            break;
        if (QzIsOBBCollision(s, d, 0.0f, mMatrix, rectBoxExtents(), normal, t) && t <= 1.0f)
            recordHit(arg, t, normalised(mMatrix.transform3x3(normal)), v);
        break;
    case CT_OBB:
        if (QzIsOBBCollision(s, d, 0.0f, mMatrix, mObbExtents, normal, t) && t <= 1.0f)
            recordHit(arg, t, normalised(mMatrix.transform3x3(normal)), v);
        break;
    case CT_MESH:
    {
        if (!mpMeshCollisionData)
            break;
        // The mesh is tested in its own space: the position takes the whole inverse, the delta
        // only its rotation, being a direction with a length.
        ClMatrix inverse = mMatrix;
        inverse.fastInverse();
        ClCollisionArg local{};
        local.mPosition = inverse.transform4x3(arg.mPosition);
        local.mDelta = inverse.transform3x3(arg.mDelta);
        local.mEndPosition = local.mPosition + local.mDelta;
        local.mExclusionFlagMask = arg.mExclusionFlagMask;
        local.mInclusionFlagMask = arg.mInclusionFlagMask;
        local.mObjectInclusionMask = 0xFFFFFFFFu;
        local.mObjectExclusionMask = 0;
        local.mDeltaRatio = arg.mDeltaRatio;
        local.mSectorIndex = -1;
        if (mpMeshCollisionData->isPointCollision(local, mpOwner ? mpOwner->mSectorIndex : 0))
        {
            // recordHit's comparison is not applied here. The caller's ratio, handed over in
            // local, is the only word the mesh test gets of an earlier hit.
            arg.mIsCollision = 1;
            arg.mDeltaRatio = local.mDeltaRatio;
            arg.mNormal = mMatrix.transform3x3(local.mNormal);
            arg.mpCollisionTriangle = local.mpCollisionTriangle;
            arg.mSectorIndex = mpOwner ? mpOwner->mSectorIndex : 0;
            arg.mpCollAttrib = this;
            arg.mPointVelocity = v;
        }
        break;
    }
    default:
        break;
    }
}

bool ClCollisionAttrib::isSweptEllipsoidCollision(ClCollisionArg& arg)
{
    const ClVector3d v = pointVelocity(arg.mEndPosition);
    const ClVector3d s = arg.mPosition + v;
    const ClVector3d d = arg.mDelta - v;
    // Only meshes answer a swept ellipsoid; for the other shapes the result is false and arg stays
    // untouched.
    if (triviallyReject(s, d, arg.mRadius) || mType != CT_MESH || !mpMeshCollisionData)
        return false;
    return meshTest(arg, d, v, &ClWorldCollisionData::isSweptEllipsoidCollision);
}

bool ClCollisionAttrib::isEllipsoidPenetrating(ClCollisionArg& arg)
{
    const ClVector3d v = pointVelocity(arg.mEndPosition);
    const ClVector3d s = arg.mPosition + v;
    const ClVector3d d = arg.mDelta - v;
    // The larger radius gives a sphere around the whole ellipsoid, so nothing that overlaps is
    // rejected.
    if (triviallyReject(arg.mEndPosition, std::fmax(arg.mRadiusXY, arg.mRadiusZ)))
        return false;
    const ClVector3d radii(arg.mRadiusXY, arg.mRadiusXY, arg.mRadiusZ);
    ClVector3d normal(0, 0, 0);
    bool penetrating = false;
    switch (mType)
    {
    case CT_ELLIPSOID:
        // The ellipsoid is treated as a sphere of its larger radius and shares the code below.
        // This writes a member during a query, but the ellipsoid's own bounds and other queries do
        // not read mSphereRadius.
        mSphereRadius = std::fmax(mEllipsoidRadiusXY, mEllipsoidRadiusZ);
        [[fallthrough]];
    case CT_SPHERE:
    {
        const ClVector3d inv(1.0f / arg.mRadiusXY, 1.0f / arg.mRadiusXY, 1.0f / arg.mRadiusZ);
        const ClVector3d ss = scaled(s, inv), sc = scaled(mBoundingCenter, inv);
        // One unit from the start towards the shape's centre, in the space where the mover is a
        // unit sphere, scaled back to the world: the point of the mover's surface facing the
        // shape. With radii (1, 1, 2), the start at the origin and the centre at (0, 0, 3), q is
        // (0, 0, 2) and a sphere of radius 1 is just reached.
        const ClVector3d q = scaled(ss + normalised(sc - ss), radii);
        const ClVector3d gap = mBoundingCenter - q;
        if (dotProduct3d(gap, gap) <= mSphereRadius * mSphereRadius)
        {
            penetrating = true;
            normal = normalised(gap);
        }
        break;
    }
    case CT_CYLINDER:
    {
        const float k = arg.mRadiusXY / arg.mRadiusZ;
        const ClVector3d& e = arg.mEndPosition;
        const ClVector3d& b = mCylinderWorldBottom;
        const float h = mCylinderHeight;
        const ClVector3d toAxis = b - e;
        const float reach = arg.mRadiusXY + mCylinderRadius;
        // Besides being near enough, the mover must be closing in on the axis horizontally, so one
        // that is already leaving is not held back.
        if (std::fabs(k * e.z - (k * b.z + k * h * 0.5f)) <= k * h * 0.5f + arg.mRadiusZ &&
            toAxis.x * d.x + toAxis.y * d.y > 0.0f && toAxis.x * toAxis.x + toAxis.y * toAxis.y <= reach * reach)
        {
            penetrating = true;
            // Flat, so the push is sideways only. It cannot have zero length: a mover exactly on
            // the axis fails the closing test above.
            normal = normalised(ClVector3d(e.x - b.x, e.y - b.y, 0.0f));
        }
        break;
    }
    case CT_RECT:
        if (rectPassedFromBehind(d))
            break;
        // The normal must oppose the relative motion, so a mover on its way out of the box is let
        // go. It is compared and recorded without being turned by mMatrix.
        penetrating = QzIsOBBPenetrating(arg.mEndPosition, d, radii, mMatrix, rectBoxExtents(), normal) &&
                      dotProduct3d(normal, d) < 0.0f;
        break;
    case CT_OBB:
        penetrating = QzIsOBBPenetrating(arg.mEndPosition, d, radii, mMatrix, mObbExtents, normal) &&
                      dotProduct3d(normal, d) < 0.0f;
        break;
    case CT_MESH:
    {
        // Returns at once because meshTest has filled arg; recordPenetration below would overwrite
        // the ratio and normal found by the mesh.
        return mpMeshCollisionData && meshTest(arg, d, v, &ClWorldCollisionData::isEllipsoidPenetrating);
    }
    default:
        break;
    }
    if (penetrating)
        recordPenetration(arg, normal, v);
    return penetrating;
}

void ClCollisionAttrib::isSphereIntersection(ClCollisionIntersectionArg& arg)
{
    const ClVector3d v = pointVelocity(arg.mEndPosition);
    const ClVector3d s = arg.mPosition + v;
    const ClVector3d d = arg.mDelta - v;
    if (triviallyReject(s, d, arg.mRadius))
        return;
    bool touched = false;
    ClVector3d unused;
    float t = 0.0f;
    switch (mType)
    {
    case CT_SPHERE:
    {
        // The sphere touches if the point of its path nearest the centre lies within both radii
        // together.
        const ClVector3d gap = QzClosestPointOnSegment(s, d, mBoundingCenter) - mBoundingCenter;
        const float reach = mSphereRadius + arg.mRadius;
        touched = dotProduct3d(gap, gap) <= reach * reach;
        break;
    }
    case CT_ELLIPSOID:
    {
        const ClVector3d inv = mEllipsoidRadiusVectorInv;
        const ClVector3d radii(mEllipsoidRadiusXY, mEllipsoidRadiusXY, mEllipsoidRadiusZ);
        const ClVector3d c = scaled(mBoundingCenter, inv);
        const ClVector3d k = QzClosestPointOnSegment(scaled(s, inv), scaled(d, inv), c);
        const ClVector3d gap = c - k;
        // The path itself enters the ellipsoid, so the sphere's radius does not matter.
        if (dotProduct3d(gap, gap) <= 1.0f)
        {
            touched = true;
            break;
        }
        // Otherwise w is the ellipsoid's surface point towards k, and the gap is measured in world
        // units, where the sphere's radius applies. With radii (2, 2, 1) around the origin and k
        // at (4, 0, 0) in the world, w is (2, 0, 0) and a sphere of radius 2 or more touches.
        const ClVector3d w = scaled(c + normalised(k - c), radii);
        const ClVector3d far = scaled(k, radii) - w;
        touched = dotProduct3d(far, far) <= arg.mRadius * arg.mRadius;
        break;
    }
    case CT_CYLINDER:
    {
        ClVector3d axis = mCylinderWorldBottom;
        ClVector3d range(mCylinderWorldBottom.z, mCylinderWorldBottom.z + mCylinderHeight, mCylinderRadius);
        touched = QzIsCylinderIntersection(s, d, arg.mRadius, axis, range, unused, t) && t <= 1.0f;
        break;
    }
    case CT_RECT:
        touched =
            !rectPassedFromBehind(d) && QzIsOBBIntersection(s, d, arg.mRadius, mMatrix, rectBoxExtents(), unused, t);
        break;
    case CT_OBB:
        touched = QzIsOBBIntersection(s, d, arg.mRadius, mMatrix, mObbExtents, unused, t);
        break;
    case CT_MESH:
    {
        // A mesh is judged by its local bounding box alone, not its triangles. The box test takes
        // half sizes around an origin, so the matrix is first moved to the middle of the box.
        const ClVector3d centre = (mMeshMin + mMeshMax) * 0.5f;
        ClMatrix box = mMatrix;
        box.translateLocal(centre);
        touched = QzIsOBBIntersection(s, d, arg.mRadius, box, (mMeshMax - mMeshMin) * 0.5f, unused, t);
        break;
    }
    default:
        break;
    }
    // Once the list is full further attributes are dropped without notice. The count is only ever
    // added to here, so it has to be zero before the first attribute is asked.
    if (touched && arg.mCollObjCount < ClCollisionIntersectionArg::scMaxCollObjs)
    {
        arg.mIsCollision = 1;
        arg.mapCollObj[arg.mCollObjCount++] = this;
    }
}

void ClCollisionAttrib::isOBBPenetrating(ClOBBCollisionArg& arg)
{
    const ClVector3d v = pointVelocity(arg.mEndPosition);
    const ClVector3d r = arg.mDelta - v;
    if (triviallyReject(arg.mEndPosition, arg.mRadius))
        return;
    // Only ellipsoids and boxes produce contacts here; the remaining shapes leave arg as it was.
    if (mType == CT_ELLIPSOID)
    {
        ClVector3d normal(0, 0, 0);
        const ClVector3d radii(mEllipsoidRadiusXY, mEllipsoidRadiusXY, mEllipsoidRadiusZ);
        // The roles are swapped: this ellipsoid is the mover and the query's box stands still. The
        // motion is therefore reversed going in and the normal reversed coming out.
        if (QzIsOBBPenetrating(mBoundingCenter, r * -1.0f, radii, arg.mMatrix, arg.mExtents, normal) &&
            arg.mNumCollisions < ClOBBCollisionArg::scMaxCollisions)
        {
            ClOBBCollisionArg::Collision& c = arg.maCollisions[arg.mNumCollisions++];
            c.mPoint = mBoundingCenter;
            c.mNormal = normal * -1.0f;
            c.mPointVelocity = v;
            c.mpCollObj = this;
            arg.mIsCollision = 1;
        }
        return;
    }
    // The box against box test comes first, so triangles are built only for a real overlap.
    if (mType != CT_OBB || !QzIsOBBOBBIntersection(arg.mMatrix, arg.mExtents, mMatrix, mObbExtents))
        return;
    // The box as twelve triangles in world space, tested as a small mesh.
    ClMatrix place = mMatrix;
    // Scaling by the half sizes lets the corners be written as plus or minus one. With extents (2,
    // 1, 3), corner 6 is (-1, 1, 1) and lands at (-2, 1, 3) in the box's space.
    place.scaleLocal(mObbExtents.x, mObbExtents.y, mObbExtents.z);
    ClVector3d corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] =
            place.transform4x3(ClVector3d((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f));
    // The indices follow the bit order of the corner loop; the first two triangles use corners
    // with bit 0 set, the +x side. Each triple is wound so that its cross product points out of
    // the box, and a changed order would turn that face inwards.
    static const int scaFaces[12][3] = {{1, 3, 7}, {7, 5, 1}, {2, 0, 4}, {4, 6, 2}, {3, 2, 6}, {6, 7, 3},
                                        {0, 1, 5}, {5, 4, 0}, {4, 5, 7}, {7, 6, 4}, {2, 3, 1}, {1, 0, 2}};
    // The triangles live in the frame's scratch ring: the box's data holds
    // their console address, as world data does.
    void* memory = ClMemoryArena1::scratchAllocate(12 * sizeof(ClCollisionTriangle), 16);
    // Without scratch memory this box adds no contacts.
    if (!memory)
        return;
    ClCollisionTriangle* triangles = static_cast<ClCollisionTriangle*>(memory);
    for (int f = 0; f < 12; ++f)
    {
        const ClVector3d& a = corners[scaFaces[f][0]];
        const ClVector3d& b = corners[scaFaces[f][1]];
        const ClVector3d& c = corners[scaFaces[f][2]];
        // Scratch memory is not cleared, so the fields not set below are zeroed here.
        triangles[f] = ClCollisionTriangle{};
        triangles[f].mXyz1.set(a);
        triangles[f].mXyz2.set(b);
        triangles[f].mXyz3.set(c);
        const float area = crossProduct3d(b - a, c - b).magnitude3d();
        // A box with a zero extent has triangles without area; they get 0 instead of a division by
        // zero.
        triangles[f].mInverseFaceNormalMagnitude = area > 0.0f ? 1.0f / area : 0.0f;
        triangles[f].mCollisionFlags = 0xFFFF;
    }
    ClWorldCollisionData box{};
    box.mCollisionTriangleCount = 12;
    box.mpCollisionTriangle.set(triangles);
    // Contacts before this index came from other attributes and must keep their owner.
    const uint32_t first = arg.mNumCollisions;
    const uint32_t inclusion = arg.mInclusionFlagMask, exclusion = arg.mExclusionFlagMask;
    // Every triangle of the box takes part, whatever the query's masks.
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    arg.mExclusionFlagMask = 0;
    // No matrix is passed because the corners are in world space already.
    box.isOBBPenetrating(arg, nullptr);
    // The same arg may go on to other attributes, so the caller's masks are put back.
    arg.mInclusionFlagMask = inclusion;
    arg.mExclusionFlagMask = exclusion;
    // The triangle test knows nothing of this attribute, so its new contacts are labelled
    // afterwards: with 3 before and 5 after, entries 3 and 4.
    for (uint32_t i = first; i < arg.mNumCollisions && i < ClOBBCollisionArg::scMaxCollisions; ++i)
    {
        arg.maCollisions[i].mpCollObj = this;
        arg.maCollisions[i].mPointVelocity = v;
    }
}
