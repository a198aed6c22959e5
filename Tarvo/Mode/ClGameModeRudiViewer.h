#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The cinematic viewer (viewer name "rudi"): runs the game's one-time set-up
// once, then loads the cinematic level the development variable "RUDI" names
// and plays it, paused at the start. It never finishes.
class ClGameModeRudiViewer : public ClGameMode
{
public:
    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void enter() override;
    bool tick() override;

    // The cinematic's time step this frame: the game delta, at most 1/30
    // second with "CAP_30FPS", and 0 while paused.
    static float getCinematicDelta(float gameDelta);
    static bool isInitialized();
    static bool isPaused();
    static void setPaused(bool paused);
    // Host: forgets the one-time set-up (tests build the machine anew).
    static void hostReset();
};
