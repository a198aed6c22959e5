/*
 * Answers collision queries over a tree of nodes and keeps the lists of attributes registered in
 * those nodes. The recursive node methods cull by box and walk the children, the data classes loop
 * over one node's triangles or edges, and registered objects are asked through their own tests.
 * One argument travels through the whole walk and carries both the question and the best answer so
 * far, so the result depends on beginCollision having reset it. Point and sweep queries keep the
 * smallest mDeltaRatio, the ellipsoid penetration query stops at its first hit, and the box query
 * gathers contacts from the nodes it reaches.
 */
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"

#include <cmath>

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMath/ClMathUtil.h"

// The queries over a sector's collision tree. The nodes, their triangle and
// hanging-edge records lie in the streamed world file and are used in place;
// this file allocates nothing itself. Moving objects register in a node
// through an element of the ClNodeObjectList pool (main heap, per level):
// draw attributes and collision attributes each on their own list, and every
// ancestor counts what lies below it so that a query can skip empty branches.
// Main thread only; spLastEllipsoidCollisionNode keeps the node of the last
// ellipsoid hit for the caller. Each query starts with beginCollision on its
// argument, then walks from a root (ClWorld) with force set: a node whose box,
// grown by the radius, misses the query's segment is skipped with its children,
// otherwise its triangles, then its registered objects (filtered by the
// argument's masks), then its children are tried. Start reading at
// isSweptEllipsoidCollisionRecursive, then registerObject.

ClWorldCollisionNode* ClWorldCollisionNode::spLastEllipsoidCollisionNode = nullptr;

namespace
{
// The mType that sends an attribute to a node's draw list; other types, and a null attribute, go
// to the collision list.
constexpr unsigned int scDrawAttributeType = 2;

using Element = ClNodeObjectList::ClListElement;

bool isDraw(const ClAttribute* attribute)
{
    return attribute && attribute->mType == scDrawAttributeType;
}

// One shared inclusion bit is enough, and one exclusion bit overrules it. Flags 0x5 with inclusion
// 0x1 and exclusion 0x4 are turned away; with exclusion 0x2 they take part. Flags of 0 are turned
// away whatever the masks.
bool takesPart(uint32_t flags, uint32_t inclusion, uint32_t exclusion)
{
    return (flags & inclusion) && !(flags & exclusion);
}

bool takesPart(const ClCollisionTriangle& triangle, uint32_t inclusion, uint32_t exclusion)
{
    return takesPart(triangle.mCollisionFlags.get(), inclusion, exclusion);
}

// A registered collision object that the query's object masks let in and
// that is neither the querying object nor the one it names.
ClCollisionAttrib* partOf(const Element* element, uint32_t inclusion, uint32_t exclusion, const ClCollisionAttrib* self,
                          const ClCollisionAttrib* other)
{
    // The cast relies on the collision list holding collision attributes, which registerObject
    // arranges by sorting on mType when it makes the element.
    ClCollisionAttrib* object = static_cast<ClCollisionAttrib*>(element->mpObject);
    if (!object || object == self || object == other || !takesPart(object->mMask, inclusion, exclusion))
    {
        return nullptr;
    }
    return object;
}

ClCollisionAttrib* partOf(const Element* element, const ClCollisionArg& arg)
{
    return partOf(element, arg.mObjectInclusionMask, arg.mObjectExclusionMask, arg.mpSelfCollObj, arg.mpOtherCollObj);
}

// The ellipsoid scale; false when a radius is not above 0.
bool ellipsoidScale(const ClCollisionArg& arg, ClVector3d& scale)
{
    // Written as "not above" so that a NaN radius is refused along with zero and negative ones,
    // before the divisions below.
    if (!(arg.mRadiusXY > 0.0f) || !(arg.mRadiusZ > 0.0f))
    {
        return false;
    }
    // Multiplying by this scale turns the ellipsoid into a unit sphere: a radius of 0.5 gives a
    // factor of 2.
    scale = ClVector3d(1.0f / arg.mRadiusXY, 1.0f / arg.mRadiusXY, 1.0f / arg.mRadiusZ);
    return true;
}

// The box of a move of an ellipsoid with the given radii, grown a little for
// rounding: no triangle wholly outside it can meet the ellipsoid on the way.
struct ClSweepBox
{
    ClVector3d mMinimum;
    ClVector3d mMaximum;

