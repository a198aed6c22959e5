#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"

#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
ClObjHeader* sgaHeaders[ClScriptCoopManager::scCapacity];
int sgCount = 0;
} // namespace

void ClScriptCoopManager::reset()
{
    QzCallLog::record("ClScriptCoopManager::reset");
    sgCount = 0;
}

bool ClScriptCoopManager::registerObjForCoopEvents(ClObjHeader* header)
{
    if (!header)
    {
        return false;
    }
    for (int i = 0; i < sgCount; ++i)
    {
        if (sgaHeaders[i] == header)
        {
            return true;
        }
    }
    if (sgCount >= scCapacity)
    {
        return false;
    }
    sgaHeaders[sgCount++] = header;
    return true;
}

void ClScriptCoopManager::resetHumanTriggers()
{
    for (int i = 0; i < sgCount; ++i)
    {
        ClScript::handleEvent(sgaHeaders[i], "ResetHumanTriggers");
    }
}

int ClScriptCoopManager::getCount()
{
    return sgCount;
}
