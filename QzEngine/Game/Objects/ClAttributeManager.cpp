#include "QzEngine/Game/Objects/ClAttributeManager.h"

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"

namespace
{
// Every attribute of a list loses its link and its manager.
void releaseList(ClAttribute* first, ClAttribute* ClAttribute::*link, bool dropOwner)
{
    for (ClAttribute* a = first; a;)
    {
        ClAttribute* const next = a->*link;
        a->*link = nullptr;
        a->mpAttributeManager = nullptr;
        if (dropOwner)
        {
            a->mpOwner = nullptr;
        }
        a = next;
    }
}

bool queueHolds(const ClAttribute* head, const ClAttribute* attribute)
{
    for (const ClAttribute* a = head; a; a = a->mpNextQueued)
    {
        if (a == attribute)
        {
            return true;
        }
    }
    return false;
}

bool unlinkQueued(ClAttribute** head, ClAttribute* attribute)
{
    for (ClAttribute** link = head; *link; link = &(*link)->mpNextQueued)
    {
        if (*link == attribute)
        {
            *link = attribute->mpNextQueued;
            attribute->mpNextQueued = nullptr;
            return true;
        }
    }
    return false;
}
} // namespace

ClAttributeManager::ClAttributeManager(unsigned int type)
    : mpManagerAddAttribs(nullptr), mpManagerRemoveAttribs(nullptr), mpAttributes(nullptr), mAttributeType(type)
{
}

void ClAttributeManager::addAttribute(ClAttribute* a, ClAttributeObj* owner, bool deferred)
{
    if (deferred)
    {
        // Both queues share one link, so an attribute waits in at most one of
        // them. One that is owned (or already queued here for addition) would
        // be ignored when the queue drains; one waiting for removal ends up
        // removed whatever the addition did.
        if (a->mpOwner || queueHolds(mpManagerRemoveAttribs, a))
        {
            return;
        }
        a->mpNextQueued = mpManagerAddAttribs;
        mpManagerAddAttribs = a;
        a->mpOwner = owner;
        return;
    }
    if (a->mpOwner)
    {
        return;
    }
    a->mpManagerNextAttrib = mpAttributes;
    mpAttributes = a;
    a->mpNextQueued = nullptr;
    a->mpAttributeManager = this;
    if (owner)
    {
        owner->addAttribute(a);
    }
}

void ClAttributeManager::removeAttribute(ClAttribute* a, bool deferred)
{
    if (deferred)
    {
        if (queueHolds(mpManagerRemoveAttribs, a))
        {
            return;
        }
        // A removal cancels an addition still waiting in the queue: the same
        // end as adding and then removing it, without sharing the link.
        if (unlinkQueued(&mpManagerAddAttribs, a))
        {
            a->mpOwner = nullptr;
            return;
        }
        a->mpNextQueued = mpManagerRemoveAttribs;
        mpManagerRemoveAttribs = a;
        return;
    }
    ClAttribute** link = &mpAttributes;
    while (*link && *link != a)
    {
        link = &(*link)->mpManagerNextAttrib;
    }
    if (!*link)
    {
        return;
    }
    *link = a->mpManagerNextAttrib;
    a->mpManagerNextAttrib = nullptr;
    // A removal still queued would find nothing to do; taking it out keeps the
    // rest of the queue linked.
    unlinkQueued(&mpManagerRemoveAttribs, a);
    a->mpNextQueued = nullptr;
    a->mpAttributeManager = nullptr;
    if (a->mpOwner)
    {
        a->mpOwner->removeAttribute(a);
    }
}

void ClAttributeManager::processQueues()
{
    ClAttribute* a = mpManagerAddAttribs;
    mpManagerAddAttribs = nullptr;
    while (a)
    {
        ClAttribute* const next = a->mpNextQueued;
        ClAttributeObj* const owner = a->mpOwner;
        a->mpNextQueued = nullptr;
        a->mpOwner = nullptr;
        addAttribute(a, owner, false);
        a = next;
    }
    a = mpManagerRemoveAttribs;
    mpManagerRemoveAttribs = nullptr;
    while (a)
    {
        ClAttribute* const next = a->mpNextQueued;
        a->mpNextQueued = nullptr;
        removeAttribute(a, false);
        a = next;
    }
}

void ClAttributeManager::removeAll()
{
    // Queued to be added, an attribute never reached its owner's list.
    releaseList(mpAttributes, &ClAttribute::mpManagerNextAttrib, false);
    releaseList(mpManagerAddAttribs, &ClAttribute::mpNextQueued, true);
    releaseList(mpManagerRemoveAttribs, &ClAttribute::mpNextQueued, false);
    mpAttributes = nullptr;
    mpManagerAddAttribs = nullptr;
    mpManagerRemoveAttribs = nullptr;
}

void ClAttributeManager::reset()
{
    // The queues link attributes of the memory being rolled back too.
    mpAttributes = nullptr;
    mpManagerAddAttribs = nullptr;
    mpManagerRemoveAttribs = nullptr;
}
