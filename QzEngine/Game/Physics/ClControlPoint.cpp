/*
 * Moves point masses by stepping their positions, keeps a list on each point of the constraints
 * that touch it, and hands points out of a fixed pool. Free points form a doubly linked list
 * between two sentinel points, and both taking and returning happen at its front.
 * ClControlPointPool::initialize() has to run before the first getControlPoint(), which otherwise
 * finds nothing linked behind the root and returns null. Freeing a point goes through
 * ClForceManager and ClConstraintManager first, so that it re-enters the list with nothing
 * attached.
 */
#include "QzEngine/Game/Physics/ClControlPoint.h"

#include <algorithm>

#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClForceManager.h"
#include "QzMachine/Graphics/ClDisplay.h"

ClControlPoint ClControlPointPool::maPool[ClControlPointPool::scPoolSize];
ClControlPoint ClControlPointPool::mFreeRoot;
ClControlPoint ClControlPointPool::mFreeTail;
int ClControlPointPool::mFreePointsCount = 0;

// Current and previous position start equal, which means no initial speed. Force and constraint
// pointers are overwritten, not released, so the point must hold none. The ids mId, mSimulationId
// and mInitializationId keep their old values.
void ClControlPoint::initialize(const ClVector3d& position, float mass, float rigidity, float damping)
{
    mCurrentPosition = position;
    mPreviousPosition = position;
    mOriginalPosition = position;
    mAccumulatedForce.set(0.0f, 0.0f, 0.0f);
    mMass = mass;
    mRigidity = rigidity;
    mDampingFactor = damping;
    mSubObjectId = 0;
    mBoneId = -1;
    mpRootForce = nullptr;
    mpRigidityForce = nullptr;
    mpFrameForce = nullptr;
    mpConstraintList = nullptr;
    mpBoneAttachmentConstraint = nullptr;
    mCollisionHashCode = -1;
    mbPaused = false;
}

void ClControlPoint::tick(float dt)
{
    // Written as a negated comparison so that a NaN dt is turned away along with zero and negative
    // ones.
    if (mbPaused || !(dt > 0.0f))
    {
        return;
    }
    const float h = std::min(dt, ClDisplay::smHalfInverseRefreshRate);
    const float hh = h * h;
    // A massless point (bad data) takes no force rather than an infinite one.
    const bool massive = mMass > 0.0f;
    ClVector3d next;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float current = mCurrentPosition.v[axis];
        // Speed is not stored: it is the distance covered in the last step, scaled by damping.
        // With current 3, previous 1, damping 0.5 and no force, the next position is 3 + 2 * 0.5 =
        // 4.
        next.v[axis] = current + (current - mPreviousPosition.v[axis]) * mDampingFactor +
                       (massive ? mAccumulatedForce.v[axis] / mMass : 0.0f) * hh;
    }
    mPreviousPosition = mCurrentPosition;
    mCurrentPosition = next;
}

bool ClControlPoint::addConstraint(int constraintId)
{
    ClConstraintUsedRecord* record = ClConstraintManager::getConstraintUsedRecord();
    if (record == nullptr)
    {
        return false;
    }
    record->mConstraintId = constraintId;
    record->mpNext = mpConstraintList;
    mpConstraintList = record;
    return true;
}

void ClControlPoint::removeConstraint(int constraintId)
{
    // link addresses the pointer that leads to the record, so the head and a middle record are
    // unlinked the same way. The first match ends the search.
    for (ClConstraintUsedRecord** link = &mpConstraintList; *link != nullptr; link = &(*link)->mpNext)
    {
        ClConstraintUsedRecord* record = *link;
        if (record->mConstraintId == constraintId)
        {
            *link = record->mpNext;
            record->mpNext = nullptr;
            record->mConstraintId = -1;
            ClConstraintManager::freeConstraintUsedRecord(record);
            return;
        }
    }
}

bool ClControlPoint::isConstrainedToOtherPoints() const
{
    for (const ClConstraintUsedRecord* record = mpConstraintList; record != nullptr; record = record->mpNext)
    {
        // Constraints of other types do not count. ClGenericSimulation::cut() uses this answer to
        // decide whether an end of the cut segment is still needed.
        const int type = ClConstraintManager::typeOfId(record->mConstraintId);
        if (type == ClConstraintManager::eSegmentLength || type == ClConstraintManager::eControlPointAttachment ||
            type == ClConstraintManager::eParallelSegment)
        {
            return true;
        }
    }
    return false;
}

void ClControlPointPool::initialize()
{
    mFreePointsCount = scPoolSize;
    mFreeRoot.mpPrevious = nullptr;
    mFreeTail.mpNext = nullptr;
    ClControlPoint* previous = &mFreeRoot;
    for (int i = 0; i < scPoolSize; ++i)
    {
        ClControlPoint& point = maPool[i];
        point.mId = i;
        point.mpPrevious = previous;
        previous->mpNext = &point;
        previous = &point;
    }
    previous->mpNext = &mFreeTail;
    mFreeTail.mpPrevious = previous;
}

ClControlPoint* ClControlPointPool::getControlPoint()
{
    ClControlPoint* point = mFreeRoot.mpNext;
    // An empty list leaves only the tail sentinel, which must stay linked.
    if (point == nullptr || point == &mFreeTail)
    {
        return nullptr;
    }
    mFreeRoot.mpNext = point->mpNext;
    // The neighbour is at worst the tail sentinel, so it can be written without a null check.
    point->mpNext->mpPrevious = &mFreeRoot;
    point->mpNext = nullptr;
    point->mpPrevious = nullptr;
    --mFreePointsCount;
    return point;
}

void ClControlPointPool::freeControlPoint(ClControlPoint* point)
{
    if (point == nullptr)
    {
        return;
    }
    ClForceManager::removeForcesOnPoint(point);
    ClConstraintUsedRecord* record = point->mpConstraintList;
    while (record != nullptr)
    {
        // Read before the release, which may unlink this record and clear its mpNext.
        ClConstraintUsedRecord* next = record->mpNext;
        ClConstraintManager::releaseConstraint(record->mConstraintId);
        record = next;
    }
    // Releases give their records back; any left (a constraint not found) go too.
    while (point->mpConstraintList != nullptr)
    {
        ClConstraintUsedRecord* left = point->mpConstraintList;
        point->mpConstraintList = left->mpNext;
        left->mpNext = nullptr;
        ClConstraintManager::freeConstraintUsedRecord(left);
    }
    point->mpPrevious = &mFreeRoot;
    point->mpNext = mFreeRoot.mpNext;
    point->mpNext->mpPrevious = point;
    mFreeRoot.mpNext = point;
    ++mFreePointsCount;
}
