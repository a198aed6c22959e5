#pragma once

#include "Tarvo/GameServices/ClEffectService.h"

class ClParticleObj;

// A particle effect that marks an object for a while, kept on the ground
// below it.
class ClHighlightObjectService final : public ClEffectService
{
public:
    static constexpr int scType = 20;

    ClHighlightObjectService(ClParticleObj* particle, float duration)
        : ClEffectService(scType), mpParticleObj(particle), mSoundHandle(0), mDuration(duration), mElapsed(0.0f)
    {
    }

    void process(float dt) override;

    ClParticleObj* mpParticleObj;
    int mSoundHandle;
    float mDuration;
    float mElapsed;
};

// Starts the effect at the object and, when bank and cue are both set, plays
// the cue there once. Null when the pool is full or no particle object is made.
ClHighlightObjectService* QzHighlightObject(ClAttributeObj* object, unsigned int effectId, int bank, int cue,
                                            float duration);
