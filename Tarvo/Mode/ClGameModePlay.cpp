/*
 * Runs a level from load to unload: enter brings it up, tick draws and advances one frame at a
 * time, and exit tears it down and names the next mode. mExitState ties these together: enter
 * clears it, restartLevel or a signalled transition sets it, shouldExit turns it into the end of
 * the loop, and exit reads it to decide what to unload and where to go. The loading console is the
 * other shared switch: exit turns it on, and enter loads only when it finds it on.
 */
#include "Tarvo/Mode/ClGameModePlay.h"

#include "Tarvo/GameUI2/QzGameHudControl.h"

#include "Tarvo/ClGame.h"

#include <initializer_list>
#include <strings.h>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "Tarvo/GameHID/QzDeviceEventHandler.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Clock/ClDevClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "Tarvo/GameConsole/ClGameConsole.h"
#include "Tarvo/GameConsole/QzLeafTransition.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace
{
const char scFrontEndLevel[] = "shell";
// "This part of the game could not be loaded" on the front end.
const char scLevelFailedText[] = "XE_55";

const ClGameMode::eMode scaDependencies[] = {ClGameMode::INITIALIZE, ClGameMode::PROFILE_CHECK, ClGameMode::TRANSITION};

// Writes one health value to the four characters' entries of the given store. A key without an
// index or without integer data is skipped, and the others are still written. Watchers are
// triggered only after the value is in place.
void copyHealth(ClPersistentStore& store, int health)
{
    for (const char* key :
         {"/Player/Brenna/Health", "/Player/Tavik/Health", "/Player/Orrin/Health", "/Player/NettleWisp/Health"})
    {
        const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
        if (int* data = index >= 0 ? store.getIntData(index) : nullptr)
        {
            *data = health;
            ClPersistentStore::triggerWatchers(index);
        }
    }
}
} // namespace

bool ClGameModePlay::loadFrontEndInstead(const char* level)
{
    // Gives up at once without a level name, or when the front end is itself the level that failed
    // and so cannot stand in for it. The comparison ignores case, so "Shell" counts as "shell".
    if (!level || strcasecmp(level, scFrontEndLevel) == 0)
    {
        return false;
    }
    char reason[512];
    ClGame::describeWadFailure(reason, sizeof(reason));
    ClDevConsole::printf("ClGameModePlay: {rERROR}: the level {g%s} cannot be played: %s; back to the front end\n",
                         level, reason);
    // The second load starts afresh: files and shaders are reset, as exit does after unloading,
    // and preLoad runs again.
    ClFile::reset();
    ClShaderSystem::Reset();
    ClLevel::preLoad();
    if (!ClLevel::load(scFrontEndLevel, false))
    {
        return false;
    }
    mbLevelFailed = true;
    return true;
}

void ClGameModePlay::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    // Must match the length of scaDependencies, which the caller cannot tell from the pointer.
    count = 3;
}

void ClGameModePlay::initialize()
{
    // Only a starting value: each branch of the switch in exit replaces it.
    setNextMode(INITIALIZE);
}

void ClGameModePlay::enter()
{
    mExitState = EXIT_STATE_NONE;
    // With the loading console off, the level that runs is kept as it is.
    if (!ClConsole::isEnabled())
    {
        // The profile check arrives this way: it disables the console over a running "shell" and
        // then names Play as the next mode.
        return;
    }
    ClLevel::preLoad();
    const char* level = ClGameModeTransition::getLevelName();
    // After EXIT_STATE_RESTART the level was not unloaded, so it is found here and only respawned.
    // After EXIT_STATE_RELOAD exit has unloaded it, and it goes through the load below.
    if (ClLevel::isLoaded(level))
    {
        ClLevel::respawn();
    }
    else if (!ClLevel::load(level, false) && !loadFrontEndInstead(level))
    {
        // Without even the front end the game ends through Transition, and the
        // program with an error.
        ClGame::failWad();
        ClGameModeTransition::signalQuit();
        ClConsole::disable();
        return;
    }
    ClConsole::disable();
    ClLevel::postLoad();
    if (mbLevelFailed)
    {
        QzLoadGameManagement::showNotice(scLevelFailedText);
        mbLevelFailed = false;
    }
    ClMemory::lock();
    QzLeafTransition::setState(QzLeafTransition::INIT);
    QzLeafTransition::resetTransition();
    ClFile::enableLoadThrottle(true);
    ClLevel::start();
}

