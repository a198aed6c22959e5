#pragma once
#include <cstdint>

#include "QzMachine/Signals/Callbacks/ClListener.h"

struct ClEngineInitParameters
{
    uint32_t mPlayerCount;
    uint32_t mStringCollectionCount;
};

// Brings the engine's subsystems up in their fixed order, resets them around
// level loads and respawns, and advances them every frame. The console-dependent
// steps are the platform stages of the derived engine.
class ClEngine
{
public:
    virtual void initialize(const ClEngineInitParameters& parameters);
    virtual void resetDisplay();
    virtual void initializeBeforeLoad(bool flag);
    virtual void resetForRespawn();
    virtual void initializeAfterLoad(bool flag, bool disableCinematics);
    virtual void terminate();
    virtual void tick(float dt);
    // Keeps input, sound and files alive; every long wait calls it.
    virtual void tickIO() = 0;
    // What a load does while it waits for the disc: the machine's I/O tick, then
    // the engine's when there is one.
    static void tickLoadIO();

    // The one engine.
    static ClEngine* smpEngine;
    // Handed to the console thread, which draws the HUD through it while the
    // main thread is busy.
    static ClFunctionListener<float> smConsoleDrawHudCallback;
    static void drawHudCallback(const float& dt);

protected:
    virtual void initializePlatform() = 0;
    virtual void initializeBeforeLoadPlatform() = 0;
    virtual void resetForRespawnPlatform() = 0;
    virtual void initializeAfterLoadPlatform() = 0;
    virtual void terminatePlatform() = 0;
    virtual void tickPlatform(float dt) = 0;

    ~ClEngine() = default;
};
