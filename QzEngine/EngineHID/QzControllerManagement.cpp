/*
 * Gives the rest of the engine one static entry point to the controller manager. The manager is
 * created in permanent memory by initialize(); until then the forwarding calls do nothing, and the
 * queries return zero or null. The players interface is kept beside the manager and does not
 * depend on it, so it can be installed earlier or later. A host reset drops both, and a generation
 * number lets callers notice that a new manager has taken over.
 */
#include "QzEngine/EngineHID/QzControllerManagement.h"

#include "QzEngine/EngineHID/ClControllerManager.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/InControllerPlayers.h"
#include "QzMachine/Memory/ClMemory.h"

#include <new>

namespace
{
// State that a host reset returns to its defaults in one assignment. Anything that must outlive a
// reset has to stay outside this struct.
struct ControllerManagementData
{
    ClControllerManager* mpManager = nullptr;
    const InControllerPlayers* mpPlayers = nullptr;
};
ControllerManagementData sData;
// Survives hostReset, so a generation is never seen twice.
unsigned int sGeneration = 0;
} // namespace

void QzControllerManagement::initialize()
{
    // Repeated calls keep the existing manager and its generation.
    if (sData.mpManager)
    {
        return;
    }
    void* block = ClMemory::permanentAllocate(sizeof(ClControllerManager), 16);
    if (block)
    {
        sData.mpManager = new (block) ClControllerManager;
        // Counted only when a manager was really created, so a failed allocation leaves the number
        // alone and a later call can try again.
        ++sGeneration;
    }
}

unsigned int QzControllerManagement::getGeneration()
{
    // Zero means there is no manager now. The first manager reports 1; after a reset this gives 0,
    // and the next manager reports 2.
    return sData.mpManager ? sGeneration : 0;
}

void QzControllerManagement::tick(float dt, float gameDt)
{
    if (sData.mpManager)
    {
        sData.mpManager->tick(dt, gameDt);
    }
}

unsigned int QzControllerManagement::getMaxControllers()
{
    return sData.mpManager ? sData.mpManager->getMaxControllers() : 0;
}

ClInputController* QzControllerManagement::getController(unsigned int port)
{
    return sData.mpManager ? sData.mpManager->getController(port) : nullptr;
}

ClInputController* QzControllerManagement::findController(const InInputDevice* device)
{
    return sData.mpManager ? sData.mpManager->findController(device) : nullptr;
}

void QzControllerManagement::addActiveControllerValidator(ClValidator<ClControlState>& validator)
{
    // Without a manager the validator is dropped and not queued, so registration has to come after
    // initialize(). The same holds for the listener calls below.
    if (sData.mpManager)
    {
        sData.mpManager->addActiveControllerValidator(validator);
    }
}
void QzControllerManagement::removeActiveControllerValidator(ClValidator<ClControlState>& validator)
{
    if (sData.mpManager)
    {
        sData.mpManager->removeActiveControllerValidator(validator);
    }
}
void QzControllerManagement::addInactiveControllerValidator(ClValidator<ClControlState>& validator)
{
    if (sData.mpManager)
    {
        sData.mpManager->addInactiveControllerValidator(validator);
    }
}
void QzControllerManagement::removeInactiveControllerValidator(ClValidator<ClControlState>& validator)
{
    if (sData.mpManager)
    {
        sData.mpManager->removeInactiveControllerValidator(validator);
    }
}
void QzControllerManagement::addActiveControllerListener(ClListener<ClControlState>& listener)
{
    if (sData.mpManager)
    {
        sData.mpManager->addActiveControllerListener(listener);
    }
}
void QzControllerManagement::removeActiveControllerListener(ClListener<ClControlState>& listener)
{
    if (sData.mpManager)
    {
        sData.mpManager->removeActiveControllerListener(listener);
    }
}
void QzControllerManagement::addInactiveControllerListener(ClListener<ClControlState>& listener)
{
    if (sData.mpManager)
    {
        sData.mpManager->addInactiveControllerListener(listener);
    }
}
void QzControllerManagement::removeInactiveControllerListener(ClListener<ClControlState>& listener)
{
    if (sData.mpManager)
    {
        sData.mpManager->removeInactiveControllerListener(listener);
    }
}
void QzControllerManagement::addActiveDeviceListener(ClListener<ClDeviceSource>& listener)
{
    if (sData.mpManager)
    {
        sData.mpManager->addActiveDeviceListener(listener);
    }
}
void QzControllerManagement::resetControllerStates()
{
    if (sData.mpManager)
    {
        sData.mpManager->resetControllerStates();
    }
}
void QzControllerManagement::updateTranslators()
{
    if (sData.mpManager)
    {
        sData.mpManager->updateTranslators();
    }
}
void QzControllerManagement::clearVibrationRequests()
{
    if (sData.mpManager)
    {
        sData.mpManager->clearVibrationRequests();
    }
}

void QzControllerManagement::setPlayers(const InControllerPlayers* players)
{
    // Only the pointer is stored, so the object must stay alive until it is replaced, set to null
    // or dropped by a host reset.
    sData.mpPlayers = players;
}

const InControllerPlayers* QzControllerManagement::getPlayers()
{
    return sData.mpPlayers;
}

void QzControllerManagement::hostReset()
{
    if (sData.mpManager)
    {
        // The manager is detached while it can still be reached; the assignment below forgets its
        // pointer without running its destructor.
        sData.mpManager->hostDetach();
    }
    // This clears the players pointer too, so the player side has to install itself again after a
    // reset.
    sData = ControllerManagementData();
}
