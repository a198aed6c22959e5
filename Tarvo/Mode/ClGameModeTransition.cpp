/*
 * Plays a movie between two modes and then chooses the mode that follows. Callers set the movie
 * and signal a target through static members, which need no mode object. Entering loads the movie
 * and its subtitles into a memory frame of their own, ticking plays them until the movie ends, is
 * skipped or a new signal comes, and exiting rolls the frame back and sets the next mode. With no
 * movie to play, the first tick already reports the mode as finished.
 */
#include "Tarvo/Mode/ClGameModeTransition.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClSubtitlesAsset.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClDrawVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClTickVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/FMV/InFmvSource.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Console/ClConsole.h"
#include "Tarvo/GameConsole/QzLeafTransition.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"

char ClGameModeTransition::maMovieName[scMovieNameSize] = {};
bool ClGameModeTransition::sbSkippable = false;
bool ClGameModeTransition::mTransitionSignaled = false;
bool ClGameModeTransition::mSkipRequested = false;
ClGameMode::eMode ClGameModeTransition::mTargetMode = ClGameMode::PLAY;

namespace
{
constexpr unsigned int scTransitionFrame = 5;
// 4 MiB, taken as one block and handed whole to the movie source.
constexpr unsigned int scMovieBlockSize = 4194304;
constexpr unsigned int scMovieBlockAlignment = 4096;

void signal(ClGameMode::eMode target, ClGameMode::eMode& targetMode, bool& signaled)
{
    signaled = true;
    targetMode = target;
}

ClFunctionListener<ClControlState> sSkipListener(&QzCheckForSkip);
} // namespace

void QzCheckForSkip(const ClControlState& state)
{
    static const SYMBOL scSkipIgc = QzMakeSymbol("PLAYER_SKIP_IGC");
    static const SYMBOL scSkipFmv = QzMakeSymbol("PLAYER_SKIP_FMV");
    // With a human first player, only human players skip.
    const ClPlayer* first = QzPlayerManagement::findPlayer(1u);
    const ClPlayer* player = state.getPlayer();
    // While player 1 is human, a press from a controller with no player is ignored too. If player
    // 1 is absent or not human, any press counts.
    if (first && first->isHuman() && !(player && player->isHuman()))
    {
        return;
    }
    const bool pressed = state.getBooleanValue(scSkipIgc) || state.getBooleanValue(scSkipFmv);
    // Only raises a flag, which the mode's next tick acts on. Without a movie name there is
    // nothing to skip, and the press is dropped.
    if (pressed && ClGameModeTransition::getMovieName()[0] != '\0' && ClGameModeTransition::isSkippable())
    {
        ClGameModeTransition::requestSkip();
    }
}

ClGameModeTransition::ClGameModeTransition()
{
    // Stays registered for the life of the object; the destructor removes it so that the platform
    // code keeps no validator of a destroyed mode.
    ClPlatform_WII::addHBMValidator(mHBMValidator);
}

ClGameModeTransition::~ClGameModeTransition()
{
    ClPlatform_WII::removeHBMValidator(mHBMValidator);
}

void ClGameModeTransition::initialize()
{
    QzControllerManagement::addInactiveControllerListener(sSkipListener);
}

bool ClGameModeTransition::validateHomeButtonPress()
{
    // The home button is refused while a movie source exists.
    return mpSource == nullptr;
}

void ClGameModeTransition::enter()
{
    // The signal that led here is spent; left set, it would end the movie on the first tick.
    // mTargetMode is kept, because exit still needs it.
    mTransitionSignaled = false;
    mSkipRequested = false;
    // The widget and the movie block are allocated after this, so exit can give both back with a
    // single rollback.
    ClMemory::setFrame(scTransitionFrame);
    ClWidget* subtitles = ClGameHudElementFactory::instance().createSubtitleWidget();
    mpSubtitleWidget = subtitles ? ClSubtitleWidget::findInstance(subtitles) : nullptr;
    if (mpSubtitleWidget)
    {
        // With subtitles off, only the lines marked always shown appear.
        const ClPlayer* player = QzPlayerManagement::findPlayer(1);
        const bool wanted = player && player->getProfile().getBool(ClHashedString("Subtitles"));
        mpSubtitleWidget->setShowAlwaysShownOnly(!wanted);
    }
    // The console goes off only when a movie really loaded. A failed set-up leaves no source, so
    // exit, which tests for one, turns the console on again in just the matching case.
    if (setupFmv())
    {
        ClConsole::disable();
        QzLeafTransition::resetTransition();
    }
    if (mpSubtitleWidget)
    {
        mpSubtitleWidget->reset();
    }
    // Comes after the allocations above; exit unlocks before it rolls the frame back.
    ClMemory::lock();
    // A button still held from before must not skip this movie too.
    QzControllerManagement::resetControllerStates();
}

bool ClGameModeTransition::setupFmv()
{
    if (maMovieName[0] == '\0')
    {
        return false;
    }
    // Sent before anything can fail, so each failure path below has to send the end notice exactly
    // once.
    QzGameHudControl::notifyFmvStarted(maMovieName);
    void* block = ClMemory::allocate(scMovieBlockSize, scMovieBlockAlignment);
    if (!block)
    {
        ClDevConsole::printf("ClGameModeTransition: {rERROR}: no memory for the movie {g%s}\n", maMovieName);
        // No movie plays after all: saving and loading must not stay refused.
        QzGameHudControl::notifyFmvEnded();
        return false;
    }
    mpSource = InFmvSource::createInstance(static_cast<unsigned char*>(block), scMovieBlockSize);
    if (mpSource && mpSource->loadByName(maMovieName))
    {
        if (mpSubtitleWidget)
        {
            // The subtitles are looked up in the collection that has the movie's name; without one
            // the widget gets null and the movie still plays.
            const ClAssetCollection* collection = QzAssetRepository::getAssetCollection(maMovieName);
            mpSubtitleWidget->setSubtitleAsset(collection ? collection->getAsset<ClSubtitlesAsset>("subtitle")
                                                          : nullptr);
        }
        return true;
    }
    // When a source was made but the movie did not load, cleanupFmv sends the end notice itself.
    // Only when there was no source is it sent here.
    if (!cleanupFmv())
    {
        QzGameHudControl::notifyFmvEnded();
    }
    return false;
}

