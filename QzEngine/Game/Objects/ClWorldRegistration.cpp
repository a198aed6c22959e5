/*
 * Moves an attribute between collision nodes as its box or sector changes. updateRegistration
 * registers when mpNode is null, keeps a node that still fits, and otherwise unregisters and
 * descends again. The node, sector index and box are references to fields held elsewhere, so
 * changes are seen on both sides at once, and mpNode doubles as the registered flag.
 */
#include "QzEngine/Game/Objects/ClWorldRegistration.h"

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"

namespace
{
template <typename Pred> ClWorldCollisionNode* firstChild(ClWorldCollisionNode* node, Pred holds)
{
    // The loop is held to scMaxChildren as well as the stored count. When several children hold
    // the box, the lowest index wins.
    const int children = node->mChildNodeCount.get();
    for (int i = 0; i < children && i < ClWorldCollisionNode::scMaxChildren; ++i)
    {
        ClWorldCollisionNode* child = node->mapChildNode[i].get();
        if (child && holds(child))
        {
            return child;
        }
    }
    return nullptr;
}
} // namespace

ClAttributeObj* ClWorldRegistration::owner() const
{
    return mAttribute.mpOwner;
}

bool ClWorldRegistration::fullyContained(const ClWorldCollisionNode* node) const
{
    const ClVector3d lo = node->mMinimum.get();
    const ClVector3d hi = node->mMaximum.get();
    for (int c = 0; c < 3; ++c)
    {
        if (mMinimum.v[c] < lo.v[c] || mMaximum.v[c] > hi.v[c])
        {
            return false;
        }
    }
    return true;
}

int ClWorldRegistration::findContainingSectorIndex() const
{
    const int own = owner() ? owner()->mSectorIndex : 0;
    const int count = ClWorld::getSectorCount();
    if (own >= 0 && own < count)
    {
        if (const ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(own); root && fullyContained(root))
        {
            return own;
        }
    }
    for (int s = 0; s < count; ++s)
    {
        if (const ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s);
            s != own && root && fullyContained(root))
        {
            return s;
        }
    }
    return own;
}

void ClWorldRegistration::findContainingNodeRecursive(ClWorldCollisionNode* node)
{
    auto holds = [this](const ClWorldCollisionNode* n) { return fullyContained(n); };
    // The starting node is not tested, so a box that does not fit the root is still registered
    // there.
    while (ClWorldCollisionNode* child = firstChild(node, holds))
    {
        node = child;
    }
    mpNode = node;
    if (ClAttributeObj* o = owner())
    {
        // The owner keeps the returned index because unregisterObject passes it back to the node.
        o->*mOwnerIndex = node->registerObject(o->*mOwnerIndex, &mAttribute);
    }
}

void ClWorldRegistration::registerObject()
{
    if (mpNode || !owner())
    {
        return;
    }
    // Only sectors the world knows; without a loaded world nothing registers.
    if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(findContainingSectorIndex()))
    {
        findContainingNodeRecursive(root);
    }
}

void ClWorldRegistration::unregisterObject()
{
    ClAttributeObj* o = owner();
    if (!o || !mpNode)
    {
        return;
    }
    mpNode->unregisterObject(o->*mOwnerIndex, &mAttribute);
    o->*mOwnerIndex = -1;
    mpNode = nullptr;
}

void ClWorldRegistration::updateRegistration()
{
    if (!mpNode)
    {
        registerObject();
        return;
    }
    ClWorldCollisionNode* child = nullptr;
    // The upper 16 bits of the node ID are compared with the sector, so 0x00030005 matches sector
    // 3. While box and sector still match, the one move considered is down to a child.
    if (fullyContained(mpNode) && mSectorIndex == static_cast<int>(mpNode->mNodeID.get() >> 16))
    {
        child = firstChild(mpNode, [this](const ClWorldCollisionNode* n) { return fullyContained(n); });
        if (!child)
        {
            return;
        }
    }
    // The child was picked first because this call sets mpNode to null.
    unregisterObject();
    if (child)
    {
        findContainingNodeRecursive(child);
        return;
    }
    // The owner's sector is used here without the search that registerObject makes. If it has no
    // root, the attribute stays unregistered and the next update goes through registerObject.
    mSectorIndex = owner() ? owner()->mSectorIndex : 0;
    if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(mSectorIndex))
    {
        findContainingNodeRecursive(root);
    }
}
