/*
 * Keeps services in a pool of equal slots and advances those on one linked list once per tick. A
 * creator takes a free slot, builds the service in it and hands it to addService; tick then
 * processes it until it is done and removeService gives the slot back. The ticking flag decides
 * whether additions and removals act at once or wait in queues, which selfObjTickEnd empties by
 * calling the same two methods again. Services whose owner ticks its own are passed to that owner
 * instead of the list.
 */
#include "QzEngine/Game/Services/ClServiceManager.h"

#include <cstdint>
#include <new>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Services/ClService.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMachine/Memory/QzAlign.h"

namespace
{
// What a slot holds before its first service: a used bit that is clear.
class ClFreeService final : public ClService
{
public:
    ClFreeService() : ClService(0) { setUsed(false); }
    void process(float) override {}
};

struct ClServiceManagerState
{
    unsigned char* spObjPool = nullptr;
    int sNumObjs = 0;
    unsigned int sObjSize = 0;
    bool sIsTicking = false;
    ClService* spManagerTickedServices = nullptr;
    ClService* spManagerAddServices = nullptr;
    ClService* spManagerRemoveServices = nullptr;
};

ClServiceManagerState s;

ClService* slot(int index)
{
    // Services of different classes are built over one another in a slot, so launder is needed to
    // reach the object that lives there now.
    return std::launder(reinterpret_cast<ClService*>(s.spObjPool + static_cast<size_t>(index) * s.sObjSize));
}

bool queueHolds(const ClService* head, const ClService* service)
{
    for (const ClService* q = head; q; q = q->mpNextQueued)
    {
        if (q == service)
        {
            return true;
        }
    }
    return false;
}

bool unlinkQueued(ClService** head, ClService* service)
{
    // Walks the links rather than the entries, so taking out the head needs no special case.
    for (ClService** link = head; *link; link = &(*link)->mpNextQueued)
    {
        if (*link == service)
        {
            *link = service->mpNextQueued;
            service->mpNextQueued = nullptr;
            return true;
        }
    }
    return false;
}

// Out of the ticked list (when there) and back to the pool.
void freeService(ClService* service)
{
    for (ClService** link = &s.spManagerTickedServices; *link; link = &(*link)->mpNext)
    {
        if (*link == service)
        {
            *link = service->mpNext;
            break;
        }
    }
    // No destructor runs: the slot keeps its type and done bits, and only the cleared used bit
    // marks it as free until another service is constructed there.
    service->mpNext = nullptr;
    service->mpNextQueued = nullptr;
    service->mpOwner = nullptr;
    service->setUsed(false);
}
} // namespace

void ClServiceManager::initialize(int count, int size)
{
    // A size of 100 aligns to 112 and is then raised to 256; a size of 260 becomes 272.
    unsigned int slotSize = size > 0 ? QzAlign(static_cast<unsigned int>(size), 16) : 0;
    if (slotSize < scLargestServiceSize)
    {
        slotSize = scLargestServiceSize;
    }
    // Starting from a fresh state drops the list and both queues, so no link into an earlier pool
    // survives.
    s = ClServiceManagerState();
    s.sObjSize = slotSize;
    if (count <= 0)
    {
        return;
    }
    // The product is taken in 64 bits so that a huge count is refused instead of wrapping:
    // 16777216 slots of 256 bytes would come out as 0 in 32 bits.
    const uint64_t bytes = static_cast<uint64_t>(count) * slotSize;
    void* pool = bytes <= 0xFFFFFFFFu ? ClMemory::allocate(static_cast<unsigned int>(bytes), 16) : nullptr;
    if (!pool)
    {
        ClDevConsole::printf("ClServiceManager: {rERROR}: no memory for %d services of %u bytes\n", count, slotSize);
        return;
    }
    s.spObjPool = static_cast<unsigned char*>(pool);
    // Set only once the memory is there. After a failure the count stays 0, so the slot search and
    // the handle lookup find nothing.
    s.sNumObjs = count;
    for (int i = 0; i < count; ++i)
    {
        // Each slot needs a constructed service from the start, because the search for a free one
        // reads its flags.
        new (s.spObjPool + static_cast<size_t>(i) * slotSize) ClFreeService();
    }
}

void* ClServiceManager::allocateServiceMemory(int size)
{
    if (size < 0 || static_cast<unsigned int>(size) > s.sObjSize)
    {
        ClDevConsole::printf("ClServiceManager: {yWARNING}: a service of %d bytes does not fit a slot of %u\n", size,
                             s.sObjSize);
        return nullptr;
    }
    for (int i = 0; i < s.sNumObjs; ++i)
    {
        ClService* const service = slot(i);
        // Nothing is reserved here. Construct the service before asking again, or the same slot is
        // returned twice.
        if (!service->isUsed())
        {
            return service;
        }
    }
    return nullptr;
}

void ClServiceManager::addService(ClService* service, ClAttributeObj* owner)
{
    if (s.sIsTicking)
    {
        // One link serves both queues: a service already waiting in one of
        // them is not queued again (one waiting for removal is freed anyway).
        if (queueHolds(s.spManagerAddServices, service) || queueHolds(s.spManagerRemoveServices, service))
        {
            return;
        }
        service->mpNextQueued = s.spManagerAddServices;
        s.spManagerAddServices = service;
        // The owner is stored now because selfObjTickEnd reads it back to repeat this call.
        service->mpOwner = owner;
        return;
    }
    if (owner && owner->mSelfTickServices)
    {
        owner->addService(service);
        return;
    }
    // New services go to the front, so the latest one added outside a tick is processed first.
    service->mpNext = s.spManagerTickedServices;
    s.spManagerTickedServices = service;
    service->mpOwner = owner;
    service->mpNextQueued = nullptr;
}