    ClSweepBox(const ClVector3d& start, const ClVector3d& end, const ClVector3d& radii)
    {
        for (int c = 0; c < 3; ++c)
        {
            // The constant part keeps some slack when a radius is 0, as in the point query. A
            // radius of 0.5 grows the box by 0.5015, a radius of 0 by 0.001.
            const float grow = radii.v[c] * 1.001f + 0.001f;
            mMinimum.v[c] = std::fmin(start.v[c], end.v[c]) - grow;
            mMaximum.v[c] = std::fmax(start.v[c], end.v[c]) + grow;
        }
    }
    bool misses(const ClCollisionTriangle& t) const
    {
        const ClVector3d a = t.mXyz1.get();
        const ClVector3d b = t.mXyz2.get();
        const ClVector3d c = t.mXyz3.get();
        for (int k = 0; k < 3; ++k)
        {
            // All three corners must lie beyond the same face of the box. A triangle with corners
            // beyond different faces may still cross the box, so it is kept for the exact test.
            if ((a.v[k] > mMaximum.v[k] && b.v[k] > mMaximum.v[k] && c.v[k] > mMaximum.v[k]) ||
                (a.v[k] < mMinimum.v[k] && b.v[k] < mMinimum.v[k] && c.v[k] < mMinimum.v[k]))
            {
                return true;
            }
        }
        return false;
    }
};

float length(const ClVector3d& v)
{
    return v.magnitude3d();
}

// The unit vector from a to b, or b - a as it is when it has no length.
ClVector3d unitFrom(const ClVector3d& a, const ClVector3d& b)
{
    ClVector3d v = b - a;
    normalize3d(v);
    return v;
}

// The point of the edge A->B level with p, when p lies between its ends.
bool edgePoint(const ClWorld::ClHangingEdge& edge, const ClVector3d& p, ClVector3d& q, float& distance)
{
    const ClVector3d a = edge.mXyz1.get();
    const ClVector3d b = edge.mXyz2.get();
    const ClVector3d u = unitFrom(a, b);
    // The first product is negative when p lies before A, the second when p lies past B. A p equal
    // to an end gives a zero vector and a product of 0, so the ends themselves count as level with
    // the edge.
    if (dotProduct3d(u, unitFrom(a, p)) < 0.0f || -dotProduct3d(u, unitFrom(b, p)) < 0.0f)
    {
        return false;
    }
    const float squared = ClMathUtil::distanceSquaredPointToLineSegment(p, a, b);
    const ClVector3d ap = p - a;
    // Pythagoras gives the way along the edge from A. With A (0,0,0), B (10,0,0) and p (3,4,0),
    // squared is 16 and ap squared is 25, so along is 3, q is (3,0,0) and distance is 4. The
    // difference comes out as -9 here, hence the fabs before the root.
    const float along = std::sqrt(std::fabs(squared - dotProduct3d(ap, ap)));
    const float edgeLength = length(b - a);
    // An edge without length passes the tests above, since its direction is zero; its point is
    // then A, which avoids a division by 0.
    q = edgeLength > 0.0f ? a + (b - a) * (along / edgeLength) : a;
    distance = std::sqrt(squared);
    return true;
}
} // namespace

// Puts the attribute at the end of this node's draw or collision list and returns the id of its
// list element, which unregisterObject needs later. Returns -1 when the pool gives no element,
// with lists and counts unchanged.
int ClWorldCollisionNode::registerObject(int id, ClAttribute* attribute)
{
    // An id from an earlier call keeps its element and its place in the list and just points it at
    // the given attribute. The list is not chosen again, so the new attribute has to be of the
    // same kind, draw or collision, as the old one.
    if (id >= 0)
    {
        Element* element = ClNodeObjectList::getNodeByID(id);
        if (element && attribute)
        {
            element->mpObject = attribute;
        }
        return id;
    }
    Element* element = Element::getNodeObject();
    if (!element)
    {
        return -1;
    }
    element->mpObject = attribute;
    const bool draw = isDraw(attribute);
    QzBEAddr<Element>& root = draw ? mpDrawRoot : mpCollisionRoot;
    QzBEAddr<Element>& tail = draw ? mpDrawTail : mpCollisionTail;
    Element* last = tail.get();
    element->mpPrevious = last;
    element->mpNext = nullptr;
    // In an empty list the new element becomes both root and tail.
    if (last)
    {
        last->mpNext = element;
    }
    else
    {
        root.set(element);
    }
    tail.set(element);
    if (draw)
    {
        mRegisteredDrawCount = mRegisteredDrawCount + 1;
    }
    else
    {
        mRegisteredCollisionCount = mRegisteredCollisionCount + 1;
    }
    // The node's own count covers its own list; the child counts cover lists further down. The
    // walk therefore starts at the parent, and unregisterObject has to undo exactly the same
    // steps.
    for (ClWorldCollisionNode* node = mpParentNode.get(); node; node = node->mpParentNode.get())
    {
        QzBE<int32_t>& below = draw ? node->mChildNodesDrawCount : node->mChildNodesCollisionCount;
        below = below + 1;
    }
    return element->mId;
}

