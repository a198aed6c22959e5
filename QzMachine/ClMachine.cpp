/*
 * Brings the machine layer up in a fixed order and runs its per-frame work. Initialization goes
 * from clock, developer services and memory through files, storage and display to input, and
 * starts the console last. After that, tick advances the clock and hands its deltas to the
 * profile, storage and input managers, while tickIO runs the same managers with zero deltas and
 * leaves the clock alone.
 */
#include "QzMachine/ClMachine.h"

#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/Dev/ClPerfBars.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClDraw2D.h"
#include "QzMachine/Graphics/ClFrameTextures.h"
#include "QzMachine/Graphics/ClScreenShot.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/MachineConfiguration/QzVersion.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineProfile/InProfileManager.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/QzMathFunc.h"

bool ClMachine::initialize(const ClMachineInitParameters& parameters)
{
    ClClock::initialize();
    ClClock::setMinimumFramerate(parameters.mMinFPS);
    ClClock::setRetickThreshold(parameters.mRetickThreshold);

    ClDevConsole::initialize();
    ClDevConfiguration::initialize();
    ClDevFont::initialize();

    ClMemory::initialize();
    ClMemoryArena1::initialize();

    ClFile::resetHardware();
    ClFile::initialize();

    InStorageManager::instance()->initialize();
    InProfileManager::instance()->initialize();

    ClDisplay::initializeMetrics(InHardwareConfiguration::instance(), InVideoConfiguration::instance());
    ClDisplay::initialize();
    ClDraw2D::initialize();
    ClFrameTextures::initialize();
    QzVersion::initialize();

    // getLoadThrottle looks up LOAD_THROTTLE, so this has to come after
    // ClDevConfiguration::initialize.
    ClFile::setLoadThrottle(getLoadThrottle(parameters));
    ClDisplay::devInitialize();
    ClFile::devInitialize();

    InInputDeviceManager::instance().initialize();

    ClScreenShot::initialize();
    ClPerfBars::initialize();

    QzSetRandomSeed(OSGetTick());

    // The console thread draws the loading screen (not the log) from here until
    // the first game mode takes the display over.
    ClConsole::initialize(parameters.mpInitializeCallback);
    ClConsole::setUserDrawCallback(parameters.mpDrawCallback);
    ClConsole::displayDebugConsole(false);
    ClConsole::enable(1);
    return true;
}

void ClMachine::tick()
{
    // The clock moves first, so the deltas read below belong to this frame.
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
        // The configured value is stored as an int32_t and wins over the parameter, even when it
        // is 0: a stored 3 gives 3.0f.
        return static_cast<float>(*static_cast<const int32_t*>(value));
    }
    // A negative parameter becomes 0.
    return parameters.mLoadThrottle > 0.0f ? parameters.mLoadThrottle : 0.0f;
}
