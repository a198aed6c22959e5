#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The one game object: owns the current mode and runs one frame per tick.
class ClGame
{
public:
    // Chooses, builds and enters the first mode.
    static void initialize(const char* request);
    static ClGameMode::eMode getPlayMode(const char* request);
    // One frame; true once no mode is left (the program ends).
    static bool tick();

    static ClGameMode* getGameMode() { return smpGameMode; }
    // Host: forgets the current mode (tests build the machine anew).
    static void hostReset() { smpGameMode = nullptr; }
    // Host: the current mode exits and the given one is entered, as when a tick
    // finishes (tests start at a later mode).
    static void hostSwitchMode(ClGameMode::eMode mode);

private:
    static void enterMode(ClGameMode::eMode mode);

    static ClGameMode* smpGameMode;
};
