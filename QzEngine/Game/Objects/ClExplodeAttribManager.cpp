/*
 * Keeps the list of explosion listeners through the base manager, running an attribute's init and
 * release only when the change is not deferred.
 */
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"

#include "QzEngine/Game/Objects/ClExplodeAttrib.h"

ClExplodeAttribManager ClExplodeAttribManager::smManager;

void ClExplodeAttribManager::addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred)
{
    ClAttributeManager::addAttribute(attribute, owner, deferred);
    if (!deferred)
        static_cast<ClExplodeAttrib*>(attribute)->init();
}

void ClExplodeAttribManager::removeAttribute(ClAttribute* attribute, bool deferred)
{
    // Without an owner there is no object to take it from.
    if (!attribute->mpOwner)
        return;
    if (!deferred)
        static_cast<ClExplodeAttrib*>(attribute)->release();
    ClAttributeManager::removeAttribute(attribute, deferred);
}
