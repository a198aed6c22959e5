/*
 * Builds a timer from two stacked pictures and an empty element hung on the fuse picture, which
 * carries the spark effect. setTimerValue does the work: it turns a time into an elapsed share of
 * mMaxValue, and from that share derives both the reference alpha and the place of the fuse
 * anchor. draw only hands the stored alpha to the display, so a new time shows up through the next
 * setTimerValue call and not through a tick of its own.
 */
#include "Tarvo/GameUI2/Widgets/ClOvenBombTimerWidget.h"

#include <cmath>

#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

namespace
{
constexpr float scSparkStart = 0.0872665f; // 5 degrees
constexpr float scSparkSweep = 6.0213857f; // 345 degrees
constexpr float scSparkRadius = 0.4f;
constexpr unsigned int scSparkEffect = 0x4C3;

ClImageWidget* picture(const char* name)
{
    ClImageWidget* image = widget<ClImageWidget>(elements().createImageWidget());
    if (image)
    {
        image->setKeepAspectRatio(true);
        image->setWidth(0.2f);
        setTexture(image, name);
    }
    return image;
}
} // namespace

ClOvenBombTimerWidget::ClOvenBombTimerWidget()
{
    // Starts hidden, and draw leaves the reference alpha alone until the widget is made visible.
    setVisible(false);
    setAnchor(anchor(1.0f, 0.0f, 0.95f, 0.35f));
    setWidth(0.2f);
    setHeight(0.2f);
    mpTimerImage = picture("TomatoTimer");
    add(this, mpTimerImage, 0.0f, 0.0f, 0.0f, 0.0f);
    mpFuseImage = picture("TomatoTimerFuse");
    if (mpFuseImage)
    {
        mpFuseImage->setDrawMode(QzHudDisplay::DRAW_MODE_ALPHA_TEST);
    }
    add(this, mpFuseImage, 0.0f, 0.0f, 0.0f, 0.0f);
    mpFuse = widget<ClEmptyWidget>(elements().createEmptyWidget());
    // The anchor is kept as a member because setTimerValue moves it later; the spark follows since
    // its decorator sits on mpFuse.
    mpFuseAnchor = anchor(0.5f, 0.5f, 0.5f, 0.5f);
    if (mpFuse && mpFuseImage)
    {
        mpFuseImage->addChild(mpFuse, mpFuseAnchor);
        if (ClPfxDecorator* spark = widget<ClPfxDecorator>(elements().createPfxDecorator(mpFuse)))
        {
            spark->setPostPfxType(scSparkEffect);
            spark->activate();
        }
    }
}

void ClOvenBombTimerWidget::setTimerValue(float value)
{
    // Wrapped with fmod, not by repeated adding: that never ends for -inf, NaN
    // or huge negatives, and a value past the span would make a negative alpha.
    float v = std::isfinite(value) ? std::fmod(value, mMaxValue) : 0.0f;
    // fmod keeps the sign of its input, so -30 gives -30 here and becomes 150.
    if (v < 0.0f)
    {
        v += mMaxValue;
    }
    // Tells a full timer from an empty one: 360 wraps to 0 and is shown as 180, while an input of
    // 0 stays 0.
    if (value > 0.0f && v == 0.0f && std::isfinite(value))
    {
        v = mMaxValue; // a whole number of spans above 0 keeps the full time
    }
    v = v < 0.0f ? 0.0f : (v > mMaxValue ? mMaxValue : v);
    mTimerValue = v;
    // At 180 elapsed is 0 and the alpha 2; at 90 it is 0.5, the alpha 128 and the angle 177.5
    // degrees; at 0 the alpha is 255 and the angle 350 degrees.
    const float elapsed = 1.0f - v / mMaxValue;
    mTimerAlpha = unsigned(float(sMinAlpha) + elapsed * float(sMaxAlpha - sMinAlpha));
    const float angle = scSparkStart + elapsed * scSparkSweep;
    if (mpFuseAnchor)
    {
        mpFuseAnchor->setParentXPos(0.5f - scSparkRadius * std::sin(angle));
        mpFuseAnchor->setParentYPos(0.5f - scSparkRadius * std::cos(angle));
    }
    // The anchor has just moved, so the element that hangs on it has its layout reset.
    if (mpFuse)
    {
        mpFuse->resetLayout();
    }
}

void ClOvenBombTimerWidget::draw() const
{
    if (isVisible())
    {
        QzHudDisplay::setReferenceAlpha(static_cast<unsigned char>(mTimerAlpha & 0xFF));
    }
}
