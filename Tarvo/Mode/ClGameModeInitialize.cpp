#include "Tarvo/Mode/ClGameModeInitialize.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/Level/ClLevel.h"

namespace
{
const ClGameMode::eMode scaDependencies[] = {ClGameMode::PLATFORM_INIT};
}

void ClGameModeInitialize::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}

void ClGameModeInitialize::initialize()
{
    ClClock::reset();
    ClLevel::initialize();
    QzCheats::initialize();
}

void ClGameModeInitialize::enter()
{
    QzAssetRepository::setLocales("us;na;ww");
    if (!QzAssetRepository::loadWad("Common"))
    {
        // The game goes on without the common data: its tables keep their defaults.
        ClDevConsole::printf("ClGameModeInitialize: {rERROR}: the wad {gCommon} did not load\n");
    }
    ClMemory::setFrame(0);
    ClMemory::setFrame(1);
}

bool ClGameModeInitialize::tick()
{
    setNextMode(PLATFORM_INIT);
    return true;
}
