#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClImageWidget;
class ClParentAnchor;

// The oven bomb's tomato timer: its fuse vanishes by alpha test as the
// reference alpha rises with the elapsed time, and a spark rides round it.
class ClOvenBombTimerWidget : public ClEmptyWidget
{
public:
    static constexpr unsigned int sMinAlpha = 2;
    static constexpr unsigned int sMaxAlpha = 255;

    ClOvenBombTimerWidget();
    static ClOvenBombTimerWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClOvenBombTimerWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"bombtimer"};
    void draw() const override;

    // Wraps by whole spans into [0, 180]; a value that is not a number shows 0.
    void setTimerValue(float value);
    float getTimerValue() const { return mTimerValue; }
    unsigned int getTimerAlpha() const { return mTimerAlpha; }
    ClParentAnchor* getFuseAnchor() const { return mpFuseAnchor; }

private:
    float mTimerValue = 0.0f;
    float mMaxValue = 180.0f;
    ClImageWidget* mpTimerImage = nullptr;
    ClImageWidget* mpFuseImage = nullptr;
    uint32_t mTimerAlpha = 0;
    ClEmptyWidget* mpFuse = nullptr;
    ClParentAnchor* mpFuseAnchor = nullptr;
};
