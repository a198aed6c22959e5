#include "Tarvo/Mode/ClGameModeTransition.h"

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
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

void signal(ClGameMode::eMode target, ClGameMode::eMode& targetMode, bool& signaled)
{
    signaled = true;
    targetMode = target;
}
} // namespace

void ClGameModeTransition::enter()
{
    mTransitionSignaled = false;
    mSkipRequested = false;
    ClMemory::setFrame(scTransitionFrame);
    ClMemory::lock();
}

bool ClGameModeTransition::tick()
{
    return true;
}

void ClGameModeTransition::exit()
{
    ClMemory::unlock();
    ClMemory::rollbackFrame(scTransitionFrame);
    setMovie(nullptr, true);
    setNextMode(mTransitionSignaled ? TRANSITION : mTargetMode);
}

bool ClGameModeTransition::signalLevelChange(const char* level, char spawnId)
{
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
    if (data)
    {
        *data = static_cast<signed char>(id);
        ClPersistentStore::triggerWatchers(index);
    }
}

bool ClGameModeTransition::transitionSignaled()
{
    return mTransitionSignaled;
}

void ClGameModeTransition::clearTransitions()
{
    mTransitionSignaled = false;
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
