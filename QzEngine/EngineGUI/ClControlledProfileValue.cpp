/*
 * Reads and writes named int and bool values in a player's profile. The player is looked up on
 * each call rather than kept, and without one a read gives 0 or false and a write does nothing.
 */
#include "QzEngine/EngineGUI/ClControlledProfileValue.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/MachineProfile/InProfile.h"

namespace
{
// An id below 1 means the player who has the focus at the time of the call.
ClPlayer* playerOf(int playerId)
{
    return QzPlayerManagement::findPlayer(playerId < 1 ? QzHudManagement::getFocusPlayerIndex() : unsigned(playerId));
}
} // namespace

template <> int ClControlledProfileValue<int>::get() const
{
    ClPlayer* player = playerOf(mPlayerId);
    return player ? player->getProfile().getInt(mName) : 0;
}

template <> void ClControlledProfileValue<int>::set(const int& value)
{
    if (ClPlayer* player = playerOf(mPlayerId))
    {
        player->getProfile().setInt(mName, value);
    }
}

template <> bool ClControlledProfileValue<bool>::get() const
{
    ClPlayer* player = playerOf(mPlayerId);
    return player && player->getProfile().getBool(mName);
}

template <> void ClControlledProfileValue<bool>::set(const bool& value)
{
    if (ClPlayer* player = playerOf(mPlayerId))
    {
        player->getProfile().setBool(mName, value);
        // Comes after the write, so the new value is already in the profile when the controller is
        // notified.
        player->getController().notifyProfileUpdated();
    }
}
