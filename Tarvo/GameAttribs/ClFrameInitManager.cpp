/*
 * Calls the stored function of each registered attribute on its owner with the frame time, then
 * applies the queued list changes.
 */
#include "Tarvo/GameAttribs/ClFrameInitManager.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMachine/Dev/QzCallLog.h"

ClFrameInitManager ClFrameInitManager::smManager;

void ClFrameInitManager::process(float dt)
{
    QzCallLog::record("ClFrameInitManager::process");
    for (ClAttribute* a = mpAttributes; a;)
    {
        // The successor first: a function may remove its own attribute.
        ClAttribute* const next = a->mpManagerNextAttrib;
        const ClFrameInitAttrib* attribute = static_cast<const ClFrameInitAttrib*>(a);
        if (attribute->mpFunc && attribute->mpOwner)
        {
            (attribute->mpOwner->*attribute->mpFunc)(dt);
        }
        a = next;
    }
    // This waits until the walk is over, so that queued changes do not relink the list while it is
    // being followed.
    processQueues();
}

void ClFrameInitManager::reset()
{
    QzCallLog::record("ClFrameInitManager::reset");
    ClAttributeManager::reset();
}