// Clears the lists by dropping their ends; the elements are not given back to the pool here. The
// ancestors' child counts are left as they are, so the totals stay in step when the whole tree is
// emptied from its root.
void ClWorldCollisionNode::emptyObjectLists()
{
    mpCollisionRoot.setRaw(0);
    mpCollisionTail.setRaw(0);
    mpDrawRoot.setRaw(0);
    mpDrawTail.setRaw(0);
    mRegisteredCollisionCount = 0;
    mChildNodesCollisionCount = 0;
    mRegisteredDrawCount = 0;
    mChildNodesDrawCount = 0;
}

void ClWorldCollisionNode::emptyObjectListsRecursive()
{
    emptyObjectLists();
    // The second bound keeps the index inside mapChildNode even if the record states more children
    // than the array holds.
    for (int i = 0; i < mChildNodeCount.get() && i < scMaxChildren; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->emptyObjectListsRecursive();
        }
    }
}

// Must be called on the node the id was registered in, with an attribute of the same kind: the
// kind picks which root, tail and counts are changed, and the element itself is not checked
// against them. An id without an element changes nothing.
void ClWorldCollisionNode::unregisterObject(int id, ClAttribute* attribute)
{
    Element* element = ClNodeObjectList::getNodeByID(id);
    if (!element)
    {
        return;
    }
    const bool draw = isDraw(attribute);
    QzBEAddr<Element>& root = draw ? mpDrawRoot : mpCollisionRoot;
    QzBEAddr<Element>& tail = draw ? mpDrawTail : mpCollisionTail;
    // Without a previous element this one was the root, and without a next one it was the tail.
    // Removing the sole element runs both else branches and leaves root and tail null.
    if (element->mpPrevious)
    {
        element->mpPrevious->mpNext = element->mpNext;
    }
    else
    {
        root.set(element->mpNext);
    }
    if (element->mpNext)
    {
        element->mpNext->mpPrevious = element->mpPrevious;
    }
    else
    {
        tail.set(element->mpPrevious);
    }
    if (draw)
    {
        mRegisteredDrawCount = mRegisteredDrawCount - 1;
    }
    else
    {
        mRegisteredCollisionCount = mRegisteredCollisionCount - 1;
    }
    for (ClWorldCollisionNode* node = mpParentNode.get(); node; node = node->mpParentNode.get())
    {
        QzBE<int32_t>& below = draw ? node->mChildNodesDrawCount : node->mChildNodesCollisionCount;
        below = below - 1;
    }
    // Freed last, because the unlinking above still reads its links.
    Element::freeNodeObject(element);
}

// Depth-first search that tries this node before its children and returns the first node with the
// id, or null when this branch has none.
ClWorldCollisionNode* ClWorldCollisionNode::getNode(uint32_t id)
{
    if (mNodeID == id)
    {
        return this;
    }
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            if (ClWorldCollisionNode* found = child->getNode(id))
            {
                return found;
            }
        }
    }
    return nullptr;
}

// Hangs the triangles on the node whose id they carry, replacing what that node had. False means
// that this tree has no such node, and nothing was attached. `data` must not be null, as its id is
// read first.
bool ClWorldCollisionNode::attachCollisionDataRecursive(ClWorldCollisionData* data)
{
    ClWorldCollisionNode* node = getNode(data->mNodeID);
    if (node)
    {
        node->mpCollisionData.set(data);
    }
    return node != nullptr;
}

bool ClWorldCollisionNode::attachHangingEdgeDataRecursive(ClHangingEdgeData* data)
{
    ClWorldCollisionNode* node = getNode(data->mNodeID);
    if (node)
    {
        node->mpHangingEdgeData.set(data);
    }
    return node != nullptr;
}

// Grows the box by the radius plus 0.1 on each side, so it can let a near miss through at the
// corners; the exact tests decide afterwards. Equal start and end make it a test of a single
// point, which the penetration queries use.
bool ClWorldCollisionNode::isLineInside(const ClVector3d& start, const ClVector3d& end, float radius) const
{
    const float grow = 0.1f + radius;
    const ClVector3d grown(grow, grow, grow);
    return QzIsLineIntersection(start, end - start, mMinimum.get() - grown, mMaximum.get() + grown);
}

