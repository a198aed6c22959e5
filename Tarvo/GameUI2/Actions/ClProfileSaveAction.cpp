/*
 * Hands player 1's profile to the settings save when a mask bit arrives.
 */
#include "Tarvo/GameUI2/Actions/ClProfileSaveAction.h"

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "Tarvo/GameProfile/QzProfileUpdate.h"

int ClProfileSaveAction::trigger(int mask)
{
    if ((unsigned(mask) & mMask) == 0)
    {
        return mask;
    }
    ClPlayer* player = QzPlayerManagement::findPlayer(1u);
    if (player)
    {
        QzProfileUpdate::safeSaveSettings(player->getProfile());
    }
    // The bits are consumed even when no player was found.
    return int(unsigned(mask) & ~mMask);
}
