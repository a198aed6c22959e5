#pragma once

class ClPlayer;

// The players of the game.
// They join with the player work; until then there are none and the facade
// records its calls.
class QzPlayerManagement
{
public:
    static void tick(float missionDt, float dt);
    static unsigned int getMaxPlayers();
    static ClPlayer* findPlayer(unsigned int index);
};
