/*
 * Keeps a simulation's control points in a doubly linked list and carries the set from record to
 * teardown. Initialization runs in a fixed order: beginInitialize empties the lists and has the
 * record's groups located, points are added from their records, constraints then look those points
 * up by initialization id, and endInitialize hands over the cuts and drawn strings. Points come
 * from a shared pool, so a point leaving the list goes back there through unlinkAndFree. The
 * constraint manager, force manager and renderer know the set by mSimulationID, which must be
 * assigned before any of this runs.
 */
#include "QzEngine/Game/Physics/ClSimulationBase.h"

#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClForceManager.h"
#include "QzEngine/Game/Physics/ClSimulationRenderer.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageView.h"

// Forgets the list without giving its points back to the pool, so a simulation that still holds
// points has to go through deactivate first.
void ClSimulationBase::controlPointInitialize()
{
    mControlPointCount = 0;
    mpControlPoints = nullptr;
}

// Pushes at the head, so the list runs from newest to oldest. Null is ignored. A point that is
// already linked must not be added again, since both of its links are overwritten.
void ClSimulationBase::addControlPoint(ClControlPoint* point)
{
    if (point == nullptr)
    {
        return;
    }
    point->mpPrevious = nullptr;
    point->mpNext = mpControlPoints;
    if (mpControlPoints != nullptr)
    {
        mpControlPoints->mpPrevious = point;
    }
    mpControlPoints = point;
    ++mControlPointCount;
}

// The point must be in this list: a null mpPrevious is taken to mean that it is the head. Both
// neighbours are joined before the free, because the links can't be relied on once the pool owns
// the point.
void ClSimulationBase::unlinkAndFree(ClControlPoint* point)
{
    (point->mpPrevious != nullptr ? point->mpPrevious->mpNext : mpControlPoints) = point->mpNext;
    if (point->mpNext != nullptr)
    {
        point->mpNext->mpPrevious = point->mpPrevious;
    }
    ClControlPointPool::freeControlPoint(point);
    --mControlPointCount;
}

void ClSimulationBase::draw(const ClCamera& camera, int, int lightMask, ClVector3d)
{
    ClSimulationRenderer::queueSimulation(mSimulationID, camera, lightMask);
}

// The renderer lets go of the simulation before its points return to the pool. The loop takes the
// head each time until the list is empty, so calling this on an empty simulation frees nothing.
void ClSimulationBase::deactivate()
{
    ClSimulationRenderer::freeSimulation(mSimulationID);
    while (mpControlPoints != nullptr)
    {
        unlinkAndFree(mpControlPoints);
    }
    mControlPointCount = 0;
    mbIsInitialized = 0;
}

void ClSimulationBase::freeSubSimulation(int subObjectId)
{
    ClSimulationRenderer::freeSimulationSubObject(mSimulationID, subObjectId);
    ClControlPoint* point = mpControlPoints;
    while (point != nullptr)
    {
        // Read before the point may be freed, as its mpNext belongs to the pool afterwards.
        ClControlPoint* next = point->mpNext;
        if (point->mSubObjectId == subObjectId)
        {
            unlinkAndFree(point);
        }
        point = next;
    }
}

// Counts from the newest point: after adding A, B and C, n = 0 gives C and n = 2 gives A.
ClControlPoint* ClSimulationBase::getNthControlPoint(int n) const
{
    ClControlPoint* point = mpControlPoints;
    for (int i = 0; i < n && point != nullptr; ++i)
    {
        point = point->mpNext;
    }
    return point;
}

// With duplicate ids the point added last wins, because it lies nearer the head.
ClControlPoint* ClSimulationBase::getControlPointByInitializationId(int initializationId) const
{
    for (ClControlPoint* point = mpControlPoints; point != nullptr; point = point->mpNext)
    {
        if (point->mInitializationId == initializationId)
        {
            return point;
        }
    }
    return nullptr;
}

// Matches by mId, not by address, and frees the list's own entry. A point whose id isn't in this
// list changes nothing, so the mControlPointCount of this simulation stays right.
void ClSimulationBase::releaseControlPoint(ClControlPoint* point)
{
    if (point == nullptr)
    {
        return;
    }
    for (ClControlPoint* p = mpControlPoints; p != nullptr; p = p->mpNext)
    {
        if (p->mId == point->mId)
        {
            unlinkAndFree(p);
            return;
        }
    }
}

void ClSimulationBase::setMatrix(const ClMatrix& matrix, const ClMatrix& previous, bool teleport, bool useOriginal)
{
    // Without a teleport only the matrix changes and the points stay where they are, leaving the
    // next ticks to deal with the distance.
    if (teleport)
    {
        // The motion from the old placement to the new one. With pure translations, previous at x
        // = 10 and matrix at x = 15, a point at x = 11 is 1 from the old origin and lands at 16.
        ClMatrix delta = previous;
        delta.fastInverse();
        delta.multMatrix(matrix);
        for (ClControlPoint* point = mpControlPoints; point != nullptr; point = point->mpNext)
        {
            // Bone-attached points can be put back to their original place under the new matrix,
            // which drops any deformation. Other points keep their shape and move by delta.
            if (point->mpBoneAttachmentConstraint != nullptr && useOriginal)
            {
                point->mCurrentPosition = matrix.transform4x3(point->mOriginalPosition);
            }
            else
            {
                point->mCurrentPosition = delta.transform4x3(point->mCurrentPosition);
            }
            // Equal positions leave no travel between steps, so the jump isn't taken for motion.
            point->mPreviousPosition = point->mCurrentPosition;
        }
        // Constraints get the same delta, so that what they hold in world space moves with the
        // points.
        ClConstraintManager::simulationTeleport(mSimulationID, delta);
    }
    mMatrix = matrix;
}

