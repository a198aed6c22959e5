/*
 * Watches how far each player's character is from a point and raises script events on the owner as
 * players enter or leave. Both creators go through create and differ only in the object to follow.
 * process refreshes the point, then compares each player's distance with two limits and keeps the
 * outcome as a bit in mInRange.
 */
#include "Tarvo/GameServices/ClPlayerProximityService.h"

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
// The service stores the two event pointers without copying the text, so the strings must outlive
// it.
ClPlayerProximityService* create(const ClVector3d& position, float nearDistance, float farDistance,
                                 const char* enterEvent, const char* exitEvent, ClScriptObj* owner, ClScriptObj* follow)
{
    ClPlayerProximityService* service = QzConstructService<ClPlayerProximityService>(
        position, nearDistance, farDistance, enterEvent, exitEvent, follow);
    if (service)
    {
        ClServiceManager::addService(service, owner);
    }
    return service;
}
} // namespace

ClPlayerProximityService* QzCreatePlayerProximityService(ClVector3d position, float nearDistance, float farDistance,
                                                         const char* enterEvent, const char* exitEvent,
                                                         ClScriptObj* owner)
{
    return create(position, nearDistance, farDistance, enterEvent, exitEvent, owner, nullptr);
}

ClPlayerProximityService* QzCreatePlayerProximityServiceDynamic(ClVector3d position, float nearDistance,
                                                                float farDistance, const char* enterEvent,
                                                                const char* exitEvent, ClScriptObj* owner,
                                                                ClScriptObj* follow)
{
    return create(position, nearDistance, farDistance, enterEvent, exitEvent, owner, follow);
}

void ClPlayerProximityService::process(float)
{
    if (!mActive)
    {
        return;
    }
    // Following replaces the position given at creation, from the first active call on.
    if (mpObjOwner)
    {
        mPosition = mpObjOwner->mLocation.mPosition;
    }
    // Owners are the script objects the creators were given.
    ClObjHeader* header = mpOwner ? static_cast<ClScriptObj*>(mpOwner)->mpObjHeader : nullptr;
    const unsigned int players = QzPlayerManagement::getMaxPlayers();
    // The second bound keeps the shift below within the 32 bits of mInRange. Player numbers start
    // at 1 and bits at 0, so player 1 has bit 0.
    for (unsigned int i = 0; i < players && i < scMaxPlayers; ++i)
    {
        const ClPlayer* player = QzPlayerManagement::findPlayer(i + 1);
        ClCharacterObj* character = player ? ClCharacterObj::dynamicCast(player->getCharacter()) : nullptr;
        if (!character)
        {
            // A player without a character keeps its bit as it was, and no event is raised for it.
            continue;
        }
        const ClVector3d d = character->mLocation.mPosition - mPosition;
        const float distanceSquared = dotProduct3d(d, d);
        const uint32_t bit = 1u << i;
        const char* event = nullptr;
        // Distances are compared squared, which spares a square root. With near 5 and far 8 the
        // limits are 25 and 64: a player at distance 6 gives 36 and changes nothing, so standing
        // near one edge does not make the events alternate.
        if ((mInRange & bit) && distanceSquared > mSquaredDistanceFar)
        {
            mInRange &= ~bit;
            event = mpExitEvent;
        }
        else if (!(mInRange & bit) && distanceSquared < mSquaredDistanceNear)
        {
            // The bits start at zero, so a player already inside at the first call gets an enter
            // event. The bit changes even when there is no header to receive it.
            mInRange |= bit;
            event = mpEnterEvent;
        }
        if (event && header)
        {
            ClScript::handleEvent(header, event, 1, ClScriptParam(character->mpObjHeader));
        }
    }
}
