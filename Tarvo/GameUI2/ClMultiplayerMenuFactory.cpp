#include "Tarvo/GameUI2/ClMultiplayerMenuFactory.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

using namespace QzWidgetBuild;

ClMultiplayerMenuFactory& ClMultiplayerMenuFactory::instance()
{
    static ClMultiplayerMenuFactory sInstance;
    return sInstance;
}

InHudElement* ClMultiplayerMenuFactory::createMultiplayerConfigMenu(bool)
{
    return top(elements().createEmptyWidget());
}

InHudElement* ClMultiplayerMenuFactory::createMultiplayerGate()
{
    InHudElement* gate = elements().createEmptyWidget();
    return theme().findOrCreateTriggerDecorator(gate) ? top(gate) : nullptr;
}

InHudElement* ClMultiplayerMenuFactory::createMultiplayerLockedDialog()
{
    const ClMenuTheme& look = theme();
    InHudElement* dialog = look.assembleDialog("XU_35_001", 0.5f, 0.8f, true);
    if (!dialog)
    {
        return nullptr;
    }
    replaceNamed("multiplayerlocked", dialog);
    look.sizeElementToFillSafeZone(dialog);
    look.addDialogButtons(dialog, 0x1000);
    if (ClTextWidget* text = look.assembleText("XU_35_002"))
    {
        text->setStyle(look.getTextStyle());
        text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        text->setWrapping(ClTextLayout::WRAP_WORD_TRUNCATE);
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
        text->setWidth(0.5f);
        add(dialog->getWidget(), text, 0.5f, 0.5f, 0.5f, 0.5f);
    }
    return dialog;
}
