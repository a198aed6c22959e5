#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector2d.h"
#include "QzMath/ClVector3d.h"

class ClWorldCollisionNode;
class ClWorldRegistration;
struct ClWorldCollisionData;

// The attributes a moving sphere touches, at most eight.
struct ClCollisionIntersectionArg : ClCollisionArg
{
    static constexpr int scMaxCollObjs = 8;
    int mCollObjCount;
    ClCollisionAttrib* mapCollObj[scMaxCollObjs];
};

// A box query and its contacts, at most sixteen.
struct ClOBBCollisionArg
{
    static constexpr uint32_t scMaxCollisions = 16;
    struct Collision
    {
        ClVector3d mPoint;
        ClVector3d mNormal;
        ClVector3d mPointVelocity;
        ClCollisionAttrib* mpCollObj;
    };

    ClVector3d mDelta;
    ClMatrix mMatrix;
    ClVector3d mExtents;
    ClCollisionAttrib* mpSelfCollObj;
    uint32_t mObjectInclusionMask;
    uint32_t mObjectExclusionMask;
    uint32_t mExclusionFlagMask;
    uint32_t mInclusionFlagMask;
    uint32_t mIsCollision;
    uint32_t mNumCollisions;
    Collision maCollisions[scMaxCollisions];
    ClVector3d mEndPosition;
    float mRadius;
    float mRadiusSquared;
};

// One collision shape placed on its owner: it keeps its world bounds, registers
// the owner in the deepest node of the world's collision tree that holds it,
// and answers the queries of a moving point, sphere, ellipsoid or box.
class ClCollisionAttrib : public ClAttribute
{
public:
    enum COLLISION_TYPE : int
    {
        CT_INVALID = -1,
        CT_SPHERE = 0,
        CT_CYLINDER = 1,
        CT_ELLIPSOID = 2,
        CT_OBB = 3,
        CT_RECT = 4,
        CT_MESH = 5,
        NUM_COLLISION_TYPES = 6
    };

    ClCollisionAttrib();

    // Shape set-up.
    void setSphere(float radius);
    void setCylinder(float radius, float height);
    void setEllipsoid(float radiusXY, float radiusZ);
    void setObb(const ClVector3d& extents);
    void setRect(const ClVector2d& extents, bool oneSided);
    void setMesh(ClWorldCollisionData* data);

    // The collision manager's steps: when added, once a frame, when removed.
    void init();
    void process();
    void release();

    // True when the shape moved and its bounds were recomputed.
    bool updateData();
    void registerObject();
    void unregisterObject();
    void updateRegistration();
    void findContainingNodeRecursive(ClWorldCollisionNode* node);
    int findContainingSectorIndex() const;
    bool fullyContained(const ClWorldCollisionNode* node) const;
    ClWorldRegistration registration();

    // How the body point at p moved since the last update.
    ClVector3d pointVelocity(const ClVector3d& p) const;
    bool triviallyReject(const ClVector3d& p, float r) const;
    bool triviallyReject(const ClVector3d& p, ClVector3d d, float r) const;

    // Area searches.
    bool isInSphere(const ClVector3d& centre, float radius) const;
    bool isInCylinder(const ClVector3d& base, float radius, float height) const;
    bool isInBox(const ClMatrix& worldToBox, const ClVector3d& extents) const;
    bool isInWedge(const ClVector3d& apex, float heading, float radius, float minimumHeight, float maximumHeight,
                   float fieldOfView) const;

    // Queries.
    void isPointCollision(ClCollisionArg& arg);
    bool isSweptEllipsoidCollision(ClCollisionArg& arg);
    bool isEllipsoidPenetrating(ClCollisionArg& arg);
    void isSphereIntersection(ClCollisionIntersectionArg& arg);
    void isOBBPenetrating(ClOBBCollisionArg& arg);

    ClCollisionAttrib* mpManagerNextAttribInPool;
    ClMatrix mMatrix;
    ClMatrix mLastMatrix;
    ClWorldCollisionNode* mpNode;
    uint8_t mStationary;
    uint8_t mValidMatrix;
    uint8_t padFlags[2];
    uint32_t mMask;
    COLLISION_TYPE mType;
    ClVector3d mBoundingCenter;
    ClVector3d mBoundingMin;
    ClVector3d mBoundingMax;
    float mBoundingRadius;
    float mBoundingCylinderRadius;
    float mBoundingCylinderHalfHeight;
    float mSphereRadius;
    ClVector3d mLocalOffset;
    float mCylinderRadius;
    float mCylinderHeight;
    float mEllipsoidRadiusXY;
    float mEllipsoidRadiusZ;
    ClVector3d mEllipsoidRadiusVectorInv;
    ClVector3d mObbExtents;
    ClVector3d mCylinderWorldBottom;
    ClWorldCollisionData* mpMeshCollisionData;
    ClVector3d mMeshMin;
    ClVector3d mMeshMax;
    ClVector2d mRectExtents;
    bool mbRectOneSided;
    int mSectorIndex;

private:
    void centredBounds(const ClVector3d& centre, const ClVector3d& halfSize);
    // Bounds from the corners of a local box placed by mMatrix.
    void boundsFromBox(const ClVector3d& minimum, const ClVector3d& maximum);
    void recordHit(ClCollisionArg& arg, float ratio, const ClVector3d& normal, const ClVector3d& velocity);
    void recordPenetration(ClCollisionArg& arg, const ClVector3d& normal, const ClVector3d& velocity);
    // The rectangle's box extents, flat in local z.
    ClVector3d rectBoxExtents() const { return ClVector3d(mRectExtents.x, mRectExtents.y, 0.0f); }
    using MeshTest = bool (ClWorldCollisionData::*)(ClCollisionArg&, const ClMatrix*) const;
    bool meshTest(ClCollisionArg& arg, const ClVector3d& relativeDelta, const ClVector3d& velocity, MeshTest test);
    // A one-sided rectangle is passed from behind.
    bool rectPassedFromBehind(const ClVector3d& motion) const;
};
