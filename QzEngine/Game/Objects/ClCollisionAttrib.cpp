/*
 * Keeps one collision shape placed in the world and answers rough area searches about it. A shape
 * setter fixes the type, the local sizes and the bounding sizes; updateData then combines the
 * owner's matrix with the local offset and derives the world bounds. The registration calls pass
 * those bounds to a temporary ClWorldRegistration, so they have to come after updateData. The
 * matrix of the previous update is kept beside the current one, and pointVelocity reads motion
 * from the pair. The searches and quick rejects look only at the bounding values, not at the exact
 * shape.
 */
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClWorldRegistration.h"

#include <cmath>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"

namespace
{
constexpr float scLargest = 3.4028235e38f;
constexpr float scPi = 3.14159265358979323846f;
constexpr float scTwoPi = 6.2831855f;

float root(float x)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}

float horizontalLength(const ClVector3d& v)
{
    return root(v.x * v.x + v.y * v.y);
}

// Compares the three axis columns of each row exactly and leaves the fourth column out, so even
// the smallest drift counts as movement.
bool rowsEqual(const ClMatrix& a, const ClMatrix& b)
{
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 3; ++c)
            if (a.m4x4[row][c] != b.m4x4[row][c])
                return false;
    return true;
}
} // namespace

// With mValidMatrix at 0 the first updateData computes bounds even when the owner stands at the
// identity matrix, which would otherwise look unmoved.
ClCollisionAttrib::ClCollisionAttrib()
    : ClAttribute(eAttribCollision), mpManagerNextAttribInPool(nullptr), mpNode(nullptr), mStationary(0),
      mValidMatrix(0), padFlags{0, 0}, mMask(0xFFFFFFFFu), mType(CT_INVALID), mBoundingCenter(0, 0, 0),
      mBoundingMin(0, 0, 0), mBoundingMax(0, 0, 0), mBoundingRadius(0.0f), mBoundingCylinderRadius(0.0f),
      mBoundingCylinderHalfHeight(0.0f), mSphereRadius(0.0f), mLocalOffset(0, 0, 0), mCylinderRadius(0.0f),
      mCylinderHeight(0.0f), mEllipsoidRadiusXY(0.0f), mEllipsoidRadiusZ(0.0f), mEllipsoidRadiusVectorInv(0, 0, 0),
      mObbExtents(0, 0, 0), mCylinderWorldBottom(0, 0, 0), mpMeshCollisionData(nullptr), mMeshMin(0, 0, 0),
      mMeshMax(0, 0, 0), mbRectOneSided(false), mSectorIndex(0)
{
    mMatrix.loadIdentity();
    mLastMatrix.loadIdentity();
    mRectExtents.x = 0.0f;
    mRectExtents.y = 0.0f;
}

void ClCollisionAttrib::setSphere(float r)
{
    mType = CT_SPHERE;
    mSphereRadius = r;
    mBoundingRadius = mBoundingCylinderRadius = mBoundingCylinderHalfHeight = r;
}

void ClCollisionAttrib::setCylinder(float r, float h)
{
    mType = CT_CYLINDER;
    mCylinderRadius = r;
    mCylinderHeight = h;
    // The origin of a cylinder is the middle of its base, so this is the distance from there to
    // the top rim: 5 for a radius of 3 and a height of 4. Measured from the bounding centre it is
    // more than enough.
    mBoundingRadius = root(r * r + h * h);
    mBoundingCylinderRadius = r;
    mBoundingCylinderHalfHeight = h * 0.5f;
}

void ClCollisionAttrib::setEllipsoid(float rXY, float rZ)
{
    mType = CT_ELLIPSOID;
    mEllipsoidRadiusXY = rXY;
    mEllipsoidRadiusZ = rZ;
    // Multiplying by these turns the ellipsoid into a unit sphere, which the queries rely on; both
    // radii must be non-zero.
    mEllipsoidRadiusVectorInv = ClVector3d(1.0f / rXY, 1.0f / rXY, 1.0f / rZ);
    mBoundingRadius = std::fmax(rXY, rZ);
    mBoundingCylinderRadius = rXY;
    mBoundingCylinderHalfHeight = rZ;
}

void ClCollisionAttrib::setObb(const ClVector3d& e)
{
    mType = CT_OBB;
    mObbExtents = e;
    mBoundingRadius = e.magnitude3d();
    // This and the half height hold for the unrotated box only; boundsFromBox replaces them once
    // the box is placed, while mBoundingRadius fits every rotation and stays.
    mBoundingCylinderRadius = horizontalLength(e);
    mBoundingCylinderHalfHeight = e.z;
}

void ClCollisionAttrib::setRect(const ClVector2d& e, bool oneSided)
{
    mType = CT_RECT;
    mRectExtents = e;
    mbRectOneSided = oneSided;
    mBoundingRadius = mBoundingCylinderRadius = mBoundingCylinderHalfHeight = root(e.x * e.x + e.y * e.y);
}

