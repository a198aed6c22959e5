#pragma once
#include "QzEngine/ClEngine.h"

// The engine's console stages.
class ClEngineWii : public ClEngine
{
public:
    void tickIO() override;

protected:
    void initializePlatform() override;
    void initializeBeforeLoadPlatform() override;
    void resetForRespawnPlatform() override;
    void initializeAfterLoadPlatform() override {}
    void terminatePlatform() override {}
    void tickPlatform(float) override {}
};

// Start-up of the engine by the program's entry: constructs the one engine,
// makes it ClEngine::smpEngine and brings it up. Called once, after the machine
// layer is up.
ClEngine* QzStartEngine(const ClEngineInitParameters& parameters);
