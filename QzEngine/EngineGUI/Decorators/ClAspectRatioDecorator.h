#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"

// Keeps the element's height and makes its width the ratio times it.
class ClAspectRatioDecorator : public ClDecorator
{
public:
    explicit ClAspectRatioDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    void computeSize() override;

    // With `fillSafeZone` the safe zone's own ratio is used.
    void setAspectRatio(float ratio, bool fillSafeZone)
    {
        mAspectRatio = ratio;
        mAdjustAspectRatioToFillSafeZone = fillSafeZone;
    }
    float getAspectRatio() const;

    static ClAspectRatioDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClAspectRatioDecorator>(element);
    }
    static const ClHashedString scType;

private:
    float mAspectRatio = 0.0f;
    bool mAdjustAspectRatioToFillSafeZone = false;
};
