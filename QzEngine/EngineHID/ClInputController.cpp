/*
 * Runs one port from raw device to control state. Setup places an allocator, a translator and a
 * device source in permanent memory, then parses the control map that fits the device in slot 0
 * into translator nodes. Each tick translates the source through those nodes into the shared
 * control state, lets validators restrict it and then notifies listeners. The prompt texts are
 * rebuilt from the same nodes, so a rebuild has to follow the parse.
 */
#include "QzEngine/EngineHID/ClInputController.h"

#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineHID/ClControlMapAsset.h"
#include "QzEngine/EngineHID/ClDeviceSource.h"
#include "QzEngine/EngineHID/Impl/ClFileDataStream.h"
#include "QzEngine/EngineHID/Impl/QzControllerContext.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClMemoryDataStream.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Signals/Translation/Adapters/ClAdapterFactory.h"
#include "QzMachine/Signals/Translation/ClSignalParser.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "QzMachine/Signals/Translation/QzFilterFactory.h"

#include <new>

namespace
{
// Gives raw storage only; the caller checks for null and constructs with placement new. Alignment
// is at least 16: a type aligned to 4 gets 16, one aligned to 32 gets 32.
template <typename T> void* permanentBlock()
{
    return ClMemory::permanentAllocate(sizeof(T), alignof(T) > 16 ? alignof(T) : 16);
}
} // namespace

ClInputController::ClInputController(unsigned int port) : mControls(port), mValidators(true, false)
{
}

bool ClInputController::initialize()
{
    // Cleared back to the defaults, so a port without a map keeps its select prompt.
    mDescriptionDictionary.buildDefault();
    void* allocatorBlock = permanentBlock<Allocator>();
    void* translatorBlock = permanentBlock<ClSignalTranslator>();
    // Checked before any member is set, so after a failure the translator and source stay null and
    // the other methods take their early returns.
    if (!allocatorBlock || !translatorBlock)
    {
        ClDevConsole::printf("ClInputController: {rERROR}: no memory for the controller of port %u\n", getPort());
        return false;
    }
    mpAllocator = new (allocatorBlock) Allocator;
    mpTranslator = new (translatorBlock) ClSignalTranslator(mpAllocator);
    mpTranslator->clearNodes();

    InInputDevice* device = InInputDeviceManager::instance().getInputDevice(getPort());
    void* sourceBlock = permanentBlock<ClDeviceSource>();
    // Lacking memory for the source is not a failure: initialize() still returns true, and the
    // port then has no input.
    if (sourceBlock)
    {
        mpSource = new (sourceBlock) ClDeviceSource(device);
        // Notes the starting device type, so the first tick does not take it for a change and
        // parse the map again.
        mpSource->clearDeviceChanged();
    }
    updateTranslator();
    return true;
}

void ClInputController::tick(float, float)
{
    // The source is created only after the translator, so this one test also covers the translator
    // used below.
    if (!mpSource)
    {
        return;
    }
    if (mpSource->deviceChanged())
    {
        // The new type is noted even if no map is found for it, so the search is not repeated on
        // each tick.
        mpSource->clearDeviceChanged();
        // Done before the lock below is taken, as the prompt build inside takes that lock itself.
        updateTranslator();
    }
    // The active profile is shared with text drawn on the loading screen's
    // thread, which holds the text-style mutex for it too.
    QzTextStyleManagement::lock();
    QzBeginControllerContext(*this);
    mpTranslator->translate(mpSource, &mControls);
    QzEndControllerContext();
    QzTextStyleManagement::unlock();

    // Set again on each tick, so a flag a validator cleared last time does not stick once it stops
    // objecting.
    mControls.mAllowCameraMovement = true;
    mControls.mAllowCharacterMovement = true;
    mControls.mAllowCharacterControl = true;
    mControls.mAllowPause = true;
    // Validators act by clearing flags; their combined answer is not used.
    mValidators.validate(mControls);
    mListeners.notify(mControls);
}

