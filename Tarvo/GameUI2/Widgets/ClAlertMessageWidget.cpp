/*
 * Runs a timed message box as a small state machine. Opening a message sets the text, collapses
 * the box and starts the zoom; tick() then moves the state from coming in to being read, going out
 * and hiding as the time of each runs out. The state decorator keeps that time, while the scale
 * and translate decorators do the zoom. The static calls find the widget by its element name, so
 * it must be registered under that name before they have an effect.
 */
#include "Tarvo/GameUI2/Widgets/ClAlertMessageWidget.h"

#include "QzEngine/EngineGUI/Decorators/ClScaleDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClControlIndicatorWidget.h"

using namespace QzWidgetBuild;
using State = ClTimedStateDecorator;

namespace
{
// Used both to look the widget up and to switch its subtree on and off, so lookup and activation
// cannot drift apart.
const ClHashedString& alertName()
{
    static const ClHashedString name("alertmsg");
    return name;
}

// Starts with the blank string and may return null, which the constructor reports.
ClTextWidget* hudText(float width, float height, ClTextLayout::eWrapping wrapping)
{
    ClTextWidget* text = widget<ClTextWidget>(elements().createTextWidget());
    if (text)
    {
        text->setWidth(width);
        text->setHeight(height);
        text->setStyle(style("Hud"));
        text->setWrapping(wrapping);
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
        text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        text->setString(ClAlertMessageWidget::mpcBlankString);
    }
    return text;
}
} // namespace

const char* const ClAlertMessageWidget::mpcBlankString = "";
// Nearly black at an alpha of 30 out of 255, about 12 %, so the scene stays visible behind the
// text.
const ClColor ClAlertMessageWidget::scAlertBackColor = {{{10, 10, 10, 30}}};

ClAlertMessageWidget::ClAlertMessageWidget()
{
    // The size, position and time members have their in-class defaults by now, so the body can use
    // them.
    setAnchor(anchor(0.0f, 0.0f, mPosX, mPosY));
    mpBoxElement = widget<ClImageWidget>(elements().createImageWidget());
    if (mpBoxElement)
    {
        mpBoxElement->setWidth(mWidth);
        mpBoxElement->setHeight(mHeight);
        mpBoxElement->setColor(scAlertBackColor);
    }
    mpTextWidget = hudText(0.96f, 0.82f, ClTextLayout::WRAP_WORD_OVERFLOW);
    // With a width of 0.96 the text runs from 0.017 to 0.977 across the box; a height of 0.82 from
    // 0.09 leaves 0.09 free above and below.
    add(mpBoxElement, mpTextWidget, 0.0f, 0.0f, 0.017f, 0.09f);
    mpScrollDecor = widget<ClScrollDecorator>(elements().createScrollDecorator(mpTextWidget));
    if (mpScrollDecor)
    {
        mpScrollDecor->setAutoScrollY(mTimeMsgScroll);
    }
    mpTitleWidget = hudText(0.96f, 0.84f, ClTextLayout::WRAP_OVERFLOW);
    // The title's bottom centre sits on the box's top edge, which puts the title above the box.
    add(mpBoxElement, mpTitleWidget, 0.5f, 1.0f, 0.5f, 0.0f);
    mpScaleDecor = widget<ClScaleDecorator>(elements().createScaleDecorator(mpBoxElement));
    add(this, mpBoxElement, 0.0f, 0.0f, 0.0f, 0.0f);
    mpTransDecor = widget<ClTranslateDecorator>(elements().createTranslateDecorator(mpBoxElement));
    mpStateDecor = decorate<State>(this);
    // A missing piece is reported but does not stop construction; the methods below test the
    // pointers they use directly.
    if (!mpBoxElement || !mpTextWidget || !mpTitleWidget || !mpScaleDecor || !mpTransDecor || !mpStateDecor)
    {
        ClDevConsole::printf("ClAlertMessageWidget: {rERROR}: out of interface memory: the box is incomplete\n");
    }
    reset();
}

void ClAlertMessageWidget::activateAlertMessageBox(const char* id, float seconds)
{
    ClAlertMessageWidget* alert = QzHudManagement::getNamedElement<ClAlertMessageWidget>(alertName());
    if (!alert)
    {
        return;
    }
    SYMBOL text = id ? QzMakeSymbol(id) : SYMBOL_NULL;
    // This one message also brings up the camera control indicator for the same time, and a
    // classic controller gets different wording.
    if (text == QzMakeSymbol("XU_21_039"))
    {
        alert->mbUsingCtrlIndicator = ClControlIndicatorWidget::activateIndicator(
            ClControlIndicatorWidget::SHOW_CAMERA_CTRL, nullptr, seconds);
        if (isClassicController())
        {
            text = QzMakeSymbol("XU_21_053");
        }
    }
    alert->openAlertItem(text, seconds);
}

