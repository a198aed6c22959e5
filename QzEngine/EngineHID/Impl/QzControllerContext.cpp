/*
 * Finds the player holding the controller and activates that player's profile, or null if there is
 * no player. Ending sets null and restores no earlier profile, so these brackets must not be
 * nested.
 */
#include "QzEngine/EngineHID/Impl/QzControllerContext.h"

#include "QzEngine/EngineHID/InControllerPlayers.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzMachine/Signals/Translation/Adapters/ClBooleanProfileAdapter.h"

void QzBeginControllerContext(const ClInputController& controller)
{
    const InControllerPlayers* players = QzControllerManagement::getPlayers();
    ClPlayer* player = players ? players->findPlayer(controller) : nullptr;
    ClBooleanProfileAdapter::setActiveProfile(player ? players->getProfile(*player) : nullptr);
}

void QzEndControllerContext()
{
    ClBooleanProfileAdapter::setActiveProfile(nullptr);
}