// Separating axis test of a segment against an axis-aligned box: c and h are the box's centre and
// half size, e is half the segment, and m runs from the box's centre to the segment's middle.
// Touching counts as meeting.
bool QzIsLineIntersection(ClVector3d start, ClVector3d delta, ClVector3d minimum, ClVector3d maximum)
{
    const ClVector3d c = (minimum + maximum) * 0.5f;
    const ClVector3d h = (maximum - minimum) * 0.5f;
    const ClVector3d e = delta * 0.5f;
    const ClVector3d m = start + e - c;
    const float ax = std::fabs(e.x);
    const float ay = std::fabs(e.y);
    const float az = std::fabs(e.z);
    // The box's three axes. For a box from -1 to 1, start (-3,0,0) and delta (1,0,0), e.x is 0.5
    // and m.x is -2.5; 2.5 is more than 1 + 0.5, so they are apart.
    if (std::fabs(m.x) > h.x + ax || std::fabs(m.y) > h.y + ay || std::fabs(m.z) > h.z + az)
    {
        return false;
    }
    // The axes across both the segment and a box axis, which catch a slanting segment that passes
    // a box edge although the ranges above overlap. With a zero delta both sides are 0 and nothing
    // is rejected here.
    if (std::fabs(e.y * m.z - m.y * e.z) > h.y * az + h.z * ay ||
        std::fabs(m.x * e.z - e.x * m.z) > h.x * az + h.z * ax ||
        std::fabs(e.x * m.y - m.x * e.y) > h.x * ay + h.y * ax)
    {
        return false;
    }
    return true;
}

bool ClWorldCollisionData::isPointCollision(ClCollisionArg& arg, int sector) const
{
    bool improved = false;
    const ClCollisionTriangle* triangles = mpCollisionTriangle.get();
    // A hit lies on the segment and in the triangle, so a triangle whose box
    // misses the segment's cannot be hit: the sweeps skip them the same way.
    const ClSweepBox reach(arg.mPosition, arg.mPosition + arg.mDelta, ClVector3d(0.0f, 0.0f, 0.0f));
    for (int i = 0; triangles && i < mCollisionTriangleCount; ++i)
    {
        const ClCollisionTriangle& triangle = triangles[i];
        if (!takesPart(triangle, arg.mInclusionFlagMask, arg.mExclusionFlagMask) || reach.misses(triangle))
        {
            continue;
        }
        float fraction = 0.0f;
        ClVector3d normal;
        // Strictly smaller, so the nearest hit wins and the first one stays on a tie: fractions
        // 0.6, 0.4 and 0.5 in turn leave 0.4. As arg lives through the whole walk, this also
        // compares with hits from other nodes.
        if (triangle.isPointCollision(arg.mPosition, arg.mDelta, fraction, normal) && fraction < arg.mDeltaRatio)
        {
            arg.mIsCollision = 1;
            arg.mDeltaRatio = fraction;
            arg.mNormal = normal;
            arg.mpCollisionTriangle = &triangle;
            arg.mSectorIndex = sector;
            improved = true;
        }
    }
    return improved;
}

// Readies an argument for a new walk. mRadius must be set before, since its square is taken here,
// and a velocity for the hanging-edge query must be set after, since it is cleared here.
// spLastEllipsoidCollisionNode is not reset, so it tells something about a query only once that
// query has reported a hit.
void ClWorldCollisionNode::beginCollision(ClCollisionArg& arg, int)
{
    // Far above any fraction of a move, so the first hit found beats it.
    arg.mDeltaRatio = 10000000.0f;
    arg.mPointVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    arg.mRadiusSquared = arg.mRadius * arg.mRadius;
    arg.mpCollisionTriangle = nullptr;
    arg.mIsCollision = 0;
    arg.mIsEdgeCollision = 0;
    arg.mpCollAttrib = nullptr;
    arg.mpHangingEdge = nullptr;
}

