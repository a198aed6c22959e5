#include "Tarvo/Mode/ClGameModePlatformInit.h"

#include "QzMachine/Console/ClConsole.h"

namespace
{
const ClGameMode::eMode scaBoot[] = {ClGameMode::BOOT};
const ClGameMode::eMode scaProfileCheck[] = {ClGameMode::PROFILE_CHECK};
} // namespace

void ClGameModePlatformInit::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = shouldUseBoot() ? scaBoot : scaProfileCheck;
    count = 1;
}

void ClGameModePlatformInit::enter()
{
    ClConsole::disable();
}

void ClGameModePlatformInit::exit()
{
    ClConsole::enable(1);
    setNextMode(shouldUseBoot() ? BOOT : PROFILE_CHECK);
}
