/*
 * Keeps the registered collision volumes and answers collision queries against them and the world.
 * Volumes are listed as they are added, initialised together by initAll, or at once if added after
 * it, and updated by process. Queries either walk the collision nodes of the world's sectors or,
 * for the find functions, scan the list itself. A shared union of type masks lets object queries
 * give up early when no volume can match, so it must never lack a bit that a live volume has.
 */
#include "Tarvo/GameAttribs/ClCollisionManager.h"

#include <algorithm>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/ClMatrix.h"

ClCollisionManager ClCollisionManager::smManager;

namespace
{
// The signature shared by the recursive node tests, so that one sector loop can serve the
// ellipsoid, swept and point queries.
typedef void (ClWorldCollisionNode::*ClShapeWalk)(bool, ClCollisionArg&, bool, bool);

// Walks the roots of the sectors in index order; `loadedOnly` skips sectors
// that are not loaded, `stopAtHit` ends the loop at the first contact.
void walkSectors(ClCollisionArg& arg, ClShapeWalk walk, bool loadedOnly, bool skipBounds, bool world, bool stopAtHit)
{
    for (int s = 0; s < ClWorld::getSectorCount(); ++s)
    {
        // Tested before each sector, so a contact found in sector 2 keeps sector 3 from being
        // walked. Without stopAtHit the later sectors still run and may change the result.
        if (stopAtHit && arg.mIsCollision)
        {
            return;
        }
        if (loadedOnly && !ClWorld::isSectorLoaded(s))
        {
            continue;
        }
        if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s))
        {
            (root->*walk)(skipBounds, arg, world, true);
        }
    }
}

// The cached node of the last ellipsoid contact first: a hit there ends the walk.
bool walkCachedNode(ClCollisionArg& arg, ClShapeWalk walk)
{
    if (ClWorldCollisionNode* cached = ClWorldCollisionNode::getLastEllipsoidCollisionNode())
    {
        (cached->*walk)(false, arg, true, true);
    }
    return arg.mIsCollision != 0;
}

void ellipsoidRadius(ClCollisionArg& arg)
{
    // The larger half-axis gives a sphere that encloses the ellipsoid: 0.5 across and 1.0 up gives
    // a radius of 1.0.
    arg.mRadius = std::max(arg.mRadiusXY, arg.mRadiusZ);
}
} // namespace

ClCollisionManager::ClCollisionManager()
    : ClAttributeManager(eAttribCollision), ClAttributePool<ClCollisionAttrib>("ClCollisionManager"),
      mWorldCollisionNodeInitialized(false), mMasksRepresented(0)
{
}

void ClCollisionManager::initializePool(int count)
{
    QzCallLog::record("ClCollisionManager::initializePool");
    mMasksRepresented = 0;
    ClAttributePool<ClCollisionAttrib>::initializePool(count);
}

void ClCollisionManager::addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred)
{
    // The base ignores an attribute that already belongs to an object.
    const bool added = !deferred && !attribute->mpOwner;
    // Whether the attribute is new had to be worked out before this call, since afterwards it may
    // have an owner either way.
    ClAttributeManager::addAttribute(attribute, owner, deferred);
    // Before initAll the volume is only listed; initAll initialises it later with the rest.
    if (added && mWorldCollisionNodeInitialized)
    {
        ClCollisionAttrib* const a = static_cast<ClCollisionAttrib*>(attribute);
        a->init();
        // The union only grows here. With masks 1 and 4 it is 5, and it stays 5 after the second
        // volume is removed, until process rebuilds it. A leftover bit merely costs a fruitless
        // search.
        mMasksRepresented |= a->mMask;
    }
}

void ClCollisionManager::removeAttribute(ClAttribute* attribute, bool deferred)
{
    if (!attribute->mpOwner)
    {
        return;
    }
    if (!deferred)
    {
        // Released while still registered, before the base class takes it out; a deferred removal
        // does not release it here.
        static_cast<ClCollisionAttrib*>(attribute)->release();
    }
    ClAttributeManager::removeAttribute(attribute, deferred);
}

void ClCollisionManager::removeAll()
{
    ClAttributeManager::removeAll();
    // From here on added volumes are only listed again, until the next initAll.
    mWorldCollisionNodeInitialized = false;
    mMasksRepresented = 0;
}

void ClCollisionManager::reset()
{
    QzCallLog::record("ClCollisionManager::reset");
    // The volumes are released before the base class reset, while the list still leads to them.
    for (ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
    {
        static_cast<ClCollisionAttrib*>(a)->release();
    }
    ClAttributeManager::reset();
    mWorldCollisionNodeInitialized = false;
}

void ClCollisionManager::initAll()
{
    QzCallLog::record("ClCollisionManager::initAll");
    // The world's nodes are initialised before any volume is, and sectors without a root node are
    // passed over.
    for (int s = 0; s < ClWorld::getSectorCount(); ++s)
    {
        if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s))
        {
            root->initialize();
        }
    }
    mWorldCollisionNodeInitialized = true;
    for (ClAttribute* a = mpAttributes; a;)
    {
        // Read before init, so the walk does not depend on the link still being intact after that
        // call.
        ClAttribute* const next = a->mpManagerNextAttrib;
        ClCollisionAttrib* const c = static_cast<ClCollisionAttrib*>(a);
        c->init();
        mMasksRepresented |= c->mMask;
        a = next;
    }
}

