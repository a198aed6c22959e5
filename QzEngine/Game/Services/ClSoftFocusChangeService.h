#pragma once

#include "QzEngine/Game/Services/ClService.h"

// Blends the soft-focus screen effect from its settings to new ones over time.
class ClSoftFocusChangeService final : public ClTimerService
{
public:
    static constexpr int scType = 15;

    ClSoftFocusChangeService()
        : ClTimerService(scType), mStartIntensity(0.0f), mStartRadius(0.0f), maStartColor{0, 0, 0},
          mTargetIntensity(0.0f), mTargetRadius(0.0f), maTargetColor{0, 0, 0}
    {
    }

    void process(float dt) override;

    float mStartIntensity;
    float mStartRadius;
    unsigned char maStartColor[3];
    float mTargetIntensity;
    float mTargetRadius;
    unsigned char maTargetColor[3];

private:
    void apply(float intensity, float radius, const unsigned char* color) const;
};

// Switches the effect off (enable false), sets it at once (time not above 0),
// or starts a blend over time; only the blend gives a service.
ClSoftFocusChangeService* QzCreateSoftFocusChangeService(float intensity, float radius, unsigned char red,
                                                         unsigned char green, unsigned char blue, bool enable,
                                                         float time);
