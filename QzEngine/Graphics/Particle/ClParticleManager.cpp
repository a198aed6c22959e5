/*
 * Lends pooled particle objects to effects by moving list elements between a pool, a normal list
 * and a fixed list. initialize must fill the pool before an effect can start; generateParticle
 * then takes an element, and hardEnd gives it back for destroyParticle, killAllParticles and tick.
 * An element keeps the object it was paired with in initialize, while its handle, start time and
 * lifetime change with the effect. The clock advanced by tick dates the effects, for expiry as
 * well as for eviction.
 */
#include "QzEngine/Graphics/Particle/ClParticleManager.h"

#include <initializer_list>
#include <new>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/ClHashedString.h"
#include "QzMath/QzString.h"

namespace
{
struct ClParticleManagerData
{
    ClLinkedList mParticleList;
    ClLinkedList mParticleFixedList;
    ClLinkedList mParticlePool;
    // Counts the elements on both live lists together; requestParticle and releaseParticle keep it
    // in step.
    int mNumParticles = 0;
    float mElapsedTime = 0.0f;
    ClParticleObj* mapObjects[ClParticleManager::scMaxParticles] = {};
};
ClParticleManagerData smData;
// Counts up over the whole run.
unsigned int smParticleHandle = 1;

ClParticleElement* elementOf(ClListElement* link)
{
    return static_cast<ClParticleElement*>(link);
}

// Searches the normal list, then the fixed one, and never the pool, so an old handle still stored
// in a pooled element finds nothing.
ClParticleElement* find(bool (*match)(const ClParticleElement*, const void*), const void* key)
{
    for (const ClLinkedList* list : {&smData.mParticleList, &smData.mParticleFixedList})
    {
        for (ClListElement* e = list->getFirstElement(); e; e = e->mpNext)
        {
            if (match(elementOf(e), key))
            {
                return elementOf(e);
            }
        }
    }
    return nullptr;
}

ClParticleElement* requestParticle(bool fixed)
{
    if (smData.mParticleList.getElementCount() >= ClParticleManager::scMaxParticles)
    {
        return nullptr;
    }
    // Elements leave at the pool's head and return at its tail, so the one idle longest is lent
    // first.
    ClListElement* e = smData.mParticlePool.removeFirstElement();
    if (!e)
    {
        return nullptr;
    }
    (fixed ? smData.mParticleFixedList : smData.mParticleList).addAtTail(e);
    ++smData.mNumParticles;
    return elementOf(e);
}

void releaseParticle(ClParticleElement* element)
{
    if (!element)
    {
        return;
    }
    for (ClLinkedList* list : {&smData.mParticleList, &smData.mParticleFixedList})
    {
        // Only an element on a live list goes back, so releasing one already in the pool changes
        // neither the lists nor the count.
        if (list->findElement(element))
        {
            list->removeElement(element);
            smData.mParticlePool.addAtTail(element);
            --smData.mNumParticles;
            return;
        }
    }
}

void hardEnd(ClParticleElement* element)
{
    ClParticleObj* object = element->mpParticleObj;
    object->hardKill();
    object->destroyParticleSystem();
    ClObjRepository::removeObject(object);
    object->destroy();
    // Last, once the object is torn down, because an element in the pool may be lent out again.
    releaseParticle(element);
}
} // namespace

// Drops the lists without ending the effects on them, which is the work of killAllParticles.
// smParticleHandle is left alone: restarting it would let a handle kept from before name a new
// effect.
void ClParticleManager::reset()
{
    smData.mParticleList = ClLinkedList();
    smData.mParticleFixedList = ClLinkedList();
    smData.mParticlePool = ClLinkedList();
    smData.mNumParticles = 0;
    smData.mElapsedTime = 0.0f;
}

void ClParticleManager::initialize()
{
    QzCallLog::record("ClParticleManager::initialize");
    reset();
    ClParticleObj::resetCamera();
    auto* objects = static_cast<ClParticleObj*>(ClMemoryArena1::allocate(scMaxParticles * sizeof(ClParticleObj), 32));
    auto* elements =
        static_cast<ClParticleElement*>(ClMemoryArena1::allocate(scMaxParticles * sizeof(ClParticleElement), 32));
    // With either block missing the pool stays empty, so generateParticle returns 0 until a later
    // initialize succeeds.
    if (!objects || !elements)
    {
        ClDevConsole::printf("ClParticleManager: {rERROR}: no memory for the particle objects\n");
        for (ClParticleObj*& object : smData.mapObjects)
        {
            object = nullptr;
        }
        return;
    }
    for (int i = 0; i < scMaxParticles; ++i)
    {
        ClParticleObj* object = new (&objects[i]) ClParticleObj();
        char name[32];
        QzSnprintf(name, sizeof(name), "dynaPfx%d", i);
        object->setNameWithAlloc(name);
        smData.mapObjects[i] = object;
        ClParticleElement* element = new (&elements[i]) ClParticleElement();
        element->mpParticleObj = object;
        smData.mParticlePool.addAtTail(element);
    }
}

