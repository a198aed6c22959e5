#pragma once

class ClInputController;
class ClPlayer;
class InProfile;

// What the controller layer asks of the players: who holds a port, whether that
// player is active (human, with a playable character and a connected device) and
// the player's profile. The player management installs itself
// (QzControllerManagement::setPlayers); until then no port has a player.
class InControllerPlayers
{
public:
    virtual ClPlayer* findPlayer(const ClInputController& controller) const = 0;
    virtual bool isActive(const ClPlayer& player) const = 0;
    virtual const InProfile* getProfile(const ClPlayer& player) const = 0;

protected:
    ~InControllerPlayers() = default;
};
