/*
 * Holds the game in front of the front-end level until player 1 has a controller and a profile,
 * then chooses the next mode. Two ready flags decide when tick finishes: Continue, reported
 * through a control listener, sets the first, and the profile flag is set by initialize, by the
 * same button or by the focus check. The two lock flags choose between fixed bindings made in
 * initialize and bindings made when the button is pressed. A development start level makes the
 * mode non-interactive, so nothing is loaded or drawn and exit goes straight to Transition.
 */
#include "Tarvo/Mode/ClGameModeProfileCheck.h"

#include "Tarvo/ClGame.h"

#include "HostSdk/VI/VI.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/MachineProfile/InProfileManager.h"
#include "Tarvo/GameHID/QzDeviceEventHandler.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace
{
const ClGameMode::eMode scaDependencies[] = {ClGameMode::TRANSITION};
const char scFrontEndLevel[] = "shell";
constexpr SYMBOL scContinue = QzMakeSymbol("HUD_CONTINUE");

// Controllers and profiles are bound to fixed ports and slots on this console.
bool sControllersLocked = true;
bool sProfilesLocked = true;

// The development start level, or null.
const char* startLevel()
{
    // A LEVEL entry that is present but empty counts as no start level.
    const char* level = static_cast<const char*>(ClDevConfiguration::get("LEVEL"));
    return level && *level ? level : nullptr;
}

InProfile* profile(unsigned int index)
{
    // Null when there is no profile manager, so the player is then given no profile.
    InProfileManager* profiles = InProfileManager::instance();
    return profiles ? profiles->getProfile(index) : nullptr;
}

bool initProfile(unsigned int)
{
    return true;
}

// Stands in for a profile: holding the system focus is enough for tick to set mProfilesReady.
bool checkProfile()
{
    return ClMachine::hasSystemFocus();
}
} // namespace

void ClGameModeProfileCheck::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}

void ClGameModeProfileCheck::initialize()
{
    ClPlayer* players[] = {QzPlayerManagement::findPlayer(1), QzPlayerManagement::findPlayer(2)};
    // A start level forces the lock, since nobody will press a button to choose a port. Index 0
    // goes to player 1 and index 1 to player 2; a player that does not exist is passed over.
    if (sControllersLocked || startLevel())
    {
        for (unsigned int i = 0; i < 2; ++i)
        {
            if (players[i])
            {
                players[i]->setController(QzControllerManagement::getController(i));
            }
        }
        sControllersLocked = true;
    }
    if (sProfilesLocked || startLevel())
    {
        for (unsigned int i = 0; i < 2; ++i)
        {
            if (players[i])
            {
                players[i]->setProfile(profile(i));
            }
        }
        sProfilesLocked = true;
        mProfilesReady = true;
    }
}

void ClGameModeProfileCheck::enter()
{
    ClPlayer* players[] = {QzPlayerManagement::findPlayer(1), QzPlayerManagement::findPlayer(2)};
    if (players[0])
    {
        players[0]->setHuman(true);
    }
    // Player 2 may hold the second controller from initialize but is still not marked as human.
    if (players[1])
    {
        players[1]->setHuman(false);
    }
    // With a start level no button press is needed, so this half of the test in tick is already
    // met.
    mControllersReady = startLevel() != nullptr;
    mInteractive = !startLevel() || !sProfilesLocked;
    mLevelFailed = false;
    // exit tests the same flag, so what is skipped here is not undone there either.
    if (!mInteractive)
    {
        return;
    }
    QzGameHudControl::onProfileCheckEnter();
    for (ClPlayer* player : players)
    {
        if (player && !sControllersLocked)
        {
            player->setController(nullptr);
        }
        if (player && !sProfilesLocked)
        {
            player->setProfile(nullptr);
        }
    }
    if (!sProfilesLocked)
    {
        mProfilesReady = false;
    }

    QzDeviceEventHandler::reset();
    ClLevel::preLoad();
    if (ClLevel::isLoaded(scFrontEndLevel))
    {
        ClLevel::respawn();
    }
    else if (!ClLevel::load(scFrontEndLevel, false))
    {
        // Nothing to wait in front of and nothing a menu could start: the game ends.
        ClDevConsole::printf("ClGameModeProfileCheck: {rERROR}: the front-end level {g%s} did not load; quitting\n",
                             scFrontEndLevel);
        // mLevelFailed makes the next tick finish at once, and exit then asks for the game to
        // quit.
        ClGame::failWad();
        mLevelFailed = true;
        return;
    }
    // Play's enter takes a disabled console as the sign to keep the running level, so it must
    // still be off when this mode ends.
    ClConsole::disable();
    ClLevel::postLoad();
    ClLevel::start();

    if (sControllersLocked)
    {
        // With locked controllers only player 1's own controller can continue; otherwise any
        // inactive one can. The pointer is kept so that exit removes the listener from the same
        // controller it was added to.
        mpListenedController = players[0] ? &players[0]->getController() : nullptr;
        if (mpListenedController)
        {
            mpListenedController->addControlListener(mStateListener);
        }
    }
    else
    {
        QzControllerManagement::addInactiveControllerListener(mStateListener);
    }
    VIEnableDimming(false);
}

