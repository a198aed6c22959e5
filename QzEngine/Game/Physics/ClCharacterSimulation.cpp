/*
 * Builds a figure's strands from a data block and hands their motion to the base class.
 * Initialization first turns point records into strips, linked lists over a fixed node pool, then
 * reads the constraint records that refer to those points, then adds one collision constraint and
 * the force appliers. The attachment actor must be set before that, since bone attachments and
 * collision both read it. Strip order matters throughout: the first node is the root, and the
 * appliers work on neighbouring nodes. Deactivation gives the collision constraints back and
 * empties the strips.
 */
#include "QzEngine/Game/Physics/ClCharacterSimulation.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClForceManager.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
constexpr const char* scComponent = "ClCharacterSimulation";

// An initialization id packs two numbers: 0x00020003 is place 3 in strip 2.
int stripNumber(int initializationId)
{
    return initializationId >> 16;
}

int placeInStrip(int initializationId)
{
    return initializationId & 0xFFFF;
}
} // namespace

ClCharacterSimulation::ClCharacterSimulation()
{
    for (int& id : maCollisionConstraintIds)
    {
        id = -1;
    }
    for (ClVector3d& direction : maStripRootDirections)
    {
        direction.set(0.0f, 0.0f, 0.0f);
    }
}

const ClCharacterSimulation::ClStripNode* ClCharacterSimulation::getStripRootByIndex(int i) const
{
    return i >= 0 && i < mStripCount ? mapStripRoots[i] : nullptr;
}

// Comparing with the root is enough, because a strip holds only points of one strip number.
int ClCharacterSimulation::stripOf(int initializationId) const
{
    for (int s = 0; s < mStripCount; ++s)
    {
        if (stripNumber(mapStripRoots[s]->mpPoint->mInitializationId) == stripNumber(initializationId))
        {
            return s;
        }
    }
    return -1;
}

// Takes the next pool node without a bounds check; initialize tests the node and strip limits
// before it calls this.
bool ClCharacterSimulation::addToStrip(ClControlPoint* point, const ClSDFControlPoint& record)
{
    ClStripNode* node = &maStripNodes[mNodeCount++];
    node->mpPoint = point;
    node->mpNext = nullptr;
    int s = stripOf(point->mInitializationId);
    if (s < 0)
    {
        s = mStripCount++;
        mapStripRoots[s] = node;
        maStripRootDirections[s].set(0.0f, 0.0f, 0.0f);
    }
    else
    {
        const int place = placeInStrip(point->mInitializationId);
        ClStripNode** link = &mapStripRoots[s];
        // Walks the links rather than the nodes, so a point with a lower place than the root
        // becomes the new root without a special case. Places 1 and 3 followed by 2 give 1, 2, 3;
        // an equal place goes after the one already there.
        while (*link != nullptr && placeInStrip((*link)->mpPoint->mInitializationId) <= place)
        {
            link = &(*link)->mpNext;
        }
        node->mpNext = *link;
        *link = node;
    }
    // Any point of the strip may carry the direction, not just the root; the last record that has
    // one wins.
    if (record.mbHasRootDirection != 0)
    {
        maStripRootDirections[s].set(record.mRootDirection[0].get(), record.mRootDirection[1].get(),
                                     record.mRootDirection[2].get());
    }
    return true;
}

void ClCharacterSimulation::addBoneAttachment(const ClSDFBoneAttachment& record)
{
    ClControlPoint* point = getControlPointByInitializationId(record.mPoint.get());
    if (point == nullptr)
    {
        ClDevConsole::printf("%s: {yWARNING}: bone attachment names no point 0x%x, skipped\n", scComponent,
                             static_cast<uint32_t>(record.mPoint.get()));
        return;
    }
    int id = -1;
    ClBoneAttachmentConstraint* bone = ClConstraintManager::getNewBoneAttachmentConstraint(mSimulationID, id);
    if (bone == nullptr)
    {
        return;
    }
    bone->setPoint(point);
    bone->setBoneAttachmentParams(mpAttachmentActor != nullptr ? mpAttachmentActor->mpOwner : nullptr,
                                  record.mBone.get());
    point->mpBoneAttachmentConstraint = bone;
    // A held root holds its whole strip: a teleport puts the strip back in its data pose.
    const int s = stripOf(point->mInitializationId);
    // Root and members are final here, because initialize reads every point before the first
    // constraint.
    if (s >= 0 && mapStripRoots[s]->mpPoint == point)
    {
        for (ClStripNode* node = mapStripRoots[s]; node != nullptr; node = node->mpNext)
        {
            node->mpPoint->mpBoneAttachmentConstraint = bone;
        }
    }
}

