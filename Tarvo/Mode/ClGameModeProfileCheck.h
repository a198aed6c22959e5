#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// Binds controller and profile to player 1 in front of the front-end level. The
// interactive front end joins with the start-up work; until then the mode asks
// straight away for the front-end level "shell", which Play then loads.
class ClGameModeProfileCheck : public ClGameMode
{
public:
    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void exit() override;
};
