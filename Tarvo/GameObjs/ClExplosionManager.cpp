/*
 * Runs timed area attacks from a fixed set of slots that move between a free pool and an active
 * list. initialize fills the pool, startExplosion moves a slot to the active list, and tick either
 * lets an active explosion send its message or, once it is done, puts its slot back in the pool.
 * The lists and counters are static, and reset leaves the pool empty, so initialize must run
 * before an explosion can start.
 */
#include "Tarvo/GameObjs/ClExplosionManager.h"

#include <new>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"

ClLinkedList ClExplosionManager::smExplosionList;
ClLinkedList ClExplosionManager::smExplosionPool;
int ClExplosionManager::smNumExplosions = 0;
float ClExplosionManager::smElapsedTime = 0.0f;

namespace
{
// The slots are static and outlive a level, while the explosion objects do not; sElementsUsed
// counts the slots handed out since the last reset.
ClExplosionElement saElements[ClExplosionManager::scMaxExplosions];
int sElementsUsed = 0;

ClExplosionElement* elementOf(ClListElement* element)
{
    return static_cast<ClExplosionElement*>(element);
}

// Looks for the element by address on the active list, so one waiting in the pool gives false.
bool isActive(const ClListElement* element)
{
    for (const ClListElement* e = ClExplosionManager::smExplosionList.getFirstElement(); e; e = e->mpNext)
    {
        if (e == element)
        {
            return true;
        }
    }
    return false;
}
} // namespace

void ClExplosionObj::tick(float dt)
{
    if (mDone)
    {
        return;
    }
    // The time is tested before it is reduced, so the tick that finds it used up still sends a
    // message. With a duration of 0.05 and a dt of 0.03 the time goes 0.05, 0.02, -0.01; the third
    // tick sets mDone and sends the third message, and the manager recycles the slot on its next
    // tick. A duration of 0 sends one message.
    if (mTimeRemaining <= 0.0f)
    {
        mDone = true;
    }
    else
    {
        mTimeRemaining -= dt;
    }
    ClMsgExplosion msg;
    msg.mpAttacker = mpOwner;
    msg.mPosition = mPos;
    msg.mpAttackRecord = mpAttackRecord;
    if (mpAttackRecord)
    {
        msg.mRadius = mpAttackRecord->mAOERadius;
        msg.mAttackMask = static_cast<int>(mpAttackRecord->mAOEAttackMask);
        msg.mDamage = mpAttackRecord->mAOEDamage;
    }
    msg.mScale = 1.0f;
    msg.mFactionID = ClAI::getFactionID(mpOwner);
    // A receiver may take its own attribute out (deferred): the next is taken first.
    ClAttribute* next = nullptr;
    for (ClAttribute* a = ClExplodeAttribManager::smManager.getFirstAttribute(); a; a = next)
    {
        next = a->mpManagerNextAttrib;
        if (a->mpOwner)
        {
            a->mpOwner->handleMessage(&msg);
        }
    }
}

void ClExplosionManager::initialize()
{
    QzCallLog::record("ClExplosionManager::initialize");
    reset();
    for (int i = 0; i < scMaxExplosions; ++i)
    {
        // In the level's memory: they go with it.
        void* const memory = ClMemory::allocate(sizeof(ClExplosionObj), 16);
        if (!memory)
        {
            ClDevConsole::printf("ClExplosionManager: {rERROR}: no memory for explosion %d\n", i);
            break;
        }
        addToFreePool(new (memory) ClExplosionObj());
    }
}

void ClExplosionManager::reset()
{
    smNumExplosions = 0;
    smExplosionList = ClLinkedList();
    smExplosionPool = ClLinkedList();
    smElapsedTime = 0.0f;
    sElementsUsed = 0;
}

void ClExplosionManager::addToFreePool(ClExplosionObj* explosion)
{
    if (!explosion)
    {
        return;
    }
    if (sElementsUsed >= scMaxExplosions)
    {
        ClDevConsole::printf("ClExplosionManager: {rERROR}: the pool holds %d explosions already\n",
                             scMaxExplosions);
        return;
    }
    ClExplosionElement& element = saElements[sElementsUsed++];
    // A slot may still hold links from before a reset, which drops the lists without touching
    // their elements.
    element.mOnList = 0;
    element.mpNext = nullptr;
    element.mpPrevious = nullptr;
    element.mpExplosionObject = explosion;
    element.mCreationTime = 0.0f;
    smExplosionPool.addAtTail(&element);
}

void ClExplosionManager::tick(float dt)
{
    QzCallLog::record("ClExplosionManager::tick");
    smElapsedTime += dt;
    ClListElement* next = nullptr;
    for (ClListElement* e = smExplosionList.getFirstElement(); e; e = next)
    {
        // Releasing moves the element to the pool and changes its link, so the next active one is
        // read beforehand.
        next = e->mpNext;
        ClExplosionObj* const explosion = elementOf(e)->mpExplosionObject;
        if (explosion->mDone)
        {
            destroyExplosion(elementOf(e));
        }
        else
        {
            explosion->tick(dt);
        }
    }
}

ClExplosionObj* ClExplosionManager::startExplosion(ClAttributeObj* owner, const ClAttackRecord* attackRecord,
                                                   const ClVector3d& position, float duration)
{
    ClExplosionElement* const element = elementOf(smExplosionPool.removeFirstElement());
    if (!element)
    {
        ClDevConsole::printf("ClExplosionManager: {yWARNING}: all %d explosions are in use; none started\n",
                             scMaxExplosions);
        return nullptr;
    }
    // A recycled record still has mDone set; without this fresh value the next tick would release
    // it before it sent anything.
    ClExplosionObj* const explosion = element->mpExplosionObject;
    *explosion = ClExplosionObj();
    explosion->mpOwner = owner;
    explosion->mpAttackRecord = attackRecord;
    explosion->mPos = position;
    explosion->mTimeRemaining = duration;
    element->mCreationTime = smElapsedTime;
    smExplosionList.addAtTail(element);
    ++smNumExplosions;
    return explosion;
}

void ClExplosionManager::destroyExplosion(ClExplosionElement* element)
{
    releaseExplosion(element);
}

void ClExplosionManager::releaseExplosion(ClExplosionElement* element)
{
    // A second release of the same element stops here; otherwise it would be taken from a list it
    // is not on and the count would drop twice.
    if (!element || smExplosionList.getFirstElement() == nullptr || !isActive(element))
    {
        return;
    }
    smExplosionList.removeElement(element);
    smExplosionPool.addAtTail(element);
    --smNumExplosions;
}
