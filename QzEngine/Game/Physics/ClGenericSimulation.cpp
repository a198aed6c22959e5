/*
 * Builds a simulation from a packed record and lets its segments be cut in two. initialize() adds
 * the points, then the constraints, then gathers the widest draw string, which cut() later uses to
 * decide when a leftover piece is too short to keep. A cut reuses the old constraint for the side
 * of point A, takes a new one for the side of B, and finally has the renderer split the drawn
 * string to match.
 */
#include "QzEngine/Game/Physics/ClGenericSimulation.h"

#include <algorithm>

#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClSimulationRenderer.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
constexpr const char* scComponent = "ClGenericSimulation";
}

bool ClGenericSimulation::initialize(const ClSimulationHeader* header, uint32_t size)
{
    mNextSubObjectId = 1;
    mWidestDrawStringWidth = 0.0f;
    ClSimulationLayout layout;
    if (!beginInitialize(header, size, false, scComponent, layout))
    {
        return false;
    }
    for (int i = 0; i < layout.mControlPointCount; ++i)
    {
        addControlPointFromRecord(layout.mpControlPoints[i]);
    }
    const uint8_t* at = layout.mpConstraints;
    for (int i = 0; i < layout.mConstraintCount; ++i)
    {
        // The type leads each record in big-endian order and decides both how the record is read
        // and how far to step to the next one.
        const auto type = static_cast<int32_t>(QzReadBE32(at));
        if (type == ClSimulationLayout::eSegmentLength)
        {
            // Rigid: stiffness 0 restores the length whole.
            addSegmentLengthFromRecord(*reinterpret_cast<const ClSDFSegmentLength*>(at), 0.0f, scComponent);
        }
        else
        {
            addStaticAttachmentFromRecord(*reinterpret_cast<const ClSDFStaticAttachment*>(at), scComponent);
        }
        at += ClSimulationLayout::constraintSize(type, false);
    }
    // The constraints before the unknown one have been added by now, but the simulation is not
    // marked as initialized here.
    if (layout.mbEndsEarly)
    {
        ClDevConsole::printf("%s: {yWARNING}: constraint record %d of an unknown type ends the initialization\n",
                             scComponent, layout.mConstraintCount);
        return false;
    }
    for (int i = 0; i < layout.mDrawStringCount; ++i)
    {
        mWidestDrawStringWidth = std::max(mWidestDrawStringWidth, layout.mpDrawStrings[i].mWidth.get());
    }
    endInitialize(layout);
    mbIsInitialized = 1;
    return true;
}

void ClGenericSimulation::tick(float dt)
{
    tickControlPoints(dt);
}

int ClGenericSimulation::cut(int segmentId, float t)
{
    // The type is checked before the cast below, which would not notice a constraint of another
    // kind.
    if (ClConstraintManager::typeOfId(segmentId) != ClConstraintManager::eSegmentLength)
    {
        return -1;
    }
    auto* segment = static_cast<ClSegmentLengthConstraint*>(ClConstraintManager::getConstraintById(segmentId));
    if (segment == nullptr || segment->mpPoint == nullptr || segment->mpOtherPoint == nullptr ||
        segment->mpPoint->mSimulationId != mSimulationID)
    {
        return -1;
    }
    ClControlPoint* a = segment->mpPoint;
    ClControlPoint* b = segment->mpOtherPoint;
    const float restLength = segment->mRestLength;
    // t runs from 0 at A to 1 at B. Position and previous position are both worked out before
    // either end can be released.
    const ClVector3d p = a->mCurrentPosition + (b->mCurrentPosition - a->mCurrentPosition) * t;
    const ClVector3d previous = a->mPreviousPosition + (b->mPreviousPosition - a->mPreviousPosition) * t;
    // With a widest string of 0.25, a side of length 0.5 or less gets no new point and is dropped.
    const float shortest = 2.0f * mWidestDrawStringWidth;
    // A new point at the cut, moving as the segment did there.
    auto newPoint = [&]()
    {
        ClControlPoint* n = ClControlPointPool::getControlPoint();
        if (n != nullptr)
        {
            n->initialize(p, a->mMass, a->mRigidity, a->mDampingFactor);
            // initialize() has set the previous position to the current one, so the motion has to
            // be put back after it.
            n->mPreviousPosition = previous;
            n->mSimulationId = mSimulationID;
            n->mSubObjectId = a->mSubObjectId;
            n->mInitializationId = -1;
        }
        return n;
    };

    // A used-up pool also leaves n1 null, and the side is then dropped as if it were too short.
    ClControlPoint* n1 = (p - a->mCurrentPosition).magnitude3d() > shortest ? newPoint() : nullptr;
    bool aDropped = false;
    if (n1 != nullptr)
    {
        // The segment keeps its id but will end at n1, so B must forget it. A rest length of 4 cut
        // at t = 0.25 leaves 1 here and 3 on the other side.
        b->removeConstraint(segmentId);
        segment->setSegmentLengthParams(restLength * t, n1, -1, 0.0f);
        addControlPoint(n1);
    }
    else
    {
        // Released before the test below, since A would otherwise still count as held by this very
        // segment.
        ClConstraintManager::releaseConstraint(segmentId);
        if (!a->isConstrainedToOtherPoints())
        {
            releaseControlPoint(a);
            aDropped = true;
        }
    }

    ClControlPoint* n2 = (b->mCurrentPosition - p).magnitude3d() > shortest ? newPoint() : nullptr;
    if (n2 != nullptr)
    {
        int id = -1;
        ClSegmentLengthConstraint* rest = ClConstraintManager::getNewSegmentLengthConstraint(mSimulationID, id);
        if (rest != nullptr)
        {
            rest->setPoint(n2);
            rest->setSegmentLengthParams(restLength * (1.0f - t), b, -1, 0.0f);
            addControlPoint(n2);
        }
        else
        {
            // n2 has not joined the simulation yet, so it goes straight back to the pool instead
            // of through releaseControlPoint().
            ClControlPointPool::freeControlPoint(n2);
            n2 = nullptr;
        }
    }
    bool bDropped = false;
    // B has lost the old segment in both branches above, so without n2 only another link can keep
    // it.
    if (n2 == nullptr && !b->isConstrainedToOtherPoints())
    {
        releaseControlPoint(b);
        bDropped = true;
    }
    // Dropped ends are still passed, with flags saying so, to tell the renderer which points the
    // string ran between. A failure here does not undo the cut, and the sub-object id is not used
    // up.
    if (!ClSimulationRenderer::splitDrawString(mSimulationID, mNextSubObjectId, a, aDropped, b, bDropped, n1, n2, t))
    {
        return -1;
    }
    return mNextSubObjectId++;
}