bool ClGameModeTransition::cleanupFmv()
{
    if (!mpSource)
    {
        return false;
    }
    // Its memory belongs to the transition's frame.
    mpSource->~InFmvSource();
    // Once this is null, a second call returns false and sends no second end notice, and the home
    // button is allowed again.
    mpSource = nullptr;
    QzGameHudControl::notifyFmvEnded();
    return true;
}

bool ClGameModeTransition::tick()
{
    // A signal that arrives during the movie cuts it short, just as a skip does.
    if (!mpSource || mSkipRequested || mTransitionSignaled)
    {
        return true;
    }
    mpSource->tick(ClClock::getMissionDeltaMilli(), ClClock::getDeltaMilli());
    ClDisplay::begin();
    ClDisplay::flip();
    ClDisplay::clearScreen(0, 0, 0, 0xffffff, 0);
    // Letter-boxed for the 4:3 modes, full height for the others.
    const bool fullHeight = ClDisplay::smAspectRatioMode == ClDisplay::ASPECT_RATIO_16X9 ||
                            ClDisplay::smAspectRatioMode == ClDisplay::ASPECT_RATIO_CROPPED_4X3;
    // With a display height of 480, a 4:3 mode gets a picture 360 high, which the draw call
    // centres with bars of 60 above and below.
    const float height = fullHeight ? ClDisplay::smHeight : ClDisplay::smHeight * 0.75f;
    mpSource->draw(0.0f, (ClDisplay::smHeight - height) * 0.5f, ClDisplay::smWidth, height, 1.0f);
    if (mpSubtitleWidget)
    {
        ClTickVisitor ticker;
        ticker.setDeltaSeconds(ClClock::getMissionDeltaSec(), ClClock::getDeltaSec());
        // Ticked before it is drawn, so the line on screen fits this frame's time.
        QzHudManagement::visitSubtree(&ticker, mpSubtitleWidget);
        ClDrawVisitor drawer;
        QzHudManagement::visitSubtree(&drawer, mpSubtitleWidget);
    }
    ClDisplay::end();
    return mpSource->getPlaybackFinished();
}

void ClGameModeTransition::exit()
{
    ClMemory::unlock();
    if (cleanupFmv())
    {
        ClDisplay::flush();
        QzLeafTransition::resetTransition();
        ClConsole::enable(1);
    }
    // The widget goes with the frame.
    mpSubtitleWidget = nullptr;
    ClMemory::rollbackFrame(scTransitionFrame);
    // Clears the name, so that the next transition plays no movie unless one is set again.
    setMovie(nullptr, true);
    // A signal since enter means another change was asked for, so the transition runs once more
    // and the new target is used when that run exits. Otherwise the stored target starts now.
    setNextMode(mTransitionSignaled ? TRANSITION : mTargetMode);
}

bool ClGameModeTransition::signalLevelChange(const char* level, char spawnId)
{
    // A null level is stored as an empty name. Level and spawn id are both in the store before the
    // signal is raised.
    QzStrcpy(ClPersistentStore::sCurrentStore.maLevelName, ClPersistentStore::scLevelNameLength, level ? level : "");
    setSpawnId(spawnId);
    signal(PLAY, mTargetMode, mTransitionSignaled);
    return true;
}

void ClGameModeTransition::signalBootRequest()
{
    signal(BOOT, mTargetMode, mTransitionSignaled);
}

void ClGameModeTransition::signalProfileChange()
{
    signal(PROFILE_CHECK, mTargetMode, mTransitionSignaled);
}

void ClGameModeTransition::signalQuit()
{
    signal(NONE, mTargetMode, mTransitionSignaled);
}

void ClGameModeTransition::setMovie(const char* name, bool skippable)
{
    QzStrcpy(maMovieName, sizeof(maMovieName), name ? name : "");
    sbSkippable = skippable;
}

void ClGameModeTransition::setSpawnId(char id)
{
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/SpawnId"));
    int* data = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    // Without the entry the id is dropped. Going through signed char keeps -1 as -1 even where
    // plain char is unsigned.
    if (data)
    {
        *data = static_cast<signed char>(id);
        // The value was written straight into the store, so its watchers have to be told here.
        ClPersistentStore::triggerWatchers(index);
    }
}

bool ClGameModeTransition::transitionSignaled()
{
    return mTransitionSignaled;
}

void ClGameModeTransition::clearTransitions()
{
    // Withdraws the signal only; the target it stored stays and is still used by exit.
    mTransitionSignaled = false;
}

bool ClGameModeTransition::isSkippable()
{
    return sbSkippable;
}

void ClGameModeTransition::requestSkip()
{
    mSkipRequested = true;
}

const char* ClGameModeTransition::getLevelName()
{
    return ClPersistentStore::sCurrentStore.maLevelName;
}

const char* ClGameModeTransition::getMovieName()
{
    return maMovieName;
}

void ClGameModeTransition::hostReset()
{
    maMovieName[0] = '\0';
    sbSkippable = false;
    mTransitionSignaled = false;
    mSkipRequested = false;
    mTargetMode = PLAY;
}
