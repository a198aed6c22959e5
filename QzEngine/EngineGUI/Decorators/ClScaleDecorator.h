#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"

// Changes the wrapped element's relative width and height over machine time.
// Width and height share one clock and one duration.
class ClScaleDecorator : public ClDecorator
{
public:
    explicit ClScaleDecorator(InHudElement* wrapped = nullptr);
    ClHashedString getElementType() const override { return scType; }
    void tick(float machineDt, float gameDt) override;
    void wrapComponent(InHudElement* wrapped) override;

    void setScaleWidth(float target, float time);
    void setScaleHeight(float target, float time);
    void resetCurTime() { mCurTime = 0.0f; }
    // Start, target and current sizes from the wrapped element; the clock stopped.
    void initRanges();

    static ClScaleDecorator* findInstance(InHudElement* element) { return QzFindElement<ClScaleDecorator>(element); }
    static const ClHashedString scType;

private:
    float mStartWidth = 1.0f;
    float mTargetWidth = 1.0f;
    float mCurWidth = 1.0f;
    float mStartHeight = 1.0f;
    float mTargetHeight = 1.0f;
    float mCurHeight = 1.0f;
    float mCurTime = 0.0f;
    float mTotalTime = 0.0f;
};
