/*
 * Picks the first mode from the development settings and the request, has QzModeFactory build the
 * modes, then runs frames: the machine, the current mode and the engine, in that order. When a
 * mode reports that it has finished, it is exited and the next mode's object takes its place. The
 * failure text doubles as the stop signal, since tick does no work once it is non-empty.
 * initialize has to come before the first tick, because tick ends at once without a mode.
 */
#include "Tarvo/ClGame.h"

#include <cstdarg>
#include <cstdio>
#include <strings.h>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/Mode/QzModeFactory.h"

ClGameMode* ClGame::smpGameMode = nullptr;
char ClGame::smaFailure[ClGame::scFailureSize] = {};

void ClGame::fail(const char* format, ...)
{
    // A non-empty text means a failure is already held, so a follow-up failure cannot hide the
    // first cause.
    if (smaFailure[0])
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(smaFailure, sizeof(smaFailure), format, arguments);
    va_end(arguments);
}

void ClGame::describeWadFailure(char* out, unsigned int size)
{
    const char* name = QzAssetRepository::getFailedWadName();
    const char* path = QzAssetRepository::getFailedWadPath();
    // The cases run from the least known to the best known and then to the fallback: no name, a
    // file missing from a wad, a file that did not load, and last a wad found in none of the
    // locale folders.
    if (!*name)
    {
        std::snprintf(out, size, "a level without a name was to be loaded");
        return;
    }
    const char* missing = QzAssetRepository::getMissingFile();
    if (*missing)
    {
        std::snprintf(out, size, "%s is not on the disc (the wad %s needs it): the disc is damaged or incomplete",
                      missing, name);
        return;
    }
    if (*path)
    {
        std::snprintf(out, size, "%s did not load (the wad %s): the disc is damaged or incomplete", path, name);
        return;
    }
    char locales[QzAssetRepository::scPathSize];
    QzAssetRepository::getLocales(locales, sizeof(locales));
    std::snprintf(out, size, "the wad %s is not on the disc (no Wads/%s.zwd, .wad or .lst in the folders %s)", name,
                  name, locales);
}

void ClGame::failWad()
{
    char reason[scFailureSize];
    describeWadFailure(reason, sizeof(reason));
    // The reason is passed through "%s" because a percent sign in a file name would otherwise be
    // read as a format.
    fail("%s", reason);
}

ClGameMode::eMode ClGame::getPlayMode(const char* request)
{
    const char* mode = static_cast<const char*>(ClDevConfiguration::get("MODE"));
    if (mode && strcasecmp(mode, "test") == 0)
    {
        return ClGameMode::TEST;
    }
    if (QzModeFactory::setViewerMode(request))
    {
        return ClGameMode::VIEWER;
    }
    // The VIEWER setting counts only when the request names no viewer mode.
    const char* viewer = static_cast<const char*>(ClDevConfiguration::get("VIEWER"));
    if (QzModeFactory::setViewerMode(viewer ? viewer : ""))
    {
        return ClGameMode::VIEWER;
    }
    return ClGameMode::PLAY;
}

void ClGame::initialize(const char* request)
{
    ClGameMode::setNextMode(getPlayMode(request));
    ClMemory::setFrame(0);
    QzModeFactory::initializeGameMode(ClGameMode::getNextMode());
    // Every mode the game will ever enter exists by now.
    ClMemory::permanentLock();
    smpGameMode = QzModeFactory::getGameMode(ClGameMode::getNextMode());
    if (smpGameMode)
    {
        smpGameMode->enter();
    }
}

bool ClGame::tick()
{
    if (!smpGameMode || smaFailure[0])
    {
        return true;
    }
    ClMachine::tick();
    const bool finished = smpGameMode->tick();
    // The delta is read after the mode's tick.
    ClEngine::smpEngine->tick(ClClock::getDeltaSec());
    if (finished)
    {
        smpGameMode->exit();
        // The next mode is read after exit, so a mode may still choose its successor while
        // exiting.
        enterMode(ClGameMode::getNextMode());
    }
    return false;
}

void ClGame::enterMode(ClGameMode::eMode mode)
{
    // A null mode is stored too: this tick still returns false, and the following one returns
    // true.
    smpGameMode = QzModeFactory::getGameMode(mode);
    if (smpGameMode)
    {
        QzHudManagement::unlockUI();
        smpGameMode->enter();
    }
}

void ClGame::hostSwitchMode(ClGameMode::eMode mode)
{
    if (smpGameMode)
    {
        smpGameMode->exit();
    }
    enterMode(mode);
}
