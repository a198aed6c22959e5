#include "Tarvo/Mode/ClGameModeProfileCheck.h"

#include "Tarvo/Mode/ClGameModeTransition.h"

namespace
{
const ClGameMode::eMode scaDependencies[] = {ClGameMode::TRANSITION};
}

void ClGameModeProfileCheck::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}

void ClGameModeProfileCheck::exit()
{
    ClGameModeTransition::signalLevelChange("shell", 0);
    setNextMode(TRANSITION);
}
