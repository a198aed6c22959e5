#pragma once

#include "QzEngine/Game/Services/ClService.h"

class ClParticleObj;
struct ClVector3d;

// A service that runs a visual effect and can be told to stop it.
class ClEffectService : public ClService
{
public:
    explicit ClEffectService(int type) : ClService(type) {}

    virtual void stopEffect() { setDone(true); }

    // Starts an effect's particle system, fixed and without a lifetime of its
    // own; null when the effect id names no system or none can be had.
    static ClParticleObj* startParticle(unsigned int effectId, const ClVector3d& position, const ClVector3d& rotation,
                                        int sector);

protected:
    ~ClEffectService() = default;
};
