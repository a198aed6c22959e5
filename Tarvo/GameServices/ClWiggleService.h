#pragma once

#include "QzEngine/Game/Services/ClService.h"

// Counts a character's shaking: each frame the shake input is above the
// threshold adds an increment, the count decays over time, and reaching the
// amount within the life span starts the character's (and its linked-move
// partner's) input.
class ClWiggleService final : public ClTimerService
{
public:
    static constexpr int scType = 25;
    // The input source of the inputs a wiggle starts.
    static constexpr int scInputSource = 3;

    ClWiggleService()
        : ClTimerService(scType), mStickThresh(0.0f), mIncrement(0.0f), mDecay(0.0f), mAmount(0.0f), mInput(0),
          mPartnerInput(0), mCurAmount(0.0f), mLastRawAmount(0.0f)
    {
    }

    void initialize()
    {
        mAge = 0.0f;
        mCurAmount = 0.0f;
        mLastRawAmount = 0.0f;
    }
    void process(float dt) override;

    float mStickThresh;
    float mIncrement;
    float mDecay;
    float mAmount;
    int mInput;
    int mPartnerInput;
    float mCurAmount;
    float mLastRawAmount;
};