void ClCollisionManager::process()
{
    QzCallLog::record("ClCollisionManager::process");
    // The remembered node is dropped on each pass, so queries do not start from one left over from
    // the pass before.
    ClWorldCollisionNode::setLastEllipsoidCollisionNode(nullptr);
    // Rebuilt from nothing, which is how the bits of removed volumes and changed masks leave the
    // union.
    mMasksRepresented = 0;
    for (ClAttribute* a = mpAttributes; a;)
    {
        ClAttribute* const next = a->mpManagerNextAttrib;
        ClCollisionAttrib* const c = static_cast<ClCollisionAttrib*>(a);
        c->process();
        mMasksRepresented |= c->mMask;
        a = next;
    }
    // Queued work waits until the loop is over so that it cannot alter the list under the walk;
    // pending volumes go back to the pool last.
    processQueues();
    returnPendingToPool();
}

void ClCollisionManager::isSpherePenetratingAll(ClCollisionArg& arg)
{
    // A sphere is an ellipsoid with equal radii, so the caller's two ellipsoid radii are
    // overwritten.
    arg.mRadiusXY = arg.mRadius;
    arg.mRadiusZ = arg.mRadius;
    isEllipsoidPenetratingAll(arg);
}

void ClCollisionManager::isSpherePenetratingObject(ClCollisionArg& arg)
{
    arg.mRadiusXY = arg.mRadius;
    arg.mRadiusZ = arg.mRadius;
    isEllipsoidPenetratingObject(arg);
}

void ClCollisionManager::isEllipsoidPenetratingAll(ClCollisionArg& arg)
{
    ellipsoidRadius(arg);
    ClWorldCollisionNode::beginCollision(arg, 1);
    if (!walkCachedNode(arg, &ClWorldCollisionNode::isEllipsoidPenetratingRecursive))
    {
        // Reached only when the cached node gave no hit. It stops at the first contact, so the
        // result says that something is touched, not what is nearest.
        walkSectors(arg, &ClWorldCollisionNode::isEllipsoidPenetratingRecursive, true, false, true, true);
    }
    ClWorldCollisionNode::endCollision();
}

void ClCollisionManager::isEllipsoidPenetratingObject(ClCollisionArg& arg)
{
    // If no volume has a wanted type, the answer is no without a walk: a union of 6 against an
    // inclusion mask of 8 shares no bit. Only mIsCollision is written then, so the other result
    // fields keep what they held.
    if (!(mMasksRepresented & arg.mObjectInclusionMask))
    {
        arg.mIsCollision = 0;
        return;
    }
    ellipsoidRadius(arg);
    ClWorldCollisionNode::beginCollision(arg, 1);
    // The search starts at the node of the caller's own volume, if it has one, and a hit there
    // saves the walk over the sectors.
    if (arg.mpSelfCollObj && arg.mpSelfCollObj->mpNode)
    {
        arg.mpSelfCollObj->mpNode->isEllipsoidPenetratingRecursive(true, arg, false, true);
    }
    if (!arg.mIsCollision)
    {
        // Unlike the query against everything, this one also enters sectors that are not loaded,
        // leaves the world out and does not stop at the first hit.
        walkSectors(arg, &ClWorldCollisionNode::isEllipsoidPenetratingRecursive, false, true, false, false);
    }
    ClWorldCollisionNode::endCollision();
}

bool ClCollisionManager::isSweptEllipsoidCollisionAll(ClCollisionArg& arg)
{
    ellipsoidRadius(arg);
    ClWorldCollisionNode::beginCollision(arg, 2);
    if (!walkCachedNode(arg, &ClWorldCollisionNode::isSweptEllipsoidCollisionRecursive))
    {
        // Every loaded sector: the nearest contact wins inside the tests.
        walkSectors(arg, &ClWorldCollisionNode::isSweptEllipsoidCollisionRecursive, true, false, true, false);
    }
    ClWorldCollisionNode::endCollision();
    return arg.mIsCollision != 0;
}

bool ClCollisionManager::isPointCollisionAll(ClCollisionArg& arg)
{
    // A point is a sphere without size; the caller's radius is overwritten.
    arg.mRadius = 0.0f;
    ClWorldCollisionNode::beginCollision(arg, 0);
    walkSectors(arg, &ClWorldCollisionNode::isPointCollisionRecursive, true, true, true, false);
    ClWorldCollisionNode::endCollision();
    return arg.mIsCollision != 0;
}

