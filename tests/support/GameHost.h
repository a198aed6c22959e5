#pragma once
#include "Tarvo/AI/ClAiConstants.h"
// Starting and stopping the game more than once in one process, as tests and
// benchmarks do: the host state a game keeps between runs.
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/VI/VI.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/FMV/ClFmvSource_WII.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Platform/ClEngineWii.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "Tarvo/Mode/QzModeFactory.h"

// Before a game starts: what the last one left in the player, controller,
// store, mode and display singletons, and the storage flows (the storage
// manager drops their result listener when a game stops: without it a flow's
// first request is never answered).
inline void QzResetGameHost()
{
    QzPlayerManagement::hostReset();
    QzControllerManagement::hostReset();
    ClPersistentStore::hostReset();
    QzModeFactory::hostReset();
    ClGameModeTransition::hostReset();
    ClGame::hostReset();
    ClDisplay::hostReset();
    QzLoadGameManagement::hostReset();
}

// After a game: the level and the start-up's wads (they stay loaded for the
// run, and a run may stop inside the strap screens) unloaded, the machine's
// threads and devices stopped, manual time off.
inline void QzStopGame()
{
    ClConsole::disable();
    // A viewer's figure stays registered: it goes while its memory is still there.
    ClDrawManager::smManager.reset();
    ClLevel::unload(true);
    // The viewers' world and objects belong to no level.
    ClWorld::terminate();
    ClObjRepository::reset();
    // The character viewer's animation ids live in the game's memory.
    ClAiConstants::staticTerminate();
    // The HUD's dialogs live in the game's memory too: they go while it is there.
    QzHudManagement::terminate(QzHudManagement::eManager0);
    QzHudManagement::terminate(QzHudManagement::eManager1);
    for (const char* wad : {"Common", "ConsoleAssets_US", "STRAP_US", "STRAP_US_WIDE"})
    {
        QzAssetRepository::unloadWad(wad);
    }
    // The engine's other systems go with the game too.
    if (ClEngine::smpEngine)
    {
        ClEngine::smpEngine->terminate();
    }
    ClEngine::smpEngine = nullptr;
    // The world viewer reads the configuration table outside any wad.
    ClDB::unload(QzMakeSymbol("ConfigDB"));
    // The modes are dropped without their destructors: their HOME-menu
    // validators (and a movie source's) go while their memory is still there.
    ClPlatform_WII::mHBMValidators.clear();
    ClFmvSource_WII::hostReset();
    QzModeFactory::hostReset();
    ClGame::hostReset();
    QzPlayerManagement::hostReset();
    QzControllerManagement::hostReset();
    ClPersistentStore::hostReset();
    InInputDeviceManager::instance().terminate();
    // A request left queued would tick into the next game's memory.
    ClStorageManager_WII::instance()->hostReset();
    ClFrameTextures::hostReset();
    ClFile::hostShutdown();
    ClFile::hostSetLoadsSettle(false);
    WPADHostReset();
    VIHostReset();
    OSHostSetManualTime(false);
}
