#pragma once

#include "QzMath/ClVector3d.h"
#include "Tarvo/GameServices/ClEffectService.h"

class ClParticleObj;

// A particle effect that rides with the game camera at an offset in the
// camera's own frame, for a duration (0: until stopped).
class ClCameraPfxService final : public ClEffectService
{
public:
    static constexpr int scType = 21;

    ClCameraPfxService(ClParticleObj* particle, const ClVector3d& offset, float duration)
        : ClEffectService(scType), mDuration(duration), mElapsed(0.0f), mOffset(offset), mpParticleObj(particle)
    {
    }

    void process(float dt) override;
    void stopEffect() override;

    float mDuration;
    float mElapsed;
    ClVector3d mOffset;
    ClParticleObj* mpParticleObj;
};

// Owned by the first human-controlled character. Null without one, when the
// pool is full or when no particle object is made.
ClCameraPfxService* QzCreateCameraPfx(const ClVector3d& offset, const ClVector3d& rotation, unsigned int effectId,
                                      float duration);
