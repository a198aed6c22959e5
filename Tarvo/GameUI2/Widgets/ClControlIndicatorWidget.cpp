/*
 * Runs a timed box with an animated picture through a chain of states: coming in, being read, a
 * one-tick preparation, going out and hiding. The static methods find the box by its element name;
 * opening sets the text, attaches the frames and starts the chain, and tick carries it on.
 * mpStateDecor holds the current state and its time ratio, and a ratio of 1 ends a timed state.
 * The frames belong to the animation container only while a display is set up, so each way of
 * ending it goes through deinitializeDisplay.
 */
#include "Tarvo/GameUI2/Widgets/ClControlIndicatorWidget.h"

#include <algorithm>

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClAnimationWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;
using State = ClTimedStateDecorator;

namespace
{
const ClHashedString& indicatorName()
{
    static const ClHashedString name("ctrlindicator");
    return name;
}

// The centre picture is listed twice so that the sequence passes through the middle both ways:
// left, centre, right, centre.
const char* const scaCameraFrames[ClControlIndicatorWidget::scFrameCount] = {"CameraCtrlLft", "CameraCtrlCntr",
                                                                             "CameraCtrlRt", "CameraCtrlCntr"};
} // namespace

ClControlIndicatorWidget::ClControlIndicatorWidget()
{
    setWidth(mWidth);
    setHeight(mHeight);
    setAnchor(anchor(0.5f, 0.5f, mPosX, mPosY));
    // The content hangs under its own root, so it can be hidden while the widget itself stays
    // visible and ticking.
    mpRoot = elements().createEmptyWidget();
    add(this, mpRoot, 0.5f, 0.5f, 0.5f, 0.5f);
    mpTextWidget = widget<ClTextWidget>(elements().createTextWidget());
    if (mpTextWidget)
    {
        mpTextWidget->setStyle(style("Hud"));
        mpTextWidget->setWrapping(ClTextLayout::WRAP_WORD_OVERFLOW);
        mpTextWidget->setJustification(ClTextLayout::JUSTIFY_CENTER);
        mpTextWidget->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
    }
    add(mpRoot, mpTextWidget, 0.5f, 0.5f, 0.5f, 0.5f);
    mpAnimContainer = widget<ClAnimationWidget>(elements().createAnimationWidget());
    add(mpRoot, mpAnimContainer, 0.5f, 0.5f, 0.5f, 0.5f);
    // The frame widgets are made once here but not attached; initializeDisplay does that for each
    // display.
    for (ClImageWidget*& frame : mpTextureContainer)
    {
        frame = widget<ClImageWidget>(elements().createImageWidget());
        if (frame)
        {
            frame->setAllowScaling(false);
        }
    }
    mpAnimFrameAnchor = anchor(0.5f, 0.5f, 0.5f, 0.5f);
    // Decorates the widget itself and not mpRoot, which is hidden during the fade in and out.
    mpLeaves = widget<ClLeafDecorator>(elements().createLeafDecorator(this));
    if (mpLeaves)
    {
        mpLeaves->setType(ClLeafDecorator::TYPE_RADIAL, -1);
    }
    mpColorModulation = widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(mpRoot));
    mpStateDecor = decorate<State>(mpRoot);
    // The leaves and the colour modulation are not tested, as the box works without them: their
    // uses check for null.
    if (!mpRoot || !mpTextWidget || !mpAnimContainer || !mpAnimFrameAnchor || !mpStateDecor)
    {
        ClDevConsole::printf("ClControlIndicatorWidget: {rERROR}: out of interface memory: the box is incomplete\n");
    }
    setVisible(false);
}

bool ClControlIndicatorWidget::activateIndicator(eCtrlIndicator kind, const char* id, float seconds)
{
    if (kind == SHOW_CAMERA_CTRL && isClassicController())
    {
        return false;
    }
    ClControlIndicatorWidget* indicator =
        QzHudManagement::getNamedElement<ClControlIndicatorWidget>(indicatorName());
    return indicator && indicator->openIndicator(kind, id ? QzMakeSymbol(id) : SYMBOL_NULL, seconds);
}

void ClControlIndicatorWidget::deactivateIndicator()
{
    if (ClControlIndicatorWidget* indicator =
            QzHudManagement::getNamedElement<ClControlIndicatorWidget>(indicatorName()))
    {
        indicator->closeIndicator();
    }
}

bool ClControlIndicatorWidget::openIndicator(eCtrlIndicator kind, SYMBOL id, float seconds)
{
    // The null symbol gives an empty string and is not looked up.
    return openIndicator(kind, ClUtf8Ptr(id != SYMBOL_NULL ? QzStringRegistry::get(id) : ""), seconds);
}

bool ClControlIndicatorWidget::openIndicator(eCtrlIndicator kind, ClUtf8Ptr text, float seconds)
{
    // An invalid text leaves the previous one in place, and the box still opens.
    if (mpTextWidget && text.isValid())
    {
        mpTextWidget->setString(text);
    }
    return initializeDisplay(kind, seconds);
}

