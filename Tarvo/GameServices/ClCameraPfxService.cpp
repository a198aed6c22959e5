/*
 * Starts a particle effect and keeps it at a camera-relative point until its time is up.
 * QzCreateCameraPfx builds the service around a running particle, and process then moves that
 * particle from the camera's current matrix and sector. stopEffect is the shared way out, whether
 * the time has run out or a caller asks.
 */
#include "Tarvo/GameServices/ClCameraPfxService.h"

#include <new>

#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

ClCameraPfxService* QzCreateCameraPfx(const ClVector3d& offset, const ClVector3d& rotation, unsigned int effectId,
                                      float duration)
{
    ClCharacterObj* owner = ClCharacterManager::getFirstHumanControlledCharacter();
    if (!owner)
    {
        return nullptr;
    }
    void* slot = ClServiceManager::allocateServiceMemory(sizeof(ClCameraPfxService));
    if (!slot)
    {
        return nullptr;
    }
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClParticleObj* particle =
        ClEffectService::startParticle(effectId, camera->mCamera.getCamPosition(), rotation, camera->mSectorIndex);
    if (!particle)
    {
        return nullptr;
    }
    // The particle starts at the bare camera position; mOffset is first applied by process.
    ClCameraPfxService* service = new (slot) ClCameraPfxService(particle, offset, duration);
    ClServiceManager::addService(service, owner);
    return service;
}

void ClCameraPfxService::process(float dt)
{
    if (isDone())
    {
        return;
    }
    mElapsed += dt;
    // The test is strict: with a duration of 2 and steps of 0.5, the fourth call reaches 2.0 and
    // still moves the effect, and the fifth stops it.
    if (mDuration > 0.0f && mElapsed > mDuration)
    {
        stopEffect();
        return;
    }
    if (!mpParticleObj)
    {
        return;
    }
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClMatrix frame = camera->mCamera.mViewToWorldMatrix;
    // Translating in the matrix's local frame makes the offset turn with the camera; adding it to
    // the world position would not.
    frame.translateLocal(mOffset);
    const ClVector3d origin = frame.getTranslation();
    mpParticleObj->setPosition(origin);
    mpParticleObj->setSectorIndex(camera->mSectorIndex);
}

void ClCameraPfxService::stopEffect()
{
    setDone(true);
    ClParticleManager::destroyParticle(mpParticleObj, true);
    mpParticleObj = nullptr;
}
