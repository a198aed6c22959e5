#pragma once

#include "QzEngine/Game/Services/ClService.h"

// Raises its owner's disintegration to 1 over a duration; it ends when the
// owner's services go.
class ClDisintegrationService final : public ClService
{
public:
    static constexpr int scType = 14;

    explicit ClDisintegrationService(float duration = 0.0f) : ClService(scType), mDuration(duration) {}

    void initialize() {}
    void process(float dt) override;

    float mDuration;
};
