/*
 * Lets a script start a particle system at the object's place and pass later changes on to it. The
 * create methods share createSystem, which keeps the handle the particle manager returns.
 * Teleports, matrix changes and sector changes look the system up again by that handle and do
 * nothing when the lookup gives null.
 */
#include "QzEngine/Game/Objects/ClParticlePlacementObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"

const ClRTTI ClParticlePlacementObj::msRTTI = {"ClParticlePlacementObj", &ClScriptObj::msRTTI};

ClParticlePlacementObj::ClParticlePlacementObj() : mParticleHandle(0)
{
    mpRTTI = &msRTTI;
}

void ClParticlePlacementObj::teleported()
{
    if (ClParticleObj* system = ClParticleManager::getParticleObject(mParticleHandle))
    {
        system->teleported();
    }
}

void ClParticlePlacementObj::updateMatrix(const ClMatrix& matrix)
{
    if (ClParticleObj* system = ClParticleManager::getParticleObject(mParticleHandle))
    {
        // The qualified name turns off virtual dispatch, so the ClAttributeObj version runs even
        // if ClParticleObj overrides setMatrix.
        system->ClAttributeObj::setMatrix(matrix);
    }
}

void ClParticlePlacementObj::setSectorIndex(int sector)
{
    // Runs outside the lookup, so it also happens before a system exists; createSystem later
    // passes on mSectorIndex.
    ClAttributeObj::setSectorIndex(sector);
    if (ClParticleObj* system = ClParticleManager::getParticleObject(mParticleHandle))
    {
        system->setSectorIndex(sector);
    }
}

void ClParticlePlacementObj::createSystem(bool fixed)
{
    int id;
    ClScript::getParam(id);
    // A later create replaces the handle; the earlier system is left running.
    mParticleHandle =
        ClParticleManager::generateParticle(id, mLocation.mPosition, mLocation.getRotation(), mSectorIndex, -1.0f, fixed);
}

void ClParticlePlacementObj::sauCreateSystem()
{
    createSystem(false);
}

void ClParticlePlacementObj::sauCreateFixedSystem()
{
    createSystem(true);
}

void ClParticlePlacementObj::sauSoftKill()
{
    ClParticleManager::destroyParticle(mParticleHandle, true);
}

void ClParticlePlacementObj::sauHardKill()
{
    ClParticleManager::destroyParticle(mParticleHandle, false);
}

void ClParticlePlacementObj::registerScriptMethods()
{
    // The first three entries are inherited from ClScriptObj. Its sauSetSector calls the virtual
    // setSectorIndex, so a script's sector change reaches the running system through the override
    // above.
    static const ClScriptMethodEntry<ClParticlePlacementObj> scaMethods[] = {
        {"sauSetPosition", &ClParticlePlacementObj::sauSetPosition},
        {"sauSetRotation", &ClParticlePlacementObj::sauSetRotation},
        {"sauSetSector", &ClParticlePlacementObj::sauSetSector},
        {"sauCreateSystem", &ClParticlePlacementObj::sauCreateSystem},
        {"sauCreateFixedSystem", &ClParticlePlacementObj::sauCreateFixedSystem},
        {"sauSoftKill", &ClParticlePlacementObj::sauSoftKill},
        {"sauHardKill", &ClParticlePlacementObj::sauHardKill},
    };
    QzBindScriptMethods("ClParticlePlacementObj", scaMethods);
}
