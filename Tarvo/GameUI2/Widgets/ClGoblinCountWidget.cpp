/*
 * Shows a box with a running count by stepping through four states: coming in, being read, going
 * out and hiding. The static entry points record the latest request in a file-wide struct and pass
 * it on to the element named "goblincount" if one exists. Opening restarts the entrance; tick then
 * moves on when the state's time ratio reaches 1, and rewrites the text from the two store keys
 * while the box can be read. A finished exit leads to hiding, where tick deactivates the element.
 */
#include "Tarvo/GameUI2/Widgets/ClGoblinCountWidget.h"

#include <cstdio>

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;
using State = ClTimedStateDecorator;

namespace
{
const ClHashedString& countName()
{
    static const ClHashedString name("goblincount");
    return name;
}

// Kept apart from the widget, so isGoblinCountBoxOpen can report what was last asked for even when
// no element exists.
struct ClGoblinCountRequest
{
    bool mbOpen = false;
    SYMBOL mCountKey = SYMBOL_NULL;
    SYMBOL mTotalKey = SYMBOL_NULL;
};
ClGoblinCountRequest sRequest;
} // namespace

ClGoblinCountWidget::ClGoblinCountWidget()
{
    // Without a registered string the separator stays "/". Only a pointer is kept, so the
    // registry's text has to live as long as the widget uses it.
    const SYMBOL separator = QzMakeSymbol("XU_26_002");
    if (QzStringRegistry::contains(separator))
    {
        mpSeparator = QzStringRegistry::get(separator);
    }
    setWidth(1.0f);
    setHeight(1.0f);
    setVisible(true);
    setAnchor(anchor(0.0f, 0.0f, mPosX, mPosY));
    InHudElement* const box = elements().createImageWidget();
    mpBoxElement = widget<ClImageWidget>(box);
    if (mpBoxElement)
    {
        setTexture(mpBoxElement, "GoblinsEaten");
        mpBoxElement->setColor(ClColor({255, 255, 255, 255}));
        mpBoxElement->setWidth(mWidth);
        mpBoxElement->setHeight(mHeight);
    }
    mpTextWidget = widget<ClTextWidget>(elements().createTextWidget());
    if (mpTextWidget)
    {
        mpTextWidget->setWidth(0.3f);
        mpTextWidget->setHeight(0.2f);
        mpTextWidget->setStyle(style("alertmsg"));
        mpTextWidget->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_NONE);
        mpTextWidget->setJustification(ClTextLayout::JUSTIFY_CENTER);
        mpTextWidget->setString(mszMsg);
    }
    // The text hangs on the box, and the translate and colour decorators are made on the box too;
    // the state decorator sits on the widget itself.
    add(mpBoxElement, mpTextWidget, 0.0f, 0.0f, 0.51f, 0.35f);
    add(this, box, 0.0f, 0.0f, 0.0f, 0.0f);
    mpTransDecor = widget<ClTranslateDecorator>(elements().createTranslateDecorator(box));
    mpColorModulation = decorate<ClColorModulationDecorator>(box);
    mpStateDecor = decorate<State>(this);
    // The message does not stop construction; reset and tick test the pointers they dereference.
    if (!mpBoxElement || !mpTextWidget || !mpTransDecor || !mpColorModulation || !mpStateDecor)
    {
        ClDevConsole::printf("ClGoblinCountWidget: {rERROR}: out of interface memory: the box is incomplete\n");
    }
    reset();
}

void ClGoblinCountWidget::activateGoblinCountBox(SYMBOL countKey, SYMBOL totalKey)
{
    sRequest = {true, countKey, totalKey};
    if (ClGoblinCountWidget* const count = QzHudManagement::getNamedElement<ClGoblinCountWidget>(countName()))
    {
        count->openGoblinCount(countKey, totalKey);
    }
}

void ClGoblinCountWidget::deactivateGoblinCountBox()
{
    sRequest = {};
    if (ClGoblinCountWidget* const count = QzHudManagement::getNamedElement<ClGoblinCountWidget>(countName()))
    {
        count->closeGoblinCount();
    }
}

bool ClGoblinCountWidget::isGoblinCountBoxOpen(SYMBOL* countKey, SYMBOL* totalKey)
{
    if (countKey)
    {
        *countKey = sRequest.mCountKey;
    }
    if (totalKey)
    {
        *totalKey = sRequest.mTotalKey;
    }
    return sRequest.mbOpen;
}

void ClGoblinCountWidget::reset()
{
    if (mpTransDecor)
    {
        mpTransDecor->setParentStartPos(0.0f, 0.0f);
        mpTransDecor->setParentEndPos(0.0f, 0.0f);
        mpTransDecor->setChildStartPos(0.0f, 0.0f);
        mpTransDecor->setChildEndPos(0.0f, 0.0f);
        mpTransDecor->setTotalTime(0.1f);
        // A step of 1 s is longer than the 0.1 s set above, so the motion is taken past its end at
        // zero offset before its clock is rewound.
        mpTransDecor->tick(1.0f, 1.0f);
        mpTransDecor->resetCurTime();
    }
    mszMsg[0] = '\0';
}

