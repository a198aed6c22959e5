#pragma once

#include "QzEngine/Game/Services/ClRotatorService.h"

// Swings its owner to and fro through an angle about an axis.
class ClPendulumService final : public ClRotatorService
{
public:
    static constexpr int scType = 5;

    enum PENDULUM_STATUS
    {
        SWING_POSITIVE = 0,
        SWING_NEGATIVE = 1
    };

    ClPendulumService();

    void initializeAfterDataSetup();
    void process(float dt) override;

    bool mLinearMovement;
    bool mDampedSwing;
    float mSwingAngle;
    PENDULUM_STATUS mPendStatus;
    // The swing's phase, -1 to 1.
    float mPendMult;
};
