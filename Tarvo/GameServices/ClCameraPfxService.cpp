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
    const unsigned int handle = ClParticleManager::generateParticle(
        static_cast<int>(effectId), camera->mCamera.getCamPosition(), rotation, camera->mSectorIndex, -1.0f, true);
    ClParticleObj* particle = ClParticleManager::getParticleObject(handle);
    if (!particle)
    {
        return nullptr;
    }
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
    const ClMatrix& m = camera->mCamera.mViewToWorldMatrix;
    // The offset taken through the camera's axes from its origin.
    const ClVector3d origin(m._11 * mOffset.x + m._21 * mOffset.y + m._31 * mOffset.z + m._41,
                            m._12 * mOffset.x + m._22 * mOffset.y + m._32 * mOffset.z + m._42,
                            m._13 * mOffset.x + m._23 * mOffset.y + m._33 * mOffset.z + m._43);
    mpParticleObj->setPosition(origin);
    mpParticleObj->setSectorIndex(camera->mSectorIndex);
}

void ClCameraPfxService::stopEffect()
{
    setDone(true);
    ClParticleManager::destroyParticle(mpParticleObj, true);
    mpParticleObj = nullptr;
}
