#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzMath/ClVector3d.h"

// Multiplies a colour and an alpha into everything drawn below it (the image
// and text widgets read the product through QzHudManagement), fading to a new
// value over machine time. Alpha and colour share one clock: starting either
// fade restarts both.
class ClColorModulationDecorator : public ClDecorator
{
public:
    explicit ClColorModulationDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    void tick(float machineDt, float gameDt) override;

    // Targets are clamped into 0..1; a time of 0 applies the value at once.
    void setAlphaModulation(float alpha, float time);
    void setColorModulation(const ClVector3d& colour, float time);
    void setStartAlpha(float alpha) { mStartAlpha = alpha; }
    // Seconds the fades wait before they start.
    void setDelay(float delay) { mDelay = delay; }
    float getModulationAlpha() const { return mModulationAlpha; }
    ClVector3d getModulationColor() const { return mModulationColor; }
    void resetCurTime() { mCurTime = 0.0f; }

    static ClColorModulationDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClColorModulationDecorator>(element);
    }
    static const ClHashedString scType;

private:
    ClVector3d mModulationColor{1.0f, 1.0f, 1.0f};
    ClVector3d mTargetColor{1.0f, 1.0f, 1.0f};
    ClVector3d mStartColor{1.0f, 1.0f, 1.0f};
    float mModulationAlpha = 1.0f;
    float mTargetAlpha = 1.0f;
    float mStartAlpha = 1.0f;
    float mAlphaTime = 0.0f;
    float mColorTime = 0.0f;
    float mCurTime = 0.0f;
    float mDelay = 0.0f;
};
