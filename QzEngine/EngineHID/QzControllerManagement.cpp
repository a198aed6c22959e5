#include "QzEngine/EngineHID/QzControllerManagement.h"

#include "QzEngine/EngineHID/ClControllerManager.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/InControllerPlayers.h"
#include "QzMachine/Memory/ClMemory.h"

#include <new>

namespace
{
struct ControllerManagementData
{
    ClControllerManager* mpManager = nullptr;
    const InControllerPlayers* mpPlayers = nullptr;
};
ControllerManagementData sData;
} // namespace

void QzControllerManagement::initialize()
{
    if (sData.mpManager)
    {
        return;
    }
    void* block = ClMemory::permanentAllocate(sizeof(ClControllerManager), 16);
    if (block)
    {
        sData.mpManager = new (block) ClControllerManager;
    }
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

#define QZ_FORWARD(call)                                                                                               \
    if (sData.mpManager)                                                                                               \
    {                                                                                                                  \
        sData.mpManager->call;                                                                                         \
    }

void QzControllerManagement::addActiveControllerValidator(ClValidator<ClControlState>& validator)
{
    QZ_FORWARD(addActiveControllerValidator(validator))
}
void QzControllerManagement::removeActiveControllerValidator(ClValidator<ClControlState>& validator)
{
    QZ_FORWARD(removeActiveControllerValidator(validator))
}
void QzControllerManagement::addInactiveControllerValidator(ClValidator<ClControlState>& validator)
{
    QZ_FORWARD(addInactiveControllerValidator(validator))
}
void QzControllerManagement::removeInactiveControllerValidator(ClValidator<ClControlState>& validator)
{
    QZ_FORWARD(removeInactiveControllerValidator(validator))
}
void QzControllerManagement::addActiveControllerListener(ClListener<ClControlState>& listener)
{
    QZ_FORWARD(addActiveControllerListener(listener))
}
void QzControllerManagement::removeActiveControllerListener(ClListener<ClControlState>& listener)
{
    QZ_FORWARD(removeActiveControllerListener(listener))
}
void QzControllerManagement::addInactiveControllerListener(ClListener<ClControlState>& listener)
{
    QZ_FORWARD(addInactiveControllerListener(listener))
}
void QzControllerManagement::removeInactiveControllerListener(ClListener<ClControlState>& listener)
{
    QZ_FORWARD(removeInactiveControllerListener(listener))
}
void QzControllerManagement::addActiveDeviceListener(ClListener<ClDeviceSource>& listener)
{
    QZ_FORWARD(addActiveDeviceListener(listener))
}
void QzControllerManagement::resetControllerStates()
{
    QZ_FORWARD(resetControllerStates())
}
void QzControllerManagement::updateTranslators()
{
    QZ_FORWARD(updateTranslators())
}
void QzControllerManagement::clearVibrationRequests()
{
    QZ_FORWARD(clearVibrationRequests())
}

#undef QZ_FORWARD

void QzControllerManagement::setPlayers(const InControllerPlayers* players)
{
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
        sData.mpManager->hostDetach();
    }
    sData = ControllerManagementData();
}
