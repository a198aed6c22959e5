/*
 * Polls the audio layer each step and, once the bank is no longer loading, finishes and sends the
 * owner a resume message.
 */
#include "QzEngine/Game/Services/ClLoadBankService.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"

ClLoadBankService* QzCreateLoadBankService(ClAttributeObj* owner, int bank)
{
    ClLoadBankService* service = QzConstructService<ClLoadBankService>(bank);
    if (service)
    {
        ClServiceManager::addService(service, owner);
    }
    return service;
}

void ClLoadBankService::process(float)
{
    if (isDone() || ClAudio::isBankLoading(mBank))
    {
        return;
    }
    // Set before the message goes out, so a nested call to process returns early.
    setDone(true);
    if (mpOwner)
    {
        ClMsgResume msg;
        msg.setReceiver(mpOwner);
        mpOwner->handleMessage(&msg);
    }
}