// The resets come before the checks, so a null or refused record leaves an empty simulation with
// an identity matrix. Gravity is written only on success and otherwise keeps its earlier value.
// Setting mbIsInitialized is left to the caller.
bool ClSimulationBase::beginInitialize(const ClSimulationHeader* header, uint32_t size, bool character,
                                       const char* component, ClSimulationLayout& layout)
{
    controlPointInitialize();
    constraintInitialize();
    mMatrix.loadIdentity();
    mCutCount = 0;
    mpCuts = nullptr;
    if (header == nullptr)
    {
        return false;
    }
    const ClImageView record(const_cast<ClSimulationHeader*>(header), size, component);
    if (!ClSimulationLayout::locate(record, character, layout))
    {
        return false;
    }
    mGravity = header->mGravity.get();
    return true;
}

// The point is linked only once its ids are filled in, and it can then be found by the constraint
// records that name it. Null means nothing was added.
ClControlPoint* ClSimulationBase::addControlPointFromRecord(const ClSDFControlPoint& record)
{
    ClControlPoint* point = ClControlPointPool::getControlPoint();
    if (point == nullptr)
    {
        return nullptr;
    }
    const ClVector3d position(record.mPosition[0].get(), record.mPosition[1].get(), record.mPosition[2].get());
    point->initialize(position, record.mMass.get(), record.mRigidity.get(), record.mDampingFactor.get());
    point->mInitializationId = record.mInitializationId.get();
    point->mBoneId = record.mBoneId.get();
    point->mSimulationId = mSimulationID;
    addControlPoint(point);
    return point;
}

// Both points must already have been added from their records. A segment from a point to itself is
// refused like one with an unknown end.
ClSegmentLengthConstraint* ClSimulationBase::addSegmentLengthFromRecord(const ClSDFSegmentLength& record,
                                                                        float stiffness, const char* component)
{
    ClControlPoint* a = getControlPointByInitializationId(record.mPointA.get());
    ClControlPoint* b = getControlPointByInitializationId(record.mPointB.get());
    // A constraint without both points would never be given back.
    if (a == nullptr || b == nullptr || a == b)
    {
        ClDevConsole::printf("%s: {yWARNING}: segment 0x%x - 0x%x names no pair of points, skipped\n", component,
                             static_cast<uint32_t>(record.mPointA.get()), static_cast<uint32_t>(record.mPointB.get()));
        return nullptr;
    }
    int id = -1;
    ClSegmentLengthConstraint* segment = ClConstraintManager::getNewSegmentLengthConstraint(mSimulationID, id);
    if (segment != nullptr)
    {
        segment->setPoint(a);
        segment->setSegmentLengthParams(record.mRestLength.get(), b, record.mParameterId.get(), stiffness);
    }
    return segment;
}

ClStaticAttachmentConstraint* ClSimulationBase::addStaticAttachmentFromRecord(const ClSDFStaticAttachment& record,
                                                                              const char* component)
{
    ClControlPoint* point = getControlPointByInitializationId(record.mPoint.get());
    if (point == nullptr)
    {
        ClDevConsole::printf("%s: {yWARNING}: attachment names no point 0x%x, skipped\n", component,
                             static_cast<uint32_t>(record.mPoint.get()));
        return nullptr;
    }
    int id = -1;
    ClStaticAttachmentConstraint* anchor = ClConstraintManager::getNewStaticAttachmentConstraint(mSimulationID, id);
    if (anchor != nullptr)
    {
        anchor->setPoint(point);
        const ClVector3d at(record.mAnchor[0].get(), record.mAnchor[1].get(), record.mAnchor[2].get());
        anchor->setStaticAttachmentParams(at, mSimulationID, record.mParameterId.get());
    }
    return anchor;
}

// mpCuts points into the record itself, so the record's bytes must outlive the simulation's use of
// its cuts. For a layout that ended early both counts are 0 and no string is registered.
void ClSimulationBase::endInitialize(const ClSimulationLayout& layout)
{
    mCutCount = layout.mCutCount;
    mpCuts = layout.mpCuts;
    for (int i = 0; i < layout.mDrawStringCount; ++i)
    {
        const ClSDFDrawString& string = layout.mpDrawStrings[i];
        ClSimulationRenderer::addDrawString(&string, string.pointIds(), this);
    }
}

// The force is assigned, not added, so nothing carries over from the last step. Points are handled
// one at a time: when a point's force is asked for, those nearer the head have already moved.
void ClSimulationBase::tickControlPoints(float dt)
{
    for (ClControlPoint* point = mpControlPoints; point != nullptr; point = point->mpNext)
    {
        point->mAccumulatedForce = ClForceManager::getForceForControlPoint(point, dt);
        point->tick(dt);
    }
}
