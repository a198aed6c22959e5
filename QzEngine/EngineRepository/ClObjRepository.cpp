/*
 * Keeps live objects in a doubly linked list whose links are stored in the objects themselves, so
 * adding and removing need no allocation or search. Lookups and class walks follow the same links
 * from the head.
 */
#include "QzEngine/EngineRepository/ClObjRepository.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"

namespace
{
ClObject* spObjects = nullptr;
}

void ClObjRepository::reset()
{
    spObjects = nullptr;
}

void ClObjRepository::addObject(ClAttributeObj* o)
{
    o->mpNext = spObjects;
    o->mpPrevious = nullptr;
    if (spObjects)
    {
        spObjects->mpPrevious = o;
    }
    spObjects = o;
    // Runs after linking, so the object can already be found in the list while its attributes are
    // set up.
    o->initializeAttributes();
}

void ClObjRepository::removeObject(ClAttributeObj* o)
{
    if (spObjects == o)
    {
        spObjects = o->mpNext;
    }
    if (o->mpPrevious)
    {
        o->mpPrevious->mpNext = o->mpNext;
    }
    if (o->mpNext)
    {
        o->mpNext->mpPrevious = o->mpPrevious;
    }
    // With its links cleared, a removed object cannot continue a walk: the next step from it ends
    // at null. Fetch the successor before removing.
    o->mpNext = nullptr;
    o->mpPrevious = nullptr;
    o->removeAllAttributesAndServices();
    o->attachToNode(nullptr);
}

ClAttributeObj* ClObjRepository::getObjectByName(unsigned int hash)
{
    for (ClObject* o = spObjects; o; o = o->mpNext)
    {
        if (o->mObjHashName == hash)
        {
            return static_cast<ClAttributeObj*>(o);
        }
    }
    return nullptr;
}

bool ClObjRepository::holdsObject(const ClObject* object)
{
    for (const ClObject* o = spObjects; o && object; o = o->mpNext)
    {
        if (o == object)
        {
            return true;
        }
    }
    return false;
}

ClAttributeObj* ClObjRepository::walkRepository(const ClRTTI* c, ClObject* from)
{
    ClObject* o = from ? from->mpNext : spObjects;
    if (!c)
    {
        return static_cast<ClAttributeObj*>(o);
    }
    for (; o; o = o->mpNext)
    {
        if (o->isKindOf(c))
        {
            return static_cast<ClAttributeObj*>(o);
        }
    }
    return nullptr;
}