unsigned int ClParticleManager::generateParticle(const ClHashedString& name, const ClVector3d& position,
                                                 const ClVector3d& rotation, int sector, float lifetime, bool fixed)
{
    // Both lists share the 128 objects: with 28 fixed effects the normal list counts as full at
    // 100. A normal effect is then evicted even when the new one is fixed.
    if (smData.mParticleList.getElementCount() >= scMaxParticles - smData.mParticleFixedList.getElementCount())
    {
        // The oldest normal effect makes room; the first of equal ages.
        ClParticleElement* oldest = elementOf(smData.mParticleList.getFirstElement());
        // The normal list is empty here only when fixed effects hold all 128 objects; none of them
        // gives way, so the request fails.
        if (!oldest)
        {
            return 0;
        }
        for (ClListElement* e = oldest->mpNext; e; e = e->mpNext)
        {
            if (elementOf(e)->mStartTime < oldest->mStartTime)
            {
                oldest = elementOf(e);
            }
        }
        // Ended hard because the object is needed at once; a soft kill would leave the element on
        // its list.
        destroyParticle(oldest->mHandle, false);
    }
    ClParticleElement* element = requestParticle(fixed);
    if (!element)
    {
        return 0;
    }
    element->mStartTime = smData.mElapsedTime;
    ClParticleObj* object = element->mpParticleObj;
    // The pose is set before createParticleSystem, which starts the system from it. teleported
    // also clears the culled mark left by the object's last effect.
    object->setPosition(position);
    object->ClAttributeObj::setRotation(rotation);
    object->teleported();
    object->setSectorIndex(sector);
    if (!object->createParticleSystem(name))
    {
        // The object has not joined the repository yet and no handle is used up, so only the
        // element is returned. An effect evicted above stays ended.
        releaseParticle(element);
        return 0;
    }
    ClObjRepository::addObject(object);
    // The counter began at 1, which keeps 0 free to mean that nothing started.
    element->mHandle = smParticleHandle;
    element->mLifetime = lifetime;
    return smParticleHandle++;
}

unsigned int ClParticleManager::generateParticle(int systemId, const ClVector3d& position, const ClVector3d& rotation,
                                                 int sector, float lifetime, bool fixed)
{
    ClHashedString name;
    if (!ClPfxMachine::findPfxSystemNameById(static_cast<unsigned int>(systemId), name))
    {
        return 0;
    }
    return generateParticle(name, position, rotation, sector, lifetime, fixed);
}

void ClParticleManager::destroyParticle(unsigned int handle, bool soft)
{
    ClParticleElement* element = getParticleElement(handle);
    if (!element)
    {
        return;
    }
    if (soft)
    {
        // The element stays on its list and its handle stays valid until tick finds the system
        // dead.
        element->mpParticleObj->softKill();
        return;
    }
    hardEnd(element);
}

void ClParticleManager::destroyParticle(ClParticleObj* object, bool soft)
{
    if (ClParticleElement* element = getParticleElement(object))
    {
        destroyParticle(element->mHandle, soft);
    }
}

void ClParticleManager::killAllParticles()
{
    QzCallLog::record("ClParticleManager::killAllParticles");
    for (ClLinkedList* list : {&smData.mParticleList, &smData.mParticleFixedList})
    {
        // hardEnd moves the head to the pool, so each pass sees a new head until the list is
        // empty.
        while (ClListElement* e = list->getFirstElement())
        {
            hardEnd(elementOf(e));
        }
    }
}

ClParticleObj* ClParticleManager::getParticleObject(unsigned int handle)
{
    ClParticleElement* element = getParticleElement(handle);
    return element ? element->mpParticleObj : nullptr;
}

ClParticleElement* ClParticleManager::getParticleElement(unsigned int handle)
{
    // Zero means no effect and is also what a fresh element holds, so it is turned away before the
    // search.
    if (handle == 0)
    {
        return nullptr;
    }
    return find([](const ClParticleElement* e, const void* key)
                { return e->mHandle == *static_cast<const unsigned int*>(key); },
                &handle);
}

ClParticleElement* ClParticleManager::getParticleElement(const ClParticleObj* object)
{
    if (!object)
    {
        return nullptr;
    }
    return find([](const ClParticleElement* e, const void* key) { return e->mpParticleObj == key; }, object);
}

bool ClParticleManager::isFixed(const ClParticleElement* element)
{
    return element && smData.mParticleFixedList.findElement(element);
}

int ClParticleManager::getNumParticles()
{
    return smData.mNumParticles;
}

void ClParticleManager::tick(float dt)
{
    QzCallLog::record("ClParticleManager::tick");
    smData.mElapsedTime += dt;
    for (ClLinkedList* list : {&smData.mParticleList, &smData.mParticleFixedList})
    {
        for (ClListElement* e = list->getFirstElement(); e;)
        {
            // Read first: ending this effect moves it to the pool.
            ClListElement* next = e->mpNext;
            ClParticleElement* element = elementOf(e);
            // Checked before the lifetime; this is also where a softly killed effect finally
            // returns to the pool.
            if (element->mpParticleObj->isSystemDead())
            {
                hardEnd(element);
            }
            else if (element->mLifetime >= 0.0f && smData.mElapsedTime - element->mStartTime > element->mLifetime)
            {
                // An effect started at 10 s with a lifetime of 2 s first gets here on the tick
                // that passes 12 s, and again on later ticks until its system is dead.
                element->mpParticleObj->softKill();
            }
            e = next;
        }
    }
    drawDevStats();
}
