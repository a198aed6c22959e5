#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The mode between two others, and the way the game asks for a mode change:
// menus, scripts and the storage flows signal here, and Play notices the signal
// in its next frame. The movie of a transition joins with the movie work; until
// then a transition ends at once and enters its target.
class ClGameModeTransition : public ClGameMode
{
public:
    static constexpr unsigned int scMovieNameSize = 32;

    void enter() override;
    void exit() override;
    bool tick() override;

    // Stores the first 63 characters of the name at the head of the current
    // persistent store and the spawn point; always true.
    static bool signalLevelChange(const char* level, char spawnId);
    static void signalBootRequest();
    static void signalProfileChange();
    static void signalQuit();
    static void setMovie(const char* name, bool skippable);
    static void setSpawnId(char id);
    static bool transitionSignaled();
    static void clearTransitions();
    static void requestSkip();
    static const char* getLevelName();
    static const char* getMovieName();

    // Host: back to the start state (tests build the machine anew).
    static void hostReset();

private:
    static char maMovieName[scMovieNameSize];
    static bool sbSkippable;
    static bool mTransitionSignaled;
    static bool mSkipRequested;
    static eMode mTargetMode;
};