bool ClGoblinCountWidget::openGoblinCount(SYMBOL countKey, SYMBOL totalKey)
{
    mpsProgress = countKey;
    mpsMaxProgress = totalKey;
    initializeDisplay();
    return true;
}

void ClGoblinCountWidget::initializeDisplay()
{
    // This has to come first: reset zeroes the offsets and sets a 0.1 s motion, which would cancel
    // the slide if it ran after the lines below.
    reset();
    QzHudManagement::activateElementSubtree(countName(), QzHudManagement::PRIORITY_HUD);
    if (mpStateDecor)
    {
        mpStateDecor->setState(State::WIDGET_COMING_IN, mTimeIn);
    }
    if (mpTransDecor)
    {
        // The offset goes from the box's own width, 0.16, to 0 in 0.5 s; closing runs it the other
        // way.
        mpTransDecor->setParentStartPos(mWidth, 0.0f);
        mpTransDecor->setParentEndPos(0.0f, 0.0f);
        mpTransDecor->setTotalTime(mTimeIn);
        mpTransDecor->resetCurTime();
    }
    show(mpBoxElement, true);
    // The message has just been cleared, so the text stays hidden until the box has arrived.
    show(mpTextWidget, false);
}

bool ClGoblinCountWidget::closeGoblinCount()
{
    // A close asked for during either slide returns false and leaves the running motion as it is.
    if (!mpStateDecor || mpStateDecor->getState() != State::WIDGET_BEING_READ)
    {
        return false;
    }
    mpStateDecor->setState(State::WIDGET_GOING_OUT, mTimeOut);
    if (mpTransDecor)
    {
        mpTransDecor->setParentStartPos(0.0f, 0.0f);
        mpTransDecor->setParentEndPos(mWidth, 0.0f);
        mpTransDecor->setTotalTime(mTimeOut);
        mpTransDecor->resetCurTime();
    }
    return true;
}

void ClGoblinCountWidget::tick(float machineDelta, float gameDelta)
{
    ClEmptyWidget::tick(machineDelta, gameDelta);
    // Hiding the box at the end of an exit makes later ticks stop here, so the subtree is
    // deactivated once, until initializeDisplay shows the box again.
    if (!mpStateDecor || !shown(mpBoxElement))
    {
        return;
    }
    const float ratio = mpStateDecor->getTimeRatio();
    switch (mpStateDecor->getState())
    {
    case State::WIDGET_HIDING:
        QzHudManagement::deactivateElementSubtree(countName());
        show(mpBoxElement, false);
        break;
    case State::WIDGET_COMING_IN:
        if (mpColorModulation)
        {
            mpColorModulation->setAlphaModulation(ratio, 0.0f);
        }
        if (ratio >= 1.0f)
        {
            show(mpTextWidget, true);
            // Tick does not leave this state by itself; it lasts until a close or a new open sets
            // another.
            mpStateDecor->setState(State::WIDGET_BEING_READ, 0.0f);
        }
        break;
    case State::WIDGET_BEING_READ:
    {
        // Bounded: a long translated separator is cut, never written past
        // the line.
        char line[2 * 12 + 1 + 256];
        // With 32-bit ints of at most 11 characters each, the longest line is 22 + 256 + 1 = 279
        // bytes, within the 281 reserved. Counts of 3 and 10 with "/" give "3/10".
        std::snprintf(line, sizeof(line), "%d%.256s%d", QzStore::readInt(mpsProgress), mpSeparator,
                      QzStore::readInt(mpsMaxProgress));
        copyBounded(mszMsg, sizeof(mszMsg), line);
        if (mpTextWidget)
        {
            mpTextWidget->setString(mszMsg);
        }
        break;
    }
    case State::WIDGET_GOING_OUT:
        show(mpTextWidget, false);
        if (mpColorModulation)
        {
            // The entrance in reverse: a ratio of 0.25 gives an alpha of 0.75.
            mpColorModulation->setAlphaModulation(1.0f - ratio, 0.0f);
        }
        if (ratio >= 1.0f)
        {
            mpStateDecor->setState(State::WIDGET_HIDING, 0.0f);
        }
        break;
    default:
        break;
    }
}

bool ClGoblinCountWidget::isCountVisible() const
{
    // Tick shows the text at the end of the entrance and hides it on the way out, so this is
    // narrower than isBoxVisible, which covers both slides as well.
    return mpTextWidget && mpTextWidget->isVisible();
}

bool ClGoblinCountWidget::isBoxVisible() const
{
    return mpBoxElement && mpBoxElement->isVisible();
}
