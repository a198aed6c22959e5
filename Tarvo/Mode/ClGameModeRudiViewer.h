#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The cinematic viewer, picked by name through the mode factory; it needs the
// game's one-time set-up first. Its screens join with the developer tools.
class ClGameModeRudiViewer : public ClGameMode
{
public:
    void getDependencies(const eMode*& modes, unsigned int& count) override;
};