void ClWorldCollisionNode::isPointCollisionRecursive(bool force, ClCollisionArg& arg, bool world, bool objects)
{
    // The box test uses mEndPosition while the triangles are tested along mDelta, so the caller
    // has to keep mEndPosition equal to mPosition + mDelta, or nodes on the way may be skipped.
    if (!force && !isLineInside(arg.mPosition, arg.mEndPosition, arg.mRadius))
    {
        return;
    }
    const ClWorldCollisionData* data = mpCollisionData.get();
    // The represented flags save the loop over the triangles when none can match, so they must
    // cover the flags of each triangle in the data. The sector index is the upper half of the node
    // id: 0x00030005 gives 3.
    if (world && data && (data->mRepresentedCollisionFlags & arg.mInclusionFlagMask) &&
        data->isPointCollision(arg, int32_t(mNodeID.get()) >> 16))
    {
        // A triangle is now the nearest hit, so an object found earlier in the walk must no longer
        // be named as the one that was hit.
        arg.mpCollAttrib = nullptr;
    }
    if (objects && mRegisteredCollisionCount != 0)
    {
        for (const Element* e = mpCollisionRoot.get(); e; e = e->mpNext)
        {
            if (ClCollisionAttrib* object = partOf(e, arg))
            {
                object->isPointCollision(arg);
            }
        }
    }
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->isPointCollisionRecursive(false, arg, world, objects);
        }
    }
}

void ClWorldCollisionData::getMinMax(ClVector3d& minimum, ClVector3d& maximum) const
{
    minimum = maximum = ClVector3d(0.0f, 0.0f, 0.0f);
    const ClCollisionTriangle* t = mpCollisionTriangle.get();
    const int count = mCollisionTriangleCount.get();
    for (int i = 0; t && i < count; ++i)
    {
        const ClVector3d v[3] = {t[i].mXyz1.get(), t[i].mXyz2.get(), t[i].mXyz3.get()};
        for (int k = 0; k < 3; ++k)
        {
            // The first corner sets both ends of the box. Growing from the zero vector instead
            // would pull the origin into the box; without triangles the result stays at zero.
            if (i == 0 && k == 0)
            {
                minimum = maximum = v[0];
                continue;
            }
            for (int c = 0; c < 3; ++c)
            {
                minimum.v[c] = std::fmin(minimum.v[c], v[k].v[c]);
                maximum.v[c] = std::fmax(maximum.v[c], v[k].v[c]);
            }
        }
    }
}

// The radius is measured from the origin of the triangles' own space, not from their middle.
// Squared lengths are compared so that one root at the end is enough; without triangles the radius
// is 0.
void ClWorldCollisionData::getBoundingRadius(float& radius) const
{
    float largest = 0.0f;
    const ClCollisionTriangle* t = mpCollisionTriangle.get();
    const int count = mCollisionTriangleCount.get();
    for (int i = 0; t && i < count; ++i)
    {
        const ClVector3d v[3] = {t[i].mXyz1.get(), t[i].mXyz2.get(), t[i].mXyz3.get()};
        for (const ClVector3d& p : v)
        {
            largest = std::fmax(largest, dotProduct3d(p, p));
        }
    }
    radius = static_cast<float>(std::sqrt(static_cast<double>(largest)));
}

// Tests the ellipsoid at rest at mEndPosition and returns at the first triangle it enters, which
// need not be the deepest or nearest one.
bool ClWorldCollisionData::isEllipsoidPenetrating(ClCollisionArg& arg, const ClMatrix* placement) const
{
    ClVector3d scale;
    const ClCollisionTriangle* triangles = mpCollisionTriangle.get();
    if (!triangles || !ellipsoidScale(arg, scale))
    {
        return false;
    }
    const ClVector3d radii(arg.mRadiusXY, arg.mRadiusXY, arg.mRadiusZ);
    const ClSweepBox reach(arg.mEndPosition, arg.mEndPosition, radii);
    for (int i = 0; i < mCollisionTriangleCount; ++i)
    {
        const ClCollisionTriangle& triangle = triangles[i];
        // `reach` is built in the query's space. With a placement the stored corners are not in
        // that space, so the quick box test is left out and the exact test gets the placement.
        if (!takesPart(triangle, arg.mInclusionFlagMask, arg.mExclusionFlagMask) ||
            (!placement && reach.misses(triangle)))
        {
            continue;
        }
        ClVector3d normal;
        bool edge = false;
        float s = 0.0f;
        float t = 0.0f;
        if (triangle.isEllipsoidPenetrating(scale, arg.mEndPosition, arg.mDelta, normal, edge, s, t, placement))
        {
            arg.mIsCollision = 1;
            arg.mNormal = normal;
            arg.mIsEdgeCollision = edge ? 1 : 0;
            // The ellipsoid already overlaps the triangle, so there is no way left to go before
            // the contact.
            arg.mDeltaRatio = 0.0f;
            arg.mpCollisionTriangle = &triangle;
            arg.mS = s;
            arg.mT = t;
            return true;
        }
    }
    return false;
}