void ClCollisionAttrib::setMesh(ClWorldCollisionData* data)
{
    mType = CT_MESH;
    mpMeshCollisionData = data;
    // Without data the mesh keeps empty bounds at its origin.
    mMeshMin = mMeshMax = ClVector3d(0, 0, 0);
    mBoundingRadius = 0.0f;
    if (data)
    {
        data->getMinMax(mMeshMin, mMeshMax);
        data->getBoundingRadius(mBoundingRadius);
    }
    mBoundingCylinderRadius = horizontalLength(mMeshMax - mMeshMin) * 0.5f;
    mBoundingCylinderHalfHeight = std::fmax(std::fabs(mMeshMin.z), std::fabs(mMeshMax.z));
}

void ClCollisionAttrib::init()
{
    // The bounds must exist before the registration reads them.
    updateData();
    registerObject();
}

void ClCollisionAttrib::process()
{
    // An unmoved shape still goes on to the registration when its owner's sector differs from the
    // one recorded here.
    if (!updateData() && mpOwner && mSectorIndex == mpOwner->mSectorIndex)
        return;
    updateRegistration();
}

void ClCollisionAttrib::release()
{
    unregisterObject();
}

void ClCollisionAttrib::boundsFromBox(const ClVector3d& lo, const ClVector3d& hi)
{
    // Starting inside out lets the first corner replace both limits.
    mBoundingMin = ClVector3d(scLargest, scLargest, scLargest);
    mBoundingMax = ClVector3d(-scLargest, -scLargest, -scLargest);
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the corner: 5 is binary 101 and gives hi.x, lo.y, hi.z.
        const ClVector3d corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const ClVector3d p = mMatrix.transform4x3(corner);
        for (int c = 0; c < 3; ++c)
        {
            mBoundingMin.v[c] = std::fmin(mBoundingMin.v[c], p.v[c]);
            mBoundingMax.v[c] = std::fmax(mBoundingMax.v[c], p.v[c]);
        }
    }
    // The centre is that of the world box, which for a mesh modelled off its origin is not the
    // matrix translation.
    mBoundingCenter = (mBoundingMin + mBoundingMax) * 0.5f;
    mBoundingCylinderRadius = horizontalLength(mBoundingMax - mBoundingMin) * 0.5f;
    mBoundingCylinderHalfHeight = (mBoundingMax.z - mBoundingMin.z) * 0.5f;
}

void ClCollisionAttrib::centredBounds(const ClVector3d& centre, const ClVector3d& halfSize)
{
    mBoundingCenter = centre;
    mBoundingMin = centre - halfSize;
    mBoundingMax = centre + halfSize;
}

bool ClCollisionAttrib::updateData()
{
    if (!mpOwner)
        return false;
    // Copied before the unmoved test below, so one update after the owner stops both matrices
    // agree and pointVelocity falls to zero. A second call in the same frame would lose the motion
    // in the same way.
    mLastMatrix = mMatrix;
    mMatrix = mpOwner->mLocation.mMatrix;
    // The offset is applied in the owner's axes and so turns with it.
    mMatrix.translateLocal(mLocalOffset);
    if (mValidMatrix)
    {
        if (rowsEqual(mLastMatrix, mMatrix))
            return false;
    }
    else
    {
        // There is no earlier placement yet; without this copy the first update would show a jump
        // from the identity matrix.
        mLastMatrix = mMatrix;
        mValidMatrix = 1;
    }
    const ClVector3d t = mMatrix.getTranslation();
    switch (mType)
    {
    case CT_SPHERE:
        centredBounds(t, ClVector3d(mSphereRadius, mSphereRadius, mSphereRadius));
        break;
    case CT_CYLINDER:
        // The cylinder stays upright along world z, whatever the owner's rotation; only the
        // translation is used.
        mCylinderWorldBottom = t;
        mBoundingCenter = t + ClVector3d(0, 0, mCylinderHeight * 0.5f);
        mBoundingMin = t - ClVector3d(mCylinderRadius, mCylinderRadius, 0);
        mBoundingMax = t + ClVector3d(mCylinderRadius, mCylinderRadius, mCylinderHeight);
        break;
    case CT_ELLIPSOID:
        centredBounds(t, ClVector3d(mEllipsoidRadiusXY, mEllipsoidRadiusXY, mEllipsoidRadiusZ));
        break;
    case CT_OBB:
        boundsFromBox(mObbExtents * -1.0f, mObbExtents);
        break;
    case CT_RECT:
        // Half the diagonal in every direction covers the rectangle however it is turned.
        centredBounds(t, ClVector3d(mBoundingRadius, mBoundingRadius, mBoundingRadius));
        break;
    case CT_MESH:
        boundsFromBox(mMeshMin, mMeshMax);
        break;
    default:
        break;
    }
    return true;
}

ClWorldRegistration ClCollisionAttrib::registration()
{
    return ClWorldRegistration(*this, mBoundingMin, mBoundingMax, mpNode, mSectorIndex,
                               &ClAttributeObj::mCollisionRegistrationIndex);
}

bool ClCollisionAttrib::fullyContained(const ClWorldCollisionNode* node) const
{
    return const_cast<ClCollisionAttrib*>(this)->registration().fullyContained(node);
}