void ClAlertMessageWidget::deactivateAlertMessageBox()
{
    ClAlertMessageWidget* alert = QzHudManagement::getNamedElement<ClAlertMessageWidget>(alertName());
    if (!alert)
    {
        return;
    }
    alert->closeAlertItem();
    // The indicator is taken down if this alert raised it. Clearing the flag keeps a second call
    // from closing one that somebody else has put up.
    if (alert->mbUsingCtrlIndicator)
    {
        ClControlIndicatorWidget::deactivateIndicator();
        alert->mbUsingCtrlIndicator = false;
    }
}

bool ClAlertMessageWidget::openAlertItem(SYMBOL id, float seconds)
{
    return openAlertItem(ClUtf8Ptr(id != SYMBOL_NULL ? QzStringRegistry::get(id) : mpcBlankString), seconds);
}

// An invalid text pointer leaves the previous message in place. The title is blanked here, so
// setTitleText() has to be called after opening, not before.
bool ClAlertMessageWidget::openAlertItem(ClUtf8Ptr text, float seconds)
{
    if (mpTextWidget && text.isValid())
    {
        mpTextWidget->setString(text);
    }
    if (mpTitleWidget)
    {
        mpTitleWidget->setString(mpcBlankString);
    }
    initializeDisplay(seconds);
    return true;
}

void ClAlertMessageWidget::setTitleText(SYMBOL id)
{
    if (mpTitleWidget)
    {
        mpTitleWidget->setString(id);
    }
}

// Also rewinds the scrolling, so a new message starts from its top.
void ClAlertMessageWidget::reset()
{
    collapse(mpScaleDecor, mpTransDecor);
    if (mpScrollDecor)
    {
        mpScrollDecor->resetAutoScroll();
    }
}

// Restarts the whole sequence even if a message is already up. State and zoom get the same
// duration so they end together. The reading time is only stored here and starts counting after
// the zoom: 5 seconds of reading take about 0.3 + 5 + 0.3 = 5.6 seconds in all.
void ClAlertMessageWidget::initializeDisplay(float seconds)
{
    reset();
    QzHudManagement::activateElementSubtree(alertName(), QzHudManagement::PRIORITY_HUD);
    if (mpStateDecor)
    {
        mpStateDecor->setState(State::WIDGET_COMING_IN, mTimeIn);
    }
    zoom(mpScaleDecor, mpTransDecor, mWidth, mHeight, mTimeIn, true);
    mTimeMsg = seconds;
    show(mpBoxElement, true);
    // Text and title stay hidden until the box is fully open; tick() reveals them.
    show(mpTextWidget, false);
    show(mpTitleWidget, false);
}

bool ClAlertMessageWidget::closeAlertItem()
{
    // Accepted only while the message is being read. During either zoom, or when hidden, the call
    // returns false and changes nothing, so a closing box does not start closing again.
    if (!mpStateDecor || mpStateDecor->getState() != State::WIDGET_BEING_READ)
    {
        return false;
    }
    mpStateDecor->setState(State::WIDGET_GOING_OUT, mTimeOut);
    zoom(mpScaleDecor, mpTransDecor, mWidth, mHeight, mTimeOut, false);
    show(mpTextWidget, false);
    show(mpTitleWidget, false);
    return true;
}

void ClAlertMessageWidget::tick(float machineDt, float gameDt)
{
    ClEmptyWidget::tick(machineDt, gameDt);
    // A hidden box means there is no message to advance.
    if (!mpStateDecor || !shown(mpBoxElement))
    {
        return;
    }
    const float ratio = mpStateDecor->getTimeRatio();
    switch (mpStateDecor->getState())
    {
    // Reached on the tick after the zoom out ends. Hiding the box makes later ticks return early,
    // so this clean-up happens once per message.
    case State::WIDGET_HIDING:
        QzHudManagement::deactivateElementSubtree(alertName());
        show(mpBoxElement, false);
        break;
    case State::WIDGET_COMING_IN:
        if (ratio >= 1.0f)
        {
            mpStateDecor->setState(State::WIDGET_BEING_READ, mTimeMsg);
            show(mpTextWidget, true);
            show(mpTitleWidget, true);
        }
        break;
    case State::WIDGET_BEING_READ:
        if (ratio >= 1.0f)
        {
            // The state is still being read here, so the call is not refused.
            closeAlertItem();
        }
        break;
    case State::WIDGET_GOING_OUT:
        if (ratio >= 1.0f)
        {
            mpStateDecor->setState(State::WIDGET_HIDING, 0.0f);
        }
        break;
    default:
        break;
    }
}

const char* ClAlertMessageWidget::getText() const
{
    return mpTextWidget ? mpTextWidget->getText() : nullptr;
}

bool ClAlertMessageWidget::isTextVisible() const
{
    return mpTextWidget && mpTextWidget->isVisible();
}

bool ClAlertMessageWidget::isBoxVisible() const
{
    return mpBoxElement && mpBoxElement->isVisible();
}
