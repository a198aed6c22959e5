#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"

#include <algorithm>

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClHashedString ClSliderWidget::scType("slider");

namespace
{
enum ePart
{
    PART_DECREASE,
    PART_INCREASE,
    PART_KNOB,
    PART_FILL,
    PART_TRACK,
};
} // namespace

void ClSliderWidget::setControlledValue(InControlledValue<float>* value)
{
    mpControlledValue.mpControlledFloat = value;
    mEControlledType = value ? ECT_CONTROLLED_FLOAT : ECT_UNASSIGNED;
}

void ClSliderWidget::setControlledValue(InControlledValue<int32_t>* value)
{
    mpControlledValue.mpControlledInt = value;
    mEControlledType = value ? ECT_CONTROLLED_QZINT32 : ECT_UNASSIGNED;
}

void ClSliderWidget::setValue(float* value)
{
    mpControlledValue.mpFloat = value;
    mEControlledType = value ? ECT_FLOAT : ECT_UNASSIGNED;
}

void ClSliderWidget::setValue(int32_t* value)
{
    mpControlledValue.mpInt = value;
    mEControlledType = value ? ECT_QZINT32 : ECT_UNASSIGNED;
}

void ClSliderWidget::setSlider(float value)
{
    // Equal ends or no steps would divide by zero: the slider stays at step 0.
    const float range = mRangeHigh - mRangeLow;
    if (range == 0.0f || mIncrements <= 0)
    {
        mSliderValue = 0;
        return;
    }
    const float fraction = std::clamp((value - mRangeLow) / range, 0.0f, 1.0f);
    mSliderValue = int8_t(int(fraction * float(mIncrements) + 0.5f));
}

void ClSliderWidget::increase()
{
    mSliderValue = int8_t(std::min(int(mSliderValue) + 1, int(mIncrements)));
}

void ClSliderWidget::decrease()
{
    mSliderValue = int8_t(std::max(int(mSliderValue) - 1, 0));
}

float ClSliderWidget::filled() const
{
    return mIncrements > 0 ? std::min(float(mSliderValue) / float(mIncrements), 1.0f) : 0.0f;
}

void ClSliderWidget::setValue()
{
    const float value = mRangeLow + (mIncrements > 0 ? float(mSliderValue) / float(mIncrements) : 0.0f) *
                                        (mRangeHigh - mRangeLow);
    switch (mEControlledType)
    {
    case ECT_FLOAT:
        *mpControlledValue.mpFloat = value;
        break;
    case ECT_QZINT32:
        *mpControlledValue.mpInt = int32_t(value);
        break;
    case ECT_CONTROLLED_FLOAT:
        mpControlledValue.mpControlledFloat->set(value);
        break;
    case ECT_CONTROLLED_QZINT32:
        mpControlledValue.mpControlledInt->set(int32_t(value));
        break;
    default:
        break;
    }
    mStartX = mStartSliderX = getResolvedXPos();
    mEndX = mEndSliderX = getResolvedXPos() + getResolvedWidth();
    if (mpDecreaseButtonWidget)
    {
        mStartSliderX += mpDecreaseButtonWidget->getResolvedWidth();
    }
    if (mpIncreaseButtonWidget)
    {
        mEndSliderX -= mpIncreaseButtonWidget->getResolvedWidth();
    }
}

void ClSliderWidget::setSliderByCursorPosition(float x)
{
    float fraction = 0.0f;
    if (x >= mEndSliderX)
    {
        fraction = 1.0f;
    }
    else if (x >= mStartSliderX && mEndSliderX - mStartSliderX > 0.0f)
    {
        fraction = (x - mStartSliderX) / (mEndSliderX - mStartSliderX);
    }
    setSlider(mRangeLow + fraction * (mRangeHigh - mRangeLow));
}