bool ClWorldCollisionData::isSweptEllipsoidCollision(ClCollisionArg& arg, const ClMatrix* placement) const
{
    ClVector3d scale;
    const ClCollisionTriangle* triangles = mpCollisionTriangle.get();
    if (!triangles || !ellipsoidScale(arg, scale))
    {
        return false;
    }
    bool hit = false;
    const ClVector3d radii(arg.mRadiusXY, arg.mRadiusXY, arg.mRadiusZ);
    const ClSweepBox reach(arg.mPosition, arg.mPosition + arg.mDelta, radii);
    for (int i = 0; i < mCollisionTriangleCount; ++i)
    {
        const ClCollisionTriangle& triangle = triangles[i];
        if (!takesPart(triangle, arg.mInclusionFlagMask, arg.mExclusionFlagMask) ||
            (!placement && reach.misses(triangle)))
        {
            continue;
        }
        // Starts from the best time so far, which may come from another node or object; only an
        // earlier contact replaces it.
        float time = arg.mDeltaRatio;
        ClVector3d normal;
        bool edge = false;
        float s = 0.0f;
        float t = 0.0f;
        if (triangle.isSweptEllipsoidCollision(scale, arg.mPosition, arg.mDelta, time, normal, edge, s, t, placement) &&
            time < arg.mDeltaRatio)
        {
            // A sweep reports no edge contact and no point on the triangle.
            arg.mIsCollision = 1;
            arg.mNormal = normal;
            arg.mDeltaRatio = time;
            arg.mpCollisionTriangle = &triangle;
            arg.mIsEdgeCollision = 0;
            arg.mS = 0.0f;
            arg.mT = 0.0f;
            hit = true;
        }
    }
    return hit;
}

// Goes through all matching triangles instead of stopping at the first, adding contacts after
// those already in arg, so world and object contacts share one list.
bool ClWorldCollisionData::isOBBPenetrating(ClOBBCollisionArg& arg, const ClMatrix*) const
{
    const ClCollisionTriangle* triangles = mpCollisionTriangle.get();
    bool hit = false;
    ClMatrix toBox = arg.mMatrix;
    // The inverse is worked out once here and used for each triangle.
    toBox.fastInverse();
    for (int i = 0; triangles && i < mCollisionTriangleCount; ++i)
    {
        const ClCollisionTriangle& triangle = triangles[i];
        if (!takesPart(triangle, arg.mInclusionFlagMask, arg.mExclusionFlagMask))
        {
            continue;
        }
        // Contacts past the list's room are not worked out.
        ClOBBCollisionArg::Collision* contact =
            arg.mNumCollisions < ClOBBCollisionArg::scMaxCollisions ? &arg.maCollisions[arg.mNumCollisions] : nullptr;
        bool hasContact = false;
        if (!triangle.penetrateOBB(arg.mMatrix, toBox, arg.mExtents, contact ? &contact->mPoint : nullptr,
                                   contact ? &contact->mNormal : nullptr, hasContact))
        {
            continue;
        }
        arg.mIsCollision = 1;
        hit = true;
        // A triangle can be hit without yielding a contact; it still sets mIsCollision, so
        // mNumCollisions may be 0 on a hit.
        if (hasContact)
        {
            contact->mPointVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
            contact->mpCollObj = nullptr;
            arg.mNumCollisions = arg.mNumCollisions + 1;
        }
    }
    return hit;
}

