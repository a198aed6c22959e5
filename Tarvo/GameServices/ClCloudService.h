#pragma once

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/ClVector3d.h"

class ClScriptObj;

// Drifts its owner along the sum of three sine waves of its age; the owner
// keeps any other motion, since only the change of the drift is applied.
class ClCloudService final : public ClTimerService
{
public:
    static constexpr int scType = 23;

    ClCloudService()
        : ClTimerService(scType), mOffset1(0.0f, 0.0f, 0.0f), mOffset2(0.0f, 0.0f, 0.0f), mOffset3(0.0f, 0.0f, 0.0f),
          mTiming1(0.0f), mTiming2(0.0f), mTiming3(0.0f), mTimeOffset1(0.0f), mTimeOffset2(0.0f), mTimeOffset3(0.0f),
          mpScriptOwner(nullptr)
    {
    }

    void process(float dt) override;
    // The drift at an age.
    ClVector3d offsetAt(float t) const;

    ClVector3d mOffset1;
    ClVector3d mOffset2;
    ClVector3d mOffset3;
    float mTiming1;
    float mTiming2;
    float mTiming3;
    float mTimeOffset1;
    float mTimeOffset2;
    float mTimeOffset3;
    ClScriptObj* mpScriptOwner;
};
