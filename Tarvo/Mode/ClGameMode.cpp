#include "Tarvo/Mode/ClGameMode.h"

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"

ClGameMode::eMode ClGameMode::sNextMode = ClGameMode::NONE;

void ClGameMode::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = nullptr;
    count = 0;
}

void ClGameMode::setNextMode(eMode mode)
{
    sNextMode = mode;
}

ClGameMode::eMode ClGameMode::getNextMode()
{
    return sNextMode;
}

bool ClGameMode::commonKeyboardHandler()
{
    if (ClDevConsole::isVisible())
    {
        return true;
    }
    return ClClock::isDevSlowed();
}
