#pragma once

#include "QzEngine/Game/Services/ClService.h"

// Sets an object's alpha from the game camera's distance to the service's
// owner: the start alpha up to the start distance, the end alpha from the end
// distance on, a straight blend between. It never finishes by itself.
class ClDistanceFadeService final : public ClService
{
public:
    static constexpr int scType = 28;

    ClDistanceFadeService(float alphaStart, float alphaEnd, float distanceStart, float distanceEnd,
                          ClAttributeObj* object)
        : ClService(scType), mpObject(object), mAlphaStart(alphaStart), mAlphaEnd(alphaEnd),
          mDistanceStart(distanceStart), mDistanceEnd(distanceEnd)
    {
    }

    void process(float dt) override;
    // The alpha at a camera distance.
    float alphaAt(float distance) const;

    ClAttributeObj* mpObject;
    float mAlphaStart;
    float mAlphaEnd;
    float mDistanceStart;
    float mDistanceEnd;
};

// object is faded by the distance of owner; null when the pool is full.
ClDistanceFadeService* QzCreateDistanceFadeService(float alphaStart, float alphaEnd, float distanceStart,
                                                   float distanceEnd, ClAttributeObj* object, ClAttributeObj* owner);
