#include "QzEngine/Game/Msg/ClScriptLink.h"

#include "QzEngine/Game/Script/ClScript.h"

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
    return mpData ? mpData->mRespawnID.get() : -1;
}
