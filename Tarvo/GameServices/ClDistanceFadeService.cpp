/*
 * Recomputes an object's alpha on every process call: the distance from camera to owner goes
 * through alphaAt, and the result is written to the draw attribute of mpObject. The owner, which
 * gives the distance, and the object that fades can be two different objects.
 */
#include "Tarvo/GameServices/ClDistanceFadeService.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClParticlePlacementObj.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"

ClDistanceFadeService* QzCreateDistanceFadeService(float alphaStart, float alphaEnd, float distanceStart,
                                                   float distanceEnd, ClAttributeObj* object, ClAttributeObj* owner)
{
    ClDistanceFadeService* service =
        QzConstructService<ClDistanceFadeService>(alphaStart, alphaEnd, distanceStart, distanceEnd, object);
    if (service)
    {
        ClServiceManager::addService(service, owner);
    }
    return service;
}

float ClDistanceFadeService::alphaAt(float distance) const
{
    const float span = mDistanceEnd - mDistanceStart;
    float t;
    if (span != 0.0f)
    {
        // With alpha 1 to 0 over distances 10 to 30, a distance of 15 gives t = 0.25 and alpha
        // 0.75. An end below the start works too, since span and numerator both change sign.
        t = (distance - mDistanceStart) / span;
    }
    else
    {
        // No blend range: a step at the one distance rather than 0 / 0.
        t = distance < mDistanceStart ? 0.0f : 1.0f;
    }
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return mAlphaStart + t * (mAlphaEnd - mAlphaStart);
}

void ClDistanceFadeService::process(float)
{
    if (!mpOwner || !mpObject)
    {
        return;
    }
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    const float distance = (mpOwner->mLocation.mPosition - camera->mCamera.getCamPosition()).magnitude3d();
    ClAttributeObj* target = mpObject;
    if (mpObject->isKindOf(&ClParticlePlacementObj::msRTTI))
    {
        // The placement object is not what gets drawn here: its handle is looked up again on each
        // call, and if that yields no particle the alpha is left alone.
        target = ClParticleManager::getParticleObject(static_cast<ClParticlePlacementObj*>(mpObject)->mParticleHandle);
    }
    if (ClDrawAttrib* draw = target ? static_cast<ClDrawAttrib*>(target->findAttribute(eAttribDraw)) : nullptr)
    {
        draw->mState.setAlpha(alphaAt(distance));
    }
}