void ClSliderWidget::activate()
{
    ClWidget::activate();
    switch (mEControlledType)
    {
    case ECT_FLOAT:
        setSlider(*mpControlledValue.mpFloat);
        break;
    case ECT_QZINT32:
        setSlider(int(*mpControlledValue.mpInt));
        break;
    case ECT_CONTROLLED_FLOAT:
        setSlider(mpControlledValue.mpControlledFloat->get());
        break;
    case ECT_CONTROLLED_QZINT32:
        setSlider(int(mpControlledValue.mpControlledInt->get()));
        break;
    default:
        break;
    }
}

void ClSliderWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    setValue();
    const float f = filled();
    const float span = mEndX - mStartX;
    const float ratio = span > 0.0f ? (mEndSliderX - mStartSliderX) / span : 0.0f;
    if (mpTrackWidget)
    {
        mpTrackWidget->setWidth(ratio);
    }
    if (mpFillWidget)
    {
        mpFillWidget->setWidth(f * ratio);
        if (mpDecreaseButtonWidget)
        {
            maPartAnchors[PART_FILL].setParentXPos(mpDecreaseButtonWidget->getWidth());
            mpFillWidget->resetPosition();
        }
    }
    if (mpSliderKnobWidget)
    {
        const float start = span > 0.0f ? (mStartSliderX - mStartX) / span : 0.0f;
        maPartAnchors[PART_KNOB].setParentXPos(start + f * ratio);
        mpSliderKnobWidget->resetPosition();
    }
}

void ClSliderWidget::draw() const
{
    if (!isVisible())
    {
        return;
    }
    const float y = getResolvedYPos();
    const float h = getResolvedHeight();
    if (!mpTrackWidget)
    {
        QzHudDisplay::drawBox(mStartSliderX, y, mEndSliderX, y + h,
                              QzHudManagement::getModulatedColor(getTopLayer(), mBackgroundColor), nullptr,
                              QzHudDisplay::DRAW_MODE_TEXTURE);
    }
    if (!mpFillWidget)
    {
        QzHudDisplay::drawBox(mStartSliderX, y, mStartSliderX + filled() * (mEndSliderX - mStartSliderX), y + h,
                              QzHudManagement::getModulatedColor(getTopLayer(), mForegroundColor), nullptr,
                              QzHudDisplay::DRAW_MODE_TEXTURE);
    }
}

void ClSliderWidget::setPart(ClWidget*& part, ClParentAnchor& anchor, ClWidget* widget, float childX, float childY,
                             float parentX, float parentY)
{
    if (part)
    {
        removeChild(part);
    }
    part = widget;
    if (widget)
    {
        anchor.setChildXPos(childX);
        anchor.setChildYPos(childY);
        anchor.setParentXPos(parentX);
        anchor.setParentYPos(parentY);
        addChild(widget->getTopLayer(), &anchor);
    }
}

void ClSliderWidget::setDecreaseButtonWidget(ClWidget* widget)
{
    setPart(mpDecreaseButtonWidget, maPartAnchors[PART_DECREASE], widget, 0.0f, 0.0f, 0.0f, 0.0f);
}

void ClSliderWidget::setIncreaseButtonWidget(ClWidget* widget)
{
    setPart(mpIncreaseButtonWidget, maPartAnchors[PART_INCREASE], widget, 1.0f, 0.0f, 1.0f, 0.0f);
}

void ClSliderWidget::setSliderKnobWidget(ClWidget* widget)
{
    setPart(mpSliderKnobWidget, maPartAnchors[PART_KNOB], widget, 0.5f, 0.0f, 0.0f, 0.0f);
}

void ClSliderWidget::setFillWidget(ClWidget* widget)
{
    setPart(mpFillWidget, maPartAnchors[PART_FILL], widget, 0.0f, 0.0f, 0.0f, 0.0f);
}

void ClSliderWidget::setTrackWidget(ClWidget* widget)
{
    setPart(mpTrackWidget, maPartAnchors[PART_TRACK], widget, 0.5f, 0.5f, 0.5f, 0.5f);
}
