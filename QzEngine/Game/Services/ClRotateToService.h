#pragma once

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/ClVector3d.h"

class ClScriptObj;

// Turns its owner to a rotation over its life span, then resumes the script
// that waits on it.
class ClRotateToService final : public ClTimerService
{
public:
    static constexpr int scType = 10;
    static constexpr int scModeLinear = 0;
    static constexpr int scModeEased = 1;

    ClRotateToService()
        : ClTimerService(scType), mMode(scModeLinear), mStartRotation(0, 0, 0), mTargetRotation(0, 0, 0),
          mpScriptOwner(nullptr)
    {
    }

    void process(float dt) override;

    int mMode;
    ClVector3d mStartRotation;
    ClVector3d mTargetRotation;
    ClScriptObj* mpScriptOwner;
};
