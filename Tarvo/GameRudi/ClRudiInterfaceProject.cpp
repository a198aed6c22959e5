#include "Tarvo/GameRudi/ClRudiInterfaceProject.h"

#include "QzEngine/EngineGUI/Widgets/ClLetterBoxWidget.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"

ClRudiInterfaceProject ClRudiInterfaceProject::smInterface;

int ClRudiInterfaceProject::getMemorySize(int kilobytes)
{
    if (kilobytes <= 0)
    {
        return scDefaultMemory;
    }
    return kilobytes > 0x7fffffff / 1024 ? 0 : kilobytes * 1024;
}

void ClRudiInterfaceProject::initialize(bool, ClInfo& info)
{
    const ClConfigRecord* record = ClConfigDB::instance().getCurrentRecord();
    const int size = getMemorySize(record ? record->mCineRAM : 0);
    void* block = size > 0 ? ClMemory::allocate(uint32_t(size), 128) : nullptr;
    if (size > 0 && !block)
    {
        ClDevConsole::printf("ClRudiInterfaceProject: {yWARNING}: no memory for %d bytes of cinematics\n", size);
    }
    info.mpMemory = static_cast<uint8_t*>(block);
    info.mMemorySizeInBytes = block ? size : 0;
}

void ClRudiInterfaceProject::startCinematic(bool fullScreen)
{
    if (fullScreen)
    {
        ClVoiceLogic::disable();
        ClScript::broadcastEvent("FullScreenCinematicStart");
    }
}

void ClRudiInterfaceProject::stopCinematic(bool fullScreen)
{
    if (fullScreen)
    {
        ClVoiceLogic::enable();
        ClScript::broadcastEvent("FullScreenCinematicStop");
    }
}

void ClRudiInterfaceProject::activateRudiCamera()
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->activateForRudi();
    }
}

void ClRudiInterfaceProject::setRudiCameraSectorIndex(int sector)
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->mSectorIndex = sector;
    }
}

void ClRudiInterfaceProject::deactivateRudiCamera(bool smooth)
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->resumeFromRudi(smooth);
    }
}

ClAttributeObj* ClRudiInterfaceProject::getPropByName(unsigned int name)
{
    ClAttributeObj* object = ClObjRepository::getObjectByName(name);
    if (!object || !object->isKindOf(&ClPropObj::msRTTI))
    {
        return nullptr;
    }
    static_cast<ClPropObj*>(object)->possess();
    return object;
}

void ClRudiInterfaceProject::addPropToScene(ClAttributeObj*, bool)
{
    // Props are handed out only when they exist in the level.
}

void ClRudiInterfaceProject::removePropFromScene(ClAttributeObj* prop, bool)
{
    if (prop && prop->isKindOf(&ClPropObj::msRTTI))
    {
        static_cast<ClPropObj*>(prop)->dispossess();
    }
}

int ClRudiInterfaceProject::getPropNumSubobjs(ClAttributeObj* prop)
{
    return prop && prop->isKindOf(&ClStaticPropObj::msRTTI) ? ClStaticPropObj::getPropNumSubobjs(prop) : 0;
}

void ClRudiInterfaceProject::getPropSubobjMatrix(ClAttributeObj* prop, int subobj, ClMatrix& matrix)
{
    if (prop && prop->isKindOf(&ClStaticPropObj::msRTTI))
    {
        matrix = ClStaticPropObj::getPropSubobjMatrix(prop, subobj);
        return;
    }
    matrix.loadIdentity();
}

void ClRudiInterfaceProject::setPropSubobjMatrix(ClAttributeObj* prop, int subobj, const ClMatrix& matrix)
{
    if (prop && prop->isKindOf(&ClStaticPropObj::msRTTI))
    {
        ClStaticPropObj::setPropSubobjMatrix(prop, subobj, matrix);
    }
}

unsigned int ClRudiInterfaceProject::generateParticle(unsigned int id, const ClVector3d& position,
                                                      const ClVector3d& angles, int sector)
{
    // Ids from 4000 stand for the players' weapon effects, which the weapons give.
    return id >= 4000 ? 0u : ClParticleManager::generateParticle(int(id), position, angles, sector, -1.0f, false);
}

unsigned int ClRudiInterfaceProject::generateParticle(const ClHashedString& name, const ClVector3d& position,
                                                      const ClVector3d& angles, int sector)
{
    return ClParticleManager::generateParticle(name, position, angles, sector, -1.0f, false);
}

ClParticleObj* ClRudiInterfaceProject::getParticleObj(unsigned int handle)
{
    return ClParticleManager::getParticleObject(handle);
}

void ClRudiInterfaceProject::destroyParticle(unsigned int handle, bool now)
{
    ClParticleManager::destroyParticle(handle, now);
}

void ClRudiInterfaceProject::killAllParticles()
{
    ClParticleManager::killAllParticles();
}

bool ClRudiInterfaceProject::moveParticle(unsigned int handle, const ClVector3d& position, const ClVector3d& angles,
                                          int sector)
{
    ClParticleObj* particle = ClParticleManager::getParticleObject(handle);
    if (!particle)
    {
        return false;
    }
    particle->setPosition(position);
    particle->setRotation(angles);
    particle->setSectorIndex(sector);
    return true;
}

void ClRudiInterfaceProject::turnOnLetterBox()
{
    ClLetterBoxWidget::showBars(ClLetterBoxWidget::LETTERBOX_CINEMATIC);
}

void ClRudiInterfaceProject::turnOffLetterBox()
{
    ClLetterBoxWidget::hideBars(ClLetterBoxWidget::LETTERBOX_CINEMATIC);
}
