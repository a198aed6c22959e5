/*
 * Eases a message band in and out through one value, mMessageDeployment. The setters change only
 * the text, the active flag and the timer; tick then moves the value toward 1 or 0 and derives the
 * leaf animation, the opacity and the visibility from it. The widget hides and shows itself there,
 * so it has to go on receiving ticks while hidden.
 */
#include "Tarvo/GameUI2/Widgets/ClMessageBoxWidget.h"

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

using namespace QzWidgetBuild;

ClMessageBoxWidget::ClMessageBoxWidget()
{
    mResolver.maSlots[0].mMarker = QzMakeSymbol("subject");
    setWidth(0.8f);
    setHeight(0.15f);
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.28f));
    setVisible(false);
    InHudElement* frame = elements().createEmptyWidget();
    add(this, frame, 0.5f, 0.5f, 0.5f, 0.5f);
    mpMessageHolder = elements().createEmptyWidget();
    add(frame, mpMessageHolder, 0.5f, 0.5f, 0.5f, 0.5f);
    const ClMenuTheme* theme = ClMenuTheme::getActive();
    mpMessage = theme ? widget<ClTextWidget>(theme->assembleText(nullptr)) : nullptr;
    if (!mpMessage)
    {
        // Without an active theme, or when the theme yields no text widget, a plain one takes its
        // place.
        mpMessage = widget<ClTextWidget>(elements().createTextWidget());
    }
    if (mpMessage)
    {
        mpMessage->setString("");
        mpMessage->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        mpMessage->setJustification(ClTextLayout::JUSTIFY_CENTER);
        mpMessage->setStyle(style("Hud"));
        mpMessage->setMarkerResolver(&mResolver);
    }
    add(mpMessageHolder, mpMessage, 0.5f, 0.5f, 0.5f, 0.5f);
    mpLeaves = widget<ClLeafDecorator>(elements().createLeafDecorator(frame));
    mpColorModulation = widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(frame));
    if (!frame || !mpMessageHolder || !mpMessage || !mpLeaves || !mpColorModulation)
    {
        ClDevConsole::printf("ClMessageBoxWidget: {rERROR}: out of interface memory: the box is incomplete\n");
    }
}

void ClMessageBoxWidget::setMessage(SYMBOL id)
{
    if (mpMessage)
    {
        mpMessage->setString(ClUtf8Ptr(QzStringRegistry::get(id)));
    }
    // Cancels the previous limit, so setMessageTime has to be called after setMessage, or its
    // value is lost.
    mTimeOut = -1.0f;
    mMessageActive = true;
}

void ClMessageBoxWidget::setSubject(SYMBOL id)
{
    auto& slot = mResolver.maSlots[0];
    if (slot.mMarker != QzMakeSymbol("subject"))
    {
        return;
    }
    mResolver.copyText(slot, id != SYMBOL_NULL ? QzStringRegistry::get(id) : nullptr);
}

void ClMessageBoxWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    if (mTimeOut > 0.0f)
    {
        mTimeOut -= gameDt;
        if (mTimeOut <= 0.0f)
        {
            mTimeOut = -1.0f;
            mMessageActive = false;
        }
    }
    // A step a tick, not scaled by time.
    mMessageDeployment = 0.9f * mMessageDeployment + 0.1f * (mMessageActive ? 1.0f : 0.0f);
    show(mpMessageHolder, mMessageDeployment > 0.0f);
    // From 0 the first tick gives 0.1, enough to show the box at once. From 1 the value loses a
    // tenth of itself each tick and passes below 0.05 on the 29th, when the box is hidden.
    if (mMessageDeployment > 0.05f)
    {
        // mVisible still holds the state from before this tick, so the leaves are rebuilt once per
        // appearance; after setVisible(true) this test would fail.
        if (!mVisible && mpLeaves)
        {
            mpLeaves->rebuild();
        }
        if (mpLeaves)
        {
            mpLeaves->mAnimPoint = mMessageDeployment;
        }
        if (mpColorModulation)
        {
            mpColorModulation->setAlphaModulation(mMessageDeployment, 0.0f);
        }
        setVisible(true);
    }
    else
    {
        setVisible(false);
    }
}
