#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// One-time set-up of the game: the level facade and the common wad, which stays
// loaded below memory frame 0 for the whole run. Language choice, the loading
// screen and the storage flows join with the start-up work.
class ClGameModeInitialize : public ClGameMode
{
public:
    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void initialize() override;
    void enter() override;
    bool tick() override;
};
