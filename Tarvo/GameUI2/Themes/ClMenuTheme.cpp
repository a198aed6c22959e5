#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

namespace
{
const ClMenuTheme* spActive = nullptr;

// Dialogs and texts live for the whole run, like the HUD's permanent elements.
struct ClThemeElements
{
    ClMenuTheme::ClDialog maDialogs[ClMenuTheme::scDialogCount];
    ClTriggerDecorator maTriggers[ClMenuTheme::scDialogCount];
    ClTextWidget maTexts[ClMenuTheme::scDialogCount * 4];
    int mDialogCount = 0;
    int mTextCount = 0;
};
ClThemeElements sElements;

ClTextWidget* newText(const char* text)
{
    if (sElements.mTextCount >= int(sizeof(sElements.maTexts) / sizeof(sElements.maTexts[0])))
    {
        return nullptr;
    }
    ClTextWidget* widget = &sElements.maTexts[sElements.mTextCount++];
    widget->setString(text && *text ? QzMakeSymbol(text) : SYMBOL_NULL);
    return widget;
}

ClMenuTheme::ClDialog* newDialog(float width, float height)
{
    if (sElements.mDialogCount >= ClMenuTheme::scDialogCount)
    {
        return nullptr;
    }
    ClMenuTheme::ClDialog* dialog = &sElements.maDialogs[sElements.mDialogCount];
    QzHudManagement::wrap(dialog, &sElements.maTriggers[sElements.mDialogCount]);
    ++sElements.mDialogCount;
    dialog->setWidth(width);
    dialog->setHeight(height);
    return dialog;
}
} // namespace

void ClMenuTheme::ClDialog::addAction(ClHudAction* action)
{
    if (ClTriggerDecorator* decorator = ClTriggerDecorator::findInstance(getTopLayer()); decorator && action)
    {
        decorator->addAction(action);
    }
}

bool ClMenuTheme::ClDialog::trigger(unsigned int mask)
{
    ClTriggerDecorator* decorator = ClTriggerDecorator::findInstance(getTopLayer());
    return decorator && decorator->trigger(int(mask)) != int(mask);
}

ClMenuTheme& ClMenuTheme::instance()
{
    static ClMenuTheme sInstance;
    return sInstance;
}

void ClMenuTheme::setActive(const ClMenuTheme* theme)
{
    spActive = theme;
}

const ClMenuTheme* ClMenuTheme::getActive()
{
    return spActive;
}

ClMenuTheme::ClDialog* ClMenuTheme::assembleMessageDialog(const char* text, float width, float height) const
{
    ClDialog* dialog = newDialog(width, height);
    if (dialog)
    {
        dialog->addChild(newText(text), nullptr);
    }
    return dialog;
}

ClMenuTheme::ClDialog* ClMenuTheme::assembleConfirmationDialog(const char* text, ClHudAction* accept, ClHudAction* back,
                                                               float width, float height) const
{
    ClDialog* dialog = newDialog(width, height);
    if (dialog)
    {
        dialog->addChild(newText(text), nullptr);
        dialog->addChild(newText(nullptr), nullptr);
        dialog->addChild(newText(nullptr), nullptr);
        dialog->addAction(accept);
        dialog->addAction(back);
    }
    return dialog;
}

ClMenuTheme::ClDialog* ClMenuTheme::assembleEmptyDialog(float width, float height, bool, InHudElement* widget) const
{
    ClDialog* dialog = newDialog(width, height);
    if (dialog)
    {
        dialog->addChild(widget, nullptr);
    }
    return dialog;
}

ClTextWidget* ClMenuTheme::assembleText(const char* text) const
{
    return newText(text);
}

ClStorageTheme& ClStorageTheme::instance()
{
    static ClStorageTheme sInstance;
    return sInstance;
}

ClDeviceEventTheme& ClDeviceEventTheme::instance()
{
    static ClDeviceEventTheme sInstance;
    return sInstance;
}
