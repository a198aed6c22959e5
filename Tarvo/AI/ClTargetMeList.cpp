/*
 * Keeps one target's attackers as pool nodes on the inherited linked list. Adding searches first,
 * so an attacker has at most one node; removal unlinks the node before the pool clears its links.
 * sort relinks the same nodes through insert, by squared distance to mpOwner, and takes none from
 * the pool.
 */
#include "Tarvo/AI/ClTargetMeList.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"

namespace
{
float distanceSquared(const ClAttributeObj* a, const ClAttributeObj* b)
{
    // A missing object counts as distance 0, which sorts its node to the front.
    if (!a || !b)
    {
        return 0.0f;
    }
    const ClVector3d d = a->mLocation.mPosition - b->mLocation.mPosition;
    return dotProduct3d(d, d);
}
} // namespace

void ClTargetMeList::initialize(ClAttributeObj* pOwner)
{
    // The links are dropped without a release, so a list in use has to be cleared first or its
    // nodes stay out of the pool.
    mNelements = 0;
    mpFirstElement = nullptr;
    mpLastElement = nullptr;
    mpOwner = pOwner;
    mTimer = 0.0f;
    mMaxAttackers = 1;
}

void ClTargetMeList::clear()
{
    while (ClListElement* node = removeLastElement())
    {
        ClTarget::releaseTarget(static_cast<ClTarget*>(node));
    }
}

ClTarget* ClTargetMeList::find(const ClAttributeObj* attacker) const
{
    for (ClTarget* node = getFirst(); node; node = node->getNext())
    {
        if (node->mpTargetObj == attacker)
        {
            return node;
        }
    }
    return nullptr;
}

bool ClTargetMeList::addToTargetMeList(ClAttributeObj* attacker)
{
    if (find(attacker))
    {
        return true;
    }
    ClTarget* const node = ClTarget::createTarget();
    if (!node)
    {
        return false;
    }
    node->mpTargetObj = attacker;
    addAtTail(node);
    return true;
}

bool ClTargetMeList::removeFromTargetMeList(ClAttributeObj* attacker)
{
    ClTarget* const node = find(attacker);
    if (!node)
    {
        return false;
    }
    removeElement(node);
    ClTarget::releaseTarget(node);
    return true;
}

void ClTargetMeList::insert(ClTarget* node)
{
    const float d = distanceSquared(node->mpTargetObj, mpOwner);
    for (ClTarget* at = getFirst(); at; at = at->getNext())
    {
        if (distanceSquared(at->mpTargetObj, mpOwner) > d)
        {
            addBefore(node, at);
            return;
        }
    }
    addAtTail(node);
}

void ClTargetMeList::sort(float dt)
{
    if (mNelements < 2)
    {
        return;
    }
    mTimer += dt;
    if (mTimer < scSortPeriod)
    {
        return;
    }
    mTimer = 0.0f;
    ClTarget* node = getFirst();
    mNelements = 0;
    mpFirstElement = nullptr;
    mpLastElement = nullptr;
    while (node)
    {
        // insert relinks the node, so its successor in the old chain is read first.
        ClTarget* const next = node->getNext();
        insert(node);
        node = next;
    }
}
