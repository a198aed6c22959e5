#include "Tarvo/Mode/ClGameModeBoot.h"

#include "Tarvo/Mode/ClGameModeTransition.h"

namespace
{
const ClGameMode::eMode scaDependencies[] = {ClGameMode::TRANSITION};
}

void ClGameModeBoot::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}

void ClGameModeBoot::exit()
{
    ClGameModeTransition::signalProfileChange();
    setNextMode(TRANSITION);
}
