#include "Tarvo/AI/ClTargetMeList.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"

namespace
{
ClTargetMeList::Node saNodes[ClTargetMeList::scNodePoolSize];
ClTargetMeList::Node* spFreeNodes = nullptr;
bool sPoolReady = false;

ClTargetMeList::Node* takeNode()
{
    if (!sPoolReady)
    {
        ClTargetMeList::resetPool();
    }
    ClTargetMeList::Node* node = spFreeNodes;
    if (node)
    {
        spFreeNodes = node->mpNext;
        node->mpNext = nullptr;
    }
    return node;
}

void giveNode(ClTargetMeList::Node* node)
{
    node->mpObj = nullptr;
    node->mpNext = spFreeNodes;
    spFreeNodes = node;
}

float distanceSquared(const ClAttributeObj* a, const ClAttributeObj* b)
{
    const ClVector3d d = a->mLocation.mPosition - b->mLocation.mPosition;
    return dotProduct3d(d, d);
}
} // namespace

void ClTargetMeList::resetPool()
{
    spFreeNodes = nullptr;
    for (int i = scNodePoolSize - 1; i >= 0; --i)
    {
        saNodes[i] = Node{nullptr, spFreeNodes};
        spFreeNodes = &saNodes[i];
    }
    sPoolReady = true;
}

void ClTargetMeList::initialize(ClAttributeObj* owner)
{
    clear();
    mpOwner = owner;
    mSortTimer = 0.0f;
    mMaxAttackers = 1;
}

void ClTargetMeList::clear()
{
    while (mpHead)
    {
        Node* const node = mpHead;
        mpHead = node->mpNext;
        giveNode(node);
    }
}

bool ClTargetMeList::addToTargetMeList(ClAttributeObj* attacker)
{
    Node** link = &mpHead;
    for (; *link; link = &(*link)->mpNext)
    {
        if ((*link)->mpObj == attacker)
        {
            return true;
        }
    }
    Node* const node = takeNode();
    if (!node)
    {
        return false;
    }
    node->mpObj = attacker;
    *link = node;
    return true;
}

bool ClTargetMeList::removeFromTargetMeList(ClAttributeObj* attacker)
{
    for (Node** link = &mpHead; *link; link = &(*link)->mpNext)
    {
        if ((*link)->mpObj == attacker)
        {
            Node* const node = *link;
            *link = node->mpNext;
            giveNode(node);
            return true;
        }
    }
    return false;
}

void ClTargetMeList::sort(float dt)
{
    mSortTimer += dt;
    if (mSortTimer < scSortPeriod || !mpOwner)
    {
        return;
    }
    mSortTimer = 0.0f;
    // Insertion sort: stable, and the lists are short.
    Node* sorted = nullptr;
    while (mpHead)
    {
        Node* const node = mpHead;
        mpHead = node->mpNext;
        const float d = distanceSquared(node->mpObj, mpOwner);
        Node** link = &sorted;
        while (*link && distanceSquared((*link)->mpObj, mpOwner) <= d)
        {
            link = &(*link)->mpNext;
        }
        node->mpNext = *link;
        *link = node;
    }
    mpHead = sorted;
}
