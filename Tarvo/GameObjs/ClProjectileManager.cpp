/*
 * Runs projectiles in a fixed set of slots that move between an active and a free list. A shot
 * goes through fireProjectile, which takes a slot, builds the class of the record's fly type in
 * the slot's own memory, sets it up and only then registers it with the object repository. The
 * tick later returns the slots whose object has raised mDone. reset has to run before the first
 * shot, because it gives the slots their memory and fills the free list. The two counters are kept
 * by hand and must change together with the lists.
 */
#include "Tarvo/GameObjs/ClProjectileManager.h"

#include <algorithm>
#include <new>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/GameObjs/Projectile/ClBallisticProjectile.h"
#include "Tarvo/GameObjs/Projectile/ClPointProjectile.h"
#include "Tarvo/GameObjs/Projectile/ClShaftProjectile.h"

ClLinkedList ClProjectileManager::smActiveProjectiles;
ClLinkedList ClProjectileManager::smFreeProjectiles;
int ClProjectileManager::smNumProjectiles = 0;
int ClProjectileManager::smNumFreeProjectiles = 0;
float ClProjectileManager::smListenerDistance = 80.0f;

namespace
{
// Each area holds the largest projectile class.
constexpr size_t scAreaSize =
    std::max({sizeof(ClPointProjectile), sizeof(ClPointSeekerProjectile), sizeof(ClPointPredictProjectile),
              sizeof(ClSurgeProjectile), sizeof(ClSplineProjectile), sizeof(ClSphereProjectile),
              sizeof(ClBallisticProjectile), sizeof(ClShaftProjectile), sizeof(ClEndOverProjectile),
              sizeof(ClShaftDelayedProjectile)});
constexpr size_t scAreaAlign =
    std::max({alignof(ClPointProjectile), alignof(ClSplineProjectile), alignof(ClSphereProjectile),
              alignof(ClBallisticProjectile), alignof(ClShaftDelayedProjectile)});
static_assert(scAreaSize >= sizeof(ClSplineProjectile) && scAreaSize >= sizeof(ClBallisticProjectile),
              "an area holds the largest projectile class");

ClProjectileElement saProjectiles[ClProjectileManager::scMaxProjectiles];
// Raw bytes, one row per slot. Objects are built here with placement new, so they end with an
// explicit destructor call and never with delete.
alignas(scAreaAlign) char saProjectileMemory[ClProjectileManager::scMaxProjectiles][scAreaSize];

// The cast is unchecked and relies on the lists holding only ClProjectileElement slots, as reset
// fills them. A null element stays null, which requestProjectile uses to notice an empty list.
ClProjectileElement* elementOf(ClListElement* element)
{
    return static_cast<ClProjectileElement*>(element);
}

// The class of a fly type, constructed in the area.
ClProjectileObj* construct(unsigned int flyType, char* area)
{
    // Keep scMaxFlyType in step with these cases: fireProjectile turns away a larger type before
    // it gets here.
    switch (flyType)
    {
    case 0:
        return new (area) ClPointProjectile();
    case 1:
        return new (area) ClPointSeekerProjectile();
    case 2:
        return new (area) ClPointPredictProjectile();
    case 3:
        return new (area) ClShaftProjectile();
    case 4:
        return new (area) ClShaftDelayedProjectile();
    case 5:
        return new (area) ClEndOverProjectile();
    case 6:
        return new (area) ClSurgeProjectile();
    case 7:
        return new (area) ClSplineProjectile();
    case 8:
        return new (area) ClSphereProjectile();
    case 9:
    case 10:
        return new (area) ClBallisticProjectile();
    }
    return nullptr;
}
} // namespace

void ClProjectileManager::initialize()
{
    QzCallLog::record("ClProjectileManager::initialize");
    reset();
}

void ClProjectileManager::reset()
{
    // Objects still in slots are not destroyed: the level's memory is being rolled back.
    smActiveProjectiles = ClLinkedList();
    smFreeProjectiles = ClLinkedList();
    for (int i = 0; i < scMaxProjectiles; ++i)
    {
        ClProjectileElement& slot = saProjectiles[i];
        // Links left over from the previous lists are wiped before the slot is added again.
        slot.mOnList = 0;
        slot.mpNext = nullptr;
        slot.mpPrevious = nullptr;
        slot.setProjectileMemory(saProjectileMemory[i]);
        addToFreePool(&slot);
    }
    smNumProjectiles = 0;
    // Set after the loop because addToFreePool does not count.
    smNumFreeProjectiles = scMaxProjectiles;
}

// Only forgets the object and links the slot; ending the object and correcting the counters is the
// caller's part. Slots join at the tail and are taken from the head, so the one just freed is
// reused last.
void ClProjectileManager::addToFreePool(ClProjectileElement* element)
{
    element->setProjectileObject(nullptr);
    smFreeProjectiles.addAtTail(element);
}

// Moves a slot from the free to the active list. With 32 live, the oldest is released first,
// taking the counts from 32 and 0 to 31 and 1, and taking the freed slot makes them 32 and 0
// again. The slot comes back without an object and with a stale creation time, so the caller sets
// both or calls giveBack.
ClProjectileElement* ClProjectileManager::requestProjectile()
{
    if (smNumProjectiles >= scMaxProjectiles)
    {
        // The oldest; on equal times the one that entered the list first.
        ClProjectileElement* oldest = elementOf(smActiveProjectiles.getFirstElement());
        for (ClListElement* e = oldest ? oldest->mpNext : nullptr; e; e = e->mpNext)
        {
            if (elementOf(e)->getCreationTime() < oldest->getCreationTime())
            {
                oldest = elementOf(e);
            }
        }
        releaseProjectile(oldest);
    }
    ClProjectileElement* const slot = elementOf(smFreeProjectiles.removeFirstElement());
    if (!slot)
    {
        return nullptr;
    }
    smActiveProjectiles.addAtTail(slot);
    ++smNumProjectiles;
    --smNumFreeProjectiles;
    return slot;
}

