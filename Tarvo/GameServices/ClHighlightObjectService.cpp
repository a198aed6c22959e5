/*
 * Marks an object with a particle effect and, if asked, a 3D sound. QzHighlightObject makes the
 * service with the object as its owner; process then counts the time, drops the effect to the
 * ground under the owner and destroys it at the end.
 */
#include "Tarvo/GameServices/ClHighlightObjectService.h"

#include <new>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"

namespace
{
// The ground is looked for from just above the object down this far.
constexpr float scProbeLift = 1.0f;
constexpr float scProbeDepth = 300.0f;
} // namespace

ClHighlightObjectService* QzHighlightObject(ClAttributeObj* object, unsigned int effectId, int bank, int cue,
                                            float duration)
{
    if (!object)
    {
        return nullptr;
    }
    void* slot = ClServiceManager::allocateServiceMemory(sizeof(ClHighlightObjectService));
    if (!slot)
    {
        return nullptr;
    }
    const ClLocation& at = object->mLocation;
    ClParticleObj* particle =
        ClEffectService::startParticle(effectId, at.mPosition, at.getRotation(), object->mSectorIndex);
    if (!particle)
    {
        return nullptr;
    }
    // The cue comes after the particle check, so a highlight that fails to start makes no sound.
    if (bank != 0 && cue != 0)
    {
        ClAudio::ClCueParameters params{};
        params.mPosition = at.mPosition;
        params.mBankID = bank;
        params.mCueID = cue;
        params.mIs3D = true;
        ClAudio::playCue(params);
    }
    ClHighlightObjectService* service = new (slot) ClHighlightObjectService(particle, duration);
    ClServiceManager::addService(service, object);
    return service;
}

void ClHighlightObjectService::process(float dt)
{
    if (isDone())
    {
        return;
    }
    mElapsed += dt;
    // Zero is not endless here: a duration of 0 ends the highlight on the first call with a
    // positive dt.
    if (mElapsed > mDuration)
    {
        ClParticleManager::destroyParticle(mpParticleObj, true);
        setDone(true);
        return;
    }
    if (!mpOwner || !mpParticleObj)
    {
        return;
    }
    ClCollisionArg arg;
    // Starting above the object lets the probe find ground level with its origin. For an object at
    // z = 5 the segment runs from z = 6 down to z = -294.
    const ClVector3d start = mpOwner->mLocation.mPosition + ClVector3d(0.0f, 0.0f, scProbeLift);
    arg.setSegment(start, start - ClVector3d(0.0f, 0.0f, scProbeDepth));
    // With no hit the particle keeps its last position and rotation rather than jumping to the
    // segment's end.
    if (ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        mpParticleObj->setPosition(start + arg.mDelta * arg.mDeltaRatio);
        mpParticleObj->setRotation(mpOwner->mLocation.getRotation());
    }
}
