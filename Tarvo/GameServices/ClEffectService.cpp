/*
 * Generates a particle system and turns its handle into the object straight away, so that callers
 * hold a pointer they can move or destroy.
 */
#include "Tarvo/GameServices/ClEffectService.h"

#include "QzEngine/Graphics/Particle/ClParticleManager.h"

ClParticleObj* ClEffectService::startParticle(unsigned int effectId, const ClVector3d& position,
                                              const ClVector3d& rotation, int sector)
{
    const unsigned int handle =
        ClParticleManager::generateParticle(static_cast<int>(effectId), position, rotation, sector, -1.0f, true);
    return ClParticleManager::getParticleObject(handle);
}
