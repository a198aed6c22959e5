/*
 * Delivers one script event with an object argument, either directly through triggerLink or from
 * process once the age added up from the time steps reaches the delay.
 */
#include "QzEngine/Game/Services/ClScriptLinkService.h"

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"

ClScriptLinkService::ClScriptLinkService(const char* eventName, ClObjHeader* target)
    : ClScriptLinkService(0.0f, eventName, target)
{
}

ClScriptLinkService::ClScriptLinkService(float delay, const char* eventName, ClObjHeader* target)
    : ClTimerService(scType, delay), mpEventName(eventName), mpTarget(target), mpObjToSend(nullptr)
{
}

void ClScriptLinkService::triggerLink()
{
    if (mpTarget)
    {
        ClScript::handleEvent(mpTarget, mpEventName, 1, ClScriptParam(mpObjToSend));
    }
}

void ClScriptLinkService::process(float dt)
{
    mAge += dt;
    // The event goes out once: the done flag set below makes the manager's tick drop the service.
    if (mAge >= mLifeSpan)
    {
        triggerLink();
        setDone(true);
    }
}