void ClServiceManager::removeService(ClService* service)
{
    if (s.sIsTicking)
    {
        if (queueHolds(s.spManagerRemoveServices, service))
        {
            return;
        }
        // A service still waiting to be added leaves that queue first, so the
        // shared link keeps both queues whole. It never reached its owner's
        // list, so it is freed as one of the manager's own.
        if (unlinkQueued(&s.spManagerAddServices, service))
        {
            service->mpOwner = nullptr;
        }
        service->mpNextQueued = s.spManagerRemoveServices;
        s.spManagerRemoveServices = service;
        return;
    }
    if (service->mpOwner && service->mpOwner->mSelfTickServices)
    {
        service->mpOwner->removeService(service);
        return;
    }
    freeService(service);
}

bool ClServiceManager::hasServiceOfType(ClAttributeObj* owner, int type, ClService** found)
{
    ClService* match = nullptr;
    // The add queue comes first, even for an owner with its own list, since a service waiting here
    // has not reached that list yet.
    for (ClService* q = s.spManagerAddServices; q && !match; q = q->mpNextQueued)
    {
        if (q->mpOwner == owner && q->getType() == type)
        {
            match = q;
        }
    }
    if (!match && owner && owner->mSelfTickServices)
    {
        return owner->hasServiceOfType(type, found);
    }
    for (ClService* t = s.spManagerTickedServices; t && !match; t = t->mpNext)
    {
        if (t->mpOwner == owner && t->getType() == type)
        {
            match = t;
        }
    }
    if (!match)
    {
        return false;
    }
    if (found)
    {
        *found = match;
    }
    return true;
}

void ClServiceManager::removeMyServices(ClAttributeObj* owner)
{
    for (ClService* t = s.spManagerTickedServices; t;)
    {
        // Read before freeService clears the link.
        ClService* const next = t->mpNext;
        if (t->mpOwner == owner)
        {
            if (!s.sIsTicking)
            {
                freeService(t);
            }
            else if (!queueHolds(s.spManagerRemoveServices, t))
            {
                t->mpNextQueued = s.spManagerRemoveServices;
                s.spManagerRemoveServices = t;
            }
        }
        t = next;
    }
}

void ClServiceManager::tick(float dt)
{
    selfObjTickStart();
    // Changes wait in the queues meanwhile, so the list stays as it is.
    for (ClService* t = s.spManagerTickedServices; t; t = t->mpNext)
    {
        // A service can be removed by one processed earlier in the same tick; it must not run
        // again.
        if (queueHolds(s.spManagerRemoveServices, t))
        {
            continue;
        }
        if (!t->isDone())
        {
            t->process(dt);
        }
        if (t->isDone())
        {
            // This only queues the service, so its mpNext still leads on to the rest of the list.
            removeService(t);
        }
    }
    selfObjTickEnd();
}

void ClServiceManager::selfObjTickStart()
{
    s.sIsTicking = true;
}

void ClServiceManager::selfObjTickEnd()
{
    // The flag must fall before the queues are drained, or the calls below would put each service
    // back into a queue.
    s.sIsTicking = false;
    ClService* q = s.spManagerAddServices;
    s.spManagerAddServices = nullptr;
    while (q)
    {
        ClService* const next = q->mpNextQueued;
        q->mpNextQueued = nullptr;
        // Both the queue and the list grow at the front, which restores the order: A, B, C added
        // during a tick wait as C, B, A and end up in the list as A, B, C.
        addService(q, q->mpOwner);
        q = next;
    }
    q = s.spManagerRemoveServices;
    s.spManagerRemoveServices = nullptr;
    while (q)
    {
        ClService* const next = q->mpNextQueued;
        q->mpNextQueued = nullptr;
        removeService(q);
        q = next;
    }
}

ClService* ClServiceManager::getServiceByHandle(int handle)
{
    const uint8_t* const p = static_cast<const uint8_t*>(QzFromAddress(static_cast<QzAddress>(handle)));
    if (!p || !s.spObjPool || p < s.spObjPool)
    {
        return nullptr;
    }
    const size_t offset = static_cast<size_t>(p - s.spObjPool);
    // Only the start of a slot is accepted. With slots of 256 bytes, offset 512 is slot 2, while
    // offset 520 gives null.
    if (offset % s.sObjSize != 0 || offset / s.sObjSize >= static_cast<size_t>(s.sNumObjs))
    {
        return nullptr;
    }
    return slot(static_cast<int>(offset / s.sObjSize));
}

ClService* ClServiceManager::getLiveService(int handle, int type)
{
    ClService* service = getServiceByHandle(handle);
    // The used bit has to be tested as well as the type, because a freed slot keeps its old type
    // and an untouched one reads as type 0, which is also a real service type.
    return service && service->isUsed() && service->getType() == type ? service : nullptr;
}

int ClServiceManager::getHandle(const ClService* service)
{
    return static_cast<int>(QzToAddress(service));
}

int ClServiceManager::getNumObjs()
{
    return s.sNumObjs;
}

unsigned int ClServiceManager::getObjSize()
{
    return s.sObjSize;
}
