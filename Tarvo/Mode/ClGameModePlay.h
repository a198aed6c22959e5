#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The mode in which levels are played: enter loads (or respawns) the level named
// at the head of the persistent store, tick runs one frame of it, exit unloads
// or keeps it. The display frame, the loading console, the HUD's fades and the
// development keys join with their own work.
class ClGameModePlay : public ClGameMode
{
public:
    enum eExitState
    {
        EXIT_STATE_NONE = 0,
        EXIT_STATE_RELOAD = 1,
        EXIT_STATE_RESTART = 2,
        EXIT_STATE_TRANSITION = 3,
        EXIT_STATE_QUIT = 4
    };

    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void initialize() override;
    void enter() override;
    void exit() override;
    bool tick() override;

    // The player chose to try again: the story state returns to the respawn point.
    void respawn();
    void restartLevel() { mExitState = EXIT_STATE_RESTART; }
    bool shouldExit() const;
    eExitState getExitState() const { return mExitState; }

protected:
    bool tickCommon();

private:
    // A story level that did not load: the front end is loaded in its place,
    // with a notice for the player; false when it too cannot be.
    bool loadFrontEndInstead(const char* level);

    eExitState mExitState = EXIT_STATE_NONE;
    bool mbLevelFailed = false;
};