// Keeps the nearest edge within mRadius of mEndPosition. On a hit mDeltaRatio holds a distance
// instead of a fraction of the move, and mDelta is overwritten with the point on the edge, so the
// caller must not read it as a move afterwards.
void ClHangingEdgeData::isHangableCollision(ClWorld::ClHangingEdge* edge, ClCollisionArg& arg)
{
    const ClVector3d p = arg.mEndPosition;
    ClVector3d q;
    float distance = 0.0f;
    // The distance is compared with mDeltaRatio only once something was found, so mIsCollision
    // must be clear when the walk starts.
    if (!edge || !edgePoint(*edge, p, q, distance) || distance > arg.mRadius ||
        (arg.mIsCollision && !(distance < arg.mDeltaRatio)))
    {
        return;
    }
    if (arg.mRadiusZ != 1.0f)
    {
        const ClVector3d u = unitFrom(edge->mXyz1.get(), edge->mXyz2.get());
        const ClVector3d facing = crossProduct3d(u, ClVector3d(0.0f, 0.0f, 1.0f));
        const ClVector3d toEdge = unitFrom(p, q);
        // Accepts points on one side of the edge, seen from above. For an edge along +x, facing is
        // (0,-1,0): from a point at y = -2 the product is -1 and passes, from y = 2 it is 1 and is
        // rejected. The 0.03 leaves room for a point almost straight above or below.
        if (dotProduct3d(toEdge, facing) > 0.03f)
        {
            return;
        }
        // While the point moves up or down, its velocity must also lead towards the edge. The
        // velocity is not normalized, so the 0.5 depends on speed as well as on direction.
        if (arg.mPointVelocity.z != 0.0f && dotProduct3d(toEdge, arg.mPointVelocity) < 0.5f)
        {
            return;
        }
    }
    arg.mIsCollision = 1;
    arg.mDeltaRatio = distance;
    arg.mDelta = q;
    arg.mpHangingEdge = edge;
}

// Moves the point onto the edge whatever its distance; a null edge, or a point beyond the edge's
// ends, leaves it unchanged.
void ClHangingEdgeData::snapOntoHangingEdge(ClWorld::ClHangingEdge* edge, ClVector3d& point)
{
    ClVector3d q;
    float distance = 0.0f;
    if (edge && edgePoint(*edge, point, q, distance))
    {
        point = q;
    }
}

// Derives the centre and radius used for culling from the box, so mMatrix and mExtents must be set
// first. Extents of (3,4,12) give a radius of 13.
void ClWorldCollisionNode::beginCollision(ClOBBCollisionArg& arg)
{
    arg.mIsCollision = 0;
    arg.mNumCollisions = 0;
    arg.mEndPosition = arg.mMatrix.getRow3();
    arg.mRadius = arg.mExtents.magnitude3d();
    arg.mRadiusSquared = arg.mRadius * arg.mRadius;
}

void ClWorldCollisionNode::isEllipsoidPenetratingRecursive(bool force, ClCollisionArg& arg, bool world, bool objects)
{
    // Culling reads mRadius while the triangle tests read mRadiusXY and mRadiusZ, so mRadius has
    // to be at least as large as both; otherwise a node could be skipped although the ellipsoid
    // reaches it.
    if (!force && !isLineInside(arg.mEndPosition, arg.mEndPosition, arg.mRadius))
    {
        return;
    }
    const ClWorldCollisionData* data = mpCollisionData.get();
    if (world && data && (data->mRepresentedCollisionFlags & arg.mInclusionFlagMask) &&
        data->isEllipsoidPenetrating(arg, nullptr))
    {
        spLastEllipsoidCollisionNode = this;
        arg.mSectorIndex = int32_t(mNodeID.get()) >> 16;
        return;
    }
    if (objects && mRegisteredCollisionCount != 0)
    {
        for (const Element* e = mpCollisionRoot.get(); e; e = e->mpNext)
        {
            ClCollisionAttrib* object = partOf(e, arg);
            if (object && object->isEllipsoidPenetrating(arg))
            {
                spLastEllipsoidCollisionNode = this;
                arg.mSectorIndex = int32_t(mNodeID.get()) >> 16;
                return;
            }
        }
    }
    // A hit in one child ends the search among its siblings at every level on the way up. A flag
    // left set from an earlier query would keep the children from being visited.
    for (int i = 0; i < mChildNodeCount && !arg.mIsCollision; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->isEllipsoidPenetratingRecursive(false, arg, world, objects);
        }
    }
}

// Goes through all the nodes it reaches, because a later one may hold an earlier contact. Each
// improvement also moves spLastEllipsoidCollisionNode, which therefore ends on the node of the
// last reported hit.
void ClWorldCollisionNode::isSweptEllipsoidCollisionRecursive(bool force, ClCollisionArg& arg, bool world, bool objects)
{
    if (!force && !isLineInside(arg.mPosition, arg.mEndPosition, arg.mRadius))
    {
        return;
    }
    const ClWorldCollisionData* data = mpCollisionData.get();
    if (world && data && (data->mRepresentedCollisionFlags & arg.mInclusionFlagMask) &&
        data->isSweptEllipsoidCollision(arg, nullptr))
    {
        spLastEllipsoidCollisionNode = this;
        arg.mSectorIndex = int32_t(mNodeID.get()) >> 16;
        arg.mpCollAttrib = nullptr;
    }
    if (objects && mRegisteredCollisionCount != 0)
    {
        for (const Element* e = mpCollisionRoot.get(); e; e = e->mpNext)
        {
            ClCollisionAttrib* object = partOf(e, arg);
            if (object && object->isSweptEllipsoidCollision(arg))
            {
                spLastEllipsoidCollisionNode = this;
            }
        }
    }
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->isSweptEllipsoidCollisionRecursive(false, arg, world, objects);
        }
    }
}

