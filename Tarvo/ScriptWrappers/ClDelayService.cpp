/*
 * Adds up dt until the life span is reached, then marks itself done before messaging the owner, if
 * any.
 */
#include "Tarvo/ScriptWrappers/ClDelayService.h"

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"

void ClDelayService::process(float dt)
{
    mAge += dt;
    if (mAge >= mLifeSpan)
    {
        setDone(true);
        if (mpOwner)
        {
            ClMsgResume msg;
            msg.setReceiver(mpOwner);
            mpOwner->handleMessage(&msg);
        }
    }
}
