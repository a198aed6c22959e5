#include "QzMachine/ClMachine.h"

#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineProfile/InProfileManager.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/QzMathFunc.h"

// Not wired yet, joining the sequence as their components arrive: development
// font, display metrics and display, 2D drawing,
// frame textures, version, screen shots and performance bars, and the console
// thread with its loading screen.
bool ClMachine::initialize(const ClMachineInitParameters& parameters)
{
    ClClock::initialize();
    ClClock::setMinimumFramerate(parameters.mMinFPS);
    ClClock::setRetickThreshold(parameters.mRetickThreshold);

    ClDevConsole::initialize();
    ClDevConfiguration::initialize();

    ClMemory::initialize();
    ClMemoryArena1::initialize();

    ClFile::resetHardware();
    ClFile::initialize();

    InStorageManager::instance()->initialize();
    InProfileManager::instance()->initialize();

    ClFile::setLoadThrottle(getLoadThrottle(parameters));
    ClFile::devInitialize();

    InInputDeviceManager::instance().initialize();

    QzSetRandomSeed(OSGetTick());
    return true;
}

void ClMachine::tick()
{
    ClClock::incrementFrameCount();
    ClClock::tick();
    ClMemoryArena1::scratchTick();
    tickInternal(ClClock::getMissionDeltaSec(), ClClock::getDeltaSec());
}

void ClMachine::tickIO()
{
    tickInternal(0.0f, 0.0f);
}

void ClMachine::tickInternal(float missionDelta, float gameDelta)
{
    InProfileManager::instance()->tick(missionDelta, gameDelta);
    InStorageManager::instance()->tick(missionDelta, gameDelta);
    InInputDeviceManager::instance().tick(missionDelta, gameDelta);
}

float ClMachine::getLoadThrottle(const ClMachineInitParameters& parameters)
{
    if (const void* value = ClDevConfiguration::get("LOAD_THROTTLE"))
    {
        return static_cast<float>(*static_cast<const int32_t*>(value));
    }
    return parameters.mLoadThrottle > 0.0f ? parameters.mLoadThrottle : 0.0f;
}