void ClInputController::parseMap(InDataStream& stream)
{
    // Both factories are shared between ports. They borrow this port's allocator for the parse and
    // are set back to null afterwards, so later use cannot draw on this port's memory.
    QzFilterFactory::setAllocator(mpAllocator);
    ClAdapterFactory* adapters = &ClAdapterFactory::instance();
    adapters->mpAllocator = mpAllocator;
    ClSignalParser parser(&stream, adapters, mpAllocator, mpTranslator);
    parser.exec();
    QzFilterFactory::setAllocator(nullptr);
    adapters->mpAllocator = nullptr;
}

bool ClInputController::updateTranslator()
{
    if (!mpTranslator)
    {
        return false;
    }
    // Cleared before the lookups, so a port that loses its device or map stops translating through
    // the old nodes.
    mpTranslator->clearNodes();
    const InInputDevice* device = mpSource ? mpSource->getDevice(0) : nullptr;
    if (!device)
    {
        return false;
    }
    const ClControlMapAsset* map = ClControlMapAsset::findAsset(device);
    if (!map)
    {
        mDescriptionDictionary.onMissingControlMap();
        return false;
    }
    ClMemoryDataStream stream(map->getText(), map->getLength());
    parseMap(stream);
    mDescriptionDictionary.build(this);
    return true;
}

bool ClInputController::updateTranslatorFromFile(const char* path)
{
    if (!mpSource || !mpTranslator)
    {
        return true;
    }
    if (!ClFile::exists(path))
    {
        ClDevConsole::printf("*** {rError:} Couldn't open controller mapping (%s). ***\n", path);
        return false;
    }
    int handle = ClFile::open(path);
    // A handle of 0 means the open failed.
    if (handle == 0)
    {
        ClDevConsole::printf("*** {rError:} Couldn't open controller mapping (%s). ***\n", path);
        return false;
    }
    // The old nodes go only once the file is open, so a bad path leaves the current map working.
    mpTranslator->clearNodes();
    ClFileDataStream stream(handle);
    parseMap(stream);
    mDescriptionDictionary.build(this);
    // The stream only borrows the handle and does not close it.
    ClFile::close(handle);
    return true;
}

bool ClInputController::isConnected() const
{
    return mpSource && mpSource->deviceIsConnected();
}

const InScreenPointer* ClInputController::findScreenPointer() const
{
    return mpSource ? mpSource->findScreenPointer() : nullptr;
}

bool ClInputController::containsDevice(const InInputDevice* device) const
{
    return mpSource && mpSource->containsDevice(device);
}

ClInputController::RequestId ClInputController::addVibrationRequest(RequestType type, float intensity, float duration)
{
    // The unsigned comparison rejects kinds beyond the last one. The cast below relies on both
    // enums sharing their values.
    if (!mpSource || uint32_t(type) > REQUEST_PULSE)
    {
        return InForceFeedbackModule::NO_REQUEST;
    }
    return mpSource->addVibrationRequest(static_cast<InForceFeedbackModule::RequestType>(type), intensity, duration);
}

void ClInputController::removeVibrationRequest(RequestId id)
{
    if (mpSource)
    {
        mpSource->removeVibrationRequest(id);
    }
}

void ClInputController::setVibrationPaused(bool paused)
{
    if (mpSource)
    {
        mpSource->setVibrationPaused(paused);
    }
}

void ClInputController::clearVibrationRequests()
{
    if (mpSource)
    {
        mpSource->clearVibrationRequests();
    }
}

void ClInputController::resetInputs()
{
    if (mpSource && mpTranslator)
    {
        mpTranslator->resetNodes();
    }
}

void ClInputController::notifyProfileUpdated()
{
    const InInputDevice* device = mpSource ? mpSource->getDevice(0) : nullptr;
    // Prompts can depend on the profile, so they are rebuilt without parsing again. The map test
    // keeps the default select prompt, which a build from an empty translator would wipe out.
    if (device && ClControlMapAsset::findAsset(device))
    {
        mDescriptionDictionary.build(this);
    }
}
