/*
 * Keeps a fixed set of pickup objects and lends them out instead of allocating at each drop. Slots
 * move between a free pool and an active list: createPickup takes one from the pool, sets it up
 * and puts it in the object repository, and tick returns those whose mDone flag is set. The lists,
 * the count and the clock are static, so initialize has to run before the first createPickup of a
 * level. Creation times come from the clock that tick advances, and they decide which pickup gives
 * way when the slots are full.
 */
#include "Tarvo/GameObjs/ClPickupManager.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClPickupDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClPickupObj.h"

ClLinkedList ClPickupManager::smPickupList;
ClLinkedList ClPickupManager::smPickupPool;
int ClPickupManager::smNumPickups = 0;
float ClPickupManager::smElapsedTime = 0.0f;

namespace
{
// Static storage that outlives a level, while the pickups it points to do not; initialize
// therefore rewrites links and pointer in every slot it uses.
ClPickupElement saElements[ClPickupManager::scMaxPickups];

// The cast holds because the lists here are filled from saElements alone; a null element stays
// null.
ClPickupElement* elementOf(ClListElement* element)
{
    return static_cast<ClPickupElement*>(element);
}
} // namespace

void ClPickupManager::initialize()
{
    QzCallLog::record("ClPickupManager::initialize");
    // Empties both lists first, so the slots added below don't join links left from an earlier
    // level.
    reset();
    for (int i = 0; i < scMaxPickups; ++i)
    {
        // In the level's memory: they go with it.
        void* const memory = ClMemory::allocate(sizeof(ClPickupObj), 16);
        if (!memory)
        {
            ClDevConsole::printf("ClPickupManager: {rERROR}: no memory for pickup %d\n", i);
            // The pickups made so far stay usable. The count then can't reach scMaxPickups, so
            // requestPickup recycles nothing and returns null once the pool is empty.
            break;
        }
        auto* const pickup = new (memory) ClPickupObj();
        char name[16];
        std::snprintf(name, sizeof(name), "Pickup%d", i);
        pickup->setNameWithAlloc(name);
        ClPickupElement& element = saElements[i];
        element.mOnList = 0;
        element.mpNext = nullptr;
        element.mpPrevious = nullptr;
        element.mpPickupObject = pickup;
        smPickupPool.addAtTail(&element);
    }
}

void ClPickupManager::reset()
{
    smNumPickups = 0;
    smPickupList = ClLinkedList();
    smPickupPool = ClLinkedList();
    smElapsedTime = 0.0f;
}

void ClPickupManager::tick(float dt)
{
    QzCallLog::record("ClPickupManager::tick");
    smElapsedTime += dt;
    for (ClListElement* e = smPickupList.getFirstElement(); e;)
    {
        // Read before destroyPickup, which moves the element to the pool and changes its links;
        // following mpNext afterwards would leave the active list.
        ClListElement* const next = e->mpNext;
        if (elementOf(e)->mpPickupObject->mDone)
        {
            destroyPickup(elementOf(e));
        }
        e = next;
    }
}

ClPickupObj* ClPickupManager::createPickup(ClAttributeObj* source, SYMBOL name)
{
    // Looked up before a slot is requested, so an unknown name or a null source doesn't cost an
    // older pickup its place.
    const ClPickupRecord* const record = ClPickupDB::instance().getRecord(name);
    if (!record || !source)
    {
        return nullptr;
    }
    ClPickupElement* const element = requestPickup();
    if (!element)
    {
        return nullptr;
    }
    element->mCreationTime = smElapsedTime;
    ClPickupObj* const pickup = element->mpPickupObject;
    // Fills in the reused object before the repository gets it, so nothing of its last use is left
    // when it is added.
    pickup->setup(source, record);
    ClObjRepository::addObject(pickup);
    return pickup;
}

ClPickupElement* ClPickupManager::requestPickup()
{
    if (smNumPickups >= scMaxPickups)
    {
        // The oldest; one with an override time counts as made now.
        ClPickupElement* oldest = nullptr;
        float oldestTime = 0.0f;
        for (ClListElement* e = smPickupList.getFirstElement(); e; e = e->mpNext)
        {
            const ClPickupElement* const element = elementOf(e);
            // With the clock at 100, a pickup made at 10 with an override counts as 100, so one
            // made at 40 goes first. On equal times the one nearer the head stays chosen, which is
            // the earlier made.
            const float time = element->mpPickupObject->mOverrideTimeSet ? smElapsedTime : element->mCreationTime;
            if (!oldest || time < oldestTime)
            {
                oldest = elementOf(e);
                oldestTime = time;
            }
        }
        destroyPickup(oldest);
    }
    ClPickupElement* const element = elementOf(smPickupPool.removeFirstElement());
    if (!element)
    {
        return nullptr;
    }
    smPickupList.addAtTail(element);
    ++smNumPickups;
    return element;
}

// Takes an element that is on the active list, since the count drops without a check. The object
// is not freed: it leaves the repository, tells its listener, hides, and waits in its slot for the
// next setup.
void ClPickupManager::destroyPickup(ClPickupElement* element)
{
    if (!element)
    {
        return;
    }
    ClPickupObj* const pickup = element->mpPickupObject;
    ClObjRepository::removeObject(pickup);
    pickup->release();
    smPickupList.removeElement(element);
    smPickupPool.addAtTail(element);
    --smNumPickups;
}

ClPickupObj* ClPickupManager::findNearestPickup(ClCharacterObj* character, float heightLimit, TYPE type)
{
    if (type != HEALTH || !character)
    {
        return nullptr;
    }
    ClPickupObj* nearest = nullptr;
    float best = 0.0f;
    const ClVector3d& at = character->mLocation.mPosition;
    for (ClListElement* e = smPickupList.getFirstElement(); e; e = e->mpNext)
    {
        ClPickupObj* const pickup = elementOf(e)->mpPickupObject;
        const ClVector3d& p = pickup->mLocation.mPosition;
        if (!pickup->mpPickupRecord || pickup->mpPickupRecord->mHealthPercent <= 0 ||
            pickup->getNavFailureForChar(character) || std::fabs(p.z - at.z) >= heightLimit)
        {
            continue;
        }
        // Distance is measured on the ground plane; height counts just in the limit above. With a
        // limit of 5, a pickup 4 higher and offset by 3 and 4 passes and has distance 5.
        const float d = std::sqrt((p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y));
        if (!nearest || d < best)
        {
            nearest = pickup;
            best = d;
        }
    }
    return nearest;
}
