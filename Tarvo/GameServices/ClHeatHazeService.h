#pragma once

#include "QzMath/ClVector3d.h"
#include "Tarvo/GameServices/ClEffectService.h"

// Adds a heat-haze source each frame while the world is visible. It never
// finishes by itself.
class ClHeatHazeService final : public ClEffectService
{
public:
    static constexpr int scType = 22;

    ClHeatHazeService()
        : ClEffectService(scType), mOrigin(0.0f, 0.0f, 0.0f), mBaseWidth(0.0f), mTopWidth(0.0f), mHeight(0.0f),
          mSplitX(0.0f), mSplitZ(0.0f), mAmpX(0.0f), mAmpZ(0.0f)
    {
    }

    void process(float dt) override;

    ClVector3d mOrigin;
    float mBaseWidth;
    float mTopWidth;
    float mHeight;
    float mSplitX;
    float mSplitZ;
    float mAmpX;
    float mAmpZ;
};