int ClCollisionAttrib::findContainingSectorIndex() const
{
    return const_cast<ClCollisionAttrib*>(this)->registration().findContainingSectorIndex();
}

void ClCollisionAttrib::findContainingNodeRecursive(ClWorldCollisionNode* node)
{
    registration().findContainingNodeRecursive(node);
}

void ClCollisionAttrib::registerObject()
{
    registration().registerObject();
}

void ClCollisionAttrib::unregisterObject()
{
    registration().unregisterObject();
}

void ClCollisionAttrib::updateRegistration()
{
    registration().updateRegistration();
}

ClVector3d ClCollisionAttrib::pointVelocity(const ClVector3d& p) const
{
    if (mStationary)
        return ClVector3d(0, 0, 0);
    // Takes p into the body's space as it is now and places it again with the previous matrix. For
    // a body that slid from x = 0 to x = 2, p.x = 5 is 3 locally, was at 3 before, and the result
    // is 2: a distance per update, not per second.
    ClMatrix inverse = mMatrix;
    inverse.fastInverse();
    return p - mLastMatrix.transform4x3(inverse.transform4x3(p));
}

bool ClCollisionAttrib::triviallyReject(const ClVector3d& p, float r) const
{
    const ClVector3d d = mBoundingCenter - p;
    const float reach = r + mBoundingRadius;
    // Strictly greater, so a sphere that just touches is still tested in full.
    return dotProduct3d(d, d) > reach * reach;
}

bool ClCollisionAttrib::triviallyReject(const ClVector3d& p, ClVector3d d, float r) const
{
    // The segment's point nearest the centre.
    ClVector3d closest = p;
    const float along = dotProduct3d(mBoundingCenter - p, d);
    // The division is reached only with along above zero, so d has length. From the origin with d
    // = (4, 0, 0) and a centre at (1, 2, 0), along is 4, the ratio 4 / 16, and the nearest point
    // (1, 0, 0).
    if (along > 0.0f)
        closest = dotProduct3d(mBoundingCenter - (p + d), d) >= 0.0f ? p + d : p + d * (along / dotProduct3d(d, d));
    return triviallyReject(closest, r);
}

bool ClCollisionAttrib::isInSphere(const ClVector3d& c, float r) const
{
    const ClVector3d d = mBoundingCenter - c;
    const float reach = r + mBoundingCylinderRadius;
    return dotProduct3d(d, d) < reach * reach;
}

bool ClCollisionAttrib::isInCylinder(const ClVector3d& base, float r, float h) const
{
    const float dx = mBoundingCenter.x - base.x;
    const float dy = mBoundingCenter.y - base.y;
    const float reach = r + mBoundingCylinderRadius;
    // The heights overlap when the middles are closer than the two half heights together: base 0,
    // height 4, and an object centred at 4.5 with half height 1 give 2.5 < 3.
    return dx * dx + dy * dy < reach * reach &&
           std::fabs(mBoundingCenter.z - (base.z + h * 0.5f)) < h * 0.5f + mBoundingCylinderHalfHeight;
}

bool ClCollisionAttrib::isInBox(const ClMatrix& worldToBox, const ClVector3d& e) const
{
    const ClVector3d p = worldToBox.transformCoord(mBoundingCenter);
    for (int c = 0; c < 3; ++c)
        if (std::fabs(p.v[c]) - mBoundingRadius > e.v[c])
            return false;
    return true;
}

bool ClCollisionAttrib::isInWedge(const ClVector3d& apex, float heading, float radius, float minimumHeight,
                                  float maximumHeight, float fieldOfView) const
{
    const ClVector3d d = mBoundingCenter - apex;
    const float d2 = d.x * d.x + d.y * d.y;
    const float reach = radius + mBoundingCylinderRadius;
    if (d2 >= reach * reach)
        return false;
    const float dz = mBoundingCenter.z - (apex.z + minimumHeight);
    if (std::fabs(dz) >= (maximumHeight - minimumHeight) + mBoundingCylinderHalfHeight)
        return false;
    // An apex within the object's own circle needs no angle test, and leaving here keeps the asin
    // argument below one.
    if (fieldOfView >= scTwoPi || d2 <= mBoundingCylinderRadius * mBoundingCylinderRadius)
        return true;
    // Uses the heading convention of getFacing, (sin h, -cos h, 0), so heading 0 looks along -y.
    float angle = static_cast<float>(std::atan2(static_cast<double>(d.x), static_cast<double>(-d.y))) - heading;
    // Bounded, so a wild heading cannot loop for long.
    for (int i = 0; i < 64 && angle < -scPi; ++i)
        angle += scTwoPi;
    for (int i = 0; i < 64 && angle >= scPi; ++i)
        angle -= scTwoPi;
    // Half the angle the object's circle fills as seen from the apex. Radius 1 at distance 2 gives
    // 30 degrees, so a 90 degree view accepts centres up to 75 degrees off the heading.
    const float spread = static_cast<float>(std::asin(static_cast<double>(mBoundingCylinderRadius / root(d2))));
    return std::fabs(angle) < fieldOfView * 0.5f + spread;
}
