#pragma once

#include "QzMath/ClVector3d.h"

class ClBoneAttachmentConstraint;
struct ClConstraintUsedRecord;
struct ClRootForceApplier;
struct ClRigidityForceApplier;
struct ClFrameForceApplier;

// One point mass of a strand or flap, moved by position integration and
// pulled back into shape by constraints.
struct ClControlPoint
{
    ClVector3d mCurrentPosition;
    ClVector3d mPreviousPosition;
    ClVector3d mOriginalPosition;
    ClRootForceApplier* mpRootForce = nullptr;
    ClRigidityForceApplier* mpRigidityForce = nullptr;
    ClFrameForceApplier* mpFrameForce = nullptr;
    ClVector3d mAccumulatedForce;
    float mMass = 1.0f;
    float mRigidity = 0.0f;
    float mDampingFactor = 1.0f;
    int mSimulationId = -1;
    int mSubObjectId = 0;
    // Strip number in the high 16 bits, order inside the strip in the low.
    int mInitializationId = 0;
    int mBoneId = -1;
    ClControlPoint* mpNext = nullptr;
    ClControlPoint* mpPrevious = nullptr;
    int mCollisionHashCode = -1;
    ClConstraintUsedRecord* mpConstraintList = nullptr;
    ClBoneAttachmentConstraint* mpBoneAttachmentConstraint = nullptr;
    int mId = -1;
    bool mbPaused = false;

    void initialize(const ClVector3d& position, float mass, float rigidity, float damping);
    // Steps are capped at half a video frame.
    void tick(float dt);
    // False when no used record is left: the id is then not recorded.
    bool addConstraint(int constraintId);
    void removeConstraint(int constraintId);
    bool isConstrainedToOtherPoints() const;
};

// The 128 points all simulations share.
class ClControlPointPool
{
public:
    static constexpr int scPoolSize = 128;

    static void initialize();
    // Null when every point is in use; callers skip the point.
    static ClControlPoint* getControlPoint();
    static void freeControlPoint(ClControlPoint* point);
    static int getFreePointsCount() { return mFreePointsCount; }

    static ClControlPoint maPool[scPoolSize];

private:
    static ClControlPoint mFreeRoot;
    static ClControlPoint mFreeTail;
    static int mFreePointsCount;
};
