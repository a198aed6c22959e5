/*
 * Keeps script object headers in a fixed array, in the order they registered and without
 * duplicates. resetHumanTriggers walks that array to send its event and, in the same pass, closes
 * the gaps left by objects that are gone.
 */
#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
struct ClCoopData
{
    ClObjHeader* spRegisteredObjects[ClScriptCoopManager::scCapacity];
    int sNumRegisteredObjects;
};
ClCoopData sgData = {};

// A created object's header is uninitialised once its object is freed.
bool isGone(const ClObjHeader* header)
{
    // A header without the dynamic flag counts as present whatever its initialised flag says.
    return !header || (header->hasFlag(ClObjHeader::scDynamic) && !header->hasFlag(ClObjHeader::scInitialized));
}
} // namespace

void ClScriptCoopManager::reset()
{
    QzCallLog::record("ClScriptCoopManager::reset");
    sgData = {};
}

bool ClScriptCoopManager::registerObjForCoopEvents(ClObjHeader* header)
{
    if (!header || sgData.sNumRegisteredObjects >= scCapacity)
    {
        return false;
    }
    for (int i = 0; i < sgData.sNumRegisteredObjects; ++i)
    {
        if (sgData.spRegisteredObjects[i] == header)
        {
            return true;
        }
    }
    sgData.spRegisteredObjects[sgData.sNumRegisteredObjects++] = header;
    return true;
}

void ClScriptCoopManager::resetHumanTriggers()
{
    // A handler may register more: the count is read each time round.
    int kept = 0;
    for (int i = 0; i < sgData.sNumRegisteredObjects; ++i)
    {
        ClObjHeader* header = sgData.spRegisteredObjects[i];
        if (isGone(header))
        {
            continue;
        }
        // kept never passes i, so no unread entry is overwritten. With A, a gone B and C, A stays
        // in slot 0, C moves to slot 1, slot 2 is cleared and the count becomes 2.
        sgData.spRegisteredObjects[kept++] = header;
        ClScript::handleEvent(header, "ResetHumanTriggers");
    }
    for (int i = kept; i < sgData.sNumRegisteredObjects; ++i)
    {
        sgData.spRegisteredObjects[i] = nullptr;
    }
    sgData.sNumRegisteredObjects = kept;
}

int ClScriptCoopManager::getCount()
{
    return sgData.sNumRegisteredObjects;
}

ClObjHeader* ClScriptCoopManager::getRegistered(int index)
{
    return index >= 0 && index < sgData.sNumRegisteredObjects ? sgData.spRegisteredObjects[index] : nullptr;
}
