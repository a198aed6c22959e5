/*
 * Counts how long a character has gone unseen by the game camera and, once the limit is reached,
 * sends "ObjectRemoved" to its spawner and to an optional second object. The service belongs to
 * the character it watches, and it only sends messages: nothing here destroys the character.
 */
#include "Tarvo/GameServices/ClRemoveWhenNotVisibleService.h"

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

ClRemoveWhenNotVisibleService* QzCreateRemoveWhenNotVisibleService(ClCharacterObj* character, float seconds,
                                                                   ClScriptObj* notify)
{
    if (!character)
    {
        return nullptr;
    }
    ClRemoveWhenNotVisibleService* service =
        QzConstructService<ClRemoveWhenNotVisibleService>(character, seconds, notify);
    if (service)
    {
        ClServiceManager::addService(service, character);
    }
    return service;
}

void ClRemoveWhenNotVisibleService::process(float dt)
{
    if (isDone() || !mpCharToWatch)
    {
        return;
    }
    const ClDrawAttrib* draw = static_cast<const ClDrawAttrib*>(mpCharToWatch->findAttribute(eAttribDraw));
    // A character without a draw attribute counts as seen. One visible call resets the timer, so
    // the unseen time must be unbroken.
    if (draw && !draw->isVisible(&ClCameraMgr::getGameCamera()->mCamera, nullptr))
    {
        mTimeNotSeen += dt;
    }
    else
    {
        mTimeNotSeen = 0.0f;
    }
    // With a limit of 3 and steps of 1, the third unseen call in a row goes on to the messages. A
    // limit of 0 passes on the first call, seen or not.
    if (mTimeNotSeen < mTimeBeforeRemove)
    {
        return;
    }
    if (ClScriptObj* spawner = mpCharToWatch->mpSpawner)
    {
        ClMsgObject msg;
        msg.setName("ObjectRemoved");
        msg.setInstigator(mpCharToWatch);
        msg.setReceiver(spawner);
        spawner->handleMessage(&msg);
    }
    if (mpNotifyOnRemove)
    {
        ClMsgGeneric msg;
        msg.setName("ObjectRemoved");
        msg.setReceiver(mpNotifyOnRemove);
        mpNotifyOnRemove->handleMessage(&msg);
    }
    // Finishing here, with the isDone test at the top, keeps the messages from being sent twice.
    setDone(true);
}