bool ClControlIndicatorWidget::initializeDisplay(eCtrlIndicator kind, float seconds)
{
    // Checked before anything is changed; without the container or the state decorator the chain
    // could not run.
    if (kind != SHOW_CAMERA_CTRL || !mpAnimContainer || !mpStateDecor)
    {
        return false;
    }
    for (unsigned int i = 0; i < scFrameCount; ++i)
    {
        ClTextureAsset* picture = texture(scaCameraFrames[i]);
        ClImageWidget* frame = mpTextureContainer[i];
        if (!picture || !frame)
        {
            ClDevConsole::printf("ClControlIndicatorWidget: {rERROR}: no texture \"%s\"\n", scaCameraFrames[i]);
            // The frames added so far go again: a later opening adds them afresh.
            deinitializeDisplay();
            return false;
        }
        frame->setTextureAsset(picture);
        frame->setVisible(false);
        mpAnimContainer->addChild(frame->getTopLayer(), mpAnimFrameAnchor);
    }
    // tick returns early while the widget is invisible, so this is needed for the states to
    // advance.
    setVisible(true);
    // The content stays hidden until the fade-in has ended; tick shows it then.
    show(mpRoot, false);
    QzHudManagement::activateElementSubtree(indicatorName(), QzHudManagement::PRIORITY_HUD);
    // Held back until the fade-in is over, so the reading time does not include it.
    mTimeMsg = seconds;
    // Starts as if a frame had just run out, so the first tick of the reading state steps the
    // animation at once. The frames were all hidden above and none would show before that.
    mTimeAnimElapsed = mSecPerFrame;
    mpStateDecor->setState(State::WIDGET_COMING_IN, mTimeIn);
    if (mpLeaves)
    {
        mpLeaves->rebuild();
    }
    return true;
}

void ClControlIndicatorWidget::deinitializeDisplay()
{
    if (!mpAnimContainer)
    {
        return;
    }
    for (ClImageWidget* frame : mpTextureContainer)
    {
        // The test for membership allows repeated calls and also a half-finished setup where just
        // some frames were added.
        if (frame && mpAnimContainer->getChildIndex(frame->getTopLayer()) >= 0)
        {
            mpAnimContainer->removeChild(frame->getTopLayer());
        }
    }
}

bool ClControlIndicatorWidget::closeIndicator()
{
    // Works in the reading state alone. A call during the fade-in or fade-out returns false and
    // changes nothing, so a closing that has begun is not started over.
    if (!mpStateDecor || mpStateDecor->getState() != State::WIDGET_BEING_READ)
    {
        return false;
    }
    deinitializeDisplay();
    mpStateDecor->setState(State::WIDGET_GOING_OUT_PREP, 0.0f);
    return true;
}

void ClControlIndicatorWidget::reset()
{
    deinitializeDisplay();
    if (mpStateDecor)
    {
        // This sets the state and no more; the next tick of the visible widget deactivates the
        // element.
        mpStateDecor->setState(State::WIDGET_HIDING, 0.0f);
    }
}

void ClControlIndicatorWidget::tick(float machineDt, float gameDt)
{
    ClEmptyWidget::tick(machineDt, gameDt);
    if (!mpStateDecor || !isVisible())
    {
        return;
    }
    // Drives the leaves and the alpha with one value, so both stay in step.
    const auto fade = [this](float amount) {
        if (mpLeaves)
        {
            mpLeaves->mAnimPoint = amount;
        }
        if (mpColorModulation)
        {
            mpColorModulation->setAlphaModulation(amount, 0.0f);
        }
    };
    // Read once before the switch: a state set in this tick is handled in the next one with its
    // own ratio.
    const float ratio = mpStateDecor->getTimeRatio();
    switch (mpStateDecor->getState())
    {
    case State::WIDGET_HIDING:
        QzHudManagement::deactivateElementSubtree(indicatorName());
        // Ends the chain: later ticks return at the visibility test until the box is opened again.
        setVisible(false);
        break;
    case State::WIDGET_COMING_IN:
        fade(std::min(ratio, 1.0f));
        if (ratio >= 1.0f)
        {
            show(mpRoot, true);
            mpStateDecor->setState(State::WIDGET_BEING_READ, mTimeMsg);
        }
        break;
    case State::WIDGET_BEING_READ:
        mTimeAnimElapsed += machineDt;
        // Frames change on machine time, every 0.3 s by default, whatever the speed of game time.
        if (mTimeAnimElapsed >= mSecPerFrame && mpAnimContainer)
        {
            mpAnimContainer->step();
            mTimeAnimElapsed = 0.0f;
        }
        if (ratio >= 1.0f)
        {
            // Time running out takes the same path as a call from outside.
            closeIndicator();
        }
        break;
    // Lasts a single tick: it hides the content and starts the fade-out.
    case State::WIDGET_GOING_OUT_PREP:
        show(mpRoot, false);
        mpStateDecor->setState(State::WIDGET_GOING_OUT, mTimeOut);
        break;
    case State::WIDGET_GOING_OUT:
    {
        const float r = std::clamp(ratio, 0.0f, 1.0f);
        // The fade-in reversed: a ratio of 0.25 gives 0.75. The clamp keeps a late tick from
        // pushing the value below zero.
        fade(1.0f - r);
        if (r >= 1.0f)
        {
            mpStateDecor->setState(State::WIDGET_HIDING, 0.0f);
        }
        break;
    }
    default:
        break;
    }
}