void ClWorldCollisionNode::isOBBPenetratingRecursive(bool force, ClOBBCollisionArg& arg, bool world, bool objects)
{
    if (!force && !isLineInside(arg.mEndPosition, arg.mEndPosition, arg.mRadius))
    {
        return;
    }
    const ClWorldCollisionData* data = mpCollisionData.get();
    if (world && data && (data->mRepresentedCollisionFlags & arg.mInclusionFlagMask))
    {
        data->isOBBPenetrating(arg, nullptr);
    }
    if (objects && mRegisteredCollisionCount != 0)
    {
        for (const Element* e = mpCollisionRoot.get(); e; e = e->mpNext)
        {
            if (ClCollisionAttrib* object =
                    partOf(e, arg.mObjectInclusionMask, arg.mObjectExclusionMask, arg.mpSelfCollObj, nullptr))
            {
                object->isOBBPenetrating(arg);
            }
        }
    }
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->isOBBPenetratingRecursive(false, arg, world, objects);
        }
    }
}

// Makes no box test and visits every node of the branch; the distance kept in arg picks the
// nearest edge among them all.
void ClWorldCollisionNode::isHangableCollisionRecursive(ClCollisionArg& arg)
{
    if (const ClHangingEdgeData* data = mpHangingEdgeData.get())
    {
        ClWorld::ClHangingEdge* edges = data->mpEdge.get();
        for (int i = 0; edges && i < data->mEdgeCount; ++i)
        {
            ClHangingEdgeData::isHangableCollision(&edges[i], arg);
        }
    }
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->isHangableCollisionRecursive(arg);
        }
    }
}

void ClWorldCollisionNode::isSphereIntersectionRecursiveObject(bool force, ClCollisionIntersectionArg& arg)
{
    const bool inside = isLineInside(arg.mPosition, arg.mEndPosition, arg.mRadius);
    // `force` opens this node's own list but not its children: these are reached only when the
    // node's box is met too, unlike in the triangle queries above.
    if (force || inside)
    {
        for (const Element* e = mpCollisionRoot.get(); e; e = e->mpNext)
        {
            if (ClCollisionAttrib* object = partOf(e, arg))
            {
                object->isSphereIntersection(arg);
            }
        }
    }
    // World triangles play no part here, so a branch without registered collision objects can be
    // left at once.
    if (!inside || mChildNodesCollisionCount == 0)
    {
        return;
    }
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->isSphereIntersectionRecursiveObject(false, arg);
        }
    }
}

void ClWorldCollisionNode::isPointIntersectionRecursiveObject(bool force, ClCollisionIntersectionArg& arg)
{
    const bool inside = isLineInside(arg.mPosition, arg.mEndPosition, arg.mRadius);
    if (force || inside)
    {
        for (const Element* e = mpCollisionRoot.get(); e; e = e->mpNext)
        {
            ClCollisionAttrib* object = partOf(e, arg);
            if (!object)
            {
                continue;
            }
            // A fresh point query of the segment alone, as a new walk starts it.
            ClCollisionArg point;
            point.mPosition = arg.mPosition;
            point.mEndPosition = arg.mEndPosition;
            point.mDelta = arg.mDelta;
            point.mInclusionFlagMask = arg.mInclusionFlagMask;
            point.mExclusionFlagMask = arg.mExclusionFlagMask;
            // Comes after the fields are copied, as it resets results and leaves position, delta
            // and masks alone. Each object gets its own argument, so a near object does not hide
            // one further along the segment.
            beginCollision(point, 0);
            object->isPointCollision(point);
            // Once the array is full, further hits are dropped. The entry stored is the attribute
            // that the object's test left in `point`, not the list's pointer.
            if (point.mIsCollision && arg.mCollObjCount < ClCollisionIntersectionArg::scMaxCollObjs)
            {
                arg.mIsCollision = 1;
                arg.mapCollObj[arg.mCollObjCount++] = point.mpCollAttrib;
            }
        }
    }
    if (!inside || mChildNodesCollisionCount == 0)
    {
        return;
    }
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->isPointIntersectionRecursiveObject(false, arg);
        }
    }
}
