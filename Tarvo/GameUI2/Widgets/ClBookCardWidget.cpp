/*
 * Builds the pop-up card once and refills it at each openCard. The symbol overload looks its
 * strings up and calls the text overload; the picture overload also calls that one first and then
 * changes the layout. Opening goes through the element name "bookcard", so the card has to be
 * registered under it, which ClBookWidget does in its constructor.
 */
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"

#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

using namespace QzWidgetBuild;

namespace
{
const ClHashedString& cardName()
{
    // Built on first use, so it does not depend on the order in which static objects of different
    // files are set up.
    static const ClHashedString name("bookcard");
    return name;
}
} // namespace

ClBookCardWidget::ClBookCardWidget()
{
    setWidth(0.8f);
    setHeight(0.7f);
    setColor(ClColor{{{255, 255, 255, 255}}});
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.55f));
    setTexture(this, "PopUpCard");
    const ClBookTheme& theme = ClBookTheme::instance();
    mpTitleWidget = theme.assembleTitle("");
    add(this, mpTitleWidget, 0.0f, 0.0f, 0.05f, 0.1f);
    mpTextWidget = theme.assembleDialogText("");
    if (mpTextWidget)
    {
        mpTextWidget->setWidth(scTextWidth);
        mpTextWidget->setHeight(0.5f);
        mpTextWidget->setWrapping(ClTextLayout::WRAP_WORD_OVERFLOW);
        add(this, mpTextWidget, 0.0f, 0.0f, 0.07f, 0.25f);
        if (ClScrollDecorator* const scroll = widget<ClScrollDecorator>(elements().createScrollDecorator(mpTextWidget)))
        {
            scroll->setAutoScrollY(3.0f);
        }
    }
    mpIconWidget = widget<ClImageWidget>(elements().createImageWidget());
    if (mpIconWidget)
    {
        mpIconWidget->setKeepAspectRatio(true);
        mpIconWidget->setHeight(scPictureHeight);
        // Hidden until the picture overload of openCard shows it.
        mpIconWidget->setVisible(false);
        add(this, mpIconWidget, 0.5f, 0.5f, 0.8f, 0.5f);
    }
    mpBackButtonWidget = theme.assembleDialogText("XU_20_018");
    add(this, mpBackButtonWidget, 1.0f, 1.0f, 0.9f, 0.9f);

    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    ClGameHudActionFactory& actions = ClGameHudActionFactory::instance();
    ClPlaySoundAction* const sounds = actions.create<ClPlaySoundAction>();
    ClDeactivateAction* const close = actions.create<ClDeactivateAction>();
    // Wired up only if the decorator and both actions exist; otherwise the card has neither focus
    // sounds nor its close action.
    if (input && sounds && close)
    {
        sounds->addSoundMask(MASK_GOTFOCUS, ClHashedString("PauseMenuPopupOpen"));
        sounds->addSoundMask(MASK_LOSTFOCUS, ClHashedString("PauseMenuPopupClose"));
        close->setSubtreePointer(this);
        input->addAction(sounds);
        input->addAction(close);
    }
}

void ClBookCardWidget::openCard(const char* title, const char* text)
{
    if (mpTextWidget)
    {
        // The scroll decorator wraps the text, so it is found from the text's top layer. Its reset
        // keeps a new text from starting where the last one had scrolled to.
        if (ClScrollDecorator* const scroll = ClScrollDecorator::findInstance(mpTextWidget->getTopLayer()))
        {
            scroll->resetAutoScroll();
        }
        mpTextWidget->setString(text);
        // An earlier card with a picture may have left the width at 0.55 and the icon visible;
        // both are put back here and below.
        mpTextWidget->setWidth(scTextWidth);
    }
    if (mpTitleWidget)
    {
        mpTitleWidget->setString(title);
    }
    show(mpIconWidget, false);
    QzHudManagement::activateElementSubtree(cardName(), QzHudManagement::PRIORITY_MENU);
    QzHudManagement::pushFocusRequest(cardName(), QzHudManagement::getFocusPlayerIndex(), 1);
}

void ClBookCardWidget::openCard(const char* title, const char* text, ClTextureAsset* picture)
{
    // Must come first: it sets the full width of 0.9 and hides the icon, which would undo the
    // steps below.
    openCard(title, text);
    if (mpTextWidget)
    {
        mpTextWidget->setWidth(scTextWidthBesidePicture);
    }
    if (mpIconWidget)
    {
        mpIconWidget->setTextureAsset(picture);
        mpIconWidget->setHeight(scPictureHeight);
        mpIconWidget->setKeepAspectRatio(true);
        mpIconWidget->setVisible(true);
    }
}

void ClBookCardWidget::openCard(SYMBOL title, SYMBOL text)
{
    openCard(QzStringRegistry::get(title), QzStringRegistry::get(text));
}
