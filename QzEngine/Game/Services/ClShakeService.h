#pragma once

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/ClVector3d.h"

// Jolts its owner about its rest position for a while, then puts it back.
class ClShakeService final : public ClTimerService
{
public:
    static constexpr int scType = 0;

    // intensity is kept within 0 to 1.
    ClShakeService(ClAttributeObj* owner, float duration, float intensity);

    void process(float dt) override;

    float mIntensity;
    ClVector3d mOffset;
    ClVector3d mLastOffset;
};
