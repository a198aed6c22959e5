#pragma once

#include "QzEngine/Game/Services/ClService.h"

class ClAttributeObj;

// Fades its owner's alpha from a start to a final value between two ages,
// and can tell the owner "DeathFade" when its life ends.
class ClFadeService final : public ClTimerService
{
public:
    static constexpr int scType = 2;

    ClFadeService()
        : ClTimerService(scType), mStartFadeTime(0.0f), mEndFadeTime(0.0f), mAlphaStart(1.0f), mAlphaFinal(0.0f),
          mDeathFade(false)
    {
    }

    void initialize() { mAge = 0.0f; }
    // A death fade of the owner from alphaStart to alphaFinal over `duration`
    // seconds, added to it; null (nothing added) when no service is free.
    static ClFadeService* startDeathFade(ClAttributeObj* owner, float duration, float alphaStart, float alphaFinal);
    void process(float dt) override;

    float mStartFadeTime;
    float mEndFadeTime;
    float mAlphaStart;
    float mAlphaFinal;
    bool mDeathFade;
};