// Runs for each reported control state and ignores those without Continue. With unlocked
// controllers the port that pressed becomes player 1's: Continue on port 2 binds controller 2 and,
// if no profile is ready yet, profile 2.
void ClGameModeProfileCheck::onControllerUpdate(const ClControlState& state)
{
    if (!state.getBooleanValue(scContinue))
    {
        return;
    }
    ClPlayer* player = QzPlayerManagement::findPlayer(1);
    if (!sControllersLocked && player)
    {
        player->setController(QzControllerManagement::getController(state.mPort));
    }
    mControllersReady = true;
    if (!mProfilesReady)
    {
        if (player)
        {
            player->setProfile(profile(state.mPort));
        }
        mProfilesReady = initProfile(state.mPort);
    }
}

bool ClGameModeProfileCheck::tick()
{
    if (mLevelFailed)
    {
        return true;
    }
    if (mInteractive)
    {
        const float dt = ClClock::getMissionDeltaSec();
        ClGameMode::commonKeyboardHandler();
        ClDisplay::begin();
        ClDisplay::flip();
        // Without a visible world only the players and the HUD advance, and draw2d still shows the
        // screen.
        if (ClWorld::isVisible())
        {
            ClLevel::tick(dt, dt);
            ClLevel::draw3d(dt);
        }
        else
        {
            QzPlayerManagement::tick(dt, dt);
            QzHudManagement::tick(dt, dt);
        }
        ClLevel::draw2d(dt);
        QzDeviceEventHandler::tick();
        ClDisplay::end();
    }
    // Once true, the profile flag stays true. The focus is asked for only after the controllers
    // are ready, so before Continue it has no effect.
    mProfilesReady = mProfilesReady || (mControllersReady && checkProfile());
    return mControllersReady && mProfilesReady;
}

void ClGameModeProfileCheck::exit()
{
    if (mInteractive)
    {
        QzGameHudControl::onProfileCheckExit();
        if (mpListenedController)
        {
            mpListenedController->removeControlListener(mStateListener);
            mpListenedController = nullptr;
        }
        else if (!sControllersLocked)
        {
            QzControllerManagement::removeInactiveControllerListener(mStateListener);
        }
    }
    // The failure is tested first, so it ends the game even if a start level is set.
    if (mLevelFailed)
    {
        ClGameModeTransition::signalQuit();
        setNextMode(TRANSITION);
    }
    else if (const char* level = startLevel())
    {
        const int* spawn = static_cast<const int*>(ClDevConfiguration::get("RESPAWNID"));
        // Only the low byte of RESPAWNID is passed on: 259 (0x103) becomes 3, and a missing entry
        // becomes 0.
        ClGameModeTransition::signalLevelChange(level, static_cast<char>(spawn ? *spawn & 0xff : 0));
        setNextMode(TRANSITION);
    }
    else
    {
        // The front-end level keeps running under Play.
        ClGameModeTransition::clearTransitions();
        setNextMode(PLAY);
    }
    // Undoes the call at the end of enter; it runs on the non-interactive path too.
    VIEnableDimming(true);
}
