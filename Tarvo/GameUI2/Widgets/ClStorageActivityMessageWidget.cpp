/*
 * Shows a storage message and takes it down again after a delay. setMessage fills in the text and
 * activates the widget, tick then counts machine time, pulses the text and deactivates the widget,
 * and removeMessage shortens the wait by moving that same time.
 */
#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"

#include <cmath>

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

using namespace QzWidgetBuild;

ClStorageActivityMessageWidget::ClStorageActivityMessageWidget()
{
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    initialize();
}

void ClStorageActivityMessageWidget::initialize()
{
    const ClMenuTheme& look = theme();
    InHudElement* background = look.assembleEmptyDialog(0.9f, 0.5f, false, nullptr);
    mpBackground = background ? ClImageWidget::findInstance(background) : nullptr;
    mpText = look.assembleText("");
    // If either part is missing nothing is attached; the other methods check the pointers before
    // using them.
    if (!mpBackground || !mpText)
    {
        return;
    }
    mpText->setJustification(ClTextLayout::JUSTIFY_CENTER);
    mpText->setWidth(0.9f);
    mpText->setStyle(style("storageActivity"));
    mpTextModulation = ClColorModulationDecorator::findInstance(elements().createColorModulationDecorator(mpText));
    add(mpBackground, mpText, 0.5f, 0.5f, 0.5f, 0.5f);
    add(this, background, 0.5f, 0.5f, 0.5f, 0.5f);
}

void ClStorageActivityMessageWidget::setMessage(const char* id, bool autoRemove, bool pulse, bool background,
                                                const ClColor& color)
{
    // An empty id leaves everything as it was, including the flags of a message already up.
    if (!id || !*id)
    {
        return;
    }
    if (mpText)
    {
        mpText->setString(QzMakeSymbol(id));
    }
    mFlags = (autoRemove ? scFlagAutoRemove : 0u) | (pulse ? scFlagPulse : 0u) | (background ? scFlagBackground : 0u);
    mTextColor = color;
    if (mState == S_IDLE)
    {
        if (mpTextModulation)
        {
            // An earlier pulse may have left the text partly faded, so a steady message starts
            // from full alpha.
            if (!pulse)
            {
                mpTextModulation->setAlphaModulation(1.0f, 0.0f);
            }
            mpTextModulation->setColorModulation(
                ClVector3d(mTextColor.maRgba[0] / 255.0f, mTextColor.maRgba[1] / 255.0f, mTextColor.maRgba[2] / 255.0f),
                0.0f);
        }
        QzHudManagement::activateElementSubtree(QzHudManagement::getElementName(this),
                                                QzHudManagement::PRIORITY_STORAGE);
        mMessageTime = 0.0f;
        mState = S_MESSAGE;
    }
    if (mpBackground)
    {
        ClColor shade = mpBackground->getColor();
        // The background is hidden through its alpha and not its visibility, since the text is its
        // child.
        shade.maRgba[3] = background ? 255 : 0;
        mpBackground->setColor(shade);
    }
}

void ClStorageActivityMessageWidget::removeMessage(bool immediately)
{
    mFlags |= scFlagAutoRemove;
    if (mState == S_MESSAGE)
    {
        // Removal comes once the time passes 5 seconds, so 5 ends the message on the next tick
        // that adds time and 3 leaves two seconds, even if the message was already at 4.5.
        mMessageTime = immediately ? 5.0f : 3.0f;
    }
}

void ClStorageActivityMessageWidget::tick(float machineDt, float gameDt)
{
    ClEmptyWidget::tick(machineDt, gameDt);
    if (mState != S_MESSAGE)
    {
        return;
    }
    mMessageTime += machineDt;
    // Without the auto-remove flag the message stays up until removeMessage sets it.
    if ((mFlags & scFlagAutoRemove) && mMessageTime > 5.0f)
    {
        mState = S_IDLE;
        QzHudManagement::deactivateElementSubtree(QzHudManagement::getElementName(this));
    }
    else if ((mFlags & scFlagPulse) && mpTextModulation)
    {
        // The factor 15.707964 / 5 is pi, so the alpha swings between 1 and 0.5 once a second: 1
        // at 0 seconds, 0.5 at 0.5 and 1 again at 1.
        mpTextModulation->setAlphaModulation(0.5f + 0.5f * std::fabs(std::cos(15.707964f * mMessageTime / 5.0f)),
                                             0.0f);
    }
}
