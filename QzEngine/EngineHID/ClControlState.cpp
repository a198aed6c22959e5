/*
 * Finds the player anew at each call by way of the port's controller, and gives null while no
 * player lookup is registered.
 */
#include "QzEngine/EngineHID/ClControlState.h"

#include "QzEngine/EngineHID/InControllerPlayers.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"

ClPlayer* ClControlState::getPlayer() const
{
    const ClInputController* controller = QzControllerManagement::getController(mPort);
    const InControllerPlayers* players = QzControllerManagement::getPlayers();
    return controller && players ? players->findPlayer(*controller) : nullptr;
}
