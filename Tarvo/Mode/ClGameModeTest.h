#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The test mode, chosen with the development variable "MODE" set to "test": a
// grey screen over which the machine and the engine keep their I/O running.
// It never finishes.
class ClGameModeTest : public ClGameMode
{
public:
    void enter() override;
    bool tick() override;
};
