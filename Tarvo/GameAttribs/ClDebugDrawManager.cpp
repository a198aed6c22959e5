/*
 * Walks the registered attributes and calls the stored member function of each on its owner,
 * skipping one that lacks a function or an owner.
 */
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"

ClDebugDrawManager ClDebugDrawManager::smManager;

void ClDebugDrawManager::process(const ClCamera& camera)
{
    for (ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
    {
        const ClDebugDrawAttrib* attribute = static_cast<const ClDebugDrawAttrib*>(a);
        if (attribute->mpFunc && attribute->mpOwner)
        {
            (attribute->mpOwner->*attribute->mpFunc)(camera);
        }
    }
}
