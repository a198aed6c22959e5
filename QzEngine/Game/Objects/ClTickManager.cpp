#include "QzEngine/Game/Objects/ClTickManager.h"

#include <new>

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

ClTickManager ClTickManager::smManager;

ClTickManager::ClTickManager(const char* name) : ClAttributeManager(eAttribTick), ClAttributePool<ClTickAttrib>(name)
{
    ClTickAttrib::setNumPhases(scNumPhases);
    reset();
}

void ClTickManager::addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred)
{
    // An attribute that already belongs to an object is ignored by the base;
    // linking it into the phase lists again would make them circular.
    const bool added = !deferred && !attribute->mpOwner;
    ClAttributeManager::addAttribute(attribute, owner, deferred);
    if (!added)
    {
        return;
    }
    ClTickAttrib* const a = static_cast<ClTickAttrib*>(attribute);
    for (int p = 0; p < scNumPhases; ++p)
    {
        if (a->mapTickFunc[p])
        {
            a->mapNextAttrib[p] = mapAttribHead[p];
            mapAttribHead[p] = a;
        }
    }
}

void ClTickManager::removeAttribute(ClAttribute* attribute, bool deferred)
{
    ClAttributeManager::removeAttribute(attribute, deferred);
    if (deferred)
    {
        return;
    }
    ClTickAttrib* const a = static_cast<ClTickAttrib*>(attribute);
    for (int p = 0; p < scNumPhases; ++p)
    {
        if (!a->mapTickFunc[p])
        {
            continue;
        }
        for (ClTickAttrib** link = &mapAttribHead[p]; *link; link = &(*link)->mapNextAttrib[p])
        {
            if (*link == a)
            {
                if (mpNextAttrib[p] == a)
                {
                    mpNextAttrib[p] = a->mapNextAttrib[p];
                }
                *link = a->mapNextAttrib[p];
                break;
            }
        }
        a->mapNextAttrib[p] = nullptr;
    }
}

void ClTickManager::reset()
{
    ClAttributeManager::reset();
    for (int p = 0; p < scNumPhases; ++p)
    {
        mapAttribHead[p] = nullptr;
        mpNextAttrib[p] = nullptr;
    }
}

void ClTickManager::process(float dt)
{
    for (int p = 0; p < scNumPhases; ++p)
    {
        ClTickAttrib* a = mapAttribHead[p];
        while (a)
        {
            // Taken before the call, so the function may remove its own
            // attribute or, through the cursor, the next one.
            mpNextAttrib[p] = a->mapNextAttrib[p];
            ClAttributeObj* const owner = a->mpOwner;
            const ClTickFunc func = a->mapTickFunc[p];
            // An attribute its owner has let go of (after removeAll) has no one
            // to call.
            if (owner && func)
            {
                (owner->*func)(dt);
            }
            a = mpNextAttrib[p];
        }
        mpNextAttrib[p] = nullptr;
    }
    processQueues();
    returnPendingToPool();
}