bool ClGameModePlay::tick()
{
    ClDisplay::begin();
    ClDisplay::flip();
    ClDevFont::tick(ClClock::getPhysicalDeltaSec());
    ClGameMode::commonKeyboardHandler();
    // The game stands still while the development console is shown.
    bool finished = false;
    // With the development console up, finished stays false, so the mode cannot end before the
    // console is closed, even with an exit state set.
    if (ClDevConsole::isVisible())
    {
        ClDevConsole::tick(ClClock::getPhysicalDeltaSec(), false);
        ClDevConsole::draw();
    }
    else
    {
        ClTargeting::resetDebugCounters(false);
        finished = tickCommon();
    }
    QzDeviceEventHandler::tick();
    ClDisplay::end();
    return finished;
}

bool ClGameModePlay::tickCommon()
{
    const float dt = ClClock::getDeltaSec();
    const float missionDt = ClClock::getMissionDeltaSec();
    if (ClGameModeTransition::transitionSignaled())
    {
        // One fade per exit: asked again every frame it would fill the fade's queue.
        if (mExitState != EXIT_STATE_TRANSITION)
        {
            QzGameHudControl::onLevelExitRequest(this);
        }
        mExitState = EXIT_STATE_TRANSITION;
    }
    // Tested before the level's tick: on the last frame the level is still drawn but no longer
    // advanced.
    const bool finished = shouldExit();
    if (!finished)
    {
        // The HUD asks the player, or respawns at once without its dialog.
        if (ClLevel::needToRespawn())
        {
            QzGameHudControl::onRespawnRequest(this);
        }
        ClLevel::tick(dt, missionDt);
        ClDevClock::tick();
    }
    if (ClWorld::isVisible())
    {
        ClLevel::draw3d(dt);
    }
    ClLevel::draw2d(dt);
    return finished;
}

bool ClGameModePlay::shouldExit() const
{
    switch (mExitState)
    {
    case EXIT_STATE_NONE:
        return false;
    case EXIT_STATE_TRANSITION:
    {
        // The world goes once the fade has hidden it. A level without a fade,
        // or whose fade lost its request (a full queue, a storage flow
        // clearing it), would never hide it: that level is left at once.
        const ClFadeWidget* fade = QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName());
        // While the fade runs, the world is visible and isFadingToOpaque is true, so play goes on.
        // Once the world is hidden, the first test alone ends the level.
        return !ClWorld::isVisible() || !fade || !fade->isFadingToOpaque();
    }
    default:
        // Reload, restart and quit wait for no fade.
        return true;
    }
}

void ClGameModePlay::exit()
{
    ClDisplay::flush();
    QzLeafTransition::setState(QzLeafTransition::INIT);
    QzLeafTransition::resetTransition();
    QzHudManagement::terminate(QzHudManagement::eManager0);
    ClGameConsole::resetAnimation();
    ClConsole::enable(1);
    ClAudio::reset();
    // A restart keeps the level, its files, its shaders and the memory lock, because enter will
    // only respawn what is there.
    if (mExitState != EXIT_STATE_RESTART)
    {
        ClLevel::unload(false);
        ClFile::reset();
        ClMemory::unlock();
        ClShaderSystem::Reset();
    }
    switch (mExitState)
    {
    case EXIT_STATE_TRANSITION:
        setNextMode(TRANSITION);
        break;
    case EXIT_STATE_QUIT:
        setNextMode(NONE);
        break;
    default:
        setNextMode(PLAY);
        break;
    }
    // Freeze and slow-motion requests left by the level must not carry over into the next mode's
    // clock.
    ClClock::clearFreezeRequests();
    ClClock::clearSlowRequests();
    ClFile::enableLoadThrottle(false);
    ClDisplay::capTo30FPS(false);
}

void ClGameModePlay::respawn()
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Player/MaxHealth"));
    const int* maxHealth = index >= 0 ? ClPersistentStore::sRespawnStore.getIntData(index) : nullptr;
    // The respawn store is filled before it is copied, so the restored health reaches the current
    // store too. With a MaxHealth of 120 all four characters get 120; without that entry they get
    // 0.
    copyHealth(ClPersistentStore::sRespawnStore, maxHealth ? *maxHealth : 0);
    ClPersistentStore::sCurrentStore.copy(ClPersistentStore::sRespawnStore);
    restartLevel();
}
