/*
 * Adds up dt and messages the owner once the period is reached, then restarts from zero, so one
 * call sends at most one event.
 */
#include "Tarvo/ScriptWrappers/ClTimerEventService.h"

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"

void ClTimerEventService::process(float dt)
{
    mAge += dt;
    if (mAge >= mLifeSpan)
    {
        if (mpOwner)
        {
            ClMsgGeneric msg;
            msg.setName(mpEventName);
            msg.setReceiver(mpOwner);
            mpOwner->handleMessage(&msg);
        }
        mAge = 0.0f;
    }
}
