#pragma once
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/Mode/ClGameMode.h"

class ClInputController;

// Binds controller and profile to player 1 in front of the front-end level
// "shell", which runs until a player presses Continue and keeps running under
// Play. With a development start level it binds fixed ports and goes straight on.
class ClGameModeProfileCheck : public ClGameMode
{
public:
    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void initialize() override;
    void enter() override;
    void exit() override;
    bool tick() override;

    bool isInteractive() const { return mInteractive; }
    void onControllerUpdate(const ClControlState& state);

private:
    bool mInteractive = false;
    bool mControllersReady = false;
    bool mProfilesReady = false;
    // The front-end level did not load: the game cannot go on.
    bool mLevelFailed = false;
    ClInputController* mpListenedController = nullptr;
    ClMethodListener<ClControlState, ClGameModeProfileCheck> mStateListener{
        this, &ClGameModeProfileCheck::onControllerUpdate};
};
