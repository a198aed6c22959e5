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

    // Something the game cannot go on without (a wad the start-up needs, the
    // level to play): the first failure is kept and the next tick ends the game,
    // so that the program can report it and end with an error.
    static void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The same for the wad the last load failed on, naming its file.
    static void failWad();
    // Why the last wad load failed, naming its file, in one line.
    static void describeWadFailure(char* out, unsigned int size);
    // The failure's one line; "" while there is none.
    static const char* getFailure() { return smaFailure; }

    // Host: forgets the current mode and any failure (tests build the machine anew).
    static void hostReset()
    {
        smpGameMode = nullptr;
        smaFailure[0] = '\0';
    }
    // Host: the current mode exits and the given one is entered, as when a tick
    // finishes (tests start at a later mode).
    static void hostSwitchMode(ClGameMode::eMode mode);

private:
    static void enterMode(ClGameMode::eMode mode);

    static ClGameMode* smpGameMode;
    static constexpr unsigned int scFailureSize = 512;
    static char smaFailure[scFailureSize];
};
