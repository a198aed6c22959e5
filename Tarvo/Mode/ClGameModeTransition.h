#pragma once
#include "QzMachine/Signals/Callbacks/ClValidator.h"
#include "Tarvo/Mode/ClGameMode.h"

// The mode between two others, and the way the game asks for a mode change:
// menus, scripts and the storage flows signal here, and Play notices the signal
// in its next frame. A transition plays the movie set for it, if any, with the
// loading console off, then enters its target.
class InFmvSource;
class ClControlState;

// Asks for the movie to be skipped when a human player presses a skip control.
void QzCheckForSkip(const ClControlState& state);

class ClGameModeTransition : public ClGameMode
{
public:
    static constexpr unsigned int scMovieNameSize = 32;

    // The HOME menu asks this mode whether it may open.
    ClGameModeTransition();
    ~ClGameModeTransition() override;
    ClGameModeTransition(const ClGameModeTransition&) = delete;
    ClGameModeTransition& operator=(const ClGameModeTransition&) = delete;

    // Listens to the inactive controllers for the skip controls.
    void initialize() override;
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
    static bool isSkippable();
    static void requestSkip();
    static bool skipRequested() { return mSkipRequested; }
    static const char* getLevelName();
    static const char* getMovieName();

    // Host: back to the start state (tests build the machine anew).
    static void hostReset();

    // The HOME menu may open only while no movie plays.
    bool validateHomeButtonPress();

    // The movie source while a movie plays, else null.
    const InFmvSource* getSource() const { return mpSource; }
    const class ClSubtitleWidget* getSubtitleWidget() const { return mpSubtitleWidget; }

private:
    bool setupFmv();
    bool cleanupFmv();

    InFmvSource* mpSource = nullptr;
    class ClSubtitleWidget* mpSubtitleWidget = nullptr;
    ClMethodValidator<void, ClGameModeTransition> mHBMValidator{this, &ClGameModeTransition::validateHomeButtonPress};
    static char maMovieName[scMovieNameSize];
    static bool sbSkippable;
    static bool mTransitionSignaled;
    static bool mSkipRequested;
    static eMode mTargetMode;
};
