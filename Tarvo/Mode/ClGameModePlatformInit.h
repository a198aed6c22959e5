#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The console's start-up notice screens, drawn with the loading console off;
// they join with the start-up work, and until then the mode hands over to Boot
// at once.
class ClGameModePlatformInit : public ClGameMode
{
public:
    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void enter() override;
    void exit() override;
    static bool shouldUseBoot() { return true; }
};
