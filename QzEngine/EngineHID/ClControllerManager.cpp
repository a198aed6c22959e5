/*
 * Builds a controller for each input device slot and routes its control states to one of two
 * groups of callbacks. Each controller gets a validator and a listener that lead back here; the
 * state's port leads to the controller, and whether an active player owns it picks the group. The
 * choice is made anew at every callback, so a port changes groups without being registered again.
 * Much of the rest passes a call on to the controllers in port order.
 */
#include "QzEngine/EngineHID/ClControllerManager.h"

#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/InControllerPlayers.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/Memory/ClMemory.h"

#include <new>

namespace
{
template <typename T> T* permanentArray(unsigned int count)
{
    // Yields raw memory, so the constructor must still run for each element. The alignment is at
    // least 16 and larger if the type needs it.
    return static_cast<T*>(ClMemory::permanentAllocate(sizeof(T) * count, alignof(T) > 16 ? alignof(T) : 16));
}
} // namespace

ClControllerManager::ClControllerManager()
    : mActiveValidators(true, false), mInactiveValidators(true, false),
      mFreezeListener(this, &ClControllerManager::onClockFreeze)
{
    const unsigned int count = InInputDeviceManager::instance().getInputDeviceCount();
    mpControllers = permanentArray<ClInputController>(count);
    mpControllerValidators = permanentArray<ClMethodValidator<ClControlState, ClControllerManager>>(count);
    mpControllerListeners = permanentArray<ClMethodListener<ClControlState, ClControllerManager>>(count);
    if (!mpControllers || !mpControllerValidators || !mpControllerListeners)
    {
        // With the count still 0, the loops over ports do nothing and getController answers null,
        // so a failed allocation leaves a manager without controllers.
        mpControllers = nullptr;
        return;
    }
    mControllerCount = count;
    for (unsigned int port = 0; port < count; ++port)
    {
        ClInputController* controller = new (&mpControllers[port]) ClInputController(port);
        auto* validator = new (&mpControllerValidators[port])
            ClMethodValidator<ClControlState, ClControllerManager>(this, &ClControllerManager::onControllerValidate);
        auto* listener = new (&mpControllerListeners[port])
            ClMethodListener<ClControlState, ClControllerManager>(this, &ClControllerManager::onControllerCheck);
        controller->initialize();
        controller->addControlValidator(*validator);
        controller->addControlListener(*listener);
    }
    // Comes last, so that a freeze reaches the controllers only after they are built.
    ClClock::addFreezeListener(mFreezeListener);
}

void ClControllerManager::tick(float dt, float gameDt)
{
    for (unsigned int port = 0; port < mControllerCount; ++port)
    {
        mpControllers[port].tick(dt, gameDt);
    }
}

ClInputController* ClControllerManager::getController(unsigned int port) const
{
    return port < mControllerCount ? &mpControllers[port] : nullptr;
}

ClInputController* ClControllerManager::findController(const InInputDevice* device) const
{
    for (unsigned int port = 0; port < mControllerCount; ++port)
    {
        if (mpControllers[port].containsDevice(device))
        {
            return &mpControllers[port];
        }
    }
    return nullptr;
}

void ClControllerManager::resetControllerStates()
{
    for (unsigned int port = 0; port < mControllerCount; ++port)
    {
        mpControllers[port].resetInputs();
    }
}

void ClControllerManager::updateTranslators()
{
    for (unsigned int port = 0; port < mControllerCount; ++port)
    {
        mpControllers[port].updateTranslator();
    }
}

void ClControllerManager::clearVibrationRequests()
{
    for (unsigned int port = 0; port < mControllerCount; ++port)
    {
        mpControllers[port].clearVibrationRequests();
    }
}

bool ClControllerManager::hasActivePlayer(const ClInputController& controller) const
{
    // No registered player lookup counts as no active player, so connected ports then fall to the
    // inactive side.
    const InControllerPlayers* players = QzControllerManagement::getPlayers();
    const ClPlayer* player = players ? players->findPlayer(controller) : nullptr;
    return player && players->isActive(*player);
}

bool ClControllerManager::onControllerValidate(ClControlState& state)
{
    const ClInputController* controller = getController(state.mPort);
    if (!controller)
    {
        return true;
    }
    // The player is tested before the connection: a port whose active player has lost the device
    // still goes to the active validators. A port with neither passes unchecked.
    if (hasActivePlayer(*controller))
    {
        return mActiveValidators.validate(state);
    }
    if (controller->isConnected())
    {
        return mInactiveValidators.validate(state);
    }
    return true;
}

void ClControllerManager::onControllerCheck(const ClControlState& state)
{
    const ClInputController* controller = getController(state.mPort);
    if (!controller)
    {
        return;
    }
    if (hasActivePlayer(*controller))
    {
        // State listeners hear first, then the device listeners, and the latter only while the
        // controller has a source.
        mActiveListeners.notify(state);
        if (controller->getSource())
        {
            mActiveDeviceListeners.notify(*controller->getSource());
        }
    }
    else if (controller->isConnected())
    {
        mInactiveListeners.notify(state);
    }
}

void ClControllerManager::onClockFreeze(const bool& frozen)
{
    for (unsigned int port = 0; port < mControllerCount; ++port)
    {
        mpControllers[port].setVibrationPaused(frozen);
    }
}

void ClControllerManager::hostDetach()
{
    // The constructor gave the clock a listener that is a member of this object; left there, it
    // could be called after the object is gone.
    ClClock::removeFreezeListener(mFreezeListener);
}