// Ends the slot's object and frees the slot. The element must be on the active list, since the
// counters change without a check of that; null or an empty active list is ignored.
void ClProjectileManager::releaseProjectile(ClProjectileElement* element)
{
    if (!element || smActiveProjectiles.getElementCount() == 0)
    {
        return;
    }
    if (ClProjectileObj* const object = element->getProjectileObject())
    {
        object->destroy();
        // The repository has to let go of the object while it still exists, so this comes before
        // the destructor. The memory itself stays with the slot.
        ClObjRepository::removeObject(object);
        object->~ClProjectileObj();
    }
    smActiveProjectiles.removeElement(element);
    addToFreePool(element);
    --smNumProjectiles;
    ++smNumFreeProjectiles;
}

// Unlike releaseProjectile it leaves the object alone: the caller has already ended it, or none
// was built, and it was never in the repository.
void ClProjectileManager::giveBack(ClProjectileElement* element)
{
    smActiveProjectiles.removeElement(element);
    addToFreePool(element);
    --smNumProjectiles;
    ++smNumFreeProjectiles;
}

ClProjectileObj* ClProjectileManager::fireProjectile(ClAttributeObj* pFirer, const ClMatrix& startMat,
                                                     ClAttributeObj* pTargetObj, const ClProjectileRecord* pProjRecord,
                                                     ClPropAsset* pMissileAsset, float missileAssetScale,
                                                     float overrideSpeed, float overrideRange, int overrideFactionId,
                                                     ClTextureAsset* pDecalTexture, float fDecalSize,
                                                     float fDecalLiveTime, float fDecalFadeTime)
{
    QzCallLog::record("ClProjectileManager::fireProjectile");
    if (!pProjRecord)
    {
        return nullptr;
    }
    ClProjectileElement* const slot = requestProjectile();
    if (!slot)
    {
        return nullptr;
    }
    // As unsigned, a negative type becomes huge (-1 turns into 4294967295), so the single test
    // against scMaxFlyType covers both ends of the range.
    const auto flyType = static_cast<unsigned int>(pProjRecord->mFlyType);
    ClProjectileObj* const object = flyType > scMaxFlyType ? nullptr : construct(flyType, slot->getProjectileMemory());
    if (!object)
    {
        // A type out of range is refused silently; the warning is for one within range that
        // construct built nothing for.
        if (flyType <= scMaxFlyType)
        {
            ClDevConsole::printf("ClProjectileManager: {yWARNING}: fly type %u of \"%s\" cannot fly yet\n", flyType,
                                 pProjRecord->mName);
        }
        giveBack(slot);
        return nullptr;
    }
    if (pProjRecord->mbHideMissile)
    {
        pMissileAsset = nullptr;
    }
    // Bound before setup runs; if setup refuses, giveBack clears the pointer again through
    // addToFreePool.
    slot->setProjectileObject(object);
    // requestProjectile compares these times to find the slot to recycle.
    slot->setCreationTime(ClClock::getAbsoluteSec());
    // Without a decal texture the size and both times are passed as zero, whatever the caller
    // gave.
    const bool decal = pDecalTexture != nullptr;
    if (!object->setup(pFirer, startMat, pTargetObj, pProjRecord, pMissileAsset, missileAssetScale, overrideSpeed,
                       overrideRange, overrideFactionId, pDecalTexture, decal ? fDecalSize : 0.0f,
                       decal ? fDecalLiveTime : 0.0f, decal ? fDecalFadeTime : 0.0f))
    {
        // Never registered: a refused shot flies no frame and reads no record on a hit.
        ClDevConsole::printf("ClProjectileManager: {yWARNING}: \"%s\" not fired (%s)\n", pProjRecord->mName,
                             object->mpAttackRecord ? "no launch solution" : "no attack record");
        // The same ending as in releaseProjectile but without the repository, which has not seen
        // this object yet.
        object->destroy();
        object->~ClProjectileObj();
        giveBack(slot);
        return nullptr;
    }
    // Last, so the repository only gets objects that were set up. The returned pointer stays the
    // manager's: it dangles once the slot is released or recycled, and the caller must not delete
    // it.
    ClObjRepository::addObject(object);
    return object;
}

// Moves nothing itself; it only collects the objects that have raised mDone, so a finished
// projectile keeps its slot until this runs.
void ClProjectileManager::tick(float)
{
    QzCallLog::record("ClProjectileManager::tick");
    // The successor first: releasing unlinks the slot.
    for (ClListElement* e = smActiveProjectiles.getFirstElement(); e;)
    {
        ClListElement* const next = e->mpNext;
        const ClProjectileObj* const object = elementOf(e)->getProjectileObject();
        if (object && object->mDone)
        {
            releaseProjectile(elementOf(e));
        }
        e = next;
    }
}

// Takes the head anew each round, which ends because every release unlinks that head.
void ClProjectileManager::stopAllProjectiles()
{
    while (ClListElement* const first = smActiveProjectiles.getFirstElement())
    {
        releaseProjectile(elementOf(first));
    }
}
