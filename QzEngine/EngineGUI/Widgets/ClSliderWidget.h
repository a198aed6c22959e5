#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/InControlledValue.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClColor.h"

// A value that runs in steps between a low and a high end, with optional
// part widgets (buttons at the ends, a knob, a fill and a track); without a
// fill or track it draws them as boxes.
class ClSliderWidget : public ClWidget
{
public:
    enum EControlledType
    {
        ECT_UNASSIGNED = 0,
        ECT_FLOAT = 1,
        ECT_QZINT32 = 2,
        ECT_CONTROLLED_FLOAT = 3,
        ECT_CONTROLLED_QZINT32 = 4,
    };

    void activate() override;
    void draw() const override;
    // The bound value follows the slider; the parts move.
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    void setControlledValue(InControlledValue<float>* value);
    void setControlledValue(InControlledValue<int32_t>* value);
    void setValue(float* value);
    void setValue(int32_t* value);
    void setRange(float low, float high)
    {
        mRangeLow = low;
        mRangeHigh = high;
    }
    void setIncrements(char increments) { mIncrements = int8_t(increments); }
    void setForegroundColor(const ClColor& colour) { mForegroundColor = colour; }
    void setBackgroundColor(const ClColor& colour) { mBackgroundColor = colour; }
    const ClColor& getForegroundColor() const { return mForegroundColor; }
    const ClColor& getBackgroundColor() const { return mBackgroundColor; }
    float getRangeLow() const { return mRangeLow; }
    float getRangeHigh() const { return mRangeHigh; }
    // The nearest step; step 0 when the ends are equal or there are no steps.
    void setSlider(float value);
    void setSlider(int value) { setSlider(float(value)); }
    void increase();
    void decrease();
    // Writes the step's value to the bound value and measures the track.
    void setValue();
    void setSliderByCursorPosition(float x);
    int getStep() const { return mSliderValue; }
    float getStartSliderX() const { return mStartSliderX; }
    float getEndSliderX() const { return mEndSliderX; }

    void setDecreaseButtonWidget(ClWidget* widget);
    void setIncreaseButtonWidget(ClWidget* widget);
    void setSliderKnobWidget(ClWidget* widget);
    void setFillWidget(ClWidget* widget);
    void setTrackWidget(ClWidget* widget);
    ClWidget* getSliderKnobWidget() const { return mpSliderKnobWidget; }

    static ClSliderWidget* findInstance(InHudElement* element) { return QzFindElement<ClSliderWidget>(element); }
    static const ClHashedString scType;

private:
    void setPart(ClWidget*& part, ClParentAnchor& anchor, ClWidget* widget, float childX, float childY,
                 float parentX, float parentY);
    // The step as a fraction of the steps, at most 1; 0 without steps.
    float filled() const;

    union
    {
        float* mpFloat;
        int32_t* mpInt;
        InControlledValue<float>* mpControlledFloat;
        InControlledValue<int32_t>* mpControlledInt;
    } mpControlledValue{nullptr};
    EControlledType mEControlledType = ECT_UNASSIGNED;
    int8_t mSliderValue = 5;
    float mRangeLow = 0.0f;
    float mRangeHigh = 1.0f;
    int8_t mIncrements = 10;
    ClColor mForegroundColor{{255, 0, 0, 255}};
    ClColor mBackgroundColor{{64, 0, 0, 255}};
    ClWidget* mpDecreaseButtonWidget = nullptr;
    ClWidget* mpIncreaseButtonWidget = nullptr;
    ClWidget* mpSliderKnobWidget = nullptr;
    ClWidget* mpFillWidget = nullptr;
    ClWidget* mpTrackWidget = nullptr;
    float mStartX = 0.0f;
    float mStartSliderX = 0.0f;
    float mEndX = 1.0f;
    float mEndSliderX = 1.0f;
    ClParentAnchor maPartAnchors[5];
};
