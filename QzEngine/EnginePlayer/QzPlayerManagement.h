#pragma once

class ClInputController;
class ClPlayer;
class InCharacter;

// The one player manager. Before initialize there are no players: every call
// answers 0 or null.
class QzPlayerManagement
{
public:
    // Makes the players once, in permanent memory, and routes the controllers
    // by them; later calls do nothing.
    static void initialize(unsigned int count);
    static void tick(float missionDt, float dt);
    static unsigned int getMaxPlayers();
    // 0 counts as 1; null beyond the last player.
    static ClPlayer* findPlayer(unsigned int index);
    static ClPlayer* findPlayer(const InCharacter& character);
    static ClPlayer* findPlayer(const ClInputController& controller);

    // Host test hook: forgets the manager (its memory goes with the heap).
    static void hostReset();
};