// Makes a single constraint for the whole simulation, with the simulation type as the group that
// selects the actor's spheres. Without an actor or a matching sphere, none is taken.
void ClCharacterSimulation::addCollision(const ClSimulationHeader& header)
{
    const int group = header.mSimType.get();
    if (mpAttachmentActor == nullptr || !mpAttachmentActor->hasMatchingCollisionSpheres(group))
    {
        return;
    }
    if (mCollisionConstraintCount >= scMaxCollisionConstraints)
    {
        ClDevConsole::printf("%s: {yWARNING}: %d collision constraints in use, no more\n", scComponent,
                             scMaxCollisionConstraints);
        return;
    }
    int id = -1;
    ClCollisionConstraint* collision = ClConstraintManager::getNewCollisionConstraint(mSimulationID, id);
    if (collision == nullptr)
    {
        return;
    }
    // The id is kept because deactivate releases the constraint by it.
    maCollisionConstraintIds[mCollisionConstraintCount++] = id;
    collision->mSphereCount = 0;
    collision->setPoint(nullptr);
    mpAttachmentActor->linkToSphere(collision, group, mSimulationID);
}

void ClCharacterSimulation::addForceAppliers()
{
    for (int s = 0; s < mStripCount; ++s)
    {
        ClStripNode* root = mapStripRoots[s];
        // A lone root has no neighbour to give it a direction, so it gets no applier.
        if (root->mpNext == nullptr)
        {
            continue;
        }
        if (root->mpPoint->mRigidity > 0.0f)
        {
            ClForceManager::addRootDirectionForceApplier(root->mpPoint, root->mpNext->mpPoint,
                                                         maStripRootDirections[s]);
        }
        // Slides over three neighbours at a time and asks the middle one for its rigidity. Four
        // nodes give the triples 0-1-2 and 1-2-3; two nodes give none, and only the root direction
        // can act.
        for (ClStripNode* node = root; node->mpNext != nullptr && node->mpNext->mpNext != nullptr; node = node->mpNext)
        {
            if (node->mpNext->mpPoint->mRigidity > 0.0f)
            {
                ClForceManager::addRigidityForceApplier(node->mpPoint, node->mpNext->mpPoint,
                                                        node->mpNext->mpNext->mpPoint);
            }
        }
    }
}

// Returns true only after the whole block is read; mbIsInitialized is set as the last step.
bool ClCharacterSimulation::initialize(const ClSimulationHeader* header, uint32_t size)
{
    mStripCount = 0;
    mNodeCount = 0;
    mCollisionConstraintCount = 0;
    ClSimulationLayout layout;
    if (!beginInitialize(header, size, true, scComponent, layout))
    {
        return false;
    }
    mSpringConstant = header->mSpringConstant.get();
    for (int i = 0; i < layout.mControlPointCount; ++i)
    {
        const ClSDFControlPoint& record = layout.mpControlPoints[i];
        const int id = record.mInitializationId.get();
        // Tested before the point is created, so a refused record leaves no point outside the
        // strips. With all 16 strips in use, a point of an existing strip still fits while nodes
        // remain.
        if (mNodeCount >= scMaxStripNodes || (stripOf(id) < 0 && mStripCount >= scMaxStrips))
        {
            ClDevConsole::printf("%s: {yWARNING}: point 0x%x past %d strips or %d points, skipped\n", scComponent,
                                 static_cast<uint32_t>(id), scMaxStrips, scMaxStripNodes);
            continue;
        }
        ClControlPoint* point = addControlPointFromRecord(record);
        if (point != nullptr)
        {
            addToStrip(point, record);
        }
    }
    const uint8_t* at = layout.mpConstraints;
    for (int i = 0; i < layout.mConstraintCount; ++i)
    {
        // Records differ in size by type, so the type is read first, from big-endian data, and
        // also sets the step to the next record.
        const auto type = static_cast<int32_t>(QzReadBE32(at));
        switch (type)
        {
        case ClSimulationLayout::eSegmentLength:
            addSegmentLengthFromRecord(*reinterpret_cast<const ClSDFSegmentLength*>(at), mSpringConstant, scComponent);
            break;
        case ClSimulationLayout::eStaticAttachment:
            addStaticAttachmentFromRecord(*reinterpret_cast<const ClSDFStaticAttachment*>(at), scComponent);
            break;
        default:
            addBoneAttachment(*reinterpret_cast<const ClSDFBoneAttachment*>(at));
            break;
        }
        at += ClSimulationLayout::constraintSize(type, true);
    }
    // The records before the unknown one have been added by now, but collision, force appliers and
    // the initialized flag are not reached.
    if (layout.mbEndsEarly)
    {
        ClDevConsole::printf("%s: {yWARNING}: constraint record %d of an unknown type ends the initialization\n",
                             scComponent, layout.mConstraintCount);
        return false;
    }
    if (mControlPointCount > 0)
    {
        addCollision(*header);
    }
    endInitialize(layout);
    addForceAppliers();
    mbIsInitialized = 1;
    return true;
}

void ClCharacterSimulation::tick(float dt)
{
    tickControlPoints(dt);
}

// Collision constraints are released through this class's own id list before the base class shuts
// down. The roots stay in their array, but a strip count of zero makes getStripRootByIndex return
// null.
void ClCharacterSimulation::deactivate()
{
    for (int i = 0; i < mCollisionConstraintCount; ++i)
    {
        ClConstraintManager::releaseConstraint(maCollisionConstraintIds[i]);
        maCollisionConstraintIds[i] = -1;
    }
    mCollisionConstraintCount = 0;
    ClSimulationBase::deactivate();
    mStripCount = 0;
    mNodeCount = 0;
}
