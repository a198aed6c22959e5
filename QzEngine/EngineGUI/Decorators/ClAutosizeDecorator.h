#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"

// Shrinks the element to the smallest scale at which its content still fits
// inside it without overlapping, then grows that by the padding (never above
// the full size).
class ClAutosizeDecorator : public ClDecorator
{
public:
    explicit ClAutosizeDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    void computeSize() override;

    void setMinScale(float scale) { mMinScale = scale; }
    void setPaddingScale(float scale) { mPaddingScale = scale; }
    void setFit(bool width, bool height)
    {
        mFitWidth = width;
        mFitHeight = height;
    }

    static ClAutosizeDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClAutosizeDecorator>(element);
    }
    static const ClHashedString scType;

private:
    float mMinScale = 0.2f;
    float mPaddingScale = 1.2f;
    bool mFitWidth = false;
    bool mFitHeight = true;
};
