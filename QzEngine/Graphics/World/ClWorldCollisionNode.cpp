#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"

#include <cmath>

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"

ClWorldCollisionNode* ClWorldCollisionNode::spLastEllipsoidCollisionNode = nullptr;

namespace
{
constexpr unsigned int scDrawAttributeType = 2;

using Element = ClNodeObjectList::ClListElement;

bool isDraw(const ClAttribute* attribute)
{
    return attribute && attribute->mType == scDrawAttributeType;
}
} // namespace

int ClWorldCollisionNode::registerObject(int id, ClAttribute* attribute)
{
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
    for (ClWorldCollisionNode* node = mpParentNode.get(); node; node = node->mpParentNode.get())
    {
        QzBE<int32_t>& below = draw ? node->mChildNodesDrawCount : node->mChildNodesCollisionCount;
        below = below + 1;
    }
    return element->mId;
}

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
    Element::freeNodeObject(element);
}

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

bool ClWorldCollisionNode::isLineInside(const ClVector3d& start, const ClVector3d& end, float radius) const
{
    const float grow = 0.1f + radius;
    const ClVector3d grown(grow, grow, grow);
    return QzIsLineIntersection(start, end - start, mMinimum.get() - grown, mMaximum.get() + grown);
}

bool QzIsLineIntersection(ClVector3d start, ClVector3d delta, ClVector3d minimum, ClVector3d maximum)
{
    const ClVector3d c = (minimum + maximum) * 0.5f;
    const ClVector3d h = (maximum - minimum) * 0.5f;
    const ClVector3d e = delta * 0.5f;
    const ClVector3d m = start + e - c;
    const float ax = std::fabs(e.x);
    const float ay = std::fabs(e.y);
    const float az = std::fabs(e.z);
    if (std::fabs(m.x) > h.x + ax || std::fabs(m.y) > h.y + ay || std::fabs(m.z) > h.z + az)
    {
        return false;
    }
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
    for (int i = 0; triangles && i < mCollisionTriangleCount; ++i)
    {
        const ClCollisionTriangle& triangle = triangles[i];
        const uint32_t flags = triangle.mCollisionFlags;
        if (!(flags & arg.mInclusionFlagMask) || (flags & arg.mExclusionFlagMask))
        {
            continue;
        }
        float fraction = 0.0f;
        ClVector3d normal;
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

void ClWorldCollisionNode::beginCollision(ClCollisionArg& arg, int)
{
    arg.mDeltaRatio = 10000000.0f;
    arg.mPointVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    arg.mRadiusSquared = arg.mRadius * arg.mRadius;
    arg.mpCollisionTriangle = nullptr;
    arg.mIsCollision = 0;
    arg.mIsEdgeCollision = 0;
    arg.mpCollAttrib = nullptr;
    arg.mpHangingEdge = nullptr;
}

void ClWorldCollisionNode::isPointCollisionRecursive(bool force, ClCollisionArg& arg, bool world, bool)
{
    if (!force && !isLineInside(arg.mPosition, arg.mEndPosition, arg.mRadius))
    {
        return;
    }
    const ClWorldCollisionData* data = mpCollisionData.get();
    if (world && data && (data->mRepresentedCollisionFlags & arg.mInclusionFlagMask) &&
        data->isPointCollision(arg, int32_t(mNodeID.get()) >> 16))
    {
        arg.mpCollAttrib = nullptr;
    }
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->isPointCollisionRecursive(false, arg, world, false);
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

bool ClWorldCollisionData::isEllipsoidPenetrating(ClCollisionArg&, const ClMatrix*) const
{
    return false;
}

bool ClWorldCollisionData::isSweptEllipsoidCollision(ClCollisionArg&, const ClMatrix*) const
{
    return false;
}

bool ClWorldCollisionData::isOBBPenetrating(ClOBBCollisionArg&, const ClMatrix*) const
{
    return false;
}
