/*
 * Reads a link record in script memory and sends the event it describes. The getters give neutral
 * defaults when no record is set, and sendEvent combines them: target, one-shot state and spawn id
 * decide whether to send, the delay decides how. The fired mark goes back into the record itself,
 * so it outlasts this object and is seen by other links on the same record.
 */
#include "QzEngine/Game/Msg/ClScriptLink.h"

#include <new>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Services/ClScriptLinkService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

namespace
{
// The spawn point the player entered the level by; 0 without the key.
int currentSpawnId()
{
    static const SYMBOL scSpawnId = QzMakeSymbol("/Game/SpawnId");
    const ClPersistentStore& store = ClPersistentStore::sCurrentStore;
    return *store.getIntData(ClPersistentStore::getIndex(scSpawnId));
}
} // namespace

ClObjHeader* ClScriptLink::getRefObject() const
{
    return mpData ? ClScript::refToHeader(mpData->mRefObject.get()) : nullptr;
}

const char* ClScriptLink::getEventName() const
{
    return mpData ? ClScript::getStringFromId(static_cast<SYMBOL>(mpData->mEventName.get())) : nullptr;
}

ClScriptLink::LINK_ENUMS ClScriptLink::getOneShotState() const
{
    const int32_t state = mpData ? mpData->mOneShotState.get() : 0;
    // Scripts can store other numbers in the record; 7 or -1, for example, counts as LINK_ALWAYS.
    return state == LINK_ONE_SHOT || state == LINK_FIRED ? static_cast<LINK_ENUMS>(state) : LINK_ALWAYS;
}

void ClScriptLink::setOneShotState(LINK_ENUMS state)
{
    if (mpData)
    {
        mpData->mOneShotState = static_cast<int32_t>(state);
    }
}

float ClScriptLink::getDelayTime() const
{
    return mpData ? mpData->mDelayTime.get() : 0.0f;
}

int ClScriptLink::getRespawnID() const
{
    // Without a record the answer is -1, which sendEvent takes as no restriction.
    return mpData ? mpData->mRespawnID.get() : -1;
}

void ClScriptLink::sendEvent()
{
    ClObjHeader* const target = getRefObject();
    const LINK_ENUMS state = getOneShotState();
    if (!target || state == LINK_FIRED)
    {
        return;
    }
    const int respawnId = getRespawnID();
    // Id 0 is a real spawn point; only a negative id switches the test off. A link for spawn 3 is
    // dropped at spawn 2, and since its state is untouched it can still fire later.
    if (respawnId >= 0 && currentSpawnId() != respawnId)
    {
        return;
    }
    const char* name = getEventName();
    if (!name)
    {
        name = "Trigger";
    }
    const float delay = getDelayTime();
    // A zero or negative delay sends at once, further down.
    if (delay > 0.0f)
    {
        ClScriptLinkService* const service = QzConstructService<ClScriptLinkService>(delay, name, target);
        if (!service)
        {
            // Leaving before the state changes keeps a one-shot link unfired, so a later call can
            // try again.
            return;
        }
        service->setObjectToSend(mpObjToSend);
        ClServiceManager::addService(service, nullptr);
        // Marked when the service is queued, not when the delay ends, so a second call during the
        // wait sends nothing.
        if (state == LINK_ONE_SHOT)
        {
            setOneShotState(LINK_FIRED);
        }
        return;
    }
    // Marked before the event: a handler that sends the same link again must
    // not fire a one-shot link twice.
    if (state == LINK_ONE_SHOT)
    {
        setOneShotState(LINK_FIRED);
    }
    // This service lives on the stack and needs no pool slot, because triggerLink runs before it
    // goes out of scope.
    ClScriptLinkService service(name, target);
    service.setObjectToSend(mpObjToSend);
    service.triggerLink();
}