void ClCollisionManager::isOBBPenetratingAll(ClOBBCollisionArg& arg)
{
    ClWorldCollisionNode::beginCollision(arg);
    // Sectors that are not loaded are walked too, and a contact does not end the loop.
    for (int s = 0; s < ClWorld::getSectorCount(); ++s)
    {
        if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s))
        {
            root->isOBBPenetratingRecursive(true, arg, true, true);
        }
    }
    ClWorldCollisionNode::endCollision();
}

void ClCollisionManager::intersectionWalk(ClCollisionIntersectionArg& arg,
                                          void (ClWorldCollisionNode::*walk)(bool, ClCollisionIntersectionArg&))
{
    if (!(mMasksRepresented & arg.mObjectInclusionMask))
    {
        arg.mIsCollision = 0;
        return;
    }
    // This path does not go through beginCollision, so the results of an earlier query are cleared
    // here by hand.
    arg.mpCollisionTriangle = nullptr;
    arg.mpCollAttrib = nullptr;
    arg.mpHangingEdge = nullptr;
    arg.mIsCollision = 0;
    arg.mIsEdgeCollision = 0;
    arg.mPointVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    // Derived from mRadius on each call, so callers set only the radius: 3 gives 9, and the point
    // query's 0 gives 0.
    arg.mRadiusSquared = arg.mRadius * arg.mRadius;
    arg.mDeltaRatio = 1.0f;
    // Cleared once, before the loop, so that the volumes met add up over all sectors.
    arg.mCollObjCount = 0;
    for (int s = 0; s < ClWorld::getSectorCount(); ++s)
    {
        if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s))
        {
            (root->*walk)(true, arg);
        }
    }
}

void ClCollisionManager::isSphereIntersectionObject(ClCollisionIntersectionArg& arg)
{
    intersectionWalk(arg, &ClWorldCollisionNode::isSphereIntersectionRecursiveObject);
}

void ClCollisionManager::isPointIntersectionObject(ClCollisionIntersectionArg& arg)
{
    arg.mRadius = 0.0f;
    intersectionWalk(arg, &ClWorldCollisionNode::isPointIntersectionRecursiveObject);
}

template <typename Test> bool ClCollisionManager::findObjects(ClFindArg& arg, Test test)
{
    arg.mNumObjects = 0;
    if (!(mMasksRepresented & arg.mMask))
    {
        return false;
    }
    // The list runs from newest to oldest and the scan ends at 32 results, so in a crowd the
    // oldest volumes are the ones left out.
    for (ClAttribute* a = mpAttributes; a && arg.mNumObjects < ClFindArg::scMaxObjects; a = a->mpManagerNextAttrib)
    {
        const ClCollisionAttrib* const c = static_cast<const ClCollisionAttrib*>(a);
        // Ignoring goes by owner, so every volume of the ignored object is skipped. With a null
        // mpIgnoreObject the same comparison skips volumes that have no owner.
        if (c->mpOwner == arg.mpIgnoreObject || !(c->mMask & arg.mMask))
        {
            continue;
        }
        if (test(*c))
        {
            // One entry is made per matching volume, so an owner with two volumes in the shape
            // appears twice.
            arg.mapObjects[arg.mNumObjects++] = c->mpOwner;
        }
    }
    return arg.mNumObjects > 0;
}

bool ClCollisionManager::findObjectsCylinder(ClCylinderFindArg& arg)
{
    return findObjects(arg, [&arg](const ClCollisionAttrib& c)
                       { return c.isInCylinder(arg.mPosition, arg.mRadius, arg.mHeight); });
}

bool ClCollisionManager::findObjectsSphere(ClSphereFindArg& arg)
{
    return findObjects(arg, [&arg](const ClCollisionAttrib& c) { return c.isInSphere(arg.mPosition, arg.mRadius); });
}

bool ClCollisionManager::findObjectsBox(ClBoxFindArg& arg)
{
    // Rotation and position first place the box in the world; the inverse then takes world points
    // into the box's own axes, where they can be held against its extents. It is built once and
    // shared by all the tests.
    ClMatrix worldToBox;
    worldToBox.loadIdentity();
    worldToBox.rotateZ(arg.mRotZ);
    worldToBox.translate(arg.mPosition);
    worldToBox.inverse();
    return findObjects(arg,
                       [&arg, &worldToBox](const ClCollisionAttrib& c) { return c.isInBox(worldToBox, arg.mExtents); });
}

bool ClCollisionManager::findObjectsWedge(ClWedgeFindArg& arg)
{
    return findObjects(
        arg, [&arg](const ClCollisionAttrib& c)
        { return c.isInWedge(arg.mPosition, arg.mHeading, arg.mRadius, arg.mMinHeight, arg.mMaxHeight, arg.mFOV); });
}

void ClCollisionManager::giveBack(ClCollisionAttrib*& attribute, bool registered)
{
    if (!attribute)
    {
        return;
    }
    if (registered)
    {
        // Taken off the list before it returns to the pool; otherwise the list would still lead to
        // a volume that may be handed out again.
        removeAttribute(attribute, false);
    }
    releaseToPool(attribute, false);
    // The caller's own pointer is cleared through the reference, so calling this twice is
    // harmless.
    attribute = nullptr;
}
