/*
 * Keeps a fixed set of rigid bodies on a free list and ties them to physics attributes as these
 * come and go. An immediate add takes a body and starts the attribute; an immediate removal
 * releases the attribute and puts the body back. Until initialize has run the free list is empty,
 * so allocRigidBody returns null.
 */
#include "Tarvo/GameAttribs/ClPhysicsManager.h"

#include <new>

#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"

// mpNext has meaning only while the entry is on the free list; it is null while the body is lent
// out.
struct ClPhysicsManager::RigidBodyEntry
{
    ClRigidBody mBody;
    RigidBodyEntry* mpNext;
};

ClPhysicsManager ClPhysicsManager::smManager;

ClPhysicsManager::ClPhysicsManager()
    : ClAttributeManager(eAttribPhysics), ClAttributePool<ClPhysicsAttrib>("ClPhysicsManager"), mapRigidBodyPool{},
      mRigidBodyCount(0), mpRigidBodyFreeList(nullptr), mRigidBodiesInUse(0)
{
}

void ClPhysicsManager::initializePool(int count)
{
    QzCallLog::record("ClPhysicsManager::initializePool");
    ClAttributePool<ClPhysicsAttrib>::initializePool(count);
    initialize();
}

void ClPhysicsManager::initialize()
{
    // Entries from an earlier call are dropped, not destroyed, so a body borrowed before this must
    // not be handed back after it.
    mRigidBodyCount = 0;
    mRigidBodiesInUse = 0;
    mpRigidBodyFreeList = nullptr;
    // link is the pointer to fill next, first the list head and then the last entry's mpNext, so
    // bodies go out in the order they were allocated.
    RigidBodyEntry** link = &mpRigidBodyFreeList;
    for (int i = 0; i < scMaxNumRigidBodies; ++i)
    {
        void* memory = ClMemory::allocate(sizeof(RigidBodyEntry), 16);
        if (!memory)
        {
            ClDevConsole::printf("ClPhysicsManager: {yWARNING}: memory for %d of %d rigid bodies only\n", i,
                                 scMaxNumRigidBodies);
            break;
        }
        RigidBodyEntry* const entry = new (memory) RigidBodyEntry();
        entry->mpNext = nullptr;
        mapRigidBodyPool[mRigidBodyCount++] = entry;
        *link = entry;
        link = &entry->mpNext;
    }
}

void ClPhysicsManager::addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred)
{
    // The base ignores an attribute that already belongs to an object.
    const bool added = !deferred && !attribute->mpOwner;
    // The owner test has to come before this call, which may set mpOwner and make a new attribute
    // look like one already taken.
    ClAttributeManager::addAttribute(attribute, owner, deferred);
    if (!added)
    {
        return;
    }
    ClPhysicsAttrib* const a = static_cast<ClPhysicsAttrib*>(attribute);
    if (a->mType == ClPhysicsAttrib::PT_RIGID_BODY && !a->mpRigidBody)
    {
        // This can leave the pointer null, and init still runs.
        a->mpRigidBody = allocRigidBody();
    }
    a->init();
}

void ClPhysicsManager::removeAttribute(ClAttribute* attribute, bool deferred)
{
    if (!attribute->mpOwner)
    {
        return;
    }
    if (!deferred)
    {
        ClPhysicsAttrib* const a = static_cast<ClPhysicsAttrib*>(attribute);
        // Read before release, after which the attribute's pointer can't be relied on. For other
        // types it is null, which freeRigidBody ignores.
        ClRigidBody* const body = a->mType == ClPhysicsAttrib::PT_RIGID_BODY ? a->mpRigidBody : nullptr;
        a->release();
        freeRigidBody(body);
    }
    ClAttributeManager::removeAttribute(attribute, deferred);
}

void ClPhysicsManager::reset()
{
    QzCallLog::record("ClPhysicsManager::reset");
    ClAttributeManager::reset();
}

void ClPhysicsManager::process()
{
    QzCallLog::record("ClPhysicsManager::process");
    processQueues();
    returnPendingToPool();
}

ClRigidBody* ClPhysicsManager::allocRigidBody()
{
    RigidBodyEntry* const entry = mpRigidBodyFreeList;
    if (!entry)
    {
        return nullptr;
    }
    mpRigidBodyFreeList = entry->mpNext;
    entry->mpNext = nullptr;
    ++mRigidBodiesInUse;
    return &entry->mBody;
}

void ClPhysicsManager::freeRigidBody(ClRigidBody* body)
{
    // Only bodies of this pool go back, and each once.
    for (int i = 0; body && i < mRigidBodyCount; ++i)
    {
        RigidBodyEntry* const entry = mapRigidBodyPool[i];
        if (&entry->mBody != body)
        {
            continue;
        }
        for (const RigidBodyEntry* e = mpRigidBodyFreeList; e; e = e->mpNext)
        {
            // An entry already on the list was returned before; linking it again would make the
            // list loop and count the body twice.
            if (e == entry)
            {
                return;
            }
        }
        entry->mpNext = mpRigidBodyFreeList;
        mpRigidBodyFreeList = entry;
        --mRigidBodiesInUse;
        return;
    }
}
